// The main window's life (tool bars, placement, reopening) and its document
// tabs, with the settings hive and the files in a temporary folder.
#include "app/controlbar.h"
#include "app/documenttabs.h"
#include "mainwindowfixture.h"
#include "app/filemod.h"
#include "app/previewbrowser.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "highlight/easyeditorparser.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/helpwindow.h"
#include "platform/registry.h"
#include "projects/imagepicker.h"
#include "projects/tfilemgr.h"
#include "search/searchwindows.h"
#include "app/resultspanes.h"
#include "app/searchresultsmodel.h"
#include "app/statuspanels.h"
#include "tidy/datatidy.h"
#include "settings/treg.h"
#include "mainwindowparts.h"
#include "testfiles.h"

#include "text/documentfile.h"
#include "testenvironment.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;

namespace {

using FrmMainTest = MainWindowTest;

// Every tool bar lies inside the control bar and covers no other.
void expectBarsShownWhole(const TControlBar *controlBar)
{
    // Checks every ordered pair of bars, so each pair is tested twice. A bar whose right edge ends
    // exactly at the control bar's width passes.
    const QList<QWidget *> bars = controlBar->bars();
    for (QWidget *a : bars)
        for (QWidget *b : bars)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " covers " << b->objectName().toStdString();
            }
    for (QWidget *bar : bars)
        EXPECT_LE(bar->x() + bar->width(), controlBar->width()) << bar->objectName().toStdString();
}

// --- life cycle -----------------------------------------------------------

TEST_F(FrmMainTest, FreshStartThenCloseWritesToolbarDefaultsAndPlacement)
{
    // Closing the window writes the tool bar positions and the placement to the settings hive,
    // which is read back below.
    start();
    ASSERT_TRUE(closeWindow());
    // Top 2 is the first row and top 28 the second: a fresh start puts Html and Extra on the
    // second row.
    const QList<QPair<const char *, int>> defaults = {
        {"FilesLeft", 11}, {"FilesTop", 2},    {"EditLeft", 202}, {"EditTop", 2},
        {"SearchLeft", 361}, {"SearchTop", 2}, {"HtmlLeft", 11}, {"HtmlTop", 28},
        {"CombosLeft", 451}, {"CombosTop", 2}, {"ExtraLeft", 245}, {"ExtraTop", 28},
    };
    for (const auto &[name, value] : defaults)
        EXPECT_EQ(stored(ToolbarsKey, QLatin1String(name)), value) << name;
    // A fresh window is not maximized and is stored at its minimum size. Left and Top depend on
    // the screen, so only their presence is checked.
    EXPECT_EQ(stored(PlacementKey, QStringLiteral("MaxState")), 0);
    EXPECT_EQ(stored(PlacementKey, QStringLiteral("Width")), TfrmMain::MinimumWidth);
    EXPECT_EQ(stored(PlacementKey, QStringLiteral("Height")), TfrmMain::MinimumHeight);
    EXPECT_TRUE(stored(PlacementKey, QStringLiteral("Left")).has_value());
    EXPECT_TRUE(stored(PlacementKey, QStringLiteral("Top")).has_value());
}

TEST_F(FrmMainTest, StoredMaximizedStateComesBackMaximized)
{
    // Written before start so that the window reads it while it is being built.
    Registry(m_hive).writeInteger(PlacementKey, QStringLiteral("MaxState"), 1);
    EXPECT_TRUE(start()->isMaximized());
}

TEST_F(FrmMainTest, WindowCannotShrinkBelowItsMinimum)
{
    TfrmMain *window = start();
    // The resize asks for less than the window allows; its minimum size keeps both dimensions at
    // or above the checked values.
    window->resize(300, 200);
    EXPECT_GE(window->width(), 780);
    EXPECT_GE(window->height(), 560);
}

TEST_F(FrmMainTest, BarWhoseStoredLeftOverflowsMovesToTheSecondRowWithoutCovering)
{
    // A left of 2000 lies past any row, so the bar is moved to the start of the second row (x 11,
    // y 28) at its fixed width, which is kept as its tag.
    Registry(m_hive).writeInteger(ToolbarsKey, QStringLiteral("CombosLeft"), 2000);
    TfrmMain *window = start();
    QToolBar *combos = window->toolBar(QStringLiteral("ToolBarCombos"));
    EXPECT_EQ(combos->y(), 28);
    EXPECT_EQ(combos->x(), 11);
    EXPECT_EQ(combos->width(), TControlBar::tagOf(combos));
    expectBarsShownWhole(window->ControlTBs());
}

// Stored positions from a wider window whose second row is already full: the
// bars sent there push others on, and every one must still be shown whole.
TEST_F(FrmMainTest, NoBarIsCutOffWhenTheSecondRowIsFull)
{
    struct Position { const char *name; int value; };
    // The first layout writes ten keys and leaves Files at its default. The second writes all
    // twelve, overwriting what closeWindow stored after the first run.
    const std::vector<std::vector<Position>> layouts = {
        // one bar far right on the first row, four on the second
        {{"CombosLeft", 1000}, {"CombosTop", 2}, {"HtmlLeft", 11}, {"HtmlTop", 28}, {"ExtraLeft", 245},
         {"ExtraTop", 28}, {"SearchLeft", 414}, {"SearchTop", 28}, {"EditLeft", 504}, {"EditTop", 28}},
        // all six on the first row of a wide window
        {{"FilesLeft", 11}, {"FilesTop", 2}, {"EditLeft", 202}, {"EditTop", 2}, {"SearchLeft", 361},
         {"SearchTop", 2}, {"CombosLeft", 451}, {"CombosTop", 2}, {"HtmlLeft", 629}, {"HtmlTop", 2},
         {"ExtraLeft", 863}, {"ExtraTop", 2}},
    };
    for (size_t i = 0; i < layouts.size(); ++i) {
        // Tags any failure with the index of the layout that caused it.
        SCOPED_TRACE(i);
        for (const Position &p : layouts[i])
            Registry(m_hive).writeInteger(ToolbarsKey, QLatin1String(p.name), p.value);
        TfrmMain *window = start();
        expectBarsShownWhole(window->ControlTBs());
        ASSERT_TRUE(closeWindow());
    }
}

TEST_F(FrmMainTest, BarDraggedByItsGrabberToTheSecondRowCoversNoOther)
{
    TfrmMain *window = start();
    TControlBar *controlBar = window->ControlTBs();
    QToolBar *search = window->toolBar(QStringLiteral("ToolBarSearch"));
    // Five pixels left of the Search bar lies its grabber, where the cursor must change to the
    // move shape.
    const QPoint grab(search->x() - 5, search->y() + 10);
    QTest::mouseMove(controlBar, grab);
    EXPECT_EQ(controlBar->cursor().shape(), Qt::SizeAllCursor) << "a grabber shows it can be dragged";
    QTest::mousePress(controlBar, Qt::LeftButton, {}, grab);
    // Moving 26 pixels down takes the grab point from the first row into the second, whose top is
    // 28.
    QTest::mouseMove(controlBar, grab + QPoint(0, 26));
    QTest::mouseRelease(controlBar, Qt::LeftButton, {}, grab + QPoint(0, 26));
    EXPECT_EQ(search->y(), 28);
    const QList<QWidget *> bars = controlBar->bars();
    for (QWidget *a : bars)
        for (QWidget *b : bars)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()));
            }
    ASSERT_TRUE(closeWindow());
    // The dragged position survives closing: the stored top is the second row's.
    EXPECT_EQ(stored(ToolbarsKey, QStringLiteral("SearchTop")), 28);
}

