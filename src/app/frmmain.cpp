// The main window's construction and life: first show, close query, close,
// the tool bar layout, and the routing of the enabling and the status.
#include "app/frmmain.h"

#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/controlbar.h"
#include "app/documenttabs.h"
#include "app/codetemplatepopup.h"
#include "app/editingtext.h"
#include "app/filemod.h"
#include "app/previewcopies.h"
#include "app/previewpane.h"
#include "app/resultspanes.h"
#include "app/statusbarpanels.h"
#include "app/windoweditorsettings.h"
#include "app/windowroles.h"
#include "print/documentprinting.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "platform/datafiles.h"
#include "platform/dialogservice.h"
#include "projects/tfilemgr.h"
#include "settings/dataext.h"
#include "search/findinfilesrun.h"
#include "search/searchwindows.h"
#include "settings/editorprofile.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>

namespace qv {

namespace {
// Holds a tool bar's object name, the settings keys for its left and top coordinates, and the
// default used when a key is missing.
struct ToolbarPosition
{
    const char *bar;
    const char *leftName;
    int left;
    const char *topName;
    int top;
};

// Loaded in this order.
constexpr ToolbarPosition LoadOrder[] = {
    {"ToolBarFiles", "FilesLeft", 11, "FilesTop", 2},
    {"ToolBarEdit", "EditLeft", 202, "EditTop", 2},
    {"ToolBarSearch", "SearchLeft", 361, "SearchTop", 2},
    {"ToolBarExtra", "ExtraLeft", 245, "ExtraTop", 28},
    {"ToolBarCombos", "CombosLeft", 451, "CombosTop", 2},
    {"ToolBarHtml", "HtmlLeft", 11, "HtmlTop", 28},
};
// Saved in this order.
constexpr const char *SaveOrder[] = {"ToolBarFiles", "ToolBarEdit", "ToolBarSearch",
                                     "ToolBarHtml", "ToolBarCombos", "ToolBarExtra"};

// Looks a bar up by name. An unknown name falls back to the first entry, which is ToolBarFiles'
// keys and defaults.
const ToolbarPosition &positionOf(const QString &bar)
{
    for (const ToolbarPosition &p : LoadOrder)
        if (bar == QLatin1String(p.bar))
            return p;
    return LoadOrder[0];
}
} // namespace

// The steps depend on earlier ones. m_projectTree, m_easyMdi and m_documents are used right after
// createPanels, and UpdateActionStates does nothing until m_commands is set.
TfrmMain::TfrmMain(const Services &services, const QStringList &commandLine, QWidget *parent)
    : QMainWindow(parent), m_settings(services.settings), m_files(services.files), m_profile(services.profile),
      m_commandLine(commandLine), m_roles(std::make_unique<WindowRoles>(*this)),
      m_previewCopies(std::make_unique<PreviewCopies>()),
      m_templatePopup(std::make_unique<CodeTemplatePopup>(services.profile))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(MinimumWidth, MinimumHeight);
    createToolbars();
    createPanels();
    m_files.setHost(&m_roles->project());
    m_files.setProjectTree(m_projectTree);
    m_editorSettings = std::make_unique<WindowEditorSettings>(EditorSettingsFile::inDataFolder(), m_profile,
                                                              *m_easyMdi, *m_documents, m_files, this);
    // The editor settings are read once the template editor and the tabs exist.
    m_editorSettings->LoadEditorSettings();
    // Closing all documents (Close All, the exit, a project opened or
    // created) saves the editor settings first.
    connect(m_documents, &DocumentTabs::closingAll, this, [this] { m_editorSettings->SaveEditorSettings(); });
    m_dataExt = std::make_unique<TDataExt>(m_settings, m_roles->externalPrograms());
    placeExternalPrograms();
    bindCommands();
    m_settings.LoadMainPlacement(this);
    // The embedded browser is created (with a blank page) when first needed.
    m_globalWrapped = m_settings.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true);
    m_xhtmlEnds = m_settings.ReadBool(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), true);
    // The search settings start from their defaults on every run; the find
    // windows reset them when they are built. The code templates are read by
    // the start-up; the tag list and the special characters are filled by
    // their own parts of the program.
    m_dataExt->LoadExternalPrograms();
    LoadToolbarLayout();
    // Every change in the busy state re-runs the enabling, so facts.busy stays current.
    connect(&m_gate, &BusyGate::busyChanged, this, &TfrmMain::UpdateActionStates);
    // Text copied in another program makes Paste usable before the caret
    // moves here again.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmMain::UpdateActionStates);
    UpdateActionStates();
}

