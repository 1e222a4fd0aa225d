#pragma once
// The previews of the current document. "Quick Preview" writes a copy of the
// editor's text (unsaved changes included) next to the document and shows it
// in the embedded browser in place of the editor; "Text View", and any change
// of tab, brings the editor back and deletes that copy. "Preview with Default
// Browser" writes a ".html" copy beside the document, which stays, and hands
// it to the desktop's default browser. The status bar under the browser shows
// the link under the mouse and how far the page has loaded.
//
// Quick Preview while the preview shows goes back to the text, as Escape in
// the browser does.
//
// Until the first Quick Preview the browser's panel is blank; the browser is
// then loaded (a plugin, see previewbrowser.h) and starts on a blank page.
#include "app/previewbrowserloader.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QStackedWidget;
class QStatusBar;
class QWidget;

namespace qv {

class DocumentTabs;
class PreviewBrowser;
class PreviewCopies;
class TResultsPanes;

class PreviewPane : public QObject
{
    Q_OBJECT
public:
    struct Widgets
    {
        QStackedWidget *editPanel = nullptr; // PEdit, where the editors and PBrowser are stacked
        QWidget *browserPanel = nullptr;     // PBrowser
        QStatusBar *statBrowse = nullptr;    // StatBrowse, under the browser
        TResultsPanes *results = nullptr;    // PResults, hidden while the preview shows
    };
    // dialogParent: the owner of the messages.
    PreviewPane(const Widgets &widgets, DocumentTabs &documents, PreviewCopies &copies, QWidget *dialogParent,
                QObject *parent = nullptr);

    // The embedded browser, loaded and created on first use; null, after a
    // message, when it cannot be loaded.
    PreviewBrowser *Browser();
    bool HasBrowser() const;
    PreviewBrowserLoader &browserLoader() { return m_browserLoader; }
    bool previewShown() const;

    // A copy of the current document's text, in its encoding, next to it;
    // its path, also kept as PreviewTempPath. Empty, after a message, when
    // no copy can be written (or no document with a folder is open).
    QString WritePreviewCopy();
    QString PreviewTempPath() const { return m_previewTempPath; }

    void ActionPreviewExecute();
    // Also the text view's part of every change of tab.
    void ActionTextViewExecute();
    void ActionPrevDefaultExecute();

    // How an address is handed to the default browser (tests replace it).
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    // The status line under the browser.
    void BrowserStatusTextChange(const QString &text);

signals:
    void previewShownChanged(bool shown);

private:
    QString writeCopy(const QString &extension);
    void deletePreviewCopy();

    Widgets m_widgets;
    DocumentTabs &m_documents;
    PreviewCopies &m_copies;
    QWidget *m_dialogParent;
    PreviewBrowserLoader m_browserLoader;
    // The browser object lives as long as its view.
    PreviewBrowser *m_browser = nullptr;
    QPointer<QWidget> m_browserView;
    QString m_previewTempPath;
    std::function<bool(const QUrl &)> m_openUrl;
};

} // namespace qv
