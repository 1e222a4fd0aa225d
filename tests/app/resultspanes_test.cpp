#include "fakeresultshost.h"

#include "app/busygate.h"
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/commandtable.h"
#include "app/resultspanes.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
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
        main.current = kOther;
    }

    void selectRow(QTreeWidget *list, int row)
    {
        list->setCurrentItem(list->topLevelItem(row));
    }

    void addTidyRow(const QString &message, const QString &line, const QString &column, const QString &file)
    {
        panes.ListTidy()->addTopLevelItem(new QTreeWidgetItem(QStringList{message, line, ":", column, file}));
    }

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
    for (QTreeWidget *list : {panes.ListResults(), panes.ListTidy()}) {
        EXPECT_EQ(list->columnCount(), 5);
        EXPECT_TRUE(list->isHeaderHidden());
        EXPECT_TRUE(list->isColumnHidden(4));
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    }
    EXPECT_NE(panes.findChild<QPushButton *>("ButCloseSearch"), nullptr);
    EXPECT_TRUE(panes.isHidden());
}

// The pane works the window's commands and pop-up menus rather than copies of
// its own, so the menus, the keys and the enabling all reach the same ones.
TEST_F(ResultsPanes, CommandsAndPopUpsAreTheCommandTables)
{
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
    EXPECT_TRUE(panes.findChildren<QAction *>().isEmpty());
    EXPECT_TRUE(panes.findChildren<QMenu *>().isEmpty());
}

TEST_F(ResultsPanes, SearchRowSelectsTheHitInTheOpenedFile)
{
    TResultsPanes::AddSearchResult(panes.ListResults(), kIndex, 0, 4, 3);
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
    TResultsPanes::AddSearchResult(panes.ListResults(), kIndex, 0, 0, 1);
    panes.ListResults()->clearSelection();
    panes.ActionGoToResultExecute();
    EXPECT_TRUE(main.opened.isEmpty());
}

TEST_F(ResultsPanes, PopUpOnAnEmptyListEnablesNeitherCommandYetDoubleClickStillGoes)
{
    panes.PopResultsPopup();
    EXPECT_FALSE(panes.ActionGoToResult()->isEnabled());
    EXPECT_FALSE(panes.ActionClearResults()->isEnabled());

    TResultsPanes::AddSearchResult(panes.ListResults(), kIndex, 1, 0, 2);
    QTreeWidgetItem *row = panes.ListResults()->topLevelItem(0);
    panes.ListResults()->setCurrentItem(row);
    emit panes.ListResults()->itemDoubleClicked(row, 0);
    ASSERT_EQ(main.selections.size(), 1);
    EXPECT_EQ(main.selections[0].start, 18);

    panes.PopResultsPopup();
    EXPECT_TRUE(panes.ActionGoToResult()->isEnabled());
    EXPECT_TRUE(panes.ActionClearResults()->isEnabled());
}

TEST_F(ResultsPanes, TidyPopUpKeepsViewOutputEnabled)
{
    addTidyRow(" Warning: x", "0", "0", kIndex);
    panes.ListTidy()->clearSelection();
    panes.PopTidyPopup();
    EXPECT_FALSE(panes.ActionGoToTidyLine()->isEnabled());
    EXPECT_TRUE(panes.ActionClearTidy()->isEnabled());
    EXPECT_TRUE(panes.ActionShowTidyOutput()->isEnabled());
}

TEST_F(ResultsPanes, ClearingEmptiesOnlyItsOwnList)
{
    TResultsPanes::AddSearchResult(panes.ListResults(), kIndex, 0, 0, 1);
    addTidyRow(" Warning: x", "0", "0", kIndex);
    panes.ActionClearTidy()->trigger();
    EXPECT_EQ(panes.ListTidy()->topLevelItemCount(), 0);
    EXPECT_EQ(panes.ListResults()->topLevelItemCount(), 1);
    panes.ActionClearResults()->trigger();
    EXPECT_EQ(panes.ListResults()->topLevelItemCount(), 0);
}

TEST_F(ResultsPanes, CloseButtonHidesAndTheCommandShowsTheSearchPageAgain)
{
    addTidyRow(" Warning: x", "0", "0", kIndex);
    panes.ShowPane(1);
    EXPECT_TRUE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.Tag(), 1);

    panes.findChild<QPushButton *>("ButCloseSearch")->click();
    EXPECT_FALSE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.Tag(), 0);
    EXPECT_TRUE(panes.isHidden());
    EXPECT_EQ(panes.ListTidy()->topLevelItemCount(), 1);

    panes.ActionResultVisible()->trigger();
    EXPECT_TRUE(panes.ActionResultVisible()->isChecked());
    EXPECT_EQ(panes.PageInfo()->currentIndex(), 0);
    EXPECT_FALSE(panes.isHidden());
}