TEST_F(FrmMainTest, TidyCommandsWorkOnceTheTidyModuleIsThere)
{
    TfrmMain *window = start();
    // The Tidy commands stay disabled until the window has a Tidy module.
    EXPECT_FALSE(window->action("ActionTidyConfig")->isEnabled());
    tidy::TDataTidy dataTidy(window->tidyHost(), m_parts->settings, window->PResults()->ListTidy());
    window->setDataTidy(&dataTidy);
    EXPECT_TRUE(window->action("ActionTidyConfig")->isEnabled());
    // Detached before the local module is destroyed at the end of the test, so the window keeps no
    // pointer to it.
    window->setDataTidy(nullptr);
}

// Closing the window while a hung Tidy waits asks first: No keeps both; Yes
// stops Tidy and closes once the run has unwound, through the usual questions,
// so an unsaved text is still asked about (and here kept by Cancel).
TEST_F(FrmMainTest, ClosingWhileTidyHangsAsksToStopIt)
{
    const QString bin = m_dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // A script named tidy that sleeps for 60 seconds, put first on PATH for the test, so a Tidy
    // run hangs.
    const QString hung = writeFile(QStringLiteral("bin/tidy"), "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(hung, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qv::testing::ScopedEnv path("PATH", (bin.toLocal8Bit() + ':' + qgetenv("PATH")).toStdString());

    TfrmMain *window = start();
    tidy::TDataTidy dataTidy(window->tidyHost(), m_parts->settings, window->PResults()->ListTidy());
    // The 20 second bound checked below is well under both this 50 second timeout and the script's
    // 60 second sleep, so finishing inside it shows that the Yes answer ended the run.
    dataTidy.setNoLifeTimeout(std::chrono::seconds(50));
    window->setDataTidy(&dataTidy);
    window->documents().OpenDocument(writeFile(QStringLiteral("page.html"), "<p>x</p>\n"));
    // The typed text marks the document modified, so that closing must ask the save question.
    typeInto(window->documents().CurrentEditor(), QStringLiteral("unsaved "));
    ASSERT_TRUE(window->action("ActionTidy")->isEnabled());

    // Answers in order: No to the first stop question, Yes to the second, and Cancel to the save
    // question that follows the run.
    DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnYes),
                                DialogAnswer::pressing(BtnCancel)});
    bool closedAtNo = true;
    bool bothKeptAtNo = false;
    bool closedAtYes = true;
    // The timer has to fire while trigger() below is still running Tidy, so both closes happen
    // during the run.
    QTimer::singleShot(200, window, [&] {
        closedAtNo = window->close();
        bothKeptAtNo = dataTidy.IsRunning() && window->isVisible();
        // Returns false even after Yes, because the close waits for the run to unwind and only
        // then goes on.
        closedAtYes = window->close();
    });
    QElapsedTimer clock;
    clock.start();
    window->action("ActionTidy")->trigger();

    EXPECT_LT(clock.elapsed(), 20000) << "Yes stopped the run";
    EXPECT_FALSE(closedAtNo);
    EXPECT_TRUE(bothKeptAtNo);
    EXPECT_FALSE(closedAtYes) << "the close waits for the run to unwind";
    EXPECT_FALSE(dataTidy.IsRunning());
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log[i].text, QStringLiteral("HTML Tidy is still running. Stop it and close?"));
        EXPECT_EQ(log[i].buttons, BtnYes | BtnNo);
        EXPECT_EQ(log[i].icon, MsgIcon::Question);
    }
    EXPECT_EQ(log[2].caption, QStringLiteral("Save File?")) << "the close went on after the run";
    EXPECT_TRUE(window->isVisible()) << "Cancel at the save question keeps the program";
    // The typed text is still at the top and the page is unchanged, so the stopped run left the
    // document as it was.
    EXPECT_TRUE(window->documents().CurrentEditor()->text().startsWith(QStringLiteral("unsaved <p>x</p>")));
    window->setDataTidy(nullptr);
}

// The results pane works the command table's commands: one object of each
// name in the window, which is also what its menus and keys reach.
TEST_F(FrmMainTest, ResultsCommandsExistOnceAndWork)
{
    TfrmMain *window = start();
    // Each name must match exactly one object, because the menus and the keys reach whichever one
    // exists.
    for (const char *name : {"ActionGoToResult", "ActionClearResults", "ActionGoToTidyLine", "ActionClearTidy",
                             "ActionShowTidyOutput", "ActionResultVisible"})
        EXPECT_EQ(window->findChildren<QAction *>(QLatin1String(name)).size(), 1) << name;
    for (const char *name : {"PopResults", "PopTidy"})
        EXPECT_EQ(window->findChildren<QMenu *>(QLatin1String(name)).size(), 1) << name;

    TResultsPanes *pane = window->PResults();
    // One result row, so that Clear has something to clear and is enabled.
    pane->AddSearchResult(m_dir.filePath("a.html"), 0, 0, 1);
    QAction *clear = window->findChild<QAction *>("ActionClearResults");
    EXPECT_TRUE(clear->isEnabled());
    clear->trigger();
    EXPECT_EQ(pane->SearchResults()->rowCount(), 0);

    QAction *visible = window->findChild<QAction *>("ActionResultVisible");
    EXPECT_TRUE(visible->isEnabled());
    // Triggering the command shows the pane and checks it; HideResults hides the pane and unchecks
    // the command, so the check follows the pane.
    visible->trigger();
    EXPECT_TRUE(visible->isChecked());
    EXPECT_FALSE(pane->isHidden());
    window->HideResults();
    EXPECT_FALSE(visible->isChecked());
    EXPECT_TRUE(pane->isHidden());
}

// A tab bar reads "&" as an access key; the document tabs show names as they are.
TEST_F(FrmMainTest, TabCaptionsShowAmpersandsAsTheyAre)
{
    // The tab shows "&&" so that the bar draws a literal ampersand instead of an access key, both
    // for an opened file and for a name given by Save As.
    const QString path = writeFile("R&D.html", "x\n");
    TfrmMain *window = start();
    ASSERT_TRUE(window->documents().OpenDocument(path));
    QTabBar *tabs = window->TabMdi();
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("R&&D.html"));

    window->documents().NewBlankDocument();
    DialogService::beginScript({DialogAnswer::accept(m_dir.filePath("Q&A.html"))});
    window->documents().SaveCurrentDocumentAs();
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Q&&A.html"));
}

