/*
 * Tests TResultsPanes, the pane that holds the search and Tidy result lists, against a
 * FakeResultsHost standing in for the main window. The host's documents are texts keyed by path.
 * Going to a row records the opened paths and the selections (document, start, length) instead of
 * moving an editor. Each test binds the pane's actions from the command table first, then fills a
 * list and triggers a command or clicks. The last suite drives TSearchResultsModel alone: rows
 * come in batches through Append, show after Flush, and must read back exactly as added.
 */
#include "fakeresultshost.h"

#include "app/busygate.h"
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/commandtable.h"
#include "app/resultspanes.h"
#include "app/searchresultsmodel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qv;

namespace {

const QString kIndex = QStringLiteral("/site/index.html");
const QString kOther = QStringLiteral("/site/other.html");

} // namespace

class ResultsPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bindResultsCommands(binder, panes);
        main.documents[kIndex] = QStringLiteral("<p>first line</p>\nsecond\n");
        main.documents[kOther] = QStringLiteral("other text\n");
        // The current document is kOther. A row for kIndex must therefore open that file and never
        // select in the one that happens to be current.
        main.current = kOther;
    }

    // The Tidy list is a tree and the search list a table; each overload makes row r current in
    // its own way.
    void selectRow(QTreeWidget *list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
    }
    void selectRow(QTableView *list, int row)
    {
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    int searchRows() const { return panes.SearchResults()->rowCount(); }
    // As the mouse gives it: a click, then the second press as a double click.
    static void doubleClick(QTableView *list, int row)
    {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The five Tidy columns are message, line, ":", column and file; the file sits in column 4,
    // which the header hides.
    void addTidyRow(const QString &message, const QString &line, const QString &column, const QString &file)
    {
        panes.ListTidy()->addTopLevelItem(new QTreeWidgetItem(QStringList{message, line, ":", column, file}));
    }

    // Members are built in declaration order. host comes before commands (built on it), commands
    // and main before panes, and gate before binder.
    QMainWindow host;
    CommandRegistry commands = buildCommands(&host);
    qv::testing::FakeResultsHost main;
    TResultsPanes panes{main, commands};
    BusyGate gate;
    CommandBinder binder{commands, gate, [] { return nullptr; }};
};

TEST_F(ResultsPanes, PagesAndListsAreNamedAndShapedAsTheMainWindowExpects)
{
    EXPECT_EQ(panes.objectName(), "PResults");
    ASSERT_EQ(panes.PageInfo()->count(), 2);
    EXPECT_EQ(panes.PageInfo()->tabText(0), "Search Results");
    EXPECT_EQ(panes.PageInfo()->tabText(1), "Tidy Results");
    EXPECT_EQ(panes.PageInfo()->widget(0)->objectName(), "TabSearch");
    EXPECT_EQ(panes.PageInfo()->widget(1)->objectName(), "TabTidy");
    // Each list is paired with its header, so the same checks run for the table and the tree.
    const std::pair<QAbstractItemView *, QHeaderView *> lists[] = {
        {panes.ListResults(), panes.ListResults()->horizontalHeader()},
        {panes.ListTidy(), panes.ListTidy()->header()},
    };
    for (const auto &[list, columns] : lists) {
        EXPECT_EQ(list->model()->columnCount(), 5);
        EXPECT_TRUE(columns->isHidden());
        EXPECT_TRUE(columns->isSectionHidden(4));
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(columns->sectionSize(2), panes.ListTidy()->header()->sectionSize(2));
        EXPECT_EQ(columns->sectionResizeMode(0), QHeaderView::Stretch);
        EXPECT_EQ(columns->sectionResizeMode(2), QHeaderView::Fixed);
    }
    EXPECT_FALSE(panes.ListTidy()->rootIsDecorated());
    // The search list looks like the Tidy list: no grid, no row numbers, rows
    // as high as the tree's.
    EXPECT_FALSE(panes.ListResults()->showGrid());
    EXPECT_TRUE(panes.ListResults()->verticalHeader()->isHidden());
    // One row is put in each list so their row heights can be compared.
    panes.AddSearchResult(kIndex, 0, 0, 1);
    panes.FlushSearchResults();
    addTidyRow(" Warning: x", "0", "0", kIndex);
    EXPECT_EQ(panes.ListResults()->rowHeight(0), panes.ListTidy()->sizeHintForRow(0));
    EXPECT_EQ(panes.ListResults()->objectName(), "ListResults");
    EXPECT_EQ(panes.ListTidy()->objectName(), "ListTidy");
    EXPECT_NE(panes.findChild<QPushButton *>("ButCloseSearch"), nullptr);
    EXPECT_TRUE(panes.isHidden());
}

// The pane works the window's commands and pop-up menus rather than copies of
// its own, so the menus, the keys and the enabling all reach the same ones.
TEST_F(ResultsPanes, CommandsAndPopUpsAreTheCommandTables)
{
    // Each accessor must hand back the very action the command table holds under that name.
    const std::pair<QAction *, const char *> actions[] = {
        {panes.ActionGoToResult(), "ActionGoToResult"},     {panes.ActionClearResults(), "ActionClearResults"},
        {panes.ActionGoToTidyLine(), "ActionGoToTidyLine"}, {panes.ActionClearTidy(), "ActionClearTidy"},
        {panes.ActionShowTidyOutput(), "ActionShowTidyOutput"}, {panes.ActionResultVisible(), "ActionResultVisible"},
    };
    for (const auto &[action, name] : actions) {
        EXPECT_NE(action, nullptr) << name;
        EXPECT_EQ(action, commands.action(QLatin1String(name))) << name;
    }
    EXPECT_EQ(panes.PopResults(), commands.menu("PopResults"));
    EXPECT_EQ(panes.PopTidy(), commands.menu("PopTidy"));
    EXPECT_TRUE(panes.PopResults()->actions().contains(panes.ActionClearResults()));
    EXPECT_TRUE(panes.PopTidy()->actions().contains(panes.ActionShowTidyOutput()));
    // The pane makes no actions or menus of its own.
    EXPECT_TRUE(panes.findChildren<QAction *>().isEmpty());
    EXPECT_TRUE(panes.findChildren<QMenu *>().isEmpty());
}

TEST_F(ResultsPanes, SearchRowSelectsTheHitInTheOpenedFile)
{
    panes.AddSearchResult(kIndex, 0, 4, 3);
    panes.FlushSearchResults();
    selectRow(panes.ListResults(), 0);
    panes.ActionGoToResult()->trigger();

    EXPECT_EQ(main.opened, QStringList{kIndex});
    ASSERT_EQ(main.selections.size(), 1);
    EXPECT_EQ(main.selections[0].document, kIndex);
    EXPECT_EQ(main.selections[0].start, 4);
    EXPECT_EQ(main.selections[0].length, 3);
}

TEST_F(ResultsPanes, TidyRowPlacesTheCaretWithNothingSelected)
{
    addTidyRow(" Warning: x", "1", "3", kIndex);
    selectRow(panes.ListTidy(), 0);
    panes.ActionGoToTidyLine()->trigger();

    ASSERT_EQ(main.selections.size(), 1);
    EXPECT_EQ(main.selections[0].document, kIndex);
    EXPECT_EQ(main.selections[0].start, 18 + 3);
    EXPECT_EQ(main.selections[0].length, 0);
}

// Line, column and file are the texts the Tidy list shows, not numbers.
struct HarmlessRow
{
    const char *name;
    const char *line;
    const char *column;
    const char *file;
};

void PrintTo(const HarmlessRow &c, std::ostream *os) { *os << c.name; }

class ResultsPanesHarmless : public ResultsPanes, public ::testing::WithParamInterface<HarmlessRow> {};

// A row that no longer fits must not select anything, least of all in the
// document that happens to be current.
TEST_P(ResultsPanesHarmless, SelectsNothing)
{
    const HarmlessRow &c = GetParam();
    addTidyRow(" Warning: x", c.line, c.column, QString::fromUtf8(c.file));
    selectRow(panes.ListTidy(), 0);
    // The handler is called directly rather than through the action, so the check does not depend
    // on the action's enabled state.
    panes.ActionGoToTidyLineExecute();
    EXPECT_TRUE(main.selections.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultsPanesHarmless, ::testing::Values(
    HarmlessRow{"FileNoLongerExists", "0", "0", "/site/gone.html"},
    HarmlessRow{"LineBeyondTheText", "40", "0", "/site/index.html"},
    HarmlessRow{"ColumnBeyondTheLine", "1", "99", "/site/index.html"},
    HarmlessRow{"NoteWithoutPlace", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ResultsPanes, NoSelectedRowDoesNothing)
{
    panes.AddSearchResult(kIndex, 0, 0, 1);
    panes.FlushSearchResults();
    panes.ListResults()->clearSelection();
    panes.ActionGoToResultExecute();
    EXPECT_TRUE(main.opened.isEmpty());
}

TEST_F(ResultsPanes, PopUpOnAnEmptyListEnablesNeitherCommandYetDoubleClickStillGoes)
{
    // With no rows and no selection, the pop-up disables both commands.
    panes.PopResultsPopup();
    EXPECT_FALSE(panes.ActionGoToResult()->isEnabled());
    EXPECT_FALSE(panes.ActionClearResults()->isEnabled());

    // This row is never flushed; it is clicked once the pane is shown and pending events have run.
    panes.AddSearchResult(kIndex, 1, 0, 2);
    panes.ShowPane(0);
    host.setCentralWidget(&panes);
    host.resize(600, 300);
    host.show();
    QApplication::processEvents();
    QTableView *list = panes.ListResults();
    doubleClick(list, 0);
    ASSERT_EQ(main.selections.size(), 1);
    EXPECT_EQ(main.selections[0].start, 18);

    // The double click left row 0 current, so now both commands are enabled.
    panes.PopResultsPopup();
    EXPECT_TRUE(panes.ActionGoToResult()->isEnabled());
    EXPECT_TRUE(panes.ActionClearResults()->isEnabled());
}

TEST_F(ResultsPanes, TidyPopUpKeepsViewOutputEnabled)
{
    addTidyRow(" Warning: x", "0", "0", kIndex);
    panes.ListTidy()->clearSelection();
    panes.PopTidyPopup();
    // With no row selected, only going to a line is disabled; clearing and showing Tidy's output
    // stay available.
    EXPECT_FALSE(panes.ActionGoToTidyLine()->isEnabled());
    EXPECT_TRUE(panes.ActionClearTidy()->isEnabled());
    EXPECT_TRUE(panes.ActionShowTidyOutput()->isEnabled());
}

TEST_F(ResultsPanes, ClearingEmptiesOnlyItsOwnList)
{
    panes.AddSearchResult(kIndex, 0, 0, 1);
    panes.FlushSearchResults();
    addTidyRow(" Warning: x", "0", "0", kIndex);
    panes.ActionClearTidy()->trigger();
    EXPECT_EQ(panes.ListTidy()->topLevelItemCount(), 0);
    EXPECT_EQ(searchRows(), 1);
    panes.ActionClearResults()->trigger();
    EXPECT_EQ(searchRows(), 0);
}

TEST_F(ResultsPanes, CloseButtonHidesAndTheCommandShowsTheSearchPageAgain)
{
    addTidyRow(" Warning: x", "0", "0", kIndex);
    // Showing page 1, the Tidy page, checks the visibility command and sets Tag to 1.
    panes.ShowPane(1);
    EXPECT_TRUE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.Tag(), 1);

    // The close button hides the pane, unchecks the command and resets Tag to 0, yet the Tidy rows
    // are kept.
    panes.findChild<QPushButton *>("ButCloseSearch")->click();
    EXPECT_FALSE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.Tag(), 0);
    EXPECT_TRUE(panes.isHidden());
    EXPECT_EQ(panes.ListTidy()->topLevelItemCount(), 1);

    // Triggering the command again always opens on page 0, the search page, even though Tidy was
    // last shown.
    panes.ActionResultVisible()->trigger();
    EXPECT_TRUE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.PageInfo()->currentIndex(), 0);
    EXPECT_FALSE(panes.isHidden());
}

// Rows of many files come in batches and show as the list's five texts; a
// batch may go on with the file the list ended with.
TEST_F(ResultsPanes, SearchRowsShowTheirTextsInOrder)
{
    search::TSearchResultRows first;
    first.Add(kIndex, 0, 4, 3);
    first.Add(kOther, 12, 0, 5);
    search::TSearchResultRows second;
    // The second batch begins with kOther, the file the first batch ended with.
    second.Add(kOther, 13, 7, 2);
    second.Add(kIndex, 1, 1, 1);
    panes.AddSearchResults(first);
    panes.AddSearchResults(second);
    panes.FlushSearchResults();
    const TSearchResultsModel *model = panes.SearchResults();
    ASSERT_EQ(model->rowCount(), 4);
    auto texts = [&](int row) {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << model->index(row, c).data().toString();
        return out;
    };
    // Columns are file, line, ":", column and length.
    EXPECT_EQ(texts(0), (QStringList{kIndex, "0", ":", "4", "3"}));
    EXPECT_EQ(texts(1), (QStringList{kOther, "12", ":", "0", "5"}));
    EXPECT_EQ(texts(2), (QStringList{kOther, "13", ":", "7", "2"}));
    EXPECT_EQ(texts(3), (QStringList{kIndex, "1", ":", "1", "1"}));
}

// Rows added while the list shows appear within a moment on their own, not
// one announcement per batch.
TEST_F(ResultsPanes, RowsAddedShowWithinAMoment)
{
    panes.AddSearchResult(kIndex, 0, 0, 1);
    panes.AddSearchResult(kIndex, 1, 0, 1);
    // Without a flush the rows are not yet in the list.
    EXPECT_EQ(searchRows(), 0);
    // Three announcement periods leave room for the timed announcement to fire.
    QTest::qWait(TSearchResultsModel::AnnounceMilliseconds * 3);
    EXPECT_EQ(searchRows(), 2);
}

// A list of a quarter million rows still scrolls to its end, and a double
// click or Enter on a row there goes to that row's place.
TEST_F(ResultsPanes, ManyRowsStillGoToTheRightPlace)
{
    // 25 batches of 10000 rows: rows below 125000 point at kOther, the rest at kIndex. Each row r
    // has line r % 100 and column r % 7.
    constexpr int kRows = 250000;
    QString text;
    for (int line = 0; line < 100; ++line)
        text += QStringLiteral("line %1 of the page\n").arg(line);
    main.documents[kIndex] = text;
    for (int from = 0; from < kRows; from += 10000) {
        search::TSearchResultRows rows;
        for (int r = from; r < from + 10000; ++r)
            rows.Add(r < kRows / 2 ? kOther : kIndex, r % 100, r % 7, 2);
        panes.AddSearchResults(rows);
    }
    panes.ShowPane(0);
    host.setCentralWidget(&panes);
    host.resize(600, 300);
    host.show();
    QApplication::processEvents();
    ASSERT_EQ(searchRows(), kRows);

    QTableView *list = panes.ListResults();
    list->setFocus();
    // End must reach the last of the 250000 rows, and the scroll bar must reach its maximum.
    QTest::keyClick(list, Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(list->currentIndex().row(), kRows - 1);
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());

    // The row before the last: line 98, column (kRows - 2) % 7.
    doubleClick(list, kRows - 2);
    ASSERT_EQ(main.selections.size(), 1);
    const int lineStart = static_cast<int>(text.indexOf(QStringLiteral("line 98 ")));
    EXPECT_EQ(main.selections[0].start, lineStart + (kRows - 2) % 7);
    EXPECT_EQ(main.selections[0].length, 2);

    list->setCurrentIndex(list->model()->index(kRows / 2 + 3, 0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(main.selections.size(), 2);
    EXPECT_EQ(main.selections[1].document, kIndex);
    const int line3 = static_cast<int>(text.indexOf(QStringLiteral("line 3 ")));
    EXPECT_EQ(main.selections[1].start, line3 + (kRows / 2 + 3) % 7);
}

// The model keeps large batches as they come and joins small ones to the
// batch before them; either way every row reads back as it was added, its
// file right across the joins, and the rows a batch did not fill are not
// kept.
struct BatchSizes
{
    // Sizes of the batches appended in order; each one's rows continue the running row number.
    const char *name;
    std::vector<int> sizes;
};

void PrintTo(const BatchSizes &c, std::ostream *os)
{
    *os << c.name;
}

class SearchResultBatches : public ::testing::TestWithParam<BatchSizes>
{
};

TEST_P(SearchResultBatches, EveryRowReadsBackAsAdded)
{
    TSearchResultsModel model;
    // Holds every row in the order added, for comparing with what the model reads back.
    std::vector<TSearchResultsModel::Row> expected;
    int row = 0;
    for (const int size : GetParam().sizes) {
        search::TSearchResultRows batch;
        // Every batch reserves room for 1024 hits, so a smaller batch carries capacity it never
        // fills.
        batch.Hits.reserve(1024);
        for (int i = 0; i < size; ++i, ++row) {
            // A file every 7 rows, so that batches begin inside a file.
            const QString file = QStringLiteral("/site/page%1.html").arg(row / 7);
            batch.Add(file, row, row % 13, 1 + row % 5);
            expected.push_back({file, row, row % 13, 1 + row % 5});
        }
        model.Append(batch);
    }
    model.Flush();
    ASSERT_EQ(model.rowCount(), static_cast<int>(expected.size()));
    // Backwards and forwards, as a view asks near rows and far ones.
    for (int r = model.rowCount() - 1; r >= 0; r -= 3) {
        const TSearchResultsModel::Row got = model.RowAt(r);
        EXPECT_EQ(got.File, expected[r].File) << "row " << r;
        EXPECT_EQ(got.Line, expected[r].Line) << "row " << r;
        EXPECT_EQ(got.Column, expected[r].Column) << "row " << r;
        EXPECT_EQ(got.Length, expected[r].Length) << "row " << r;
    }
    // The ColCaption column of every row must show the row's file.
    for (int r = 0; r < model.rowCount(); ++r)
        ASSERT_EQ(model.index(r, TSearchResultsModel::ColCaption).data().toString(), expected[r].File) << "row " << r;
}

// The last case appends 700 batches of 200, 140000 rows in all, so joining must stop and new
// batches begin.
INSTANTIATE_TEST_SUITE_P(
    Model, SearchResultBatches,
    ::testing::Values(BatchSizes{"OneRowAtATime", std::vector<int>(600, 1)},
                      BatchSizes{"LargeBatchesKept", {1024, 1024, 300, 1024}},
                      BatchSizes{"SmallAfterLarge", {1024, 5, 1, 255, 256, 3, 700}},
                      BatchSizes{"PartlyFilledThenLarge", {10, 1024, 40, 600, 1, 1024}},
                      // Joins stop at a size and a new batch starts.
                      BatchSizes{"ManySmallPastTheJoinLimit", std::vector<int>(700, 200)}),
    [](const ::testing::TestParamInfo<BatchSizes> &info) { return std::string(info.param.name); });
