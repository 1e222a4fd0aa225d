// Find in Files without its window: rows for plain text and patterns, the
// folder walk (masks, sub-folders, order, hidden folders, links to folders),
// unreadable files, the open-files mode, the checks and stopping.
#include "search/findinfiles.h"

#include "search/engine/searchcore.h"
#include "search/filecollect.h"
#include "search/filetextsearch.h"
#include "hangbound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using namespace qv::search;

namespace qv::search {
// Lets a failed assertion print a row as its file path, then line:column and the length in
// brackets.
void PrintTo(const TSearchResultRow &r, std::ostream *os)
{
    *os << r.File.toStdString() << " " << r.Line << ":" << r.Column << " (" << r.Length << ")";
}
// The same print for a bare hit, which carries no file, so only line:column and length are shown.
void PrintTo(const TFileHit &h, std::ostream *os)
{
    *os << h.Line << ":" << h.Column << " (" << h.Length << ")";
}
} // namespace qv::search

namespace {

// Each test gets its own temporary folder in m_dir, which QTemporaryDir removes with its contents
// when the fixture is destroyed. The helpers write files and links into it and run searches over
// it, keeping the last summary.
class FindInFiles : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates the parent folders first, so a nested path such as "B/y/z.txt" can be written in one
    // call. The full path is returned, because rows name files by full path.
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return full;
    }

    // Makes a link at the relative path that leads to target, which may be a file, a folder or
    // nothing at all.
    void link(const QString &target, const QString &relative) const
    {
        ASSERT_TRUE(QFile::link(target, path(relative)));
    }

    // The rows of a search, and its summary.
    std::vector<TSearchResultRow> run(const TFindInFilesRequest &request, TFindInFilesCallbacks callbacks = {})
    {
        // Any Row callback passed in is replaced by this collector, and each call overwrites
        // m_summary, so a test reads the summary of its latest run only.
        std::vector<TSearchResultRow> rows;
        callbacks.Row = [&](const TSearchResultRow &row) { rows.push_back(row); };
        m_summary = findInFiles(request, callbacks);
        return rows;
    }

    // A Directory search over the test folder, with sub-folders walked unless sub is false.
    TFindInFilesRequest inFolder(const char *text, const char *mask, bool sub = true) const
    {
        TFindInFilesRequest r;
        r.TextToFind = QString::fromUtf8(text);
        r.Where = TFindInFilesWhere::Directory;
        r.SearchFolder = m_dir.path();
        r.FileMask = QString::fromUtf8(mask);
        r.IncludeSubfolders = sub;
        return r;
    }

    // The files that have rows, in order, relative to the folder.
    QStringList filesOf(const std::vector<TSearchResultRow> &rows) const
    {
        QStringList files;
        for (const TSearchResultRow &r : rows) {
            const QString rel = QDir(m_dir.path()).relativeFilePath(r.File);
            // Only a change of file adds an entry, so rows a, a, b give {a, b}. A file that came
            // back after another would be listed twice, which lets the list check the order of
            // files as well.
            if (files.isEmpty() || files.last() != rel)
                files.append(rel);
        }
        return files;
    }

    QTemporaryDir m_dir;
    TFindInFilesSummary m_summary;
};

// One file, one search: its rows as (line, column, length).
struct RowCase
{
    const char *name;
    const char *bytes;
    const char *find;
    // Any mix of the three letters may be given, for example "rw" for a whole-word regular
    // expression.
    const char *flags; // c case sensitive, w whole words, r regular expression
    // Expected hits in row order; line and column start at 0.
    std::vector<TFileHit> rows;
};

void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

