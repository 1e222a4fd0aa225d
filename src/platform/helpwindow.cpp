#include "platform/helpwindow.h"

#include "platform/appfolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace qv {

namespace {

QPointer<QTextBrowser> g_window;

QString missingPage(const QString &topic, const QString &file)
{
    return QStringLiteral("<html><body><h2>Help page not found</h2>"
                          "<p>The help page <b>%1</b> is missing.</p>"
                          "<p>It was looked for at <code>%2</code>.</p></body></html>")
        .arg(topic.toHtmlEscaped(), file.isEmpty() ? QStringLiteral("(no place)") : file.toHtmlEscaped());
}

// Where the help window goes when it opens for anchor's window: beside that
// window on its screen, right of it when there is room, else left of it;
// where neither side has room, at the screen's right edge and below the
// window's menu and tool bars (shorter if need be), so that those stay in
// reach.
QRect placeBeside(const QSize &size, const QWidget *anchor)
{
    const QScreen *screen = anchor->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    const QRect frame = anchor->frameGeometry();
    QRect placed(QPoint(0, 0), size.boundedTo(area.size()));
    if (frame.right() + 1 + placed.width() <= area.right() + 1) {
        placed.moveTopLeft(QPoint(frame.right() + 1, frame.top()));
    } else if (frame.left() - placed.width() >= area.left()) {
        placed.moveTopLeft(QPoint(frame.left() - placed.width(), frame.top()));
    } else {
        int top = frame.top();
        for (const QWidget *bar : anchor->findChildren<QWidget *>()) {
            if ((qobject_cast<const QMenuBar *>(bar) || qobject_cast<const QToolBar *>(bar)) && bar->isVisible())
                top = qMax(top, bar->mapToGlobal(QPoint(0, bar->height())).y());
        }
        top = qBound(area.top(), top, area.bottom());
        placed.moveTopLeft(QPoint(area.right() + 1 - placed.width(), top));
        placed.setBottom(qMin(placed.bottom(), area.bottom()));
        return placed;
    }
    placed.moveTop(qBound(area.top(), placed.top(), area.bottom() + 1 - placed.height()));
    return placed;
}

} // namespace

QString HelpWindow::pageFile(const QString &topic)
{
    const QString helpDir = QDir::cleanPath(AppFolders::helpDir());
    const QString file = QDir::cleanPath(helpDir + QLatin1Char('/') + topic);
    if (topic.isEmpty() || QDir::isAbsolutePath(topic) || !file.startsWith(helpDir + QLatin1Char('/')))
        return QString();
    return file;
}

void HelpWindow::showTopic(const QString &topic, QWidget *caller)
{
    // Above an application-modal dialog only a window of the dialog's own is
    // usable, so there the help belongs to its caller. Any other caller gets
    // a window of its own: one that belonged to the main window would stay in
    // front of it, and the main window could not come to the front again.
    QWidget *owner = caller && caller->window()->windowModality() == Qt::ApplicationModal ? caller->window() : nullptr;
    if (!g_window) {
        g_window = new QTextBrowser(owner);
        g_window->setObjectName(QStringLiteral("HelpWindow"));
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        g_window->setOpenExternalLinks(true);
        g_window->resize(640, 520);
    }
    if (g_window->parentWidget() != owner)
        g_window->setParent(owner, Qt::Window);
    g_window->setWindowFlags(Qt::Window);
    g_window->setWindowTitle(QStringLiteral("Quorvane Help"));

    const QString file = pageFile(topic);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        g_window->setSearchPaths({QFileInfo(file).absolutePath()});
        g_window->setSource(QUrl::fromLocalFile(file));
    } else {
        g_window->setHtml(missingPage(topic, file));
    }
    // A window the user has placed stays where it is; one that opens goes
    // beside the window it was asked from, placed by its frame once shown.
    QWidget *anchor = caller ? caller->window() : QApplication::activeWindow();
    const bool opening = !g_window->isVisible() && anchor && anchor != g_window;
    const auto place = [anchor] {
        const QSize frameExtra = g_window->frameGeometry().size() - g_window->size();
        const QRect placed = placeBeside(g_window->size() + frameExtra, anchor);
        g_window->resize(placed.size() - frameExtra);
        // move() places the frame, title bar included.
        g_window->move(placed.topLeft());
    };
    if (opening)
        place();
    g_window->show();
    // The frame is known once the window is shown.
    if (opening)
        place();
    g_window->raise();
    g_window->activateWindow();
}

QWidget *HelpWindow::current()
{
    return g_window;
}

} // namespace qv
