// Building the main window: commands, menus, tool bars and panels. Object
// names are the controls' names, so that tests and later commands find them.
#include "app/controlbar.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {
struct ToolBarSpec
{
    const char *name;
    int width;
};
// Child order of the control bar; the fixed width is also each bar's Tag.
constexpr ToolBarSpec ToolBarSpecs[] = {
    {"ToolBarFiles", 178}, {"ToolBarHtml", 221}, {"ToolBarEdit", 146},
    {"ToolBarSearch", 77}, {"ToolBarExtra", 156}, {"ToolBarCombos", 165},
};

QIcon themeIcon(const char *name, QStyle::StandardPixmap fallback, const QStyle *style)
{
    return QIcon::fromTheme(QLatin1String(name), style->standardIcon(fallback));
}
} // namespace

QAction *TfrmMain::addAction(const QString &name, const QString &caption, const QString &hint,
                             const QKeySequence &keys, void (TfrmMain::*handler)())
{
    auto *act = new QAction(caption, this);
    act->setObjectName(name);
    if (!hint.isEmpty()) {
        act->setToolTip(hint);
        act->setStatusTip(hint);
    }
    if (!keys.isEmpty()) {
        act->setShortcut(keys);
        act->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler)
        connect(act, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    // Actions live on the window so their shortcuts work wherever they are placed.
    QWidget::addAction(act);
    m_actions.insert(name, act);
    return act;
}

void TfrmMain::createActions()
{
    const QStyle *st = style();
    addAction("ActionNewFile", "New", "New Blank File", {}, &TfrmMain::ActionNewFileExecute);
    addAction("ActionOpenHtml", "Html File", "Open", {}, &TfrmMain::ActionOpenHtmlExecute)
        ->setIcon(themeIcon("document-open", QStyle::SP_DialogOpenButton, st));
    addAction("ActionSave", "Save", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::ActionSaveExecute)
        ->setIcon(themeIcon("document-save", QStyle::SP_DialogSaveButton, st));
    addAction("ActionSaveAs", "Save As", "Save As", {}, &TfrmMain::ActionSaveAsExecute)
        ->setIcon(themeIcon("document-save-as", QStyle::SP_DriveFDIcon, st));
    addAction("ActionSaveAll", "Save All", "Save All", {}, &TfrmMain::ActionSaveAllExecute)
        ->setIcon(themeIcon("document-save-all", QStyle::SP_DialogApplyButton, st));
    addAction("ActionClose", "Close", "Close", {}, &TfrmMain::ActionCloseExecute)
        ->setIcon(themeIcon("document-close", QStyle::SP_DialogCloseButton, st));
    addAction("ActionCloseAll", "Close All", "Close All", {}, &TfrmMain::ActionCloseAllExecute);
    addAction("ActionExit", "Exit", {}, {}, &TfrmMain::ActionExitExecute);

    addAction("ActionUndo", "Undo", "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::ActionUndoExecute)
        ->setIcon(themeIcon("edit-undo", QStyle::SP_ArrowBack, st));
    addAction("ActionRedo", "Redo", "Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TfrmMain::ActionRedoExecute)
        ->setIcon(themeIcon("edit-redo", QStyle::SP_ArrowForward, st));
    addAction("ActionCut", "Cut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), &TfrmMain::ActionCutExecute)
        ->setIcon(QIcon::fromTheme("edit-cut"));
    addAction("ActionCopy", "Copy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TfrmMain::ActionCopyExecute)
        ->setIcon(QIcon::fromTheme("edit-copy"));
    addAction("ActionPaste", "Paste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TfrmMain::ActionPasteExecute)
        ->setIcon(QIcon::fromTheme("edit-paste"));
    addAction("ActionSelectAll", "Select All", "Select All", QKeySequence(Qt::CTRL | Qt::Key_A), &TfrmMain::ActionSelectAllExecute);
    addAction("ActionDelete", "Delete", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmMain::ActionDeleteExecute)
        ->setIcon(themeIcon("edit-delete", QStyle::SP_TrashIcon, st));

    QAction *results = addAction("ActionResultVisible", "Search Results", {}, {}, nullptr);
    results->setCheckable(true);
    connect(results, &QAction::triggered, this, [this](bool checked) {
        if (checked)
            ShowResults(0);
        else
            HideResults();
    });
}

QToolBar *TfrmMain::newToolBar(const QString &name)
{
    auto *bar = new QToolBar(name);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setStyleSheet(QStringLiteral("QToolBar { border: none; }"));
    m_toolBars.insert(name, bar);
    return bar;
}

void TfrmMain::createToolbars()
{
    m_controlTBs = new TControlBar;
    m_controlTBs->setObjectName(QStringLiteral("ControlTBs"));
    for (const ToolBarSpec &spec : ToolBarSpecs)
        m_controlTBs->addBar(newToolBar(QLatin1String(spec.name)), spec.width);
    connect(m_controlTBs, &TControlBar::resized, this, &TfrmMain::ControlTBsResize);

    QToolBar *files = m_toolBars.value("ToolBarFiles");
    auto dropDown = [files](const char *name, const QString &hint, QMenu *menu, const QIcon &icon) {
        auto *button = new QToolButton(files);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setIcon(icon);
        button->setMenu(menu);
        // The button has no command of its own: a click drops the menu down.
        button->setPopupMode(QToolButton::InstantPopup);
        files->addWidget(button);
    };
    auto *popNew = new QMenu(this);
    popNew->setObjectName(QStringLiteral("PopNew"));
    auto *popOpen = new QMenu(this);
    popOpen->setObjectName(QStringLiteral("PopOpen"));
    popOpen->addAction(action("ActionOpenHtml"));
    dropDown("ToolButtonNew", "New Files", popNew, themeIcon("document-new", QStyle::SP_FileIcon, style()));
    dropDown("ToolButtonOpen", "Open", popOpen, action("ActionOpenHtml")->icon());
    for (const char *name : {"ActionSave", "ActionSaveAs", "ActionSaveAll"})
        files->addAction(action(name));
    files->addSeparator();
    files->addAction(action("ActionClose"));

    QToolBar *edit = m_toolBars.value("ToolBarEdit");
    edit->addAction(action("ActionUndo"));
    edit->addAction(action("ActionRedo"));
    edit->addSeparator();
    for (const char *name : {"ActionCut", "ActionCopy", "ActionPaste", "ActionDelete"})
        edit->addAction(action(name));

    // The files and HTML bars have buttons 24 pixels wide.
    for (const char *name : {"ToolBarFiles", "ToolBarHtml"})
        m_toolBars.value(name)->setStyleSheet(
            QStringLiteral("QToolBar { border: none; } QToolButton { min-width: 20px; max-width: 24px; }"));
}

void TfrmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu *files = bar->addMenu(QStringLiteral("&Files"));
    files->setObjectName(QStringLiteral("MenuFiles"));
    QMenu *open = files->addMenu(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("MenuOpen"));
    open->addAction(action("ActionOpenHtml"));
    files->addSeparator();
    for (const char *name : {"ActionSave", "ActionSaveAs", "ActionSaveAll"})
        files->addAction(action(name));
    files->addSeparator();
    files->addAction(action("ActionClose"));
    files->addAction(action("ActionCloseAll"));
    files->addSeparator();
    files->addAction(action("ActionExit"));

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(action("ActionUndo"));
    edit->addAction(action("ActionRedo"));
    edit->addSeparator();
    for (const char *name : {"ActionCut", "ActionCopy", "ActionPaste", "ActionSelectAll", "ActionDelete"})
        edit->addAction(action(name));

    QMenu *view = bar->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("MenuView"));
    view->addAction(action("ActionResultVisible"));

    m_popEdit = new QMenu(this);
    m_popEdit->setObjectName(QStringLiteral("PopEdit"));
    m_popEdit->addAction(action("ActionUndo"));
    m_popEdit->addAction(action("ActionRedo"));
    m_popEdit->addSeparator();
    for (const char *name : {"ActionCut", "ActionCopy", "ActionPaste", "ActionDelete", "ActionSelectAll"})
        m_popEdit->addAction(action(name));

    // The tab menu names the current document in its captions, so its items
    // are built when it opens and pass the click on to the commands.
    m_popTab = new QMenu(this);
    m_popTab->setObjectName(QStringLiteral("PopTab"));
    connect(m_popTab, &QMenu::aboutToShow, this, [this] {
        m_popTab->clear();
        const QString name = HasDocument() ? QFileInfo(CurrentDocumentName()).fileName() : QString();
        const QString suffix = name.isEmpty() ? QString() : QLatin1Char(' ') + name;
        const QList<QPair<const char *, QString>> items = {
            {"ActionSave", "Save" + suffix},
            {"ActionSaveAs", name.isEmpty() ? QStringLiteral("Save As") : "Save" + suffix + " As..."},
            {"ActionClose", "Close" + suffix},
        };
        for (const auto &[command, caption] : items) {
            QAction *target = action(command);
            QAction *item = m_popTab->addAction(caption, target, &QAction::trigger);
            item->setEnabled(target->isEnabled());
        }
    });
}

void TfrmMain::createPanels()
{
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(m_controlTBs);

    auto *splitRight = new QSplitter(Qt::Horizontal);
    splitRight->setChildrenCollapsible(false);
    splitRight->setHandleWidth(2);
    centralLayout->addWidget(splitRight, 1);

    // The workspace shows through where no document is open.
    m_clientArea = new QWidget;
    m_clientArea->setObjectName(QStringLiteral("Workspace"));
    m_clientArea->setBackgroundRole(QPalette::Dark);
    m_clientArea->setAutoFillBackground(true);
    auto *clientLayout = new QVBoxLayout(m_clientArea);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    splitRight->addWidget(m_clientArea);

    m_pRight = new QWidget;
    m_pRight->setObjectName(QStringLiteral("PRight"));
    m_pRight->setMinimumWidth(163);
    auto *rightLayout = new QVBoxLayout(m_pRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    splitRight->addWidget(m_pRight);
    splitRight->setStretchFactor(0, 1);
    splitRight->setStretchFactor(1, 0);
    splitRight->handle(1)->setObjectName(QStringLiteral("SplitRight"));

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
    connect(m_tabMdi, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popTab->popup(m_tabMdi->mapToGlobal(pos)); });
    connect(m_tabMdi, &QTabBar::currentChanged, this, [this] { TabMdiChange(); });
    tabsLayout->addWidget(m_tabMdi);
    tabsLayout->addStretch();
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

    m_pResults = new QWidget;
    m_pResults->setObjectName(QStringLiteral("PResults"));
    m_pResults->setProperty("Tag", 0);
    auto *resultsLayout = new QVBoxLayout(m_pResults);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_editSplitter->addWidget(m_pResults);
    m_editSplitter->setStretchFactor(0, 1);
    m_editSplitter->setStretchFactor(1, 0);
    m_editSplitter->handle(1)->setObjectName(QStringLiteral("SplitBottom"));
    m_pResults->hide();

    m_pMdi->hide();
    setCentralWidget(central);

    m_stat = statusBar();
    m_stat->setObjectName(QStringLiteral("Stat"));
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        panel->setMinimumWidth(i == 4 ? 200 : 80);
        m_stat->addWidget(panel, i == 4 ? 1 : 0);
        m_statPanels.append(panel);
    }
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_actions.value(name);
}

QToolBar *TfrmMain::toolBar(const QString &name) const
{
    return m_toolBars.value(name);
}

} // namespace qv