class RowTable : public FindInFiles, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(RowTable, RowsOfOneFile)
{
    const RowCase &c = GetParam();
    const QString file = write(QStringLiteral("page.htm"), QByteArray(c.bytes));
    TFindInFilesRequest request;
    request.TextToFind = QString::fromUtf8(c.find);
    const std::string flags = c.flags;
    request.CaseSensitive = flags.find('c') != std::string::npos;
    request.WholeWordsOnly = flags.find('w') != std::string::npos;
    request.RegularExpr = flags.find('r') != std::string::npos;
    // A project search with an explicit file list, so no folder walk or mask takes part.
    request.Where = TFindInFilesWhere::ProjectFiles;
    request.Files = {file};
    // The fast path over bytes and the whole decoded text give the same rows.
    for (bool bytePath : {true, false}) {
        TFindInFilesCallbacks callbacks;
        callbacks.BytePath = bytePath;
        std::vector<TFileHit> hits;
        for (const TSearchResultRow &r : run(request, callbacks)) {
            EXPECT_EQ(r.File, file);
            hits.push_back({r.Line, r.Column, r.Length});
        }
        EXPECT_EQ(hits, c.rows) << (bytePath ? "byte path" : "decoded");
        EXPECT_EQ(m_summary.FilesSearched, 1);
    }
}