// A tab bar squeezed to its minimum width draws its base line past the last
// tab, which reads as an empty tab; the bar spans the whole strip instead.
TEST_F(FrmMainTest, TabBarSpansTheTabStrip)
{
    TfrmMain *window = start();
    window->documents().OpenDocument(writeFile("page.html", "x\n"));
    QApplication::processEvents();
    QTabBar *tabs = window->TabMdi();
    // The bar is as wide as its parent while its single tab ends before the middle, so the bar is
    // not squeezed to its tabs.
    EXPECT_EQ(tabs->width(), tabs->parentWidget()->width());
    EXPECT_LT(tabs->tabRect(0).right(), tabs->width() / 2);
}

// Every tool-bar button shows its picture alone, the caption being its tool
// tip, and every bar holds all its buttons within its fixed width.
TEST_F(FrmMainTest, ToolBarsShowPicturesAndFitTheirWidths)
{
    TfrmMain *window = start();
    const QList<QWidget *> bars = window->ControlTBs()->bars();
    ASSERT_EQ(bars.size(), 6);
    for (QWidget *widget : bars) {
        auto *bar = qobject_cast<QToolBar *>(widget);
        ASSERT_NE(bar, nullptr);
        const std::string name = bar->objectName().toStdString();
        // A bar's size hint fits its fixed width (kept as its tag), and a hidden extension button
        // means no button spilled over.
        EXPECT_LE(bar->sizeHint().width(), TControlBar::tagOf(bar)) << name;
        EXPECT_EQ(bar->width(), TControlBar::tagOf(bar)) << name;
        int buttons = 0;
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                EXPECT_FALSE(button->isVisible()) << name << " overflows";
                continue;
            }
            ++buttons;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_FALSE(button->icon().isNull()) << name << " " << button->objectName().toStdString();
            EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        }
        // Only ToolBarCombos has no tool buttons; every other bar has at least one.
        EXPECT_EQ(buttons == 0, bar->objectName() == QLatin1String("ToolBarCombos")) << name;
    }
}

// At the default window size each results list first shows five whole rows
// under its tab strip, whatever the font.
TEST_F(FrmMainTest, ResultsPaneFirstShowsFiveRowsOfEachList)
{
    TfrmMain *window = start();
    window->documents().OpenDocument(writeFile("page.html", "x\n"));
    TResultsPanes *pane = window->PResults();
    // Eight rows, more than StartRows, so that each list is full enough to show whether StartRows
    // whole rows fit.
    for (int i = 0; i < 8; ++i) {
        pane->AddSearchResult(m_dir.filePath("page.html"), i, 0, 1);
        new QTreeWidgetItem(pane->ListTidy(), QStringList{QStringLiteral("line %1").arg(i)});
    }
    for (int page : {0, 1}) {
        window->ShowResults(page);
        QApplication::processEvents();
        EXPECT_EQ(pane->height(), pane->StartHeight());
        // The cast gives the two branches of the conditional a common type.
        QAbstractItemView *list = page == 0 ? static_cast<QAbstractItemView *>(pane->ListResults()) : pane->ListTidy();
        EXPECT_GE(list->viewport()->height(), TResultsPanes::StartRows * list->sizeHintForRow(0)) << page;
    }
}

// Find in Files over a folder or a project needs no open document: its rows
// are shown all the same, at the pane's own height, and a row opens its file.
TEST_F(FrmMainTest, ResultsPaneShowsWithoutADocument)
{
    const QString page = writeFile("page.html", "abc\n");
    TfrmMain *window = start();
    TResultsPanes *pane = window->PResults();
    // The row is added while no document is open, so the pane must show on its own while the
    // document area stays hidden.
    pane->AddSearchResult(page, 0, 1, 2);
    window->ShowResults(0);
    QApplication::processEvents();
    ASSERT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->height(), pane->StartHeight());
    EXPECT_FALSE(window->findChild<QWidget *>("PMDI")->isVisible());
    // Not the workspace's dark background with light text.
    EXPECT_EQ(pane->findChild<QTabBar *>()->foregroundRole(), QPalette::WindowText);

    pane->ListResults()->setCurrentIndex(pane->SearchResults()->index(0, 0));
    // Going to the row opens the file and selects "bc" in "abc", from the numbers 0, 1 and 2 given
    // to the row; the pane keeps its height.
    window->action("ActionGoToResult")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(window->documents().DocumentCount(), 1);
    EXPECT_EQ(window->documents().CurrentEditor()->selectedText(), QStringLiteral("bc"));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->height(), pane->StartHeight());
}

TEST_F(FrmMainTest, EmbeddedBrowserIsCreatedOnFirstUseWithABlankPage)
{
    TfrmMain *window = start();
    // No browser exists until Browser() is first called. That call makes one inside PBrowser on a
    // blank page, and later calls return the same object.
    EXPECT_FALSE(window->HasBrowser());
    PreviewBrowser *browser = window->Browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->view()->parentWidget(), window->findChild<QWidget *>("PBrowser"));
    EXPECT_EQ(browser->url(), QUrl("about:blank"));
    EXPECT_EQ(window->Browser(), browser);
}

TEST_F(FrmMainTest, RestoreFromSecondStartBringsBackAMinimizedWindow)
{
    TfrmMain *window = start();
    window->showMinimized();
    // Lets the minimize take effect before the restore is asked for.
    QApplication::processEvents();
    window->RestoreFromSecondStart();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FrmMainTest, RestoreFromSecondStartMakesAMaximizedWindowNormal)
{
    TfrmMain *window = start();
    window->showMaximized();
    QApplication::processEvents();
    window->RestoreFromSecondStart();
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(FrmMainTest, OpenTabsComeBackAtTheNextStartInTabOrder)
{
    const QString a = writeFile("a.html", "<p>a</p>\n");
    const QString b = writeFile("b.css", "p {}\n");
    const QString c = writeFile("c.js", "var c;\n");
    TfrmMain *window = start();
    // Tabs are opened as b, a, c. The list is stored in reverse tab order with a trailing comma
    // (c, a, b), and after a is deleted the next start reopens b then c without a message.
    window->documents().OpenDocument(b);
    window->documents().OpenDocument(a);
    window->documents().OpenDocument(c);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(Registry(m_hive).readString(MruKey, QStringLiteral("LastOpened")), c + "," + a + "," + b + ",");

    QFile::remove(a);
    start();
    EXPECT_EQ(tabNames(), (QStringList{b, c}));
}

TEST_F(FrmMainTest, CommandLineFileOpensAndLeavesLastOpenedAlone)
{
    const QString old = writeFile("old.html", "old\n");
    const QString given = writeFile("given.html", "given\n");
    Registry(m_hive).writeString(MruKey, QStringLiteral("LastOpened"), old + ",");
    // A relative name is taken from the current folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    // The relative name is resolved against the current folder, set just before. The missing file
    // and the program's own path open nothing.
    start({QStringLiteral("given.html"), QStringLiteral("missing.html"), QApplication::applicationFilePath()});
    QDir::setCurrent(before);
    EXPECT_EQ(tabNames(), QStringList{given});
    EXPECT_TRUE(m_window->FromCommandLine());
    ASSERT_TRUE(closeWindow());
    // Opening from the command line leaves the stored reopen list as it was, while the tool bar
    // positions are still written.
    EXPECT_EQ(Registry(m_hive).readString(MruKey, QStringLiteral("LastOpened")), old + ",");
    EXPECT_TRUE(stored(ToolbarsKey, QStringLiteral("FilesLeft")).has_value());
}

TEST_F(FrmMainTest, CancelAtTheSaveQuestionKeepsTheProgramRunning)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "text");
    DialogService::beginScript({DialogAnswer::pressing(BtnCancel)});
    // Cancel makes close() return false, and the window and its document stay.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->documents().DocumentCount(), 1);
}

