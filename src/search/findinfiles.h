#pragma once
// Find in Files without its window: the checks of the request, the search
// over the project's files, the open files (their saved text on disk) or a
// folder with one mask, and one result row per hit. Several files are
// searched at once on worker threads, each read whole and let go, and only a
// few files ahead of the one being reported, so memory does not grow with
// the tree. The caller hears of each file (progress) and its rows in the
// order of the files, as they come, and may stop the search at any time; the
// callbacks run on the calling thread.
#include "text/documentfile.h"
#include "search/engine/searchcore.h"
#include "search/filetextsearch.h"
#include "search/searchresultrows.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace qv::search {

enum class TFindInFilesWhere { ProjectFiles, OpenFiles, Directory };

struct TFindInFilesRequest
{
    QString TextToFind;
    bool CaseSensitive = false;
    bool WholeWordsOnly = false;
    bool RegularExpr = false;
    TFindInFilesWhere Where = TFindInFilesWhere::OpenFiles;
    // ProjectFiles and OpenFiles: the full paths, in order (the project's
    // searchable files; the open documents from the first tab to the last).
    QStringList Files;
    // Directory.
    QString SearchFolder;
    QString FileMask;
    bool IncludeSubfolders = false;
};

// A row of the search results list: the file, the hit's line and column
// (from 0, as the editor counts them) and the hit's own length.
struct TSearchResultRow
{
    QString File;
    int Line = 0;
    int Column = 0;
    int Length = 0;
    bool operator==(const TSearchResultRow &) const = default;
};

// A message box of the window: error icon, OK.
struct TFindInFilesProblem
{
    QString Text;
    QString Caption;
    bool operator==(const TFindInFilesProblem &) const = default;
};

// What stops a search before it starts, in the order the window checks:
// an empty text ("The Text to find field can not be blank.", "Invalid
// Search"); for a directory search a folder that does not exist ("Please use
// the browse button to select a directory to search.", "Invalid Directory")
// and an empty mask ("Please select a file extention mask.", "Invalid
// Mask"); then a regular expression the matcher refuses (its own message,
// caption "Quorvane"). Nothing when the search may run.
std::optional<TFindInFilesProblem> checkFindInFiles(const TFindInFilesRequest &request);

// What every search of Find in Files puts into the shared search settings:
// no not-found report, no replace, the text and the three options, forward,
// global, from the cursor.
void applyFindInFilesSettings(TSearchSettings &settings, const TFindInFilesRequest &request);

// The open documents' paths, first tab to last, from the main window's list
// (last tab first, each path followed by ",").
QStringList openDocumentPaths(const QString &openDocumentList);

struct TFindInFilesCallbacks
{
    std::function<void(const TSearchResultRow &row)> Row;
    // Instead of Row: the rows of one file, a run of them at a time (a file
    // with many hits comes in several runs, in order), the file named once.
    std::function<void(TSearchResultRows &&rows)> Rows;
    // Before each file: filesDone files are done of fileCount; once more at
    // the end with filesDone == fileCount and no file.
    std::function<void(int filesDone, int fileCount, const QString &currentFile)> Progress;
    // Its ShouldStop is asked every PollInterval at most, also while a long
    // file is read or searched; true stops the search.
    TSearchControl Control;
    // Tests: the decoding of every file whole.
    bool BytePath = true;
    // The largest file that is searched: the editor opens no larger one.
    qint64 MaxFileBytes = MaxDocumentBytes;
    // Files searched at once; 0 takes as many as the processor has, up to
    // a few.
    int Threads = 0;
    // Tests: called on a worker after it hands on a run of a file's hits.
    std::function<void(int file)> HitsHandedOver;
};

struct TFindInFilesSummary
{
    // Set when the request did not pass checkFindInFiles; nothing was searched.
    std::optional<TFindInFilesProblem> Problem;
    bool Stopped = false;
    int FileCount = 0;     // files to search (found by the walk, or given)
    int FilesSearched = 0;
    int Rows = 0;
    // Files that exist but could not be read (no permission, no regular
    // file, a broken link, a read error, larger than the limit); skipped.
    // Paths where no file exists are skipped without a word.
    QStringList UnreadableFiles;
    int GaveUpLines = 0; // lines the matcher gave up on; the search went on
};

TFindInFilesSummary findInFiles(const TFindInFilesRequest &request, const TFindInFilesCallbacks &callbacks = {});

} // namespace qv::search
