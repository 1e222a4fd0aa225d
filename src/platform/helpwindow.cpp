#include "platform/helpwindow.h"

#include "platform/appfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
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
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

QWidget *HelpWindow::current()
{
    return g_window;
}

} // namespace qv
