// The search commands on the real main window: they show the windows built
// after it, Search Again finds with the shared settings, Find in Files fills
// the results pane on its Search page while the busy gate holds the window's
// close, and the histories are kept in the settings store across runs.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "app/resultspanes.h"
#include "app/searchresultsmodel.h"
#include "editor/easyedit.h"
#include "search/engine/searchsettings.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"
#include "search/findinfilesrun.h"
#include "search/frmfind.h"
#include "search/frmfindinfiles.h"
#include "search/frmreplace.h"
#include "search/historycombo.h"
#include "search/searchwindows.h"
#include "slowsearch.h"
#include "testfiles.h"
#include "waituntil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

using namespace qv;

namespace {

// Each test gets a fresh temporary folder, a main window built on parts kept in that folder, and
// the search windows attached to it. Dialogs are scripted for the whole test, so none is ever
// shown.
class SearchCommands : public ::testing::Test
{
protected:
    // The script begins before start(), so any box the window raises while opening is answered
    // from it rather than shown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        parts = qv::testing::MainWindowParts::inFolder(dir.path());
        DialogService::beginScript();
        start();
    }
    // The order mirrors SetUp. stop() still needs the script for its close answer, so the script
    // ends only after it. The parts and the folder override go last, once nothing uses them.
    void TearDown() override
    {
        stop();
        DialogService::endScript();
        parts.reset();
        AppFolders::reset();
    }

    // A run of the program: the window, then the search windows.
    void start()
    {
        // The list holds only the program name, with no file after it.
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        window->show();
        // The search windows are built from the window's host once it is shown. They are then
        // handed back to the window, so its search actions can reach them.
        windows = std::make_unique<search::TSearchWindows>(window->searchHost());
        window->setSearchWindows(windows.get());
    }
    // Can be called twice: after the first call, window is null and this returns at once. That
    // lets a test end a run itself before TearDown does.
    void stop()
    {
        if (!window)
            return;
        // The window is detached from the search windows before they are destroyed, so it holds no
        // pointer to them while it closes.
        window->setSearchWindows(nullptr);
        windows.reset();
        // Queued before close(), so a question the close raises is answered No rather than shown.
        DialogService::addAnswer(DialogAnswer::pressing(BtnNo));
        window->close();
        window.reset();
    }

    QAction *action(const char *name) const { return window->action(QLatin1String(name)); }
    // Writes into the test's temporary folder and returns what writeTestFile returns, which the
    // tests use as the file's path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return writeTestFile(dir.filePath(name), bytes);
    }
    // ASSERT_NE only leaves this helper, so a missing button skips the click but does not end the
    // calling test.
    static void click(QWidget *owner, const char *name)
    {
        auto *button = owner->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<qv::testing::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<search::TSearchWindows> windows;
};

TEST_F(SearchCommands, CommandsShowTheWindowsAndSearchAgainFinds)
{
    window->documents().OpenDocument(writeFile("page.html", "one two one\n"));
    for (const char *name : {"ActionFind", "ActionReplace", "ActionFindNext"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_EQ(action("ActionFind")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(action("ActionReplace")->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(action("ActionFindNext")->shortcut(), QKeySequence(QStringLiteral("F3")));

    action("ActionFind")->trigger();
    EXPECT_TRUE(windows->frmFind()->isVisible());
    EXPECT_EQ(windows->frmFind()->parentWidget(), window.get());
    action("ActionReplace")->trigger();
    EXPECT_TRUE(windows->frmReplace()->isVisible());
    action("ActionFindInFiles")->trigger();
    EXPECT_TRUE(windows->frmFindInFiles()->isVisible());

    // Search Again takes its text from the shared settings, not from any window, so setting
    // TextToFind alone is enough. In "one two one" the hits start at 0 and at 8, since "one two "
    // is eight characters. The first trigger selects 0 and the second moves on to 8.
    SearchSettings().TextToFind = QStringLiteral("one");
    action("ActionFindNext")->trigger();
    TEasyEdit *editor = window->documents().CurrentEditor();
    EXPECT_EQ(editor->selectionStart(), 0);
    action("ActionFindNext")->trigger();
    EXPECT_EQ(editor->selectionStart(), 8);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("one"));
}

// The folder of a directory search is shown in the window: the one it starts
// with, then the one chosen with "Browse...".
TEST_F(SearchCommands, FindInFilesShowsTheFolderItSearches)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("site")));
    search::TfrmFindInFiles *find = windows->frmFindInFiles();
    action("ActionFindInFiles")->trigger();
    auto *folder = find->findChild<QLineEdit *>("EditFolder");
    ASSERT_NE(folder, nullptr);
    // The field shows the folder with native separators, so both sides are compared in that form.
    EXPECT_EQ(folder->text(), QDir::toNativeSeparators(find->SearchFolder()));
    EXPECT_FALSE(folder->text().isEmpty());
    // Switching to a folder search, then queuing the answer before the click, makes the folder
    // dialog that Browse opens return the "site" folder at once.
    find->findChild<QRadioButton *>("RadioDir")->click();
    DialogService::addAnswer(DialogAnswer::accept(dir.filePath("site")));
    click(find, "ButBrowse");
    EXPECT_EQ(find->SearchFolder(), dir.filePath("site"));
    EXPECT_EQ(folder->text(), dir.filePath("site"));
    EXPECT_TRUE(folder->isVisible());
}

