// The main window's construction and life: first show, close query, close,
// and the tool bar layout.
#include "app/frmmain.h"

#include "app/controlbar.h"
#include "app/filemod.h"
#include "app/fileservicesbridge.h"
#include "app/resultspanes.h"
#include "highlight/builtinscripts.h"
#include "tidy/datatidy.h"
#include "tidy/tidycommands.h"
#include "app/frmsplash.h"
#include "app/recentfiles.h"
#include "app/startupmodules.h"
#include "settings/treg.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

namespace qv {

namespace {
QPointer<TfrmMain> g_frmMain;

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

const ToolbarPosition &positionOf(const QString &bar)
{
    for (const ToolbarPosition &p : LoadOrder)
        if (bar == QLatin1String(p.bar))
            return p;
    return LoadOrder[0];
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TfrmMain *frmMain()
{
    return g_frmMain;
}

TfrmMain::TfrmMain(QWidget *parent)
    : TfrmMain(QCoreApplication::arguments(), parent)
{
}

TfrmMain::TfrmMain(const QStringList &commandLine, QWidget *parent)
    : QMainWindow(parent), m_commandLine(commandLine)
{
    g_frmMain = this;
    construct();
}

TfrmMain::~TfrmMain()
{
    if (g_frmMain == this)
        g_frmMain = nullptr;
    filebridge::attachMainWindow(nullptr, nullptr);
    // The documents' editors lex with the master parsers: they go first.
    for (const QPointer<TFileMod> &module : std::as_const(m_documents))
        delete module.data();
}

void TfrmMain::construct()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    m_p1 = highlight::CreateHtmlParser();
    m_p2 = highlight::CreateScriptParser();
    m_p3 = highlight::CreateCssParser();
    resize(MinimumWidth, MinimumHeight);
    createToolbars();
    // The panels take their commands (the results pane's) from the table.
    createCommands();
    createPanels();

    filebridge::attachMainWindow(this, m_projectTree);
    filebridge::connectFileCommands(*m_commands, m_projectTree);
    m_editorIniPath = DataFolder() + QStringLiteral("editor.dlb");
    m_editorIni.load(m_editorIniPath);
    LoadEditorSettings(m_easyMdi);
    Reg()->LoadMainPlacement(this);
    // The embedded browser is created (with a blank page) when first needed.
    m_globalWrapped = Reg()->ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true);
    m_xhtmlEnds = Reg()->ReadBool(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), true);
    // The search settings start from their defaults on every run; the find
    // windows reset them when they are built.
    const QString data = DataFolder();
    m_htmlTemplates = readWhole(data + QStringLiteral("html.tpl"));
    m_cssTemplates = readWhole(data + QStringLiteral("css.tpl"));
    m_scriptTemplates = readWhole(data + QStringLiteral("script.tpl"));
    LoadTagList();
    RefreshRecentFiles();
    loadExternalPrograms();
    LoadSpecialChars();
    LoadToolbarLayout();
    UpdateActionStates();
}

// Editor settings, tag list, special characters and recent files are filled
// by their own parts of the program; until then the window starts without.
void TfrmMain::LoadEditorSettings(TEasyEdit *) {}   // will read Data/editor.dlb into EasyMdi and the master parsers
void TfrmMain::SaveEditorSettings(TEasyEdit *) {}   // will write EasyMdi's settings to Data/editor.dlb
void TfrmMain::LoadTagList() {}                     // will fill HtmlCombo from the tag library
void TfrmMain::LoadSpecialChars() {}                // will fill ComboChars with the special characters
void TfrmMain::RunPageWizard() {}                   // will run the page wizard command

void TfrmMain::RefreshRecentFiles()
{
    qv::RefreshRecentFiles(m_registry.recentFileActions());
}

void TfrmMain::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QWebEngineView *TfrmMain::Browser()
{
    if (!m_browser) {
        m_browser = new QWebEngineView(m_pBrowser);
        m_browser->setObjectName(QStringLiteral("Browser"));
        static_cast<QBoxLayout *>(m_pBrowser->layout())->insertWidget(0, m_browser, 1);
        m_browser->setUrl(QUrl(QStringLiteral("about:blank")));
    }
    return m_browser;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow()
{
    if (m_firstShow) {
        m_firstShow = false;
        QStringList errors;
        m_openErrors = &errors;
        OpenCommandLineFiles();
        if (!m_fromCommandLine)
            ReopenLastDocuments();
        m_openErrors = nullptr;
        CloseSplash();
        if (!errors.isEmpty()) {
            QTimer::singleShot(0, this, [this, errors] {
                for (const QString &error : errors)
                    showOpenError(error);
            });
        }
    }
}

void TfrmMain::OpenCommandLineFiles()
{
    const QString program = QCoreApplication::applicationFilePath();
    for (int i = 1; i < m_commandLine.size(); ++i) {
        const QString &argument = m_commandLine.at(i);
        if (argument.isEmpty())
            continue;
        const QString path = QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
        if (!QFileInfo(path).isFile() || path == program || argument == program)
            continue;
        m_fromCommandLine = true;
        OpenDocument(path);
    }
}

void TfrmMain::ReopenLastDocuments()
{
    m_reopenList = TReg::SplitList(Reg()->ReadLastOpened());
    for (int i = m_reopenList.size() - 1; i >= 0; --i) {
        const QString &entry = m_reopenList.at(i);
        const QString name = QFileInfo(entry).fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.mid(dot) == QLatin1String(".prj")) {
            // The project reopens its own documents.
            filebridge::loadProject(entry);
            return;
        }
        if (!entry.isEmpty() && QFileInfo(entry).isFile())
            OpenDocument(entry);
    }
}

