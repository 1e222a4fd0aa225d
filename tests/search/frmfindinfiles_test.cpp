// The Find In Files window driven through its controls: the rows it lists
// for texts and patterns (each hit with its own start and length), the three
// places it searches, masks and sub-folders, links to folders and unreadable files,
// the checks that stop it with the results list as it was, the progress
// window and its Cancel, its history and the enabling of its controls. The
// search runs on a worker thread; the tests wait for it as the window does.
#include "search/engine/searchsettings.h"
#include "fakesearchhost.h"
#include "platform/dialogservice.h"
#include "search/findinfilesrun.h"
#include "search/frmfindinfiles.h"
#include "platform/frmprogress.h"
#include "search/historycombo.h"
#include "slowsearch.h"
#include "testfiles.h"
#include "waituntil.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>

using namespace qv;
using namespace qv::search;

namespace qv::search {
void PrintTo(const TSearchResultRow &r, std::ostream *os)
{
    *os << r.File.toStdString() << " " << r.Line << ":" << r.Column << " (" << r.Length << ")";
}
} // namespace qv::search

namespace {

class FindInFilesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SearchSettings() = TSearchSettings{};
        host.defaultSearchFolder = dir.path();
        window = std::make_unique<TfrmFindInFiles>(host, host.window.get());
        DialogService::beginScript();
    }
    void TearDown() override
    {
        window.reset();
        DialogService::endScript();
    }

    QString write(const QString &relative, const QByteArray &bytes)
    {
        const QString full = dir.filePath(relative);
        QDir().mkpath(QFileInfo(full).path());
        return writeTestFile(full, bytes);
    }
    QString rel(const QString &path) const { return QDir(dir.path()).relativeFilePath(path); }

    QRadioButton *radio(const char *name) const { return window->findChild<QRadioButton *>(QLatin1String(name)); }
    QCheckBox *box(const char *name) const { return window->findChild<QCheckBox *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QLatin1String(name)); }
    THistoryComboBox *combo(const char *name) const
    {
        return window->findChild<THistoryComboBox *>(QLatin1String(name));
    }

    // Shows the window and fills it. Flags: c case, w whole words, r regular
    // expression, s sub-folders. where: "project", "open" or a mask for the
    // folder of the test.
    void fill(const char *text, const char *flags, const char *where)
    {
        window->ShowWindow();
        combo("EditFindText")->setEditText(QString::fromUtf8(text));
        const std::string f = flags;
        box("CheckCaseSensitive")->setChecked(f.find('c') != std::string::npos);
        box("CheckWholeWords")->setChecked(f.find('w') != std::string::npos);
        box("CheckRegularExp")->setChecked(f.find('r') != std::string::npos);
        const std::string w = where;
        QRadioButton *choice = w == "project" ? radio("RadioProject") : w == "open" ? radio("RadioOpen")
                                                                                     : radio("RadioDir");
        choice->click();
        if (choice == radio("RadioDir")) {
            combo("EditFileMask")->setEditText(QString::fromUtf8(where));
            box("CheckIncludeSub")->setChecked(f.find('s') != std::string::npos);
        }
    }
    // OK, then waits for the search to end.
    void ok()
    {
        button("Button1")->click();
        ASSERT_TRUE(waitUntil([this] { return !window->Run().IsRunning(); }, 20000));
    }
    std::vector<TSearchResultRow> search(const char *text, const char *flags, const char *where)
    {
        fill(text, flags, where);
        ok();
        return host.rows;
    }
    // A folder search over count slow files (slowsearch.h), started.
    void startSlowSearch(int count)
    {
        ASSERT_TRUE(qv::testing::writeSlowFiles(dir.path(), count));
        window->Run().SetEngineOptions(qv::testing::slowEngineOptions());
        fill(qv::testing::SlowPattern, "r", "*.txt");
        button("Button1")->click();
    }
    // The files that have rows, in order, relative to the folder.
    QStringList filesOf(const std::vector<TSearchResultRow> &rows) const
    {
        QStringList files;
        for (const TSearchResultRow &r : rows)
            if (files.isEmpty() || files.last() != rel(r.File))
                files << rel(r.File);
        return files;
    }

    QTemporaryDir dir;
    qv::testing::FakeSearchHost host;
    std::unique_ptr<TfrmFindInFiles> window;
};