TfrmMain::~TfrmMain()
{
    // The file services are detached first, so they keep no pointer to the window's host or tree
    // while the window's parts are destroyed.
    m_files.setHost(nullptr);
    m_files.setProjectTree(nullptr);
    // The tidy and search work are taken off the gate here; m_roles is destroyed only after this
    // body.
    m_gate.removeWork(&m_roles->tidyWork(nullptr));
    m_gate.removeWork(&m_roles->searchWork(nullptr));
    // The documents' editors lex with the master parsers: they go first.
    delete m_documents;
    // Setting it to null lets the checks of m_documents in changeEvent and its queued lambda see
    // it as gone.
    m_documents = nullptr;
}

tidy::TidyHost &TfrmMain::tidyHost() const
{
    return m_roles->tidy();
}

search::SearchHost &TfrmMain::searchHost() const
{
    return m_roles->search();
}

assistants::AssistantHost &TfrmMain::assistantHost() const
{
    return m_roles->assistant();
}

DocumentPrinting &TfrmMain::printing() const
{
    // The printing helper is created on the first call; since the method is const, m_printing has
    // to be mutable.
    if (!m_printing)
        m_printing = std::make_unique<DocumentPrinting>(m_roles->printing());
    return *m_printing;
}

PreviewBrowser *TfrmMain::Browser()
{
    return m_preview->Browser();
}

bool TfrmMain::HasBrowser() const
{
    return m_preview->HasBrowser();
}

QString TfrmMain::WritePreviewCopy()
{
    return m_preview->WritePreviewCopy();
}

void TfrmMain::ScheduleTempDelete(const QString &path)
{
    m_previewCopies->scheduleDelete(path);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    // The base handling runs first. FormShow is called on every show but acts only the first time.
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back from another program: the current document's file may have
    // changed meanwhile. Asked once the activation is over, not inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_documents)
        QTimer::singleShot(0, this, [this] {
            if (m_documents && isActiveWindow())
                m_documents->checkCurrentOnDisk();
        });
}

void TfrmMain::FormShow()
{
    if (m_firstShow) {
        m_firstShow = false;
        // Why files failed to open is told once the window is up: the splash
        // would hide a message shown at once.
        QStringList errors;
        // The list is handed to the tabs while the command-line and last-session files open, and
        // passing nullptr afterwards ends that.
        m_documents->collectOpenErrors(&errors);
        OpenCommandLineFiles();
        // The last session's documents reopen only when no command-line argument opened a file.
        if (!m_fromCommandLine)
            ReopenLastDocuments();
        m_documents->collectOpenErrors(nullptr);
        // Data files far too large were skipped where they are read.
        const QString oversized = oversizedDataFilesNotice(
            m_files.DataDir(), {QStringLiteral("html.tpl"), QStringLiteral("css.tpl"), QStringLiteral("script.tpl"),
                                QStringLiteral("def_html.lib"), QStringLiteral("css2.lib")});
        if (!oversized.isEmpty())
            errors << oversized;
        CloseSplash();
        if (!errors.isEmpty()) {
            // errors is copied into the lambda. The messages appear one after another once the
            // event loop runs, after the splash has been closed.
            QTimer::singleShot(0, this, [this, errors] {
                for (const QString &error : errors)
                    DialogService::messageBox(this, error, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
            });
        }
    }
}

void TfrmMain::OpenCommandLineFiles()
{
    const QString program = QCoreApplication::applicationFilePath();
    // Index 0 is skipped. Empty arguments, paths that are not files, and the program itself are
    // skipped too.
    for (int i = 1; i < m_commandLine.size(); ++i) {
        const QString &argument = m_commandLine.at(i);
        if (argument.isEmpty())
            continue;
        // Relative arguments resolve against the current directory, and the path is normalised
        // before it is compared with the program's path.
        const QString path = QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
        if (!QFileInfo(path).isFile() || path == program || argument == program)
            continue;
        // This is set when any file opens. It also stops ReopenLastDocuments and prevents the
        // reopen list from being rebuilt or written at close.
        m_fromCommandLine = true;
        m_documents->OpenDocument(path);
    }
}

void TfrmMain::ReopenLastDocuments()
{
    m_reopenList = TReg::SplitList(m_settings.ReadLastOpened());
    // FormCloseQuery stores the tabs from last to first, so reading backwards restores their
    // order. Example: tabs A, B, C are saved as "C,B,A," and reopened as A, B, C.
    for (int i = m_reopenList.size() - 1; i >= 0; --i) {
        const QString &entry = m_reopenList.at(i);
        const QString name = QFileInfo(entry).fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // A ".prj" entry is written only when a project was open, and then alone. Loading it ends
        // the loop.
        if (dot >= 0 && name.mid(dot) == QLatin1String(".prj")) {
            // The project reopens its own documents.
            m_files.LoadProject(entry);
            return;
        }
        // Empty entries, such as one after a trailing comma, and files that no longer exist are
        // skipped.
        if (!entry.isEmpty() && QFileInfo(entry).isFile())
            m_documents->OpenDocument(entry);
    }
}

void TfrmMain::CloseSplash()
{
    // Only the first top-level widget whose object name starts with "frmSplash" is closed; if
    // there is none, nothing happens.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("frmSplash"))) {
            w->close();
            return;
        }
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Once a close has gone through, any later close event is accepted without asking again.
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_gate.busy()) {
        // The window closes once the stopped work has unwound, never under it.
        event->ignore();
        const int answer = DialogService::messageBox(
            this, QStringLiteral("%1 is still running. Stop it and close?").arg(m_gate.runningWorkName()),
            QStringLiteral("Quorvane"), MsgIcon::Question, BtnYes | BtnNo);
        if (answer == BtnYes) {
            // The idle callback is registered before stopAll, so it is in place when the work
            // ends. The close() it calls comes back here with the gate no longer busy.
            m_gate.whenIdle(this, [this] { close(); });
            m_gate.stopAll();
        }
        return;
    }
    // A cancelled save question keeps the window open. FormClose and m_closed happen only after
    // every document has closed.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    m_closed = true;
    event->accept();
}