// --- document tabs --------------------------------------------------------

TEST_F(FrmMainTest, UntitledNamesCountUpAndAreReusedAfterClose)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    window->documents().NewBlankDocument();
    // The second blank document is numbered because "Untitled" is taken.
    EXPECT_EQ(tabNames(), (QStringList{"Untitled", "Untitled (1)"}));
    ASSERT_TRUE(window->documents().CloseDocument(0));
    window->documents().NewBlankDocument();
    // Closing the first tab frees "Untitled", which the next new document takes again, at the end
    // of the tab row.
    EXPECT_EQ(tabNames(), (QStringList{"Untitled (1)", "Untitled"}));
}

// One answer to the save question on closing a modified untitled tab: the scripted dialog answers,
// what CloseDocument returns, and the tabs left.
struct SaveQuestionCase
{
    const char *name;
    QList<DialogAnswer> answers;
    bool closed;
    int tabsLeft;
};

class SaveQuestionTest : public FrmMainTest, public ::testing::WithParamInterface<SaveQuestionCase>
{
};

TEST_P(SaveQuestionTest, AnswerDecidesTheTab)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "changed");
    DialogService::beginScript(GetParam().answers);
    EXPECT_EQ(window->documents().CloseDocument(0), GetParam().closed);
    EXPECT_EQ(window->documents().DocumentCount(), GetParam().tabsLeft);
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().text, "The file Untitled has been modified, save this file?");
    EXPECT_EQ(log.first().caption, "Save File?");
    EXPECT_EQ(log.first().icon, MsgIcon::Question);
    EXPECT_EQ(log.first().buttons, BtnYes | BtnNo | BtnCancel);
    // When the tab stays, its document must still be marked modified.
    if (GetParam().tabsLeft == 1) {
        EXPECT_TRUE(window->documents().CurrentDocument()->Src()->modified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionTest,
    ::testing::Values(SaveQuestionCase{"CancelKeepsTheTab", {DialogAnswer::pressing(BtnCancel)}, false, 1},
                      SaveQuestionCase{"NoDiscards", {DialogAnswer::pressing(BtnNo)}, true, 0},
                      SaveQuestionCase{"YesWithNamePromptCancelledKeepsTheTab",
                                       {DialogAnswer::pressing(BtnYes), DialogAnswer::cancel()}, false, 1}),
    [](const ::testing::TestParamInfo<SaveQuestionCase> &info) { return std::string(info.param.name); });

TEST_F(FrmMainTest, YesWithANameWritesTheFileAndClosesTheTab)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "kept");
    const QString target = m_dir.filePath("saved.html");
    DialogService::beginScript({DialogAnswer::pressing(BtnYes), DialogAnswer::accept(target)});
    EXPECT_TRUE(window->documents().CloseDocument(0));
    EXPECT_EQ(window->documents().DocumentCount(), 0);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds exactly the typed text, with no line break added.
    EXPECT_EQ(file.readAll(), "kept");
}

TEST_F(FrmMainTest, FailedSaveAsKeepsTextModifiedFlagAndName)
{
    const QString original = writeFile("page.html", "old\n");
    TfrmMain *window = start();
    window->documents().OpenDocument(original);
    typeInto(window->documents().CurrentEditor(), "new ");
    // A path below a regular file cannot be created, even as root.
    const QString impossible = original + "/inside.html";
    DialogService::beginScript({DialogAnswer::accept(impossible), DialogAnswer::pressing(BtnOk)});
    window->documents().SaveCurrentDocumentAs();
    TEasyEditSource *source = window->documents().CurrentDocument()->Src();
    EXPECT_EQ(source->fileName(), original);
    EXPECT_TRUE(source->modified());
    EXPECT_EQ(source->text(), "new old\n"); // typed at the top, where an opened file puts the caret
    EXPECT_EQ(window->TabMdi()->tabText(0), "page.html");
}

TEST_F(FrmMainTest, FailedFirstSaveKeepsTheUntitledDocumentAndItsTab)
{
    const QString blocker = writeFile("blocker", "a regular file\n");
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "unsaved");
    // Yes, then a path under a regular file, which cannot be written, then Ok for the error. The
    // close fails and the untitled document keeps its name, flag and text.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes), DialogAnswer::accept(blocker + "/page.html"),
                                DialogAnswer::pressing(BtnOk)});
    EXPECT_FALSE(window->documents().CloseDocument(0));
    ASSERT_EQ(window->documents().DocumentCount(), 1);
    EXPECT_EQ(window->documents().CurrentDocumentName(), "Untitled");
    EXPECT_TRUE(window->documents().CurrentDocument()->Src()->modified());
    EXPECT_EQ(window->documents().CurrentEditor()->text(), "unsaved");
}

TEST_F(FrmMainTest, SaveAsAdoptsTheNewNameOnTheTab)
{
    const QString original = writeFile("page.html", "old\n");
    TfrmMain *window = start();
    window->documents().OpenDocument(original);
    const QString target = m_dir.filePath("style.css");
    DialogService::beginScript({DialogAnswer::accept(target)});
    window->documents().SaveCurrentDocumentAs();
    // The document takes the full new path, while the tab shows only the file name.
    EXPECT_EQ(window->documents().CurrentDocumentName(), target);
    EXPECT_EQ(window->TabMdi()->tabText(0), "style.css");
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(FrmMainTest, TheSavePromptIsTheFileServices)
{
    // The file services that the window uses, taken from the shared parts.
    TFileMgr &fileMgr = m_parts->files;
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "through the file services");
    const QString target = m_dir.filePath("served.txt");
    DialogService::beginScript({DialogAnswer::accept(target)});
    EXPECT_TRUE(window->documents().SaveCurrentDocument());
    EXPECT_EQ(window->documents().CurrentDocumentName(), target);
    // The file services keep the chosen file in their one save dialog.
    EXPECT_EQ(fileMgr.SD().properties().fileName, target);
    ASSERT_TRUE(closeWindow());
}