// Worked cases: nine a's searched for six give one row at 0, because the next try starts at 6 with
// only three a's left. In "abc xabc abc_ abc." the last abc starts at column 14; "xabc" and "abc_"
// are refused because x and the underscore are word characters, while the dot is not. A text
// ending in a newline has one more, empty line, so "a\n\nb\n" has four line starts.
const RowCase kRowCases[] = {
    {"two_on_a_line_then_one_inside_a_word", "abc abc\nxabc", "abc", "", {{0, 0, 3}, {0, 4, 3}, {1, 1, 3}}},
    {"overlapping_occurrences_give_one_row", "aaaaaaaaa", "aaaaaa", "", {{0, 0, 6}}},
    {"whole_words", "abc xabc abc_ abc.", "abc", "w", {{0, 0, 3}, {0, 14, 3}}},
    {"case_sensitive", "ABC abc", "abc", "c", {{0, 4, 3}}},
    {"case_ignored", "ABC abc", "abc", "", {{0, 0, 3}, {0, 4, 3}}},
    {"regex_hit_keeps_its_own_start_and_length", "xaaaa", "a+", "r", {{0, 1, 4}}},
    {"regex_several_per_line", "w=10px h=200px", "[0-9]+px", "r", {{0, 2, 4}, {0, 9, 5}}},
    {"regex_every_line_start", "a\n\nb\n", "^", "r", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    {"regex_every_line_end", "ab\ncd", "$", "r", {{0, 2, 0}, {1, 2, 0}}},
    {"regex_whole_words", "abcd abc", "abc", "rw", {{0, 5, 3}}},
    {"regex_without_leading_text", "x1 y22\nz", "[0-9]+", "r", {{0, 1, 1}, {0, 4, 2}}},
    {"regex_that_may_start_anywhere", "ab\nb", "a*b", "r", {{0, 0, 2}, {1, 0, 1}}},
    {"crlf_lines", "abc\r\nx abc\r\n", "abc", "", {{0, 0, 3}, {1, 2, 3}}},
    {"crlf_line_end_pattern", "ab\r\ncd\r\n", "$", "r", {{0, 2, 0}, {1, 2, 0}, {2, 0, 0}}},
    {"lone_cr_breaks_a_line", "abc\rx abc", "abc", "", {{0, 0, 3}, {1, 2, 3}}},
    {"utf8_columns_count_characters", "\xC3\xA9t\xC3\xA9 abc\n\xF0\x9F\x98\x80 abc", "abc", "", {{0, 4, 3}, {1, 3, 3}}},
    {"utf8_letters_bound_whole_words", "\xC3\xA9" "abc abc", "abc", "w", {{0, 5, 3}}},
    {"utf8_byte_order_mark_takes_a_column", "\xEF\xBB\xBF" "abc\nabc", "abc", "", {{0, 1, 3}, {1, 0, 3}}},
    {"windows_1252_text", "caf\xE9 abc\nabc", "abc", "", {{0, 5, 3}, {1, 0, 3}}},
    {"windows_1252_in_regex", "caf\xE9 abc", "caf.", "r", {{0, 0, 4}}},
    {"paragraph_separator_breaks_a_line", "x abc\xE2\x80\xA9" "abc", "abc", "", {{0, 2, 3}, {1, 0, 3}}},
    {"kelvin_sign_is_a_k_without_case", "\xE2\x84\xAA" "ey key", "key", "", {{0, 0, 3}, {0, 4, 3}}},
    {"nothing", "abc", "xyz", "", {}},
    {"empty_file", "", "abc", "", {}},
};

// Each instance is named after its case, so a failure names the case rather than an index.
INSTANTIATE_TEST_SUITE_P(Search, RowTable, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

TEST(FileMask, TakesTheExtensionWithItsLetterCase)
{
    struct Case { const char *mask, *name; bool takes; };
    // The matching is case-sensitive and takes a single "*.ext" mask. "*" takes only names without
    // a dot, "*.*" takes any name, even one with no dot or only a leading one. A list joined by
    // ';', a double extension and an empty mask take nothing.
    const Case cases[] = {
        {"*.*", "index.html", true}, {"*.*", "README", true},        {"*.*", ".htaccess", true},
        {"*.htm", "a.htm", true},    {"*.htm", "b.HTM", false},      {"*.htm", "c.html", false},
        {"*.html", "a.b.html", true}, {"*", "README", true},         {"*", "a.txt", false},
        {"*.htm;*.html", "a.htm", false}, {"*.tar.gz", "a.tar.gz", false}, {"", "a.htm", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileMaskMatches(QString::fromUtf8(c.mask), QString::fromUtf8(c.name)), c.takes)
            << c.mask << " " << c.name;
}

TEST_F(FindInFiles, MaskTakesOnlyItsExtension)
{
    write("a.htm", "hit");
    write("b.HTM", "hit");
    write("c.html", "hit");
    EXPECT_EQ(filesOf(run(inFolder("hit", "*.htm"))), QStringList{"a.htm"});
    // Under "*.*" every file is searched, including the one whose extension differs only in letter
    // case.
    EXPECT_EQ(filesOf(run(inFolder("hit", "*.*"))), (QStringList{"a.htm", "b.HTM", "c.html"}));
}

// Sub-folders come where they stand among their parent's entries, sorted by
// name without regard to letter case; hidden folders are left out.
TEST_F(FindInFiles, SubFoldersInNameOrderOnlyWhenAsked)
{
    // The hidden folder holds a file that would match, so leaving it out shows in the result,
    // while the hidden file .dot.txt at the top is still searched.
    for (const char *name : {"a.txt", "B/x.txt", "B/y/z.txt", "c.txt", ".hidden/h.txt", ".dot.txt", "D.txt"})
        write(name, "hit");
    // ".dot.txt" sorts before the letters, and B sits between a and c although it is upper case;
    // its sub-folder y is walked in place right after x.txt.
    EXPECT_EQ(filesOf(run(inFolder("hit", "*.txt"))),
              (QStringList{".dot.txt", "a.txt", "B/x.txt", "B/y/z.txt", "c.txt", "D.txt"}));
    // Without sub-folders only the four top-level files remain, in the same order.
    EXPECT_EQ(filesOf(run(inFolder("hit", "*.txt", false))), (QStringList{".dot.txt", "a.txt", "c.txt", "D.txt"}));
}

// A link to a folder is never walked, wherever it leads: back up the tree,
// to itself, to a folder outside the chosen one, or to the whole system's
// /proc. Under "*.*" the links are files by their names, passed over as no
// file (not as unreadable).
struct LinkCase
{
    const char *name;
    // The mask decides whether the links' own names are taken as files or only the real .txt files
    // are.
    const char *mask;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinkTable : public FindInFiles, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(LinkTable, LinksToFoldersAreNeverFollowed)
{
    // sub/up leads back to the root and sub/self to its own folder, so following either would
    // loop. proc leads to a large system tree, zlink to a folder outside, and zfile.txt to a
    // single file outside.
    write("sub/a.txt", "hit");
    link(m_dir.path(), "sub/up");
    link(path("sub"), "sub/self");
    link(QStringLiteral("/proc"), "proc");
    // The outside folder lives until the end of the test, so the links into it stay valid while
    // the search runs.
    QTemporaryDir elsewhere;
    QFile f(elsewhere.filePath("far.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hit");
    f.close();
    link(elsewhere.path(), "zlink");
    link(elsewhere.filePath("far.txt"), "zfile.txt");

    const std::vector<TSearchResultRow> rows = run(inFolder("hit", GetParam().mask));
    // Only the real file and the link to a file give rows; nothing is found through any folder
    // link, though far.txt holds the word.
    EXPECT_EQ(filesOf(rows), (QStringList{"sub/a.txt", "zfile.txt"})) << "a link to a file is still searched";
    // Passing over the folder links counts none of them as unreadable, and the walk finishes
    // without stopping.
    EXPECT_TRUE(m_summary.UnreadableFiles.isEmpty());
    EXPECT_FALSE(m_summary.Stopped);
}

INSTANTIATE_TEST_SUITE_P(Walk, LinkTable,
                         ::testing::Values(LinkCase{"MaskTakingTheLinksNames", "*.*"},
                                           LinkCase{"MaskOfTheFiles", "*.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Files that cannot be read are skipped and counted, the others searched: a
// pipe (which would block a reader), a broken link, a file over the limit.
TEST_F(FindInFiles, UnreadableFilesAreSkippedAndCounted)
{
    write("a.txt", "hit");
    // A named pipe in place of b.txt: opening it to read would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("b.txt")).constData(), 0600), 0);
    // c.txt is a link to a file that was never written.
    link(path("gone.txt"), "c.txt");
    write("d.txt", "hit but large");
    write("e.txt", "hit");
    TFindInFilesCallbacks callbacks;
    // With an 8-byte limit d.txt, at 13 bytes, is too large, while the 3-byte files pass.
    callbacks.MaxFileBytes = 8;
    EXPECT_EQ(filesOf(run(inFolder("hit", "*.txt"), callbacks)), (QStringList{"a.txt", "e.txt"}));
    // The skipped files are listed by full path in walk order.
    EXPECT_EQ(m_summary.UnreadableFiles, (QStringList{path("b.txt"), path("c.txt"), path("d.txt")}));
    // FileCount counts every name the mask took, the five including the skipped three;
    // FilesSearched counts only the two that were read.
    EXPECT_EQ(m_summary.FileCount, 5);
    EXPECT_EQ(m_summary.FilesSearched, 2);
}

// A file whose name is not UTF-8 is searched, and its row names a path the
// program can open (the name read as Windows-1252).
TEST_F(FindInFiles, NameThatIsNotTextIsSearched)
{
    // The name is built as raw bytes and the file made with fopen, so no text conversion touches
    // the name on its way to disk.
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/caf\xE9.txt";
    {
        FILE *f = std::fopen(name.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("a hit", f);
        std::fclose(f);
    }
    const std::vector<TSearchResultRow> rows = run(inFolder("hit", "*.txt"));
    ASSERT_EQ(rows.size(), 1u);
    // The row's path is text that differs from the bytes on disk, yet QFile opens it and reads the
    // file's contents below.
    EXPECT_TRUE(rows[0].File.endsWith(QString::fromUtf8("caf\xC3\xA9.txt"))) << rows[0].File.toStdString();
    QFile opened(rows[0].File);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), QByteArray("a hit"));
    // In "a hit" the word starts at column 2.
    EXPECT_EQ(rows[0].Column, 2);
    ::unlink(name.constData()); // Qt cannot remove a name that is not text
}

// The open documents are searched as saved: the paths are read from disk;
// an untitled document (no file) is passed over without a word.
TEST_F(FindInFiles, OpenFilesAreReadAsSaved)
{
    const QString saved = write("saved.htm", "on disk: hit\n");
    const QString other = write("other.htm", "hit hit");
    // The list is comma-separated with a trailing comma; the result comes back in reverse order
    // with the empty piece after the last comma dropped.
    const QStringList paths = openDocumentPaths(other + u',' + QStringLiteral("Untitled (2),") + saved + u',');
    EXPECT_EQ(paths, (QStringList{saved, QStringLiteral("Untitled (2)"), other}));
    TFindInFilesRequest request;
    request.TextToFind = QStringLiteral("hit");
    request.Where = TFindInFilesWhere::OpenFiles;
    request.Files = paths;
    const std::vector<TSearchResultRow> rows = run(request);
    // Rows come from the saved text on disk, in the order of paths: saved first, "on disk: hit"
    // putting the word at column 9, then other's two hits.
    EXPECT_EQ(rows, (std::vector<TSearchResultRow>{{saved, 0, 9, 3}, {other, 0, 0, 3}, {other, 0, 4, 3}}));
    EXPECT_TRUE(m_summary.UnreadableFiles.isEmpty());
    // The untitled entry is neither searched nor counted as unreadable, so two files are searched.
    EXPECT_EQ(m_summary.FilesSearched, 2);
}

TEST_F(FindInFiles, ProjectWithoutFilesGivesNoRows)
{
    TFindInFilesRequest request;
    request.TextToFind = QStringLiteral("hit");
    request.Where = TFindInFilesWhere::ProjectFiles;
    int progress = 0;
    TFindInFilesCallbacks callbacks;
    // An empty project still reports progress once, as the end call with nothing done of nothing
    // and no file name.
    callbacks.Progress = [&](int done, int count, const QString &file) {
        ++progress;
        EXPECT_EQ(done, 0);
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(file.isEmpty());
    };
    EXPECT_TRUE(run(request, callbacks).empty());
    EXPECT_FALSE(m_summary.Problem);
    EXPECT_EQ(progress, 1);
}

TEST_F(FindInFiles, ProgressNamesEachFileThenTheEnd)
{
    write("a.txt", "x");
    write("b.txt", "x");
    std::vector<std::pair<int, QString>> seen;
    TFindInFilesCallbacks callbacks;
    // Progress is called before each file with the number done so far, then once more with done
    // equal to count and an empty name.
    callbacks.Progress = [&](int done, int count, const QString &file) {
        EXPECT_EQ(count, 2);
        seen.emplace_back(done, QFileInfo(file).fileName());
    };
    run(inFolder("x", "*.txt"), callbacks);
    EXPECT_EQ(seen, (std::vector<std::pair<int, QString>>{{0, "a.txt"}, {1, "b.txt"}, {2, ""}}));
}

// The checks leave the results alone: no row, no progress.
TEST_F(FindInFiles, ChecksStopTheSearchWithTheirMessages)
{
    write("a.txt", "hit");
    struct Case { TFindInFilesRequest request; TFindInFilesProblem problem; };
    // Each request breaks one check: blank text, a folder that does not exist, a file given as
    // folder, no mask, and a pattern that does not compile.
    TFindInFilesRequest blank = inFolder("", "*.txt");
    TFindInFilesRequest noFolder = inFolder("hit", "*.txt");
    noFolder.SearchFolder = path("missing");
    TFindInFilesRequest fileAsFolder = inFolder("hit", "*.txt");
    fileAsFolder.SearchFolder = path("a.txt");
    TFindInFilesRequest noMask = inFolder("hit", "");
    TFindInFilesRequest badPattern = inFolder("[a-", "*.txt");
    badPattern.RegularExpr = true;
    // A project request with nothing filled in fails on its blank text before anything else.
    TFindInFilesRequest blankProject;
    blankProject.Where = TFindInFilesWhere::ProjectFiles;
    const Case cases[] = {
        {blank, {"The Text to find field can not be blank.", "Invalid Search"}},
        {blankProject, {"The Text to find field can not be blank.", "Invalid Search"}},
        {noFolder, {"Please use the browse button to select a directory to search.", "Invalid Directory"}},
        {fileAsFolder, {"Please use the browse button to select a directory to search.", "Invalid Directory"}},
        {noMask, {"Please select a file extention mask.", "Invalid Mask"}},
        {badPattern, {"[a- is invalid mask at (4)", "Quorvane"}},
    };
    // The check and the search report the same problem; the search then gives no row and never
    // calls Progress.
    for (const Case &c : cases) {
        EXPECT_EQ(checkFindInFiles(c.request), c.problem) << c.problem.Text.toStdString();
        TFindInFilesCallbacks callbacks;
        callbacks.Progress = [](int, int, const QString &) { ADD_FAILURE() << "progress after a failed check"; };
        EXPECT_TRUE(run(c.request, callbacks).empty());
        EXPECT_EQ(m_summary.Problem, c.problem);
    }
    // A correct request passes the check with no problem at all.
    EXPECT_EQ(checkFindInFiles(inFolder("hit", "*.txt")), std::nullopt);
}

TEST(FindInFilesSettings, SearchesForwardGloballyFromTheCursor)
{
    TSearchSettings s;
    s.Direction = TSearchDirection::Backward;
    s.Scope = TSearchScope::Selected;
    s.Origin = TSearchOrigin::EntireScope;
    s.InReplace = s.ShowNotFound = true;
    TFindInFilesRequest request;
    request.TextToFind = QStringLiteral("x");
    request.CaseSensitive = request.RegularExpr = true;
    // Text and the three flags are copied from the request, WholeWordsOnly staying false, while
    // direction, scope and origin are forced and InReplace and ShowNotFound cleared.
    applyFindInFilesSettings(s, request);
    EXPECT_EQ(s.TextToFind, QStringLiteral("x"));
    EXPECT_TRUE(s.CaseSensitive && s.RegularExpr && !s.WholeWordsOnly);
    EXPECT_FALSE(s.InReplace || s.ShowNotFound);
    EXPECT_EQ(s.Direction, TSearchDirection::Forward);
    EXPECT_EQ(s.Scope, TSearchScope::Global);
    EXPECT_EQ(s.Origin, TSearchOrigin::FromCursor);
}

// A pathological pattern gives up on its lines and the search goes on.
TEST_F(FindInFiles, PathologicalPatternGivesUpPerLine)
{
    // Each costly line holds fifty a's then b, which the pattern does match, but only after much
    // backtracking; the "xx" line and b.txt are cheap.
    const QByteArray costly = QByteArray(50, 'a') + "b\n";
    write("a.txt", costly + "xx\n" + costly);
    write("b.txt", "no a here\n");
    TFindInFilesRequest request = inFolder("a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*.txt");
    request.RegularExpr = true;
    TFindInFilesCallbacks callbacks;
    // A low step limit with memoization off makes the matcher give up on both costly lines, so no
    // rows come but the two lines are counted and both files still count as searched.
    callbacks.Control.StepLimit = 10000;
    callbacks.Control.MemoMode = highlight::TEasyMemoMode::Never;
    EXPECT_TRUE(run(request, callbacks).empty());
    EXPECT_EQ(m_summary.GaveUpLines, 2);
    EXPECT_EQ(m_summary.FilesSearched, 2);
    // The matcher's own bounds find both.
    EXPECT_EQ(run(request).size(), 2u);
}

// Stopping is asked while a long file is searched, not only between files.
TEST_F(FindInFiles, StopsInsideALongFile)
{
    // 200000 lines with one hit each, so a search that ran to the end would give 200000 rows from
    // this file alone.
    QByteArray big;
    for (int i = 0; i < 200000; ++i)
        big += "a line with one hit in it\n";
    write("big.txt", big);
    write("next.txt", "hit");
    for (const bool regex : {false, true}) {
        TFindInFilesRequest request = inFolder("hit", "*.txt");
        request.RegularExpr = regex;
        // Stopped once the first rows of the long file are in. The worker
        // that handed them on waits until the stop is answered, so the long
        // file is still being searched when it is.
        std::vector<TSearchResultRow> rows;
        std::mutex mutex;
        std::condition_variable answered;
        bool stopAnswered = false;
        TFindInFilesCallbacks callbacks;
        callbacks.Row = [&](const TSearchResultRow &row) { rows.push_back(row); };
        // A zero interval makes the search ask ShouldStop at every poll.
        callbacks.Control.PollInterval = std::chrono::milliseconds(0);
        // Asks to stop only once a row has arrived, and wakes the waiting worker at the same time.
        callbacks.Control.ShouldStop = [&] {
            if (rows.empty())
                return false;
            const std::lock_guard<std::mutex> lock(mutex);
            stopAnswered = true;
            answered.notify_all();
            return true;
        };
        // The wait below ends when the stop is answered or when didNotHang turns false, and the
        // check after the search requires it to have stayed true.
        const qv::testing::HangBound bound(2);
        // Holds the worker that handed hits on until the stop is answered, so the long file cannot
        // be finished before the stop arrives.
        callbacks.HitsHandedOver = [&](int) {
            std::unique_lock<std::mutex> lock(mutex);
            while (!stopAnswered && bound.didNotHang())
                answered.wait_for(lock, std::chrono::milliseconds(50));
        };
        m_summary = findInFiles(request, callbacks);
        EXPECT_TRUE(bound.didNotHang());
        EXPECT_TRUE(m_summary.Stopped);
        EXPECT_GT(rows.size(), 0u);
        // Fewer rows than the file holds prove the search stopped inside it; next.txt is never
        // reached.
        EXPECT_LT(rows.size(), 200000u);
        EXPECT_EQ(filesOf(rows), QStringList{"big.txt"});
        // The long file was not finished, so no file counts as searched.
        EXPECT_EQ(m_summary.FilesSearched, 0);
    }
}

TEST_F(FindInFiles, StopsDuringTheWalk)
{
    // Folders d00 to d19, the number padded to two digits, each holding a file with a hit.
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("d%1/a.txt").arg(i, 2, 10, QLatin1Char('0')), "hit");
    TFindInFilesCallbacks callbacks;
    callbacks.Control.PollInterval = std::chrono::milliseconds(0);
    int asked = 0;
    // Stop on the third question, still during the walk, so no file has been searched and no row
    // given.
    callbacks.Control.ShouldStop = [&] { return ++asked == 3; };
    EXPECT_TRUE(run(inFolder("hit", "*.txt"), callbacks).empty());
    EXPECT_TRUE(m_summary.Stopped);
}

// The byte path agrees with the whole decoded text, and both with the
// editor's Replace All over the same text, on texts and patterns drawn at
// random from pieces that meet the paths' edges: CRLF, letters beyond ASCII,
// words, digits, empty lines.
TEST(FileTextSearch, BytePathAgreesWithDecodedTextAndEditor)
{
    // The pieces bring CRLF, a non-ASCII sequence, digits, underscore, hyphen and empty lines into
    // random texts.
    const char *pieces[] = {"abc", "ABC", " ", "\n", "\r\n", "a", "b", "1", "22", "_", "\xC3\xA9", "x-y", "\n\n", "ab"};
    const char *patterns[][2] = {{"abc", ""}, {"abc", "c"}, {"abc", "w"}, {"a", "w"}, {"ab", ""},
                                 {"a+", "r"}, {"[0-9]+", "r"}, {"^", "r"}, {"$", "r"}, {"a*b", "r"},
                                 {"{ab}*c", "r"}, {"[a-c]+", "rw"}, {"x.y", "r"}, {"\xC3\xA9", ""}, {"b|1", "r"}};
    // A fixed seed makes every run draw the same 300 texts, so a failure can be reproduced.
    std::mt19937 random(20);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // Between 0 and 29 pieces, so an empty text is among the cases.
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random() % std::size(pieces)];
        for (const auto &p : patterns) {
            const std::string flags = p[1];
            TSearchPattern pattern(QString::fromUtf8(p[0]), flags.find('c') != std::string::npos,
                                   flags.find('w') != std::string::npos, flags.find('r') != std::string::npos);
            std::vector<TFileHit> viaBytes, viaText;
            TSearchPoll poll({});
            TFileTextSearch search(pattern);
            search.Search(bytes.constData(), bytes.size(), poll, [&](const TFileHit &h) { viaBytes.push_back(h); });
            // The same search object is run again with the byte path off over the same bytes.
            search.SetBytePath(false);
            search.Search(bytes.constData(), bytes.size(), poll, [&](const TFileHit &h) { viaText.push_back(h); });
            ASSERT_EQ(viaBytes, viaText) << p[0] << " in " << bytes.toStdString();

            TSearchSettings s;
            s.TextToFind = QString::fromUtf8(p[0]);
            s.CaseSensitive = pattern.CaseSensitive();
            s.WholeWordsOnly = pattern.WholeWordsOnly();
            s.RegularExpr = pattern.IsRegularExpr();
            s.Origin = TSearchOrigin::EntireScope;
            s.ReplaceAll = true;
            // The editor is given the decoded text with CRLF folded to LF, so its lines and
            // columns line up with the file search's.
            const TStringLines lines(QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            std::vector<TFileHit> viaEditor;
            // Replace All over the whole text lists one edit per hit, in order, which must equal
            // the byte path's hits.
            for (const TTextEdit &e : ReplaceText(lines, s, TSearchContext::AtCaret({0, 0})).Edits)
                viaEditor.push_back({e.Line, e.Column, e.Length});
            ASSERT_EQ(viaBytes, viaEditor) << p[0] << " in " << bytes.toStdString();
        }
    }
}

} // namespace

// Files searched several at a time are reported as one thread reports them:
// the same rows in the same order (the walk's order of files, each file's
// hits in text order), a file with thousands of hits whole and in place.
TEST_F(FindInFiles, ThreadsKeepTheOrderOfFilesAndHits)
{
    // A fixed seed keeps the same file sizes every run.
    std::mt19937 random(11);
    for (int i = 0; i < 120; ++i) {
        QByteArray bytes;
        // Files with i a multiple of 17 (0, 17, up to 119, eight of them) get up to 19999 lines,
        // the rest up to 59; about a third of the lines hold two hits.
        const int lines = static_cast<int>(random() % (i % 17 == 0 ? 20000 : 60));
        for (int l = 0; l < lines; ++l)
            bytes += random() % 3 == 0 ? "a hit and a hit\n" : "nothing here\n";
        // The 120 files spread over five folders of three sub-folders each, their three-digit
        // names keeping them in number order within a folder.
        write(QStringLiteral("d%1/sub%2/f%3.txt").arg(i % 5).arg(i % 3).arg(i, 3, 10, QLatin1Char('0')), bytes);
    }
    TFindInFilesRequest request = inFolder("hit", "*.txt");
    TFindInFilesCallbacks one;
    one.Threads = 1;
    // The single-thread run gives the reference rows and summary.
    const std::vector<TSearchResultRow> expected = run(request, one);
    const TFindInFilesSummary alone = m_summary;
    // More than 10000 rows make sure the large files, with their thousands of hits, are in the
    // reference.
    ASSERT_GT(expected.size(), 10000u);
    for (const int threads : {2, 4}) {
        TFindInFilesCallbacks several;
        several.Threads = threads;
        // Rows must match in content and order, not only in number.
        EXPECT_EQ(run(request, several), expected) << threads;
        EXPECT_EQ(m_summary.Rows, alone.Rows);
        EXPECT_EQ(m_summary.FilesSearched, alone.FilesSearched);
        EXPECT_EQ(m_summary.FileCount, 120);
    }
}
