#pragma once
// The main window: its tool bars, menus, document tabs and the services the
// rest of the program asks of it. Its life: constructed once at start-up,
// first show opens the command-line files or the documents of the last exit,
// closing asks about unsaved documents and remembers the open documents, the
// placement and the tool bar positions.
#include "app/commanddispatch.h"
#include "editor/easyeditevents.h"
#include "platform/inifile.h"
#include "platform/mainwindowservices.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class QWebEngineView;

namespace qv {

class StatusPanels;
class TControlBar;
class TResultsPanes;
namespace projects { class ProjectTree; }
namespace tidy { class TDataTidy; }
class TEasyEdit;
namespace highlight { class TEasyEditorParser; }
class TFileMod;

class TfrmMain : public QMainWindow, public MainWindowServices, public CommandHost, public TEasyEditEvents
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 780;
    static constexpr int MinimumHeight = 560;

    // commandLine: the program's arguments, argument 0 being the program
    // itself; by default the application's own.
    explicit TfrmMain(QWidget *parent = nullptr);
    explicit TfrmMain(const QStringList &commandLine, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Life cycle.
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ControlTBsResize();
    void LoadToolbarLayout();
    void SaveToolbarLayout();
    void ArrangeToolbars();
    void OpenCommandLineFiles();
    void ReopenLastDocuments();
    void CloseSplash();
    // A second start asked for the window: shown normal (also from
    // minimized), raised and activated.
    void RestoreFromSecondStart();

    // Document tabs.
    TEasyEdit *CurrentEditor() const override;
    TFileMod *CurrentDocument() const;
    TEasyEdit *EditorAt(int index) const override;
    TFileMod *DocumentAt(int index) const;
    // The document's name: its full path, or "Untitled..." when never saved.
    QString documentName(int index) const;
    int DocumentCount() const override;
    bool ActivateOpenDocument(const QString &path);
    void NewBlankDocument();
    bool CloseDocument(int index);
    bool SaveCurrentDocument();
    bool CloseAllDocuments() override;
    QString OpenDocumentList() override;
    void OpenDocumentsFromList(const QString &list, int index) override;
    int ActiveDocumentIndex() override;
    void CloseDocumentByName(const QString &path) override;
    void SelectTabAfterClose(int index);
    void TabMdiChange();
    // The enabling of the commands and the status of the current document.
    void UpdateActionStates() override;
    void RefreshDocumentState();
    void ClearStatusPanels();
    void RefreshRecentFiles();
    void ShowInsertMode() override;
    void ShowProjectPanel(bool visible) override;

    // Command handlers.
    void ActionNewFileExecute() override;
    void ActionOpenHtmlExecute() override;
    void ActionCloseExecute() override;
    void ActionCloseAllExecute() override;
    void ActionSaveExecute() override;
    void ActionSaveAsExecute() override;
    void ActionSaveAllExecute() override;
    void ActionCutExecute() override;
    void ActionCopyExecute() override;
    void ActionPasteExecute() override;
    void ActionUndoExecute() override;
    void ActionRedoExecute() override;
    void ActionDeleteExecute() override;
    void ActionSelectAllExecute() override;
    void ActionExitExecute() override;

    // Editor events.
    void EasyMdiExit(TEasyEdit *sender) override;
    void EasyMdiSourceChanged(TEasyEdit *sender) override;
    void EasyMdiSelectionChanged(TEasyEdit *sender) override;

    // Main-window services.
    QWidget *dialogParent() override { return this; }
    QString DataFolder() override;
    QString CurrentDocumentFolder() override;
    QString CurrentDocumentName() override;
    bool HasDocument() override;
    void InsertAtSelection(const QString &text) override;
    void InsertKeepCaret(const QString &text) override;
    int IndentColumn() override;
    QString IndentString() override;
    int BlockIndentSize() override;
    bool UseWrappedOutput() override;
    bool UseXhtmlEnds() override;
    void ShowResults(int page) override;
    void HideResults() override;
    FileDialogKind SaveFilterIndex() override;
    bool OpenDocument(const QString &fileName) override;
    bool GlobalXhtmlEnds() override { return m_xhtmlEnds; }
    bool GlobalWrapped() override { return m_globalWrapped; }
    void SetCaption(const QString &caption) override;
    QString CurrentDocumentText() override;
    TextEncoding CurrentDocumentEncoding() override;
    bool SelectInCurrentEditor(int line, int column, int length) override;
    void RunPageWizard() override;

    // Editor settings and lists that other parts of the program fill.
    void LoadEditorSettings(TEasyEdit *templateEditor);
    void SaveEditorSettings(TEasyEdit *templateEditor);
    void LoadTagList();
    void LoadSpecialChars();
    static DocumentKind DocumentKindOf(const QString &fileName);
    // The master parsers: P1 HTML with embedded CSS and script, P2 script,
    // P3 CSS. Opened documents of a kind share its master.
    highlight::TEasyEditorParser *P1() const { return m_p1.get(); }
    highlight::TEasyEditorParser *P2() const { return m_p2.get(); }
    highlight::TEasyEditorParser *P3() const { return m_p3.get(); }
    highlight::TEasyEditorParser *masterParser(DocumentKind kind) const;

    // The Tidy module, created after the window; its commands are bound here.
    // While it waits for Tidy, its commands are disabled and closing the
    // window or a document waits for the run's outcome.
    void setDataTidy(tidy::TDataTidy *dataTidy);

    // The embedded browser, created on first use with a blank page.
    QWebEngineView *Browser();
    bool HasBrowser() const { return m_browser != nullptr; }

    QAction *action(const QString &name) const;
    const CommandRegistry &commands() const { return m_registry; }
    TMainCommands *mainCommands() const { return m_commands; }
    TEasyEdit *EasyMdi() const { return m_easyMdi; }
    TControlBar *ControlTBs() const { return m_controlTBs; }
    QToolBar *toolBar(const QString &name) const;
    QTabBar *TabMdi() const { return m_tabMdi; }
    TResultsPanes *PResults() const { return m_pResults; }
    IniFile &EditorIni() { return m_editorIni; }
    QString EditorIniPath() const { return m_editorIniPath; }
    const QStringList &ReopenList() const { return m_reopenList; }
    bool FromCommandLine() const { return m_fromCommandLine; }
    const QByteArray &HtmlTemplates() const { return m_htmlTemplates; }
    const QByteArray &CssTemplates() const { return m_cssTemplates; }
    const QByteArray &ScriptTemplates() const { return m_scriptTemplates; }
    QStringList &TemplateList() { return m_templateList; }
    QString PendingTempFile;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void construct();
    // Building the window (frmmainui.cpp).
    void createToolbars();
    void createPanels();
    void createCommands();

    // True, with action queued for afterwards, while a Tidy run waits.
    bool deferWhileTidyRuns(std::function<void()> action);

    // Documents (frmmaindocuments.cpp).
    void addDocumentTab(TFileMod *module, const QString &caption);
    // The tab shows the file name without its folder, "&" as it stands.
    void setTabCaption(int index, const QString &fileName);
    void showDocumentEditor(TFileMod *module);
    void removeDocumentTab(int index);
    bool writeDocument(TFileMod *module, const QString &path);
    // A file that could not be opened: its message on the window.
    void showOpenError(const QString &error);
    QString promptSaveName(FileDialogKind kind);

    std::unique_ptr<highlight::TEasyEditorParser> m_p1;
    std::unique_ptr<highlight::TEasyEditorParser> m_p2;
    std::unique_ptr<highlight::TEasyEditorParser> m_p3;
    QStringList m_commandLine;
    IniFile m_editorIni;
    QString m_editorIniPath;
    QStringList m_reopenList;
    QStringList m_templateList;
    QByteArray m_htmlTemplates;
    QByteArray m_cssTemplates;
    QByteArray m_scriptTemplates;
    bool m_firstShow = true;
    // While the first show opens files: why those that failed did, told once
    // the window is up (the splash would hide a message shown at once).
    QStringList *m_openErrors = nullptr;
    bool m_fromCommandLine = false;
    bool m_closed = false;
    bool m_globalWrapped = true;
    bool m_xhtmlEnds = true;

    CommandRegistry m_registry;
    TMainCommands *m_commands = nullptr;
    QPointer<tidy::TDataTidy> m_dataTidy;
    StatusPanels *m_statusPanels = nullptr;
    QHash<QString, QToolBar *> m_toolBars;
    TControlBar *m_controlTBs = nullptr;
    QWidget *m_clientArea = nullptr;
    QWidget *m_pRight = nullptr;
    QWidget *m_pMdi = nullptr;
    QTabBar *m_tabMdi = nullptr;
    QStackedWidget *m_pEdit = nullptr;
    QSplitter *m_editSplitter = nullptr;
    TEasyEdit *m_easyMdi = nullptr;
    QWidget *m_pBrowser = nullptr;
    QWebEngineView *m_browser = nullptr;
    TResultsPanes *m_pResults = nullptr;
    QSplitter *m_splitRight = nullptr;
    projects::ProjectTree *m_projectTree = nullptr;
    QList<QPointer<TFileMod>> m_documents;
};

// The program's one main window; null before it is built and after it is gone.
TfrmMain *frmMain();

} // namespace qv
