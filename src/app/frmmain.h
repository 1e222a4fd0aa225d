#pragma once
// The main window: it lays out the control bar with the six tool bars, the
// project panel, the document area with its tabs, the results pane and the
// status bar, and routes: the commands go to the areas that bind them
// (commandbindings.h), the documents live in DocumentTabs, long-running work
// waits behind the BusyGate, and the other subsystems reach the window only
// through their roles, which small adapters here implement.
//
// Its life: constructed once at start-up with the services it needs; the
// first show opens the command-line files or the documents of the last exit;
// closing asks about unsaved documents and remembers the open documents, the
// placement and the tool bar positions.
#include "app/busygate.h"
#include "app/commandtable.h"
#include "editor/easyeditevents.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

class QAction;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace qv {

class CodeTemplatePopup;
class CommandBinder;
class DocumentPrinting;
class DocumentTabs;
class EditorProfile;
class PreviewBrowser;
class PreviewCopies;
class PreviewPane;
class StatusPanels;
class TControlBar;
class TDataExt;
class TEasyEdit;
class TFileMgr;
class TReg;
class TResultsPanes;
class WindowEditorSettings;
class WindowRoles;
namespace assistants { class AssistantHost; }
namespace projects { class ProjectTree; }
namespace search {
class SearchHost;
class TSearchWindows;
} // namespace search
namespace tidy {
class TDataTidy;
class TidyHost;
} // namespace tidy

class TfrmMain : public QMainWindow, public TEasyEditEvents
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 780;
    static constexpr int MinimumHeight = 560;

    // What the window is built on; all outlive it.
    struct Services
    {
        TReg &settings;
        TFileMgr &files;
        EditorProfile &profile;
    };
    // commandLine: the program's arguments, argument 0 being the program itself.
    TfrmMain(const Services &services, const QStringList &commandLine, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Life cycle.
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void LoadToolbarLayout();
    void SaveToolbarLayout();
    void ArrangeToolbars();
    void OpenCommandLineFiles();
    void ReopenLastDocuments();
    void CloseSplash();
    // A second start asked for the window: shown normal (also from
    // minimized), raised and activated.
    void RestoreFromSecondStart();

    // The Tidy module, created after the window: its commands are bound and
    // its runs wait behind the busy gate. Closing the window while a run
    // waits asks whether to stop it. Null detaches the module before it goes.
    void setDataTidy(tidy::TDataTidy *dataTidy);
    // The find, replace and find-in-files windows, created after the window:
    // their commands are bound and a find in files waits behind the busy
    // gate. Null detaches them before they go.
    void setSearchWindows(search::TSearchWindows *windows);
    // The roles, for the subsystems built after the window: what the Tidy
    // module, the search windows and the assistants ask of it.
    tidy::TidyHost &tidyHost() const;
    search::SearchHost &searchHost() const;
    assistants::AssistantHost &assistantHost() const;

    // The enabling of the commands and the status of the current document.
    void UpdateActionStates();
    void RefreshDocumentState();
    void ShowResults(int page);
    void HideResults();

    // Editor events.
    void EasyMdiSourceChanged(TEasyEdit *sender) override;
    void EasyMdiSelectionChanged(TEasyEdit *sender) override;
    void EasyMdiScrollHint(TEasyEdit *sender, int topLine, QString &hint) override;
    void EasyMdiPopupDropped(TEasyEdit *sender) override;
    void EasyMdiBeforeInsertPopup(TEasyEdit *sender, QString &text) override;
    void EasyMdiAfterInsertPopup(TEasyEdit *sender) override;

    // The document tabs: a part of the window with its own interface.
    DocumentTabs &documents() const { return *m_documents; }
    // The editor settings file and the three operations on it.
    WindowEditorSettings &editorSettings() const { return *m_editorSettings; }
    // The external programs' commands (browsers on PopPreview, the others on
    // PopupExes).
    TDataExt &dataExt() const { return *m_dataExt; }
    // Printing the current document, made when first asked for (its printer
    // asks the print system for printers); it stays for the window's life.
    DocumentPrinting &printing() const;

    const CommandBinder &commands() const { return *m_commands; }
    QAction *action(const QString &name) const;
    QToolBar *toolBar(const QString &name) const;
    TControlBar *ControlTBs() const { return m_controlTBs; }
    QTabBar *TabMdi() const { return m_tabMdi; }
    TResultsPanes *PResults() const { return m_pResults; }
    TEasyEdit *EasyMdi() const { return m_easyMdi; }
    bool FromCommandLine() const { return m_fromCommandLine; }

    // The embedded browser, loaded and created on first use with a blank page.
    PreviewBrowser *Browser();
    bool HasBrowser() const;
    // The previews: the embedded one, the text view, the default browser's.
    PreviewPane &preview() const { return *m_preview; }
    PreviewCopies &previewCopies() const { return *m_previewCopies; }
    // A copy of the current document's text next to it for a browser; its
    // path, empty when none could be written (which was reported).
    QString WritePreviewCopy();
    // Deletes a copy that WritePreviewCopy made, once a browser had time to
    // read it.
    void ScheduleTempDelete(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class WindowRoles;

    // Building the window (frmmainui.cpp).
    void createToolbars();
    void createPanels();
    void bindCommands();
    // The external programs' commands on PopPreview and PopupExes.
    void placeExternalPrograms();
    void ShowInsertMode();

    TReg &m_settings;
    TFileMgr &m_files;
    EditorProfile &m_profile;
    QStringList m_commandLine;
    QStringList m_reopenList;
    bool m_firstShow = true;
    bool m_fromCommandLine = false;
    bool m_closed = false;
    // The program-wide output options, read once (the preferences change them).
    bool m_globalWrapped = true;
    bool m_xhtmlEnds = true;

    BusyGate m_gate;
    CommandRegistry m_registry;
    CommandBinder *m_commands = nullptr;
    DocumentTabs *m_documents = nullptr;
    std::unique_ptr<WindowRoles> m_roles;
    std::unique_ptr<WindowEditorSettings> m_editorSettings;
    std::unique_ptr<TDataExt> m_dataExt;
    mutable std::unique_ptr<DocumentPrinting> m_printing;
    QPointer<tidy::TDataTidy> m_dataTidy;
    QPointer<search::TSearchWindows> m_searchWindows;
    StatusPanels *m_statusPanels = nullptr;
    TControlBar *m_controlTBs = nullptr;
    QWidget *m_pRight = nullptr;
    QWidget *m_pMdi = nullptr;
    QTabBar *m_tabMdi = nullptr;
    QStackedWidget *m_pEdit = nullptr;
    TEasyEdit *m_easyMdi = nullptr;
    QWidget *m_pBrowser = nullptr;
    std::unique_ptr<PreviewCopies> m_previewCopies;
    PreviewPane *m_preview = nullptr;
    std::unique_ptr<CodeTemplatePopup> m_templatePopup;
    TResultsPanes *m_pResults = nullptr;
    QSplitter *m_splitRight = nullptr;
    projects::ProjectTree *m_projectTree = nullptr;
};

} // namespace qv
