// Building the main window: its panels, the control bar with the six tool
// bars, and the commands (from the command table) on menus and tool bars.
// Object names are the controls' names, so that tests and commands find them.
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/controlbar.h"
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "app/previewpane.h"
#include "app/windowroles.h"
#include "projects/tfilemgr.h"
#include "settings/dataext.h"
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
        m_controlTBs->addBar(bar, entry.width);
    }
    connect(m_controlTBs, &TControlBar::resized, this, &TfrmMain::ArrangeToolbars);
    // The commands go on the tool bars as they are made.
    m_registry = buildCommands(this, projects::Images16());
}

void TfrmMain::bindCommands()
{
    m_commands = new CommandBinder(m_registry, m_gate, [this] { return m_documents->CurrentEditor(); }, this);
    bindDocumentCommands(*m_commands, *m_documents, m_files, m_settings);
    bindEditCommands(*m_commands, *m_documents, [this] { ShowInsertMode(); });
    bindProjectCommands(*m_commands, m_files, *m_documents, this, m_projectTree);
    bindResultsCommands(*m_commands, *m_pResults);
    bindAssistantCommands(*m_commands, m_roles->assistant(), m_files, m_settings);
    bindSettingsCommands(*m_commands, *m_editorSettings, m_settings, m_roles->outputOptions(), *m_dataExt, this,
                         [this] { UpdateActionStates(); });
    bindPrintCommands(*m_commands, [this]() -> DocumentPrinting & { return printing(); });
    bindAboutCommands(*m_commands, *m_dataExt, this);
    bindEditingCommands(*m_commands, *m_documents, *m_templatePopup, this);
    // The lists of ToolBarCombos are filled now.
    for (QWidget *bar : m_controlTBs->bars())
        m_controlTBs->widenToFit(bar);
    bindPreviewCommands(*m_commands, *m_preview);
    // The window's own: Exit and the project panel.
    m_commands->bind(QStringLiteral("ActionExit"), [this] { close(); });
    m_commands->bind(QStringLiteral("ActionProjectPanel"), [this] {
        // The splitter's handle goes with the panel.
        m_pRight->setVisible(action(QStringLiteral("ActionProjectPanel"))->isChecked());
    });
}

void TfrmMain::placeExternalPrograms()
{
    // The module's own commands, never looked up by name here: its browsers
    // share their names with the window's go-to-bookmark commands.
    QMenu *popPreview = m_registry.menu(QStringLiteral("PopPreview"));
    for (int i = 0; i < TDataExt::BrowserCount; ++i)
        popPreview->addAction(m_dataExt->ActionB(i));
    QMenu *popupExes = m_registry.menu(QStringLiteral("PopupExes"));
    popupExes->addActions({m_dataExt->ActionExplorer(), m_dataExt->ActionFTP(), m_dataExt->ActionImg()});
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
    auto *clientArea = new QWidget;
    clientArea->setObjectName(QStringLiteral("Workspace"));
    clientArea->setBackgroundRole(QPalette::Dark);
    clientArea->setAutoFillBackground(true);
    auto *clientLayout = new QVBoxLayout(clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    m_splitRight->addWidget(clientArea);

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

    // The results pane lies under the document area, not in it: Find in
    // Files over a folder or a project shows its rows with no document open.
    auto *bottomSplitter = new QSplitter(Qt::Vertical);
    bottomSplitter->setChildrenCollapsible(false);
    clientLayout->addWidget(bottomSplitter);
    // The document area's place, the workspace showing through while no
    // document is open.
    auto *mdiPlace = new QWidget;
    auto *mdiPlaceLayout = new QVBoxLayout(mdiPlace);
    mdiPlaceLayout->setContentsMargins(0, 0, 0, 0);
    bottomSplitter->addWidget(mdiPlace);

    m_pMdi = new QWidget;
    m_pMdi->setObjectName(QStringLiteral("PMDI"));
    m_pMdi->setAutoFillBackground(true);
    m_pMdi->setBackgroundRole(QPalette::Window);
    mdiPlaceLayout->addWidget(m_pMdi);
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
    // The bar fills the strip: its minimum width makes room for the scroll
    // buttons, and a bar that narrow drew its base line past the last tab as
    // if an empty tab followed it.
    tabsLayout->addWidget(m_tabMdi, 1);
    mdiLayout->addWidget(pTabs);

    m_pEdit = new QStackedWidget;
    m_pEdit->setObjectName(QStringLiteral("PEdit"));
    mdiLayout->addWidget(m_pEdit, 1);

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

    m_pResults = new TResultsPanes(m_roles->results(), m_registry);
    // Its own background and text colours, not the workspace's dark ones.
    m_pResults->setBackgroundRole(QPalette::Window);
    m_pResults->setAutoFillBackground(true);
    bottomSplitter->addWidget(m_pResults);
    bottomSplitter->setStretchFactor(0, 1);
    bottomSplitter->setStretchFactor(1, 0);
    bottomSplitter->handle(1)->setObjectName(QStringLiteral("SplitBottom"));
    m_pResults->hide();

    m_pMdi->hide();
    setCentralWidget(central);

    QStatusBar *stat = statusBar();
    stat->setObjectName(QStringLiteral("Stat"));
    stat->setSizeGripEnabled(false);
    m_statusPanels = new StatusPanels(stat);

    DocumentTabs::Widgets widgets;
    widgets.tabs = m_tabMdi;
    widgets.editPanel = m_pEdit;
    widgets.area = m_pMdi;
    widgets.templateEditor = m_easyMdi;
    widgets.popEdit = m_registry.menu(QStringLiteral("PopEdit"));
    m_documents = new DocumentTabs(widgets, m_profile, m_files, m_settings, m_gate, this, this, this);
    connect(m_documents, &DocumentTabs::currentDocumentChanged, this, &TfrmMain::RefreshDocumentState);
    connect(m_documents, &DocumentTabs::documentsChanged, this, &TfrmMain::UpdateActionStates);
    connect(m_documents, &DocumentTabs::allDocumentsClosed, m_statusPanels, &StatusPanels::ClearStatusPanels);
    m_preview = new PreviewPane({m_pEdit, m_pBrowser, statBrowse, m_pResults}, *m_documents, *m_previewCopies, this,
                                this);
    // Every change of tab, and the close of the last document, ends the
    // preview: the text comes back and the preview's copy goes.
    connect(m_documents, &DocumentTabs::textViewShown, m_preview, &PreviewPane::ActionTextViewExecute);
    connect(m_documents, &DocumentTabs::allDocumentsClosed, m_preview, &PreviewPane::ActionTextViewExecute);
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_registry.action(name);
}

QToolBar *TfrmMain::toolBar(const QString &name) const
{
    return m_controlTBs->findChild<QToolBar *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace qv
