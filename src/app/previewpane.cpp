#include "app/previewpane.h"

#include "app/documenttabs.h"
#include "app/previewbrowser.h"
#include "app/previewcopies.h"
#include "app/resultspanes.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "platform/dialogservice.h"
#include "platform/textcodec.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QShortcut>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

namespace qv {

namespace {

// What a preview copy holds: every line of the text followed by CRLF, in the
// document's encoding, whatever breaks the document itself keeps. A final
// break of the text ends its last line; it opens no empty one.
QByteArray previewCopyBytes(const TEasyEditSource &source)
{
    QString text = source.text();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return encodeText(text, source.encoding(), LineBreak::CRLF);
}

// The extension of a file name from its last dot on; empty without one.
QString extensionOf(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

PreviewPane::PreviewPane(const Widgets &widgets, DocumentTabs &documents, PreviewCopies &copies,
                         QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_widgets(widgets), m_documents(documents), m_copies(copies), m_dialogParent(dialogParent),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    m_widgets.statBrowse->setSizeGripEnabled(false);
    // Escape anywhere in the browser's panel leaves the preview.
    auto *back = new QShortcut(QKeySequence(Qt::Key_Escape), m_widgets.browserPanel);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] {
        if (previewShown())
            ActionTextViewExecute();
    });
}

PreviewBrowser *PreviewPane::Browser()
{
    if (m_browserView)
        return m_browser;
    PreviewBrowser *browser = m_browserLoader.createBrowser(
        m_widgets.browserPanel, [this](const QString &text) { BrowserStatusTextChange(text); });
    if (!browser) {
        DialogService::messageBox(m_dialogParent,
                                  QStringLiteral("The embedded browser cannot be loaded.\n") + m_browserLoader.error(),
                                  QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        return nullptr;
    }
    QWidget *view = browser->view();
    view->setObjectName(QStringLiteral("Browser"));
    // The browser takes the room that held the panel's place until now.
    auto *layout = static_cast<QBoxLayout *>(m_widgets.browserPanel->layout());
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->spacerItem()) {
            delete layout->takeAt(i);
            break;
        }
    }
    layout->insertWidget(0, view, 1);
    m_browser = browser;
    m_browserView = view;
    return browser;
}

bool PreviewPane::HasBrowser() const
{
    return !m_browserView.isNull();
}

bool PreviewPane::previewShown() const
{
    return m_widgets.editPanel->currentWidget() == m_widgets.browserPanel;
}

QString PreviewPane::writeCopy(const QString &extension)
{
    const TEasyEdit *editor = m_documents.CurrentEditor();
    if (!editor || editor->source()->isUntitled())
        return QString();
    const TEasyEditSource *source = editor->source();
    const QString folder = QFileInfo(source->fileName()).absolutePath() + QLatin1Char('/');
    QString reason;
    const QString path = m_copies.write(folder, extension, previewCopyBytes(*source), &reason);
    if (path.isEmpty())
        DialogService::messageBox(m_dialogParent,
                                  QStringLiteral("Cannot write a preview copy in ") + QDir::toNativeSeparators(folder)
                                      + QStringLiteral(":\n") + reason,
                                  QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
    return path;
}

QString PreviewPane::WritePreviewCopy()
{
    const QString path = writeCopy(extensionOf(m_documents.CurrentDocumentName()));
    if (!path.isEmpty())
        m_previewTempPath = path;
    return path;
}

void PreviewPane::ActionPreviewExecute()
{
    if (previewShown()) {
        ActionTextViewExecute();
        return;
    }
    const QString path = WritePreviewCopy();
    if (path.isEmpty())
        return;
    const bool first = !HasBrowser();
    PreviewBrowser *browser = Browser();
    if (!browser) {
        // The text stays in view; nobody will read the copy.
        m_copies.removeOwnCopy(path);
        m_previewTempPath.clear();
        return;
    }
    browser->navigate(QUrl::fromLocalFile(path));
    // The results pane keeps its Tag: Text View brings it back.
    m_widgets.results->hide();
    m_widgets.editPanel->setCurrentWidget(m_widgets.browserPanel);
    QWidget *view = browser->view();
    view->setFocus();
    // Showing the browser the first time gives the window a new native
    // surface, which may cost it the keyboard: the window's keys (Text View)
    // must still work at once.
    if (first)
        QTimer::singleShot(0, view, [view] { view->window()->activateWindow(); });
    emit previewShownChanged(true);
}

void PreviewPane::ActionTextViewExecute()
{
    TEasyEdit *editor = m_documents.CurrentEditor();
    if (editor)
        m_widgets.editPanel->setCurrentWidget(editor);
    if (m_widgets.results->Tag() == 1)
        m_widgets.results->show();
    if (editor)
        editor->setFocus();
    deletePreviewCopy();
    emit previewShownChanged(false);
}

void PreviewPane::deletePreviewCopy()
{
    if (!m_copies.isOwnCopy(m_previewTempPath))
        return;
    if (m_browserView)
        m_browser->navigate(QUrl());
    m_copies.removeOwnCopy(m_previewTempPath);
}

void PreviewPane::ActionPrevDefaultExecute()
{
    const QString path = writeCopy(QStringLiteral(".html"));
    if (path.isEmpty())
        return;
    // The default browser's copy stays; should it have taken the name of the
    // embedded preview's copy, Text View must not delete it.
    if (path == m_previewTempPath)
        m_previewTempPath.clear();
    if (m_openUrl(QUrl::fromLocalFile(path)))
        return;
    // Nobody will read it.
    m_copies.removeOwnCopy(path);
    DialogService::messageBox(m_dialogParent,
                              QStringLiteral("No default browser could be started to show ")
                                  + QDir::toNativeSeparators(path) + QLatin1Char('.'),
                              QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
}

void PreviewPane::BrowserStatusTextChange(const QString &text)
{
    m_widgets.statBrowse->showMessage(text);
}

} // namespace qv
