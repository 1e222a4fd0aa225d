// Building the main window: its panels, the control bar with the six tool
// bars, and the commands (from the command table) on menus and tool bars.
// Object names are the controls' names, so that tests and commands find them.
#include "app/controlbar.h"
#include "app/fileservicesbridge.h"
#include "app/frmmain.h"
#include "app/resultspanes.h"
#include "app/statusbarpanels.h"
#include "editor/easyedit.h"
#include "projects/projecticons.h"
#include "projects/projecttree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace qv {

namespace {
struct ToolBarWidth
{
    const char *name;
    int width;
};
// Child order of the control bar; the fixed width is also each bar's Tag.
constexpr ToolBarWidth ToolBarWidths[] = {
    {"ToolBarFiles", 178}, {"ToolBarHtml", 221}, {"ToolBarEdit", 146},
    {"ToolBarSearch", 77}, {"ToolBarExtra", 156}, {"ToolBarCombos", 165},
};
} // namespace

void TfrmMain::createToolbars()
{
    // A child of the window from the start: the command table looks for the
    // tool bars among the window's children.
    m_controlTBs = new TControlBar(this);
    m_controlTBs->setObjectName(QStringLiteral("ControlTBs"));
    for (const ToolBarWidth &entry : ToolBarWidths) {
        auto *bar = new QToolBar(QLatin1String(entry.name));
        bar->setObjectName(QLatin1String(entry.name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Buttons sit edge to edge, as the fixed widths count them.
        bar->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
        m_toolBars.insert(bar->objectName(), bar);
        m_controlTBs->addBar(bar, entry.width);
    }
    connect(m_controlTBs, &TControlBar::resized, this, &TfrmMain::ControlTBsResize);
}

void TfrmMain::createCommands()
{
    m_registry = buildCommands(this, projects::Images16());
    m_commands = new TMainCommands(*this, m_registry, this);
    m_commands->connectOpenCommands([this](FileDialogKind kind) { return filebridge::promptOpenFile(this, kind); });
}

void TfrmMain::createPanels()
{
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(m_controlTBs);

    m_splitRight = new QSplitter(Qt::Horizontal);
    m_splitRight->setChildrenCollapsible(false);
    m_splitRight->setHandleWidth(2);
    centralLayout->addWidget(m_splitRight, 1);

    // The workspace shows through where no document is open.
    m_clientArea = new QWidget;
    m_clientArea->setObjectName(QStringLiteral("Workspace"));
    m_clientArea->setBackgroundRole(QPalette::Dark);
    m_clientArea->setAutoFillBackground(true);
    auto *clientLayout = new QVBoxLayout(m_clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    m_splitRight->addWidget(m_clientArea);

    m_pRight = new QWidget;
    m_pRight->setObjectName(QStringLiteral("PRight"));
    m_pRight->setMinimumWidth(163);
    auto *rightLayout = new QVBoxLayout(m_pRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_projectTree = new projects::ProjectTree;
    rightLayout->addWidget(m_projectTree);
    m_splitRight->addWidget(m_pRight);
    m_splitRight->setStretchFactor(0, 1);
    m_splitRight->setStretchFactor(1, 0);
    m_splitRight->setSizes({MinimumWidth - 163, 163});
    m_splitRight->handle(1)->setObjectName(QStringLiteral("SplitRight"));

    m_pMdi = new QWidget;
    m_pMdi->setObjectName(QStringLiteral("PMDI"));
    m_pMdi->setAutoFillBackground(true);
    m_pMdi->setBackgroundRole(QPalette::Window);
    clientLayout->addWidget(m_pMdi);
    auto *mdiLayout = new QVBoxLayout(m_pMdi);
    mdiLayout->setContentsMargins(0, 0, 0, 0);
    mdiLayout->setSpacing(0);

    auto *pTabs = new QWidget;
    pTabs->setObjectName(QStringLiteral("PTabs"));
    pTabs->setFixedHeight(21);
    auto *tabsLayout = new QHBoxLayout(pTabs);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    m_tabMdi = new QTabBar;
    m_tabMdi->setObjectName(QStringLiteral("TabMdi"));
    m_tabMdi->setExpanding(false);
    m_tabMdi->setDocumentMode(true);
    m_tabMdi->setUsesScrollButtons(true);
    m_tabMdi->setStyleSheet(QStringLiteral("QTabBar::tab { height: 18px; }"));
    m_tabMdi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tabMdi, &QTabBar::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QMenu *popTab = m_registry.menu(QStringLiteral("PopTab")))
            popTab->popup(m_tabMdi->mapToGlobal(pos));
    });
    connect(m_tabMdi, &QTabBar::currentChanged, this, [this] { TabMdiChange(); });
    // The bar fills the strip: its minimum width makes room for the scroll
    // buttons, and a bar that narrow drew its base line past the last tab as
    // if an empty tab followed it.
    tabsLayout->addWidget(m_tabMdi, 1);
    mdiLayout->addWidget(pTabs);

    m_editSplitter = new QSplitter(Qt::Vertical);
    m_editSplitter->setChildrenCollapsible(false);
    mdiLayout->addWidget(m_editSplitter, 1);

    m_pEdit = new QStackedWidget;
    m_pEdit->setObjectName(QStringLiteral("PEdit"));
    m_editSplitter->addWidget(m_pEdit);

    // Holds the display settings every document editor copies; shows no document.
    m_easyMdi = new TEasyEdit;
    m_easyMdi->setObjectName(QStringLiteral("EasyMdi"));
    m_easyMdi->setReadOnly(true);
    bindEditorEvents(m_easyMdi, this);
    m_pEdit->addWidget(m_easyMdi);

    m_pBrowser = new QWidget;
    m_pBrowser->setObjectName(QStringLiteral("PBrowser"));
    auto *browserLayout = new QVBoxLayout(m_pBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    auto *statBrowse = new QStatusBar;
    statBrowse->setObjectName(QStringLiteral("StatBrowse"));
    browserLayout->addStretch(1);
    browserLayout->addWidget(statBrowse);
    m_pEdit->addWidget(m_pBrowser);

    m_pResults = new TResultsPanes(this, m_registry);
    for (const QString &name : TResultsPanes::OwnCommands())
        m_commands->adoptCommand(name);
    m_editSplitter->addWidget(m_pResults);
    m_editSplitter->setStretchFactor(0, 1);
    m_editSplitter->setStretchFactor(1, 0);
    m_editSplitter->handle(1)->setObjectName(QStringLiteral("SplitBottom"));
    m_pResults->hide();

    m_pMdi->hide();
    setCentralWidget(central);

    QStatusBar *stat = statusBar();
    stat->setObjectName(QStringLiteral("Stat"));
    stat->setSizeGripEnabled(false);
    m_statusPanels = new StatusPanels(stat);
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_registry.action(name);
}

QToolBar *TfrmMain::toolBar(const QString &name) const
{
    return m_toolBars.value(name);
}

} // namespace qv