// One row per hit, with the hit's own column and length: a pattern's hit
// is as long as what it matched, and hits never overlap.
TEST_F(FindInFilesWindow, RowsForPlainTextAndPatterns)
{
    const QString page = write("page.html", "one two one\nxaaaa b\nabcabcabc\n");
    using Rows = std::vector<TSearchResultRow>;
    EXPECT_EQ(search("one", "", "*.html"), (Rows{{page, 0, 0, 3}, {page, 0, 8, 3}}));
    EXPECT_EQ(search("a+", "r", "*.html"), (Rows{{page, 1, 1, 4}, {page, 2, 0, 1}, {page, 2, 3, 1}, {page, 2, 6, 1}}));
    EXPECT_EQ(search("abcabc", "", "*.html"), (Rows{{page, 2, 0, 6}}));
    EXPECT_EQ(search("B", "cw", "*.html"), Rows{});
    EXPECT_EQ(search("b", "w", "*.html"), (Rows{{page, 1, 6, 1}}));
    EXPECT_EQ(host.resultsShown, 5);
    EXPECT_FALSE(window->isVisible()) << "a search that ran to its end closes the window";
}

// The mask takes its own extension, letter case counting; sub-folders only
// when asked, their files where the sub-folder stands among the entries.
TEST_F(FindInFilesWindow, MasksAndSubFolders)
{
    write("a.htm", "hit");
    write("b.HTM", "hit");
    write("c.html", "hit");
    write("m/d.htm", "hit");
    write("z.htm", "hit");
    EXPECT_EQ(filesOf(search("hit", "", "*.htm")), (QStringList{"a.htm", "z.htm"}));
    EXPECT_EQ(filesOf(search("hit", "s", "*.htm")), (QStringList{"a.htm", "m/d.htm", "z.htm"}));
    EXPECT_EQ(filesOf(search("hit", "", "*.*")), (QStringList{"a.htm", "b.HTM", "c.html", "z.htm"}));
    // Typed masks join the list until the program ends.
    EXPECT_EQ(combo("EditFileMask")->History().mid(0, 3), (QStringList{"*.*", "*.htm", "*.html"}));
}