// Rows of the Search page, each with the hit's own column and length; the
// pane shows on that page even when the Tidy page was the last one shown.
TEST_F(SearchCommands, FindInFilesFillsTheSearchPage)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("site")));
    const QString page = writeFile("site/page.html", "<p>xaaaa</p>\n<b>aa</b>\n");
    writeFile("site/other.txt", "aaa\n");
    // The results pane is put on its second page first, which shows that the search switches it
    // back to page 0 itself.
    window->PResults()->PageInfo()->setCurrentIndex(1);
    search::TfrmFindInFiles *find = windows->frmFindInFiles();
    action("ActionFindInFiles")->trigger();
    find->findChild<QRadioButton *>("RadioDir")->click();
    DialogService::addAnswer(DialogAnswer::accept(dir.filePath("site")));
    click(find, "ButBrowse");
    // The regular expression "a+" runs over files matching "*.html". The mask skips other.txt, and
    // page.html gives two hits.
    find->findChild<search::THistoryComboBox *>("EditFindText")->setEditText(QStringLiteral("a+"));
    find->findChild<search::THistoryComboBox *>("EditFileMask")->setEditText(QStringLiteral("*.html"));
    find->findChild<QCheckBox *>("CheckRegularExp")->setChecked(true);
    click(find, "Button1");
    // Button1 starts the run. The test polls for up to 10000 ms until the run reports it has
    // stopped.
    ASSERT_TRUE(waitUntil([&] { return !windows->findInFilesRun().IsRunning(); }, 10000));

    const TSearchResultsModel *model = window->PResults()->SearchResults();
    ASSERT_EQ(model->rowCount(), 2);
    auto row = [&](int i) {
        QStringList texts;
        for (int c = 0; c < 5; ++c)
            texts << model->index(i, c).data().toString();
        return texts;
    };
    EXPECT_EQ(row(0), (QStringList{page, "0", ":", "4", "4"}));
    EXPECT_EQ(row(1), (QStringList{page, "1", ":", "3", "2"}));
    EXPECT_FALSE(window->PResults()->isHidden());
    EXPECT_EQ(window->PResults()->PageInfo()->currentIndex(), 0);
    EXPECT_FALSE(find->isVisible());

    // Going to a row selects the hit.
    window->PResults()->ListResults()->setCurrentIndex(model->index(0, 0));
    action("ActionGoToResult")->trigger();
    EXPECT_EQ(window->documents().CurrentEditor()->selectedText(), QStringLiteral("aaaa"));
}

// A hit far down its file is brought into view, whether the file opens for
// it or is open already with its view at the top.
class GoToFarHit : public SearchCommands, public ::testing::WithParamInterface<bool>
{
};

TEST_P(GoToFarHit, ShowsTheHitInTheView)
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>\n";
    const QString page = writeFile("far.html", text);
    window->resize(900, 700);
    // When the parameter is true, the file is opened first and events are processed, so its view
    // is laid out at the top before the hit is taken.
    if (GetParam()) {
        ASSERT_TRUE(window->documents().OpenDocument(page));
        QApplication::processEvents();
    }
    window->PResults()->AddSearchResult(page, 2500, 3, 4);
    window->PResults()->FlushSearchResults();
    const TSearchResultsModel *model = window->PResults()->SearchResults();
    window->PResults()->ListResults()->setCurrentIndex(model->index(0, 0));
    action("ActionGoToResult")->trigger();
    QApplication::processEvents();

    TEasyEdit *editor = window->documents().CurrentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->caretLine(), 2500);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("line"));
    // The centre of the caret's rectangle must lie inside the viewport. On failure, the message
    // gives both numbers.
    EXPECT_TRUE(editor->viewport()->rect().contains(editor->caretRect().center()))
        << "caret at " << editor->caretRect().y() << ", view " << editor->viewport()->height() << " high";
}

