#pragma once
// The main window's documents: one tab of TabMdi per open document, each a
// TFileMod whose editor sits in the edit panel PEdit. New untitled documents,
// opening (or selecting the tab that shows a file), the change of tab,
// closing with the save question, saving, saving under a new name, saving
// all, closing all, and the lists through which a project records and
// reopens its documents.
//
// It reports to the window through signals: currentDocumentChanged where the
// status of the current document must be shown again (the window shows the
// path and the enabling), documentsChanged after a tab was removed, and
// textViewShown when a tab was brought to the front (the text view's part).
#include "platform/sharedtypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace qv {

class BusyGate;
class EditorProfile;
class PageLoad;
class TEasyEdit;
class TEasyEditEvents;
class TFileMgr;
class TFileMod;
class TReg;

class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    // The widgets the window laid out for the documents.
    struct Widgets
    {
        QTabBar *tabs = nullptr;           // TabMdi
        QStackedWidget *editPanel = nullptr; // PEdit
        QWidget *area = nullptr;           // PMDI, shown while a document is open
        TEasyEdit *templateEditor = nullptr; // EasyMdi
        QMenu *popEdit = nullptr;          // every document editor's pop-up menu
    };
    // events: the receiver of every document editor's events; dialogParent:
    // the owner of the questions and the save dialog.
    DocumentTabs(const Widgets &widgets, const EditorProfile &profile, TFileMgr &files, TReg &settings,
                 BusyGate &gate, TEasyEditEvents *events, QWidget *dialogParent, QObject *parent = nullptr);
    ~DocumentTabs() override;

    int DocumentCount() const;
    // The document of a tab (nullptr for an index that names none).
    TFileMod *DocumentAt(int index) const;
    TEasyEdit *EditorAt(int index) const;
    // The document's name: its full path, or "Untitled..." when never saved.
    QString documentName(int index) const;
    TFileMod *CurrentDocument() const;
    TEasyEdit *CurrentEditor() const;
    QString CurrentDocumentName() const;
    // Folder of the current document with its trailing "/"; empty for an
    // untitled document or when none is open.
    QString CurrentDocumentFolder() const;
    int ActiveDocumentIndex() const;

    void NewBlankDocument();
    // Opens path in a new tab, or selects the tab that shows it; false when
    // the file does not exist or could not be read at once (which is
    // reported). Every open of a page goes through here: the tab shows at
    // once, and a page of BackgroundLoadBytes or more is read and decoded on
    // a thread of its own meanwhile, with a progress window whose Cancel
    // drops it. Until its text is all there the tab's editor is empty and
    // read-only and the page is never written; a page that fails or is
    // cancelled leaves no tab (why it failed is told once it has).
    bool OpenDocument(const QString &path);
    // Pages at least this large are read on a thread of their own.
    static constexpr qint64 BackgroundLoadBytes = 8 * 1024 * 1024;
    // The tab's page is still coming in.
    bool isLoading(int index) const;
    // Runs action once the tab's page is all there: at once when it is,
    // never when its load fails or is cancelled.
    void whenLoaded(int index, std::function<void()> action);
    // While set, OpenDocument appends why a file failed to open to errors
    // instead of showing it (null: show at once again).
    void collectOpenErrors(QStringList *errors) { m_openErrors = errors; }
    bool ActivateOpenDocument(const QString &path);
    // OpenDocument for a file the program itself has just written again (a
    // Tidy copy): a tab that shows it unmodified takes the new text without
    // a question; one with changes of its own is asked about as usual.
    bool OpenRewrittenDocument(const QString &path);
    // False when the user cancelled.
    bool CloseDocument(int index);
    bool CloseCurrentDocument();
    // False at the first cancel, and while long-running work waits.
    bool CloseAllDocuments();
    // Waits for long-running work, then closes like a tab's close.
    void CloseDocumentByName(const QString &path);
    // False when the name prompt was cancelled or the write failed.
    bool SaveCurrentDocument();
    void SaveCurrentDocumentAs();
    void SaveAllDocuments();

    QString OpenDocumentList() const;
    // Opens the listed files that exist, from the last entry to the first,
    // then selects the tab at index.
    void OpenDocumentsFromList(const QString &list, int index);

    // Selects tab index and brings its editor to the front.
    void selectTab(int index);
    // The selection after tab index was removed: its left neighbour.
    void SelectTabAfterClose(int index);
    void TabMdiChange();

    // Compares the current document's file with what the program last read or
    // wrote of it, and asks when another program changed or removed it (the
    // window calls it when it becomes active; a change of tab does it too).
    void checkCurrentOnDisk();

signals:
    // The first step of CloseAllDocuments (the window saves the editor
    // settings then); nothing its receivers meet stops the closing.
    void closingAll();
    void currentDocumentChanged();
    void documentsChanged();
    void allDocumentsClosed();
    // An opened file went to the top of the recent files.
    void recentFileAdded();
    void textViewShown();

private:
    TFileMod *createDocument(DocumentKind kind);
    bool openWhole(const QString &path);
    bool openInBackground(const QString &path);
    // What OpenDocument does once the module holds the page's text.
    void finishOpening(TFileMod *module, const QString &path, DocumentKind kind);
    void finishLoading(TFileMod *module, PageLoad *load);
    static PageLoad *loadOf(const TFileMod *module);
    void addDocumentTab(TFileMod *module, const QString &caption);
    void setTabCaption(int index, const QString &fileName);
    void showDocumentEditor(TFileMod *module);
    void removeDocumentTab(int index);
    bool writeDocument(TFileMod *module, const QString &path);
    // True when the file had changed and the user was asked or told.
    bool checkOnDisk(TFileMod *module);
    bool reloadDocument(TFileMod *module);
    void offerKeptCopy(TFileMod *module);
    void refreshCurrent();
    void selectQuietly(int index);

    Widgets m_widgets;
    const EditorProfile &m_profile;
    TFileMgr &m_files;
    TReg &m_settings;
    BusyGate &m_gate;
    TEasyEditEvents *m_events;
    QWidget *m_dialogParent;
    QList<QPointer<TFileMod>> m_documents;
    QStringList *m_openErrors = nullptr;
    // A question about the disk is open: the activation it causes asks nothing.
    bool m_checkingDisk = false;
};

} // namespace qv