TEST_F(FrmMainTest, SaveAllAsksForEveryUntitledDocumentEvenAfterACancel)
{
    const QString named = writeFile("named.html", "n\n");
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    window->documents().OpenDocument(named);
    typeInto(window->documents().CurrentEditor(), "more ");
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "second");
    const QString target = m_dir.filePath("second.txt");
    // The first untitled document's dialog is cancelled and the second's is given a path. The
    // named file is saved without a dialog, so only two save dialogs are logged.
    DialogService::beginScript({DialogAnswer::cancel(), DialogAnswer::accept(target)});
    window->documents().SaveAllDocuments();
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(0).kind, "save");
    EXPECT_EQ(log.at(1).kind, "save");
    // The cancelled document keeps its name and the second untitled tab now carries the chosen
    // path.
    EXPECT_EQ(tabNames(), (QStringList{"Untitled", named, target}));
    EXPECT_FALSE(window->documents().DocumentAt(1)->Src()->modified());
    EXPECT_FALSE(window->documents().DocumentAt(2)->Src()->modified());
    QFile file(named);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The named file was saved with the text typed at the top.
    EXPECT_EQ(file.readAll(), "more n\n");
}

TEST_F(FrmMainTest, OpenProjectAtExitIsAllThatIsReopened)
{
    TFileMgr &fileMgr = m_parts->files;
    QDir(m_dir.path()).mkpath("site");
    const QString project = m_dir.filePath("site/site.prj");
    const QString page = writeFile("site/index.html", "<p>index</p>\n");
    const QString outside = writeFile("outside.html", "<p>outside</p>\n");
    TfrmMain *window = start();
    // A new project runs the page wizard; this one is cancelled.
    QString wizard;
    // A zero timer fires once the wizard's modal loop is running and cancels it. The ASSERT inside
    // the lambda only returns from the lambda.
    QTimer::singleShot(0, [&wizard] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        wizard = modal->objectName();
        modal->findChild<QPushButton *>(QStringLiteral("ButtonCancel"))->click();
    });
    fileMgr.CreateProject(project);
    EXPECT_EQ(wizard, QStringLiteral("frmHtmlWiz"));
    ASSERT_TRUE(fileMgr.ProjectOpen());
    window->documents().OpenDocument(page);
    // One Yes answer is scripted for the dialog that the close shows.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    ASSERT_TRUE(closeWindow());
    // Only the project is stored to reopen, not the page open inside it, and closing the window
    // closed the project.
    EXPECT_EQ(Registry(m_hive).readString(MruKey, QStringLiteral("LastOpened")), project + ",");
    EXPECT_FALSE(fileMgr.ProjectOpen());

    // Even with an outside file stored before the project, the next start reopens only the
    // project, and the project brings back its page.
    Registry(m_hive).writeString(MruKey, QStringLiteral("LastOpened"), outside + "," + project + ",");
    start();
    EXPECT_TRUE(fileMgr.ProjectOpen());
    EXPECT_EQ(tabNames(), QStringList{page});
    DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo)});
    ASSERT_TRUE(closeWindow());
}

TEST_F(FrmMainTest, OpeningAnOpenFileSelectsItsTab)
{
    const QString a = writeFile("a.html", "a\n");
    const QString b = writeFile("b.html", "b\n");
    TfrmMain *window = start();
    window->documents().OpenDocument(a);
    window->documents().OpenDocument(b);
    // Opening a file that is already open selects its tab instead of adding one.
    window->documents().OpenDocument(a);
    EXPECT_EQ(window->documents().DocumentCount(), 2);
    EXPECT_EQ(window->documents().ActiveDocumentIndex(), 0);
    // A missing file returns false and adds no tab.
    EXPECT_FALSE(window->documents().OpenDocument(m_dir.filePath("missing.html")));
    EXPECT_EQ(window->documents().DocumentCount(), 2);
}

struct ParserCase
{
    const char *name;
    const char *file;
    DocumentKind kind;
};

class ParserByKindTest : public FrmMainTest, public ::testing::WithParamInterface<ParserCase>
{
};

TEST_P(ParserByKindTest, OpenedDocumentSharesTheMasterParserOfItsKind)
{
    const QString path = writeFile(GetParam().file, "x\n");
    TfrmMain *window = start();
    window->documents().OpenDocument(path);
    EXPECT_EQ(window->documents().CurrentEditor()->parser(), m_parts->profile.masterParser(GetParam().kind));
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, ParserByKindTest,
    ::testing::Values(ParserCase{"Css", "a.CSS", DocumentKind::Css}, ParserCase{"Script", "a.js", DocumentKind::Script},
                      ParserCase{"Html", "a.Html", DocumentKind::Html}, ParserCase{"Text", "a.txt", DocumentKind::Html}),
    [](const ::testing::TestParamInfo<ParserCase> &info) { return std::string(info.param.name); });

TEST_F(FrmMainTest, NewDocumentKeepsItsOwnParser)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    // A new document keeps the parser copy that its module made, not the shared HTML master.
    EXPECT_EQ(window->documents().CurrentEditor()->parser(), window->documents().CurrentDocument()->P1());
    EXPECT_NE(window->documents().CurrentEditor()->parser(), m_parts->profile.masterParser(DocumentKind::Html));
}

TEST_F(FrmMainTest, OpenDocumentRecordsARecentFile)
{
    const QString a = writeFile("a.html", "a\n");
    start()->documents().OpenDocument(a);
    // One opened file gives a recent list of exactly that file.
    EXPECT_EQ(TReg::SplitList(m_parts->settings.ReadRecentFiles()), QStringList{a});
}

TEST_F(FrmMainTest, DocumentListRoundTripKeepsTabOrderAndSkipsMissing)
{
    const QString a = writeFile("a.html", "a\n");
    const QString b = writeFile("b.html", "b\n");
    const QString c = writeFile("c.html", "c\n");
    TfrmMain *window = start();
    for (const QString &path : {a, b, c})
        window->documents().OpenDocument(path);
    const QString list = window->documents().OpenDocumentList();
    // Tabs a, b, c give the list c, b, a with a trailing comma: reverse tab order.
    EXPECT_EQ(list, c + "," + b + "," + a + ",");
    ASSERT_TRUE(window->documents().CloseAllDocuments());
    QFile::remove(b);
    // With b deleted, a and c come back in tab order, and active index 1 is c's tab.
    window->documents().OpenDocumentsFromList(list, 1);
    EXPECT_EQ(tabNames(), (QStringList{a, c}));
    EXPECT_EQ(window->documents().ActiveDocumentIndex(), 1);
}