bool TfrmMain::FormCloseQuery()
{
    // The reopen list is built before CloseAllDocuments removes the documents. For a command-line
    // start it is left untouched, and it is never written.
    if (!m_fromCommandLine) {
        m_reopenList.clear();
        if (m_files.ProjectOpen()) {
            // An open project is remembered by its project file alone, not by its documents.
            m_reopenList.append(m_files.ProjectFile());
        } else {
            for (int i = m_documents->DocumentCount() - 1; i >= 0; --i)
                m_reopenList.append(m_documents->documentName(i));
        }
    }
    return m_documents->CloseAllDocuments();
}

void TfrmMain::FormClose()
{
    QString lastOpened;
    // Each entry is followed by a comma, for example "a.htm,b.htm,".
    for (const QString &entry : std::as_const(m_reopenList))
        lastOpened += entry + QLatin1Char(',');
    if (!m_fromCommandLine)
        m_settings.WriteLastOpened(lastOpened);
    m_reopenList.clear();
    m_settings.SaveMainPlacement(this);
    SaveToolbarLayout();
}

void TfrmMain::setDataTidy(tidy::TDataTidy *dataTidy)
{
    if (m_dataTidy) {
        m_gate.removeWork(&m_roles->tidyWork(nullptr));
        disconnect(m_dataTidy, nullptr, this, nullptr);
    }
    m_dataTidy = dataTidy;
    if (!dataTidy)
        return;
    // Commands are bound only when ActionTidy is not yet bound, so setting a new TDataTidy does
    // not bind them twice.
    if (!m_commands->isBound(QStringLiteral("ActionTidy")))
        bindTidyCommands(*m_commands, *dataTidy, m_roles->tidy());
    BusyWork &work = m_roles->tidyWork(dataTidy);
    connect(dataTidy, &tidy::TDataTidy::runningChanged, &m_gate, &BusyGate::workChanged);
    m_gate.addWork(&work);
}

void TfrmMain::setSearchWindows(search::TSearchWindows *windows)
{
    if (m_searchWindows) {
        m_gate.removeWork(&m_roles->searchWork(nullptr));
        // The old run's signals to the gate are disconnected before the pointer is replaced.
        disconnect(&m_searchWindows->findInFilesRun(), nullptr, &m_gate, nullptr);
    }
    m_searchWindows = windows;
    if (!windows)
        return;
    // As with tidy, the search commands are bound only the first time search windows are given.
    if (!m_commands->isBound(QStringLiteral("ActionFind")))
        bindSearchCommands(*m_commands, *windows);
    search::TFindInFilesRun &run = windows->findInFilesRun();
    connect(&run, &search::TFindInFilesRun::runningChanged, &m_gate, &BusyGate::workChanged);
    m_gate.addWork(&m_roles->searchWork(&run));
}

void TfrmMain::RestoreFromSecondStart()
{
    // As the system's restore: a minimized window returns to the state it had,
    // any other becomes normal.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // After the state change, the window is shown, raised and activated so it comes to the front.
    show();
    raise();
    activateWindow();
}