// Links to folders are not walked: one back up the tree, one to /proc (the
// whole system behind it), one to a folder outside the chosen one. The
// search ends with the chosen folder's hits and nothing to report.
TEST_F(FindInFilesWindow, LinksToFoldersAreNotWalked)
{
    write("sub/a.txt", "hit");
    QTemporaryDir elsewhere;
    writeTestFile(elsewhere.filePath("far.txt"), "hit");
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/up")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), dir.filePath("proc")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath("outside")));
    EXPECT_EQ(filesOf(search("hit", "s", "*.*")), QStringList{"sub/a.txt"});
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// Files that cannot be read are passed over, named once the search is done.
TEST_F(FindInFilesWindow, UnreadableFilesArePassedOverAndNamed)
{
    write("a.txt", "hit");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("b.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("gone.txt"), dir.filePath("c.txt")));
    write("d.txt", "hit");
    EXPECT_EQ(filesOf(search("hit", "", "*.txt")), (QStringList{"a.txt", "d.txt"}));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, QStringLiteral("Find In Files"));
    EXPECT_EQ(log[0].icon, MsgIcon::Information);
    EXPECT_EQ(log[0].text, QStringLiteral("2 files could not be read and were passed over:\n") + dir.filePath("b.txt")
                               + u'\n' + dir.filePath("c.txt"));
}

// The open files are searched as saved on disk, from the first tab to the
// last; an untitled document is no file, whatever the current folder holds.
TEST_F(FindInFilesWindow, OpenFilesAreSearchedAsSaved)
{
    const QString first = write("first.html", "saved hit\n");
    const QString second = write("second.css", "hit hit\n");
    write("Untitled", "hit\n");
    host.setText(QStringLiteral("unsaved text without it"));
    host.openDocumentNames = {second, QStringLiteral("Untitled"), first, dir.filePath("deleted.html")};
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const std::vector<TSearchResultRow> rows = search("hit", "", "open");
    QDir::setCurrent(before);
    EXPECT_EQ(rows, (std::vector<TSearchResultRow>{{second, 0, 0, 3}, {second, 0, 4, 3}, {first, 0, 6, 3}}));
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// Without a project the search page shows empty.
TEST_F(FindInFilesWindow, ProjectFilesOnlyWithAProject)
{
    const QString page = write("index.html", "hit");
    host.projectFiles = {page};
    host.rows = {{QStringLiteral("old"), 1, 2, 3}};
    EXPECT_TRUE(search("hit", "", "project").empty());
    EXPECT_EQ(host.resultsShown, 1);
    host.projectOpen = true;
    EXPECT_EQ(search("hit", "", "project"), (std::vector<TSearchResultRow>{{page, 0, 0, 3}}));
}

struct CheckCase
{
    const char *name;
    const char *text;
    const char *flags;
    const char *where;
    bool missingFolder;
    const char *message;
    const char *caption;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindInFilesChecks : public FindInFilesWindow, public ::testing::WithParamInterface<CheckCase>
{
};

// A request that fails its check says why and changes nothing: the window
// stays, the list keeps its rows, nothing is searched or stored.
TEST_P(FindInFilesChecks, SayWhyAndKeepTheList)
{
    const CheckCase &c = GetParam();
    write("a.html", "hit");
    if (c.missingFolder)
        host.defaultSearchFolder = dir.filePath("nowhere");
    const std::vector<TSearchResultRow> old = {{QStringLiteral("old.html"), 1, 2, 3}};
    host.rows = old;
    fill(c.text, c.flags, c.where);
    button("Button1")->click();
    EXPECT_FALSE(window->Run().IsRunning());
    EXPECT_EQ(window->Progress(), nullptr);
    EXPECT_EQ(host.rows, old);
    EXPECT_EQ(host.resultsShown, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.histories.isEmpty());
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(log[0].caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(log[0].icon, MsgIcon::Error);
    EXPECT_EQ(log[0].buttons, BtnOk);
}

const CheckCase kCheckCases[] = {
    {"EmptyText", "", "", "open", false, "The Text to find field can not be blank.", "Invalid Search"},
    {"EmptyTextBeforeTheFolder", "", "", "*.html", true, "The Text to find field can not be blank.",
     "Invalid Search"},
    {"MissingFolder", "hit", "", "*.html", true, "Please use the browse button to select a directory to search.",
     "Invalid Directory"},
    {"EmptyMask", "hit", "", "", false, "Please select a file extention mask.", "Invalid Mask"},
    {"RefusedPattern", "{hit", "r", "*.html", false, "{hit is invalid mask at (5)", "Quorvane"},
};

INSTANTIATE_TEST_SUITE_P(Search, FindInFilesChecks, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

// A search the matcher makes slow (every line too costly) shows its
// progress and stops soon after Cancel, the window answering all along;
// the rows found so far stay and the window stays open.
// How soon Cancel takes effect is measured in bench/search; here it must
// stop the search well before its end.
TEST_F(FindInFilesWindow, CancelStopsTheSearch)
{
    write("a.txt", "one x\n");
    int filesDone = 0;
    QObject::connect(&window->Run(), &TFindInFilesRun::progress,
                     [&filesDone](int done, int, const QString &) { filesDone = done; });
    startSlowSearch(400);
    ASSERT_NE(window->Progress(), nullptr);
    EXPECT_TRUE(window->Progress()->isVisible()) << "a folder search shows its progress at once";
    EXPECT_EQ(window->Progress()->windowTitle(), QStringLiteral("Search Progress"));
    EXPECT_EQ(window->Progress()->findChild<QLabel *>("LabelProgress")->text(),
              QStringLiteral("Directory Search Progress"));
    EXPECT_FALSE(button("Button1")->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return window->Progress()->ProgressBar()->value() >= 3; }, 20000));
    EXPECT_EQ(window->Progress()->ProgressBar()->maximum(), 401);
    EXPECT_TRUE(window->Progress()->findChild<QLabel *>("LabelFile")->text().contains(QStringLiteral("of 401 files")));
    ASSERT_EQ(host.rows.size(), 1u) << "the first file's hit is listed while the search goes on";

    window->Progress()->findChild<QPushButton *>("ButCancel")->click();
    ASSERT_TRUE(waitUntil([this] { return !window->Run().IsRunning(); }, 20000)) << "Cancel did not stop the search";
    EXPECT_LT(filesDone, 401) << "the search ran to its end";
    EXPECT_EQ(window->Progress(), nullptr);
    EXPECT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.resultsShown, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(button("Button1")->isEnabled());
    // The lines passed over before the stop are told.
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_TRUE(DialogService::log()[0].text.contains(QStringLiteral("were too costly to search")));
}

// A search whose many hits were all found before the list could take them:
// Cancel stops the listing too, rather than after every row found (how soon
// is measured in bench/search).
TEST_F(FindInFilesWindow, CancelStopsTheListingOfRowsAlreadyFound)
{
    constexpr int kHits = 40000;
    write("many.txt", QByteArray("x\n").repeated(kHits));
    host.rowCost = std::chrono::microseconds(50);
    fill("x", "", "*.txt");
    button("Button1")->click();
    ASSERT_TRUE(waitUntil([this] { return !host.rows.empty(); }, 20000));
    ASSERT_NE(window->Progress(), nullptr);

    window->Progress()->findChild<QPushButton *>("ButCancel")->click();
    ASSERT_TRUE(waitUntil([this] { return !window->Run().IsRunning(); }, 20000));
    EXPECT_LT(host.rows.size(), static_cast<size_t>(kHits));
    EXPECT_EQ(window->Progress(), nullptr);
    EXPECT_EQ(host.resultsShown, 1);
    EXPECT_TRUE(window->isVisible()) << "a stopped search leaves the window open";
}

// Cancel of the window itself stops a running search too.
TEST_F(FindInFilesWindow, WindowCancelStopsTheSearch)
{
    startSlowSearch(100);
    button("Button2")->click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(waitUntil([this] { return !window->Run().IsRunning(); }, 2000));
}

// The history is stored at the end of each search, not on Cancel; the
// options come from the shared settings each time the window shows, and a
// search leaves its own there for the Find window.
TEST_F(FindInFilesWindow, HistoryAndSharedSettings)
{
    write("a.html", "hit");
    host.histories[TfrmFindInFiles::FindFilesHistory] = {QStringLiteral("older")};
    SearchSettings().WholeWordsOnly = true;
    window->ShowWindow();
    EXPECT_TRUE(box("CheckWholeWords")->isChecked());
    EXPECT_EQ(combo("EditFindText")->History(), QStringList{"older"});
    combo("EditFindText")->setEditText(QStringLiteral("typed"));
    button("Button2")->click();
    EXPECT_EQ(host.histories.value(TfrmFindInFiles::FindFilesHistory), QStringList{"older"});

    search("hit", "c", "*.html");
    EXPECT_EQ(host.histories.value(TfrmFindInFiles::FindFilesHistory), (QStringList{"hit", "older"}));
    const TSearchSettings &s = SearchSettings();
    EXPECT_EQ(s.TextToFind, QStringLiteral("hit"));
    EXPECT_TRUE(s.CaseSensitive);
    EXPECT_FALSE(s.WholeWordsOnly);
    EXPECT_FALSE(s.ShowNotFound);
    EXPECT_FALSE(s.InReplace);
}

// The directory options are enabled exactly while "Search in directory" is
// selected; the folder is reset on each showing and changed by Browse.
TEST_F(FindInFilesWindow, DirectoryOptionsAndTheFolder)
{
    window->ShowWindow();
    EXPECT_TRUE(radio("RadioOpen")->isChecked());
    EXPECT_TRUE(combo("EditFileMask")->currentText().isEmpty());
    EXPECT_EQ(combo("EditFileMask")->History(), TfrmFindInFiles::FileMasks());
    auto enabled = [this] {
        return std::vector<bool>{combo("EditFileMask")->isEnabled(), button("ButBrowse")->isEnabled(),
                                 box("CheckIncludeSub")->isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    radio("RadioDir")->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    radio("RadioOpen")->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    radio("RadioDir")->click();
    radio("RadioProject")->click();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));

    EXPECT_EQ(window->SearchFolder(), dir.path());
    radio("RadioDir")->click();
    host.browsedFolder = QStringLiteral("/elsewhere");
    button("ButBrowse")->click();
    EXPECT_EQ(window->SearchFolder(), QStringLiteral("/elsewhere"));
    host.browsedFolder.clear();
    button("ButBrowse")->click();
    EXPECT_EQ(window->SearchFolder(), QStringLiteral("/elsewhere")) << "a cancelled browse keeps the folder";
    button("Button2")->click();
    window->ShowWindow();
    EXPECT_EQ(window->SearchFolder(), dir.path());
}

} // namespace