// Names the two cases AlreadyOpen and OpenedForIt in the test list instead of by their bool
// values.
INSTANTIATE_TEST_SUITE_P(Files, GoToFarHit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "AlreadyOpen" : "OpenedForIt";
                         });

// While a search runs the busy gate holds the window's close: it asks, and
// Yes stops the search and closes once it has ended.
TEST_F(SearchCommands, ClosingDuringASearchAsksAndStopsIt)
{
    // Two hundred slow files, searched with the slow engine options, keep the run busy long enough
    // for the close to arrive while it is still going.
    ASSERT_TRUE(qv::testing::writeSlowFiles(dir.path(), 200));
    windows->findInFilesRun().SetEngineOptions(qv::testing::slowEngineOptions());
    search::TfrmFindInFiles *find = windows->frmFindInFiles();
    action("ActionFindInFiles")->trigger();
    find->findChild<QRadioButton *>("RadioDir")->click();
    DialogService::addAnswer(DialogAnswer::accept(dir.path()));
    click(find, "ButBrowse");
    find->findChild<search::THistoryComboBox *>("EditFindText")
        ->setEditText(QString::fromLatin1(qv::testing::SlowPattern));
    find->findChild<search::THistoryComboBox *>("EditFileMask")->setEditText(QStringLiteral("*.txt"));
    find->findChild<QCheckBox *>("CheckRegularExp")->setChecked(true);
    click(find, "Button1");
    // There is no wait here: the run must still be going when the close is tried.
    ASSERT_TRUE(windows->findInFilesRun().IsRunning());

    // Answering No refuses the close, so close() returns false and the search keeps running.
    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(windows->findInFilesRun().IsRunning());
    // With Yes the close is accepted but deferred. close() returns false at once, and the window
    // hides only after the search has ended. The OK answers a further box if one is shown.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes), DialogAnswer::pressing(BtnOk)});
    EXPECT_FALSE(window->close()) << "the close waits for the search to end";
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }, 5000));
    EXPECT_FALSE(windows->findInFilesRun().IsRunning());
    // Only the first logged box is checked: the question the busy gate asks.
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_GE(log.size(), 1);
    EXPECT_EQ(log[0].text, QStringLiteral("Find In Files is still running. Stop it and close?"));
}

// The histories lie in the settings store under the editor layer's own key
// and come back in the next run.
TEST_F(SearchCommands, HistoriesAreKeptAcrossRuns)
{
    window->documents().OpenDocument(writeFile("page.html", "alpha beta\n"));
    search::TfrmFind *find = windows->frmFind();
    // Two finds, "beta" then "alpha", each reopening the find window first. The newest entry goes
    // in front, hence "alpha\nbeta" in the store.
    for (const char *text : {"beta", "alpha"}) {
        action("ActionFind")->trigger();
        find->EditFindText()->setEditText(QString::fromLatin1(text));
        click(find, "Button1");
    }
    search::TfrmReplace *replace = windows->frmReplace();
    action("ActionReplace")->trigger();
    replace->EditFindText()->setEditText(QStringLiteral("beta"));
    replace->EditReplaceText()->setEditText(QStringLiteral("gamma"));
    click(replace, "Button3");
    // Ending the run closes the window before the store is read, so the check sees what the run
    // left behind.
    stop();

    // The store is read straight from its file in the test folder. A history's entries are joined
    // by line breaks.
    const Registry hive(dir.filePath("registry.ini"));
    EXPECT_EQ(hive.readString(QStringLiteral("Software/EasyEditor/History"), QStringLiteral("QVX Find History")),
              QStringLiteral("alpha\nbeta"));

    // A second run on the same parts and folder. Find in Files is shown first; its history stays
    // empty, which shows it is kept apart from Find's.
    start();
    action("ActionFindInFiles")->trigger();
    window->documents().OpenDocument(writeFile("other.html", "x\n"));
    action("ActionFind")->trigger();
    EXPECT_EQ(windows->frmFind()->EditFindText()->History(), (QStringList{"alpha", "beta"}));
    action("ActionReplace")->trigger();
    // Replace keeps its own find history: only "beta", not the Find window's two entries.
    EXPECT_EQ(windows->frmReplace()->EditFindText()->History(), QStringList{"beta"});
    EXPECT_EQ(windows->frmReplace()->EditReplaceText()->History(), QStringList{"gamma"});
    EXPECT_TRUE(windows->frmFindInFiles()->findChild<search::THistoryComboBox *>("EditFindText")->History().isEmpty());
}

} // namespace