void TfrmMain::LoadToolbarLayout()
{
    const QString section = QStringLiteral("Toolbars");
    for (const ToolbarPosition &p : LoadOrder) {
        // Each bar's width is fixed from TControlBar::tagOf before it is moved. Its position comes
        // from the settings, with the table's values as defaults.
        QToolBar *bar = toolBar(QLatin1String(p.bar));
        const int tag = TControlBar::tagOf(bar);
        bar->setFixedWidth(tag);
        m_controlTBs->moveBar(bar, m_settings.ReadInteger(section, QLatin1String(p.leftName), p.left),
                              m_settings.ReadInteger(section, QLatin1String(p.topName), p.top));
    }
    // Overlaps are resolved only after every bar has been placed.
    m_controlTBs->resolveOverlaps();
}

void TfrmMain::SaveToolbarLayout()
{
    const QString section = QStringLiteral("Toolbars");
    // The keys come from positionOf, so saving in SaveOrder rather than LoadOrder does not change
    // which key receives which value.
    for (const char *name : SaveOrder) {
        const ToolbarPosition &p = positionOf(QLatin1String(name));
        const QToolBar *bar = toolBar(QLatin1String(name));
        m_settings.WriteInteger(section, QLatin1String(p.leftName), bar->x());
        m_settings.WriteInteger(section, QLatin1String(p.topName), bar->y());
    }
}

void TfrmMain::ArrangeToolbars()
{
    for (QWidget *bar : m_controlTBs->bars()) {
        const int tag = TControlBar::tagOf(bar);
        // A bar whose right edge, x plus its tag width, passes the control bar's width moves to
        // 11, 28, the default spot of ToolBarHtml.
        if (bar->x() + tag > m_controlTBs->width()) {
            m_controlTBs->placeBar(bar, 11, 28);
            bar->setFixedWidth(tag);
            m_controlTBs->repaint();
        }
    }
    // A bar moved to the second row pushes the bars there to the right, which
    // may send one of them over the edge in turn: that one goes where there
    // is room.
    m_controlTBs->wrapOverflow(m_controlTBs->width());
}

void TfrmMain::UpdateActionStates()
{
    if (!m_commands)
        return;
    // With no document open, CurrentEditor is null. The enabling still runs, but the status panels
    // are left as they are.
    TEasyEdit *editor = m_documents->CurrentEditor();
    ActionStateInput facts = editorFacts(editor);
    facts.projectOpen = m_files.ProjectOpen();
    facts.templatePagesAllowed = m_files.UseTemplate();
    facts.busy = m_gate.busy();
    const ActionStates states = m_commands->applyEnabling(facts);
    if (m_dataExt)
        for (int i = 0; i < TDataExt::BrowserCount; ++i)
            m_dataExt->ActionB(i)->setEnabled(states.externalBrowsers);
    if (!editor)
        return;
    m_statusPanels->ShowCaretAndSize(*editor);
    m_statusPanels->ShowInsertMode(*editor);
    m_statusPanels->ShowModifiedState(*editor);
}

void TfrmMain::ShowInsertMode()
{
    if (const TEasyEdit *editor = m_documents->CurrentEditor())
        m_statusPanels->ShowInsertMode(*editor);
}

void TfrmMain::RefreshDocumentState()
{
    // The path is shown only when a document is current; the enabling is refreshed either way.
    if (m_documents->CurrentDocument())
        m_statusPanels->ShowDocumentPath(m_documents->CurrentDocumentName());
    UpdateActionStates();
}

void TfrmMain::ShowResults(int page)
{
    m_pResults->ShowPane(page);
}

void TfrmMain::HideResults()
{
    m_pResults->HidePane();
}

void TfrmMain::EasyMdiSourceChanged(TEasyEdit *)
{
    UpdateActionStates();
}

void TfrmMain::EasyMdiSelectionChanged(TEasyEdit *)
{
    UpdateActionStates();
}

void TfrmMain::EasyMdiScrollHint(TEasyEdit *, int topLine, QString &hint)
{
    // hint is an out-parameter filled for the editor, for example "Line: " followed by 12 when the
    // top line is 12.
    hint = scrollHintText(topLine);
}

void TfrmMain::EasyMdiPopupDropped(TEasyEdit *sender)
{
    // The three pop-up events are passed unchanged to the code template pop-up helper.
    m_templatePopup->PopupDropped(sender);
}

void TfrmMain::EasyMdiBeforeInsertPopup(TEasyEdit *sender, QString &text)
{
    m_templatePopup->BeforeInsertPopup(sender, text);
}

void TfrmMain::EasyMdiAfterInsertPopup(TEasyEdit *sender)
{
    m_templatePopup->AfterInsertPopup(sender);
}

} // namespace qv