void TfrmMain::CloseSplash()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("frmSplash"))) {
            w->close();
            return;
        }
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (deferWhileTidyRuns([this] { close(); })) {
        event->ignore();
        return;
    }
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
    if (!m_fromCommandLine) {
        m_reopenList.clear();
        if (filebridge::projectOpen()) {
            m_reopenList.append(filebridge::projectFile());
        } else {
            for (int i = DocumentCount() - 1; i >= 0; --i)
                m_reopenList.append(DocumentAt(i) ? documentName(i) : QString());
        }
    }
    return CloseAllDocuments();
}

void TfrmMain::FormClose()
{
    QString lastOpened;
    for (const QString &entry : std::as_const(m_reopenList))
        lastOpened += entry + QLatin1Char(',');
    if (!m_fromCommandLine)
        Reg()->WriteLastOpened(lastOpened);
    m_reopenList.clear();
    m_templateList.clear();
    m_htmlTemplates.clear();
    m_cssTemplates.clear();
    m_scriptTemplates.clear();
    Reg()->SaveMainPlacement(this);
    SaveToolbarLayout();
}

void TfrmMain::setDataTidy(tidy::TDataTidy *dataTidy)
{
    m_dataTidy = dataTidy;
    if (!dataTidy)
        return;
    m_commands->connectCommand(QStringLiteral("ActionTidy"), [this] {
        if (m_dataTidy)
            tidy::ActionTidyExecute(*m_dataTidy, *this);
    });
    m_commands->connectCommand(QStringLiteral("ActionFullTidy"), [this] {
        if (m_dataTidy)
            tidy::ActionFullTidyExecute(*m_dataTidy, *this);
    });
    m_commands->connectCommand(QStringLiteral("ActionTidyConfig"), [this] {
        if (m_dataTidy)
            m_dataTidy->ConfigureTidy();
    });
    m_commands->connectCommand(QStringLiteral("ActionShowTidyOutput"), [this] {
        if (m_dataTidy)
            m_dataTidy->ShowTidyOutput();
    });
    connect(dataTidy, &tidy::TDataTidy::runningChanged, this, &TfrmMain::UpdateActionStates);
    UpdateActionStates();
}

bool TfrmMain::deferWhileTidyRuns(std::function<void()> action)
{
    if (!m_dataTidy || !m_dataTidy->IsRunning())
        return false;
    m_dataTidy->WhenIdle(this, std::move(action));
    return true;
}

void TfrmMain::ActionExitExecute()
{
    close();
}

void TfrmMain::RestoreFromSecondStart()
{
    // As the system's restore: a minimized window returns to the state it had,
    // any other becomes normal.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    show();
    raise();
    activateWindow();
}

void TfrmMain::LoadToolbarLayout()
{
    const QString section = QStringLiteral("Toolbars");
    for (const ToolbarPosition &p : LoadOrder) {
        QToolBar *bar = toolBar(QLatin1String(p.bar));
        const int tag = TControlBar::tagOf(bar);
        bar->setFixedWidth(tag);
        m_controlTBs->moveBar(bar, Reg()->ReadInteger(section, QLatin1String(p.leftName), p.left),
                              Reg()->ReadInteger(section, QLatin1String(p.topName), p.top));
    }
    m_controlTBs->resolveOverlaps();
}

void TfrmMain::SaveToolbarLayout()
{
    const QString section = QStringLiteral("Toolbars");
    for (const char *name : SaveOrder) {
        const ToolbarPosition &p = positionOf(QLatin1String(name));
        const QToolBar *bar = toolBar(QLatin1String(name));
        Reg()->WriteInteger(section, QLatin1String(p.leftName), bar->x());
        Reg()->WriteInteger(section, QLatin1String(p.topName), bar->y());
    }
}

void TfrmMain::ControlTBsResize()
{
    ArrangeToolbars();
}

void TfrmMain::ArrangeToolbars()
{
    const QList<QWidget *> bars = m_controlTBs->bars();
    // A bar moved to the second row pushes the bars there to the right, which
    // may send one of them over the edge in turn; a few passes settle it.
    for (int pass = 0; pass < bars.size(); ++pass) {
        bool moved = false;
        for (QWidget *bar : bars) {
            const int tag = TControlBar::tagOf(bar);
            if (bar->x() + tag > m_controlTBs->width()) {
                m_controlTBs->placeBar(bar, 11, 28);
                bar->setFixedWidth(tag);
                m_controlTBs->repaint();
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

} // namespace qv