TEST_F(FrmMainTest, ClosingATabSelectsItsLeftNeighbour)
{
    TfrmMain *window = start();
    for (int i = 0; i < 3; ++i)
        window->documents().NewBlankDocument();
    // Closing the last tab selects tab 1. Closing tab 0 leaves the one tab at 0, and closing that
    // leaves no tab (-1), hides the document area and disables Save.
    ASSERT_TRUE(window->documents().CloseDocument(2));
    EXPECT_EQ(window->documents().ActiveDocumentIndex(), 1);
    ASSERT_TRUE(window->documents().CloseDocument(0));
    EXPECT_EQ(window->documents().ActiveDocumentIndex(), 0);
    ASSERT_TRUE(window->documents().CloseDocument(0));
    EXPECT_EQ(window->documents().ActiveDocumentIndex(), -1);
    EXPECT_FALSE(window->findChild<QWidget *>("PMDI")->isVisible());
    EXPECT_FALSE(window->action("ActionSave")->isEnabled());
}

TEST_F(FrmMainTest, CloseDocumentByNameMatchesTheExactPath)
{
    const QString a = writeFile("a.html", "a\n");
    TfrmMain *window = start();
    window->documents().OpenDocument(a);
    // The upper-cased path matches no tab because names are compared exactly.
    window->documents().CloseDocumentByName(a.toUpper());
    EXPECT_EQ(window->documents().DocumentCount(), 1);
    window->documents().CloseDocumentByName(a);
    EXPECT_EQ(window->documents().DocumentCount(), 0);
}

TEST_F(FrmMainTest, EditCommandsWorkOnTheCurrentEditor)
{
    TfrmMain *window = start();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "hello");
    // The edit commands act on the current editor: Undo brings the deleted text back and Redo
    // deletes it again.
    window->action("ActionSelectAll")->trigger();
    EXPECT_EQ(window->documents().CurrentEditor()->selectedText(), "hello");
    window->action("ActionDelete")->trigger();
    EXPECT_EQ(window->documents().CurrentEditor()->text(), "");
    window->action("ActionUndo")->trigger();
    EXPECT_EQ(window->documents().CurrentEditor()->text(), "hello");
    window->action("ActionRedo")->trigger();
    EXPECT_EQ(window->documents().CurrentEditor()->text(), "");
}

// The fixed panels take the longest texts they show whole, in the bar's font:
// a caret far down a long file, the modes, and the size of a file of the
// largest size the editor opens.
TEST_F(FrmMainTest, StatusPanelsShowTheirLongestTextsWhole)
{
    TfrmMain *window = start();
    // The caret panel is tried with a seven-digit line and a five-digit column, and the size panel
    // with 268435456 bytes, the 256 MB limit of the open message below.
    const std::pair<const char *, QString> longest[] = {
        {"StatPanel0", caretPanelText(9999999, 99999)},
        {"StatPanel1", insertModePanelText(true)},
        {"StatPanel2", modifiedPanelText(true)},
        {"StatPanel3", sizePanelText(268435456)},
    };
    for (const auto &[name, text] : longest) {
        const auto *panel = window->findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(text))
            << name << " cuts off " << text.toStdString();
    }
}

// Text copied in another program makes Paste usable at once, without a move
// of the caret; an emptied clipboard takes it away again.
TEST_F(FrmMainTest, PasteFollowsTheClipboardWithoutACaretMove)
{
    TfrmMain *window = start();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Cleared first so that Paste starts disabled however the clipboard was left.
    clipboard->clear();
    window->documents().NewBlankDocument();
    typeInto(window->documents().CurrentEditor(), "hello");
    QAction *paste = window->action("ActionPaste");
    ASSERT_FALSE(paste->isEnabled());

    clipboard->setText(QStringLiteral("copied elsewhere"));
    // Lets the clipboard's change notice reach the window before Paste is checked.
    QApplication::processEvents();
    EXPECT_TRUE(paste->isEnabled());

    clipboard->clear();
    QApplication::processEvents();
    EXPECT_FALSE(paste->isEnabled());
}

} // namespace

namespace {

// At the window's minimum width the shortened path fits its panel.
TEST_F(FrmMainTest, ShortenedPathFitsItsPanelAtTheMinimumWidth)
{
    QString folder = QStringLiteral("deep");
    // Twelve long folder names make the path far wider than the panel at the minimum width.
    for (int i = 0; i < 12; ++i)
        folder += QStringLiteral("/folder-with-a-long-name-%1").arg(i);
    QDir(m_dir.path()).mkpath(folder);
    const QString path = writeFile(folder + QStringLiteral("/index.html"), "x\n");
    TfrmMain *window = start();
    window->resize(TfrmMain::MinimumWidth, TfrmMain::MinimumHeight);
    QApplication::processEvents();
    window->documents().OpenDocument(path);
    QApplication::processEvents();
    auto *panel = window->findChild<QLabel *>(QStringLiteral("StatPanel4"));
    ASSERT_NE(panel, nullptr);
    // The panel shows a shortened form that keeps the file name and fits its own width and the
    // status bar.
    EXPECT_NE(panel->text(), path);
    EXPECT_TRUE(panel->text().endsWith(QStringLiteral("index.html"))) << panel->text().toStdString();
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
        << panel->text().toStdString();
    EXPECT_LE(panel->geometry().right(), window->statusBar()->width());
}

} // namespace

