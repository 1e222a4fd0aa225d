/*
 * Builds the results panel, a tab widget holding search results in a table over
 * TSearchResultsModel and Tidy messages in a tree widget, both set up by setUpList to look and
 * move alike. Commands looked up in the registry drive it: bindResultsCommands ties them to the
 * Execute methods, and the context menus set their actions' enabled state just before popping up.
 * Going to a result opens the file through the host, then selects the place in the current editor.
 * m_tag is 1 while the pane is shown and 0 when hidden; PreviewPane's Text View shows the pane
 * again only on 1.
 */
#include "app/resultspanes.h"

#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/commandtable.h"
#include "app/searchresultsmodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Both lists share this column layout. ColColon is a fixed 10 pixels, and ColHidden holds a Tidy
// row's file path, read by ActionGoToTidyLineExecute.
enum Column { ColCaption = 0, ColLine = 1, ColColon = 2, ColColumn = 3, ColHidden = 4, ColumnCount = 5 };

// A row of the tree is painted with its focus around the whole row; a
// table would frame the current cell alone, so its cells draw none.
class WithoutCellFocus : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the focus flag stops a frame being drawn around the current cell.
        option->state &= ~QStyle::State_HasFocus;
    }
};

// The line column is right-aligned whoever adds the rows.
class RightAligned : public WithoutCellFocus
{
public:
    using WithoutCellFocus::WithoutCellFocus;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        WithoutCellFocus::initStyleOption(option, index);
        // Replaces whatever alignment the model or item gives.
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// A table that moves as a list does: Home and End go to the first and the
// last row (a table's would go along the row).
class ListLikeTable : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // With Control, a table's Home and End go to the first and last row; without it they stay
        // in the current row.
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

// Null when nothing is selected; with single selection there is at most one item.
QTreeWidgetItem *firstSelected(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The height of a row of text in a tree view like this one.
int rowHeight(QTreeWidget *tree)
{
    // A temporary item lets the height be measured on an empty tree; it is deleted at once. With
    // uniform row heights every row is as high as row 0.
    auto *probe = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Xy"), QStringLiteral("0")});
    const int height = tree->sizeHintForRow(0);
    delete probe;
    return height;
}

} // namespace

TResultsPanes::TResultsPanes(ResultsPaneHost &host, const CommandRegistry &commands, QWidget *parent)
    : QWidget(parent)
    , m_main(host)
{
    setObjectName(QStringLiteral("PResults"));
    setMinimumHeight(40);

    m_actionGoToResult = commands.action(QStringLiteral("ActionGoToResult"));
    m_actionClearResults = commands.action(QStringLiteral("ActionClearResults"));
    m_actionGoToTidyLine = commands.action(QStringLiteral("ActionGoToTidyLine"));
    m_actionClearTidy = commands.action(QStringLiteral("ActionClearTidy"));
    m_actionShowTidyOutput = commands.action(QStringLiteral("ActionShowTidyOutput"));
    m_actionResultVisible = commands.action(QStringLiteral("ActionResultVisible"));

    m_butCloseSearch = new QPushButton(QStringLiteral("X"), this);
    m_butCloseSearch->setObjectName(QStringLiteral("ButCloseSearch"));
    m_butCloseSearch->setFixedSize(17, 17);
    // The X button triggers the same action as the panel's visibility command.
    connect(m_butCloseSearch, &QPushButton::clicked, m_actionResultVisible, &QAction::trigger);

    m_pageInfo = new QTabWidget(this);
    m_pageInfo->setObjectName(QStringLiteral("PageInfo"));
    auto *tabSearch = new QWidget;
    tabSearch->setObjectName(QStringLiteral("TabSearch"));
    auto *tabTidy = new QWidget;
    tabTidy->setObjectName(QStringLiteral("TabTidy"));
    m_searchResults = new TSearchResultsModel(this);
    m_listTidy = new QTreeWidget(tabTidy);
    m_listTidy->setColumnCount(ColumnCount);
    m_listTidy->setRootIsDecorated(false);
    m_listTidy->setItemsExpandable(false);
    m_listTidy->setUniformRowHeights(true);
    // The Tidy tree is set up first because its row height sets the table's.
    setUpList(m_listTidy, m_listTidy->header(), QStringLiteral("ListTidy"), tabTidy);
    // The search list may hold millions of rows: a table view keeps nothing
    // per row (a tree view keeps forty bytes each and lays them all out on
    // every change), made to look like the Tidy list's tree.
    m_listResults = new ListLikeTable(tabSearch);
    m_listResults->setModel(m_searchResults);
    setUpList(m_listResults, m_listResults->horizontalHeader(), QStringLiteral("ListResults"), tabSearch);
    m_listResults->setShowGrid(false);
    m_listResults->setWordWrap(false);
    m_listResults->setCornerButtonEnabled(false);
    m_listResults->setItemDelegate(new WithoutCellFocus(m_listResults));
    QHeaderView *rows = m_listResults->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    // Fixed sections make every table row the Tidy row height. A minimum of 1 allows heights below
    // the style's default minimum.
    rows->setDefaultSectionSize(rowHeight(m_listTidy));
    // Index 0 is the search tab and 1 the Tidy tab; ShowPane takes these indexes.
    m_pageInfo->addTab(tabSearch, QStringLiteral("Search Results"));
    m_pageInfo->addTab(tabTidy, QStringLiteral("Tidy Results"));

    m_popResults = commands.menu(QStringLiteral("PopResults"));
    m_popTidy = commands.menu(QStringLiteral("PopTidy"));

    // A double click, or Enter on the current row.
    connect(m_listResults, &QTableView::activated, this, &TResultsPanes::ActionGoToResultExecute);
    connect(m_listTidy, &QTreeWidget::itemDoubleClicked, this, &TResultsPanes::ActionGoToTidyLineExecute);
    // The actions are enabled for the current state before the menu opens at the click, mapped
    // from viewport to screen coordinates.
    connect(m_listResults, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopResultsPopup();
        m_popResults->popup(m_listResults->viewport()->mapToGlobal(at));
    });
    connect(m_listTidy, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopTidyPopup();
        m_popTidy->popup(m_listTidy->viewport()->mapToGlobal(at));
    });

    auto *strip = new QVBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(m_butCloseSearch);
    strip->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(m_pageInfo, 1);
    // Measured only once the layout exists. The pane starts at that height and hidden.
    m_startHeight = measureStartHeight();
    resize(width(), m_startHeight);
    hide();
}

int TResultsPanes::measureStartHeight() const
{
    // Both lists' rows are as high as a row of the Tidy list.
    const int frames = 2 * m_listTidy->frameWidth()
                     + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pageInfo);
    // Example: a tab bar 24 high, a list frame of 1 and a default frame of 2 give 24 + 2 + 4 = 30,
    // plus StartRows rows of the Tidy row height.
    return m_pageInfo->tabBar()->sizeHint().height() + frames + StartRows * rowHeight(m_listTidy);
}

void TResultsPanes::setUpList(QAbstractItemView *list, QHeaderView *columns, const QString &name, QWidget *page)
{
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Column 1 is right-aligned through the delegate, whatever the rows carry.
    list->setItemDelegateForColumn(ColLine, new RightAligned(list));
    columns->hide();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(ColCaption, QHeaderView::Stretch);
    columns->setSectionResizeMode(ColColon, QHeaderView::Fixed);
    columns->resizeSection(ColColon, 10);
    columns->setSectionHidden(ColHidden, true);
    // The selected row stays marked while the editor has the focus.
    QPalette palette = list->palette();
    // The inactive group gets the active highlight colours, so the selection looks the same with
    // or without focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);

    // The list fills its tab page with no margin.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}

QSize TResultsPanes::sizeHint() const
{
    // The splitter gives a pane shown for the first time its size hint, which
    // the lists' own would make half the panel.
    return QSize(QWidget::sizeHint().width(), m_startHeight);
}

void TResultsPanes::ShowPane(int page)
{
    // Flushes pending search rows so they are present when the pane appears.
    m_searchResults->Flush();
    show();
    // The tag and the action's check follow the pane's visibility; HidePane resets both.
    m_tag = 1;
    m_actionResultVisible->setChecked(true);
    m_pageInfo->setCurrentIndex(page);
}

void TResultsPanes::HidePane()
{
    hide();
    m_tag = 0;
    m_actionResultVisible->setChecked(false);
}

void TResultsPanes::AddSearchResults(const search::TSearchResultRows &rows)
{
    m_searchResults->Append(rows);
}

void TResultsPanes::AddSearchResult(const QString &file, int line, int column, int length)
{
    // A single hit goes in as a one-row batch through the same path as bulk results.
    search::TSearchResultRows rows;
    rows.Add(file, line, column, length);
    AddSearchResults(rows);
}

void TResultsPanes::FlushSearchResults()
{
    m_searchResults->Flush();
}

int TResultsPanes::selectedSearchRow() const
{
    const QModelIndexList selected = m_listResults->selectionModel()->selectedIndexes();
    // Rows are selected whole, so every selected index has the same row; -1 when nothing is
    // selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TResultsPanes::ActionGoToResultExecute()
{
    const int row = selectedSearchRow();
    if (row < 0)
        return;
    const TSearchResultsModel::Row hit = m_searchResults->RowAt(row);
    // The arguments are passed in GotoSearchResult's order: line, length, column.
    GotoSearchResult(hit.File, hit.Line, hit.Length, hit.Column);
}

void TResultsPanes::ActionGoToTidyLineExecute()
{
    const QTreeWidgetItem *row = firstSelected(m_listTidy);
    if (!row)
        return;
    // A Tidy row whose line or column text is not a number fails toInt, and going to it does
    // nothing.
    bool lineOk = false, columnOk = false;
    const int line = row->text(ColLine).toInt(&lineOk);
    const int column = row->text(ColColumn).toInt(&columnOk);
    // Notes about the options carry no place.
    if (lineOk && columnOk)
        GotoTidyLine(row->text(ColHidden), line, column);
}

bool TResultsPanes::GotoSearchResult(const QString &file, int line, int length, int column)
{
    // A file that is gone opens nothing; the place must then not land in
    // whatever document happens to be current.
    if (file.isEmpty() || !m_main.OpenDocument(file) || m_main.CurrentDocumentName() != file)
        return false;
    // Returns whether the editor could select the place.
    return m_main.SelectInCurrentEditor(line, column, length);
}

bool TResultsPanes::GotoTidyLine(const QString &file, int line, int column)
{
    // A Tidy message marks a place, not a span, so the length is 0.
    return GotoSearchResult(file, line, 0, column);
}

void TResultsPanes::ActionClearResultsExecute()
{
    m_searchResults->Clear();
}

void TResultsPanes::ActionClearTidyExecute()
{
    // Turning updates off keeps the clear from repainting until every item is gone.
    m_listTidy->setUpdatesEnabled(false);
    m_listTidy->clear();
    m_listTidy->setUpdatesEnabled(true);
}

void TResultsPanes::ActionResultVisibleExecute()
{
    // By the time this runs the action's checked state has already changed. Checking it shows the
    // search tab.
    if (m_actionResultVisible->isChecked())
        ShowPane(0);
    else
        HidePane();
}

void TResultsPanes::PopResultsPopup()
{
    // Go To is disabled first and enabled again only when a row is selected. The flush lets
    // pending rows count toward Clear.
    m_actionGoToResult->setEnabled(false);
    m_searchResults->Flush();
    m_actionClearResults->setEnabled(m_searchResults->rowCount() > 0);
    m_actionGoToResult->setEnabled(selectedSearchRow() >= 0);
}

void TResultsPanes::PopTidyPopup()
{
    m_actionGoToTidyLine->setEnabled(false);
    // Clear needs at least one Tidy row, and Go To needs a selected one.
    m_actionClearTidy->setEnabled(m_listTidy->topLevelItemCount() > 0);
    m_actionGoToTidyLine->setEnabled(firstSelected(m_listTidy) != nullptr);
}

void bindResultsCommands(CommandBinder &commands, TResultsPanes &panes)
{
    // The lambdas capture this pointer, so the panes must outlive the bindings.
    TResultsPanes *pane = &panes;
    commands.bind(QStringLiteral("ActionGoToResult"), [pane] { pane->ActionGoToResultExecute(); });
    commands.bind(QStringLiteral("ActionClearResults"), [pane] { pane->ActionClearResultsExecute(); });
    commands.bind(QStringLiteral("ActionGoToTidyLine"), [pane] { pane->ActionGoToTidyLineExecute(); });
    commands.bind(QStringLiteral("ActionClearTidy"), [pane] { pane->ActionClearTidyExecute(); });
    commands.bind(QStringLiteral("ActionResultVisible"), [pane] { pane->ActionResultVisibleExecute(); });
}

} // namespace qv