namespace {

// --- what the status bar and the keys do with real documents ---------------

// The size panel shows the bytes a save writes: after opening, and after
// typing and saving, it matches the file on disk.
struct SizePanelCase
{
    const char *name;
    const char *file; // nullptr: a new untitled document
    qsizetype length;
};

void PrintTo(const SizePanelCase &c, std::ostream *os) { *os << c.name; }

// Reads the size panel's text and builds the expected text for a byte count.
class SizePanelTest : public MainWindowTest, public ::testing::WithParamInterface<SizePanelCase>
{
protected:
    QString sizePanel() const { return m_window->findChild<QLabel *>(QStringLiteral("StatPanel3"))->text(); }
    static QString bytes(qint64 n) { return QStringLiteral("Size: %1 bytes").arg(n); }
};

TEST_P(SizePanelTest, MatchesTheFileOnDisk)
{
    const SizePanelCase &c = GetParam();
    TfrmMain *window = start();
    // Each case writes its own file named after the case, as in "Crlf.html".
    const QString path = m_dir.filePath(QStringLiteral("%1.html").arg(QLatin1String(c.name)));
    if (c.file) {
        writeFile(QFileInfo(path).fileName(), QByteArray(c.file, c.length));
        ASSERT_TRUE(window->documents().OpenDocument(path));
        EXPECT_EQ(sizePanel(), bytes(QFileInfo(path).size()));
    } else {
        window->documents().NewBlankDocument();
        EXPECT_EQ(sizePanel(), bytes(0));
    }
    TEasyEdit *editor = window->documents().CurrentEditor();
    // An é and a line break are added at the end and saved. The panel must then equal the bytes on
    // disk, which depend on how the file is encoded and which line ends it keeps.
    editor->setCaretPosition(editor->textLength());
    typeInto(editor, QString::fromUtf8("\xc3\xa9"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The accepted path names the document if the save asks for one, as it does for the new
    // document.
    DialogService::beginScript({DialogAnswer::accept(path)});
    ASSERT_TRUE(window->documents().SaveCurrentDocument());
    EXPECT_EQ(sizePanel(), bytes(QFileInfo(path).size()));
}

INSTANTIATE_TEST_SUITE_P(Documents, SizePanelTest, ::testing::Values(
    SizePanelCase{"NewDocument", nullptr, 0},
    SizePanelCase{"EmptyFile", "", 0},
    SizePanelCase{"FinalLineBreak", "<p>a</p>\n", 9},
    SizePanelCase{"NoFinalLineBreak", "<p>a</p>", 8},
    SizePanelCase{"Crlf", "<p>\r\n</p>\r\n", 11},
    SizePanelCase{"Windows1252", "caf\xe9 \x80\n", 7},
    SizePanelCase{"Utf8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n", 16},
    SizePanelCase{"LoneCr", "a\rb\r", 4}),
    [](const auto &info) { return std::string(info.param.name); });

// Keys on a real document, saved afterwards.
struct KeyCase
{
    const char *name;
    QByteArray file;
    int line, column, selected; // caret (or selection start) and selection length
    bool ctrlDelete;            // else: type the text below
    const char *typed;
    QStringList lines;          // as the editor shows them afterwards
    QByteArray saved;           // the file afterwards (unsaved: as it was)
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class KeyTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyTest, EditsAndSavesAsExpected)
{
    const KeyCase &c = GetParam();
    const QString path = writeFile(QStringLiteral("page.html"), c.file);
    TfrmMain *window = start();
    // The window is made active so that the key presses reach the editor and its shortcuts.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(window->documents().OpenDocument(path));
    TEasyEdit *editor = window->documents().CurrentEditor();
    editor->setCaretLineColumn(c.line, c.column);
    // Selects c.selected characters from the caret, or sets only the caret when that is 0.
    editor->setSelection(editor->caretPosition(), c.selected);
    if (c.ctrlDelete) {
        QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
    } else {
        for (const char *key = c.typed; *key; ++key) {
            if (*key == '\n')
                QTest::keyClick(editor, Qt::Key_Return);
            else
                QTest::keyClick(editor, *key);
        }
    }
    QStringList lines;
    for (int i = 0; i < editor->source()->lineCount(); ++i)
        lines << editor->source()->lineText(i);
    EXPECT_EQ(lines, c.lines);
    // Save is triggered only when enabled, so in a case that changes nothing the file must stay as
    // it was.
    if (window->action("ActionSave")->isEnabled())
        window->action("ActionSave")->trigger();
    EXPECT_EQ(readFile(path), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTest, ::testing::Values(
    // Delete is disabled without a selection; its key must not delete a word.
    KeyCase{"CtrlDeleteWithoutSelectionDoesNothing", "abc def", 0, 0, 0, true, "", {"abc def"}, "abc def"},
    KeyCase{"CtrlDeleteDeletesTheSelection", "abc def", 0, 0, 4, true, "", {"def"}, "def"},
    // Old Mac files: one line per CR, and new lines end in CR too.
    KeyCase{"LoneCrFileShowsALinePerCr", "a\rb\rc", 1, 1, 0, false, "X\nY", {"a", "bX", "Y", "c"}, "a\rbX\rY\rc"},
    // The minority ends are line breaks as well, and stay as they were.
    KeyCase{"MixedFileKeepsItsLineEnds", "a\r\nb\nc\r\n", 1, 1, 0, false, "!", {"a", "b!", "c", ""},
            "a\r\nb!\nc\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The commands whose text comes from the file services' pickers are bound in
// the program and follow the document's kind.
TEST_F(FrmMainTest, PickerCommandsAreBoundAndFollowTheDocumentKind)
{
    TfrmMain *window = start();
    window->documents().OpenDocument(writeFile("page.html", "<p>x</p>\n"));
    // In an HTML page every picker command is enabled. In a CSS file the script and style sheet
    // imports and StyleAss2 are disabled, while StyleAss0, StyleAss1 and DoColor stay enabled.
    for (const char *name : {"ActionImportScript", "ActionImportStyleSheet", "ActionStyleAss0", "ActionStyleAss2",
                             "ActionDoColor"})
        EXPECT_TRUE(window->action(name)->isEnabled()) << name;
    window->documents().OpenDocument(writeFile("style.css", "p {}\n"));
    for (const char *name : {"ActionImportScript", "ActionImportStyleSheet", "ActionStyleAss2"})
        EXPECT_FALSE(window->action(name)->isEnabled()) << name;
    for (const char *name : {"ActionStyleAss0", "ActionStyleAss1", "ActionDoColor"})
        EXPECT_TRUE(window->action(name)->isEnabled()) << name;
    ASSERT_TRUE(closeWindow());
}

// A file of the reopen list that cannot be opened is skipped with a message;
// the others open. /proc/self/pagemap reports no size and reads for ever.
TEST_F(FrmMainTest, ReopenListSkipsFilesThatCannotBeOpened)
{
    const QString first = writeFile("first.html", "1\n");
    const QString last = writeFile("last.html", "2\n");
    QFile huge(m_dir.filePath("huge.html"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing makes the file one byte over the limit without writing any data.
    ASSERT_TRUE(huge.resize(MaxDocumentBytes + 1)); // sparse: no disk, no read
    huge.close();
    const QString pagemap = QStringLiteral("/proc/self/pagemap");
    // The list is stored in reverse tab order, so the start tries first, huge, pagemap, last,
    // which is why the huge file's message comes before pagemap's.
    Registry(m_hive).writeString(MruKey, QStringLiteral("LastOpened"),
                                 last + "," + pagemap + "," + huge.fileName() + "," + first + ",");
    // Two Ok answers, one for each file that cannot be opened.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    start();
    EXPECT_EQ(tabNames(), (QStringList{first, last}));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(0).text, QStringLiteral("The file %1 is larger than 256 MB and cannot be opened.").arg(huge.fileName()));
    EXPECT_EQ(log.at(1).text, QStringLiteral("The file %1 is larger than 256 MB and cannot be opened.").arg(pagemap));
}

namespace {

// --- the desktop's standard keys ----------------------------------------------

struct StandardKeyCase
{
    const char *name;
    const char *keys; // as pressed
    const char *command;
};
void PrintTo(const StandardKeyCase &c, std::ostream *os) { *os << c.name; }

class StandardKeys : public FrmMainTest, public ::testing::WithParamInterface<StandardKeyCase>
{
};

// Each key reaches its command from the editor, and the command's menu item
// shows it; the run of a command that opens a dialog is ended at once.
TEST_P(StandardKeys, ReachTheirCommandsFromTheEditor)
{
    const StandardKeyCase &c = GetParam();
    TfrmMain *window = start();
    // The find windows' commands are bound once the windows are there.
    search::TSearchWindows searchWindows(window->searchHost());
    window->setSearchWindows(&searchWindows);
    window->documents().OpenDocument(writeFile("one.html", "one\n"));
    window->documents().OpenDocument(writeFile("two.html", "two\n"));
    window->documents().OpenDocument(writeFile("three.html", "three\n"));
    // The middle tab is selected so that the next-tab, previous-tab and close keys each have a tab
    // to act on.
    window->documents().selectTab(1);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    TEasyEdit *editor = window->documents().CurrentEditor();
    editor->setFocus();
    QApplication::processEvents();

    QAction *command = window->action(QLatin1String(c.command));
    ASSERT_NE(command, nullptr);
    const QKeySequence key(QLatin1String(c.keys), QKeySequence::PortableText);
    // The command must carry the key as one of its shortcuts, which is also what its menu item
    // shows.
    EXPECT_TRUE(command->shortcuts().contains(key)) << command->shortcut().toString().toStdString();
    QSignalSpy triggered(command, &QAction::triggered);
    // Closes whatever modal dialog the command opens once its loop runs, so keySequence returns;
    // without a dialog it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    QTest::keySequence(editor, key);
    QApplication::processEvents();
    EXPECT_EQ(triggered.count(), 1);
    // Help opens its own window, which is closed here so that it does not outlast the test.
    if (QWidget *help = HelpWindow::current())
        help->close();
    window->setSearchWindows(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    FrmMain, StandardKeys,
    ::testing::Values(StandardKeyCase{"NewHtmlDocument", "Ctrl+N", "ActionNewHtmlWiz"},
                      StandardKeyCase{"Open", "Ctrl+O", "ActionOpenHtml"},
                      StandardKeyCase{"CloseTab", "Ctrl+W", "ActionClose"},
                      StandardKeyCase{"NextTab", "Ctrl+Tab", "ActionNextTab"},
                      StandardKeyCase{"PreviousTab", "Ctrl+Shift+Tab", "ActionPriorTab"},
                      StandardKeyCase{"Help", "F1", "ActionMainHelp"},
                      StandardKeyCase{"Exit", "Ctrl+Q", "ActionExit"},
                      // Beside the table's own keys, where they leave them free.
                      StandardKeyCase{"Replace", "Ctrl+H", "ActionReplace"},
                      StandardKeyCase{"GoToLine", "Ctrl+G", "ActionGotoLine"},
                      StandardKeyCase{"GoToLineAsInOtherEditors", "Ctrl+L", "ActionGotoLine"},
                      StandardKeyCase{"Print", "Ctrl+P", "ActionPrint"},
                      StandardKeyCase{"FindInFiles", "Ctrl+Shift+F", "ActionFindInFiles"},
                      StandardKeyCase{"ZoomIn", "Ctrl++", "ActionZoomIn"},
                      StandardKeyCase{"ZoomInUnshifted", "Ctrl+=", "ActionZoomIn"},
                      StandardKeyCase{"ZoomOut", "Ctrl+-", "ActionZoomOut"},
                      StandardKeyCase{"ZoomReset", "Ctrl+0", "ActionZoomReset"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FrmMainTest, TabKeysGoRoundTheTabs)
{
    TfrmMain *window = start();
    for (const char *name : {"one.html", "two.html", "three.html"})
        window->documents().OpenDocument(writeFile(name, "x\n"));
    window->documents().selectTab(0);
    QApplication::processEvents();
    // Sends the keys to the current editor and returns the active tab index after the events are
    // handled.
    const auto press = [&](const char *keys) {
        QTest::keySequence(window->documents().CurrentEditor(), QKeySequence(QLatin1String(keys)));
        QApplication::processEvents();
        return window->documents().ActiveDocumentIndex();
    };
    EXPECT_EQ(press("Ctrl+Tab"), 1);
    EXPECT_EQ(press("Ctrl+Tab"), 2);
    // Ctrl+Tab wraps from the last tab back to the first, and Ctrl+Shift+Tab wraps the other way.
    EXPECT_EQ(press("Ctrl+Tab"), 0) << "round from the last to the first";
    EXPECT_EQ(press("Ctrl+Shift+Tab"), 2);
    EXPECT_EQ(press("Ctrl+Shift+Tab"), 1);
    EXPECT_EQ(window->documents().CurrentEditor()->hasFocus(), true);
    // Closing tab 1 leaves tab 0 active and two tabs open.
    EXPECT_EQ(press("Ctrl+W"), 0);
    EXPECT_EQ(window->documents().DocumentCount(), 2);
}

// --- the help window ---------------------------------------------------------------

// Help opens beside the main window, never over its menu and tool bars.
TEST_F(FrmMainTest, HelpOpensClearOfTheMenuAndToolBars)
{
    TfrmMain *window = start();
    window->action(QStringLiteral("ActionMainHelp"))->trigger();
    QApplication::processEvents();
    QWidget *help = HelpWindow::current();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // The frame geometry includes the window frame. It must lie within the screen's available area
    // and meet neither the menu bar nor a visible tool bar, each mapped to screen coordinates.
    const QRect helpArea = help->frameGeometry();
    const QRect screenArea = help->screen()->availableGeometry();
    EXPECT_TRUE(screenArea.contains(helpArea))
        << helpArea.x() << "," << helpArea.y() << " " << helpArea.width() << "x" << helpArea.height() << " on "
        << screenArea.width() << "x" << screenArea.height();
    QList<QWidget *> bars{window->menuBar()};
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (bar->isVisible())
            bars << bar;
    for (QWidget *bar : bars) {
        const QRect barArea(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        EXPECT_FALSE(helpArea.intersects(barArea)) << bar->objectName().toStdString();
    }
    help->close();
}

} // namespace

namespace {

// --- the image dialog's first folder -------------------------------------------

// Until it has a folder of its own, "Select Image..." opens in the current
// document's folder, not in the program's.
TEST_F(FrmMainTest, ImageDialogStartsInTheDocumentsFolder)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("site/pages")));
    TfrmMain *window = start();
    window->action(QStringLiteral("ActionImgPreview"))->trigger();
    // With no document, the picker starts in the program's folder.
    EXPECT_EQ(m_parts->picker->startFolder, m_parts->files.AppDir()) << "no document: the program's folder";
    window->documents().OpenDocument(writeFile("site/pages/page.html", "<p>x</p>\n"));
    window->action(QStringLiteral("ActionImgPreview"))->trigger();
    // With a page open under site/pages, the next run starts in that page's folder, compared after
    // cleaning the path. Both runs are counted.
    EXPECT_EQ(QDir::cleanPath(m_parts->picker->startFolder), m_dir.filePath(QStringLiteral("site/pages")));
    EXPECT_EQ(m_parts->picker->runs, 2);
}

} // namespace
