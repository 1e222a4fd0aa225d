/*
 * Runs a Find in Files request from start to end. checkFindInFiles refuses a bad request before
 * anything is touched. The file list is then taken as given or gathered by the folder walk, and
 * searchFilesInOrder searches it with patterns made by MakePattern. The report lambdas turn each
 * file's hits into rows for the caller and add to the summary, which they share by reference with
 * findInFiles. One poll, built from the caller's stop function, governs both the walk and the
 * search, so a stop during the walk skips the search entirely.
 */
#include "search/findinfiles.h"

#include "search/engine/searchpattern.h"
#include "search/engine/searchpoll.h"
#include "search/filecollect.h"
#include "search/orderedfilesearch.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace qv::search {

// The checks run in the window's order and the first failure wins: an empty text in a directory
// search with no folder reports only the blank text. Folder and mask are checked only for a
// directory search. The pattern is built last, so its own error message appears only once text and
// place have passed.
std::optional<TFindInFilesProblem> checkFindInFiles(const TFindInFilesRequest &request)
{
    if (request.TextToFind.isEmpty())
        return TFindInFilesProblem{QStringLiteral("The Text to find field can not be blank."),
                                   QStringLiteral("Invalid Search")};
    if (request.Where == TFindInFilesWhere::Directory) {
        if (request.SearchFolder.isEmpty() || !QFileInfo(request.SearchFolder).isDir())
            return TFindInFilesProblem{QStringLiteral("Please use the browse button to select a directory to search."),
                                       QStringLiteral("Invalid Directory")};
        if (request.FileMask.isEmpty())
            return TFindInFilesProblem{QStringLiteral("Please select a file extention mask."),
                                       QStringLiteral("Invalid Mask")};
    }
    // This pattern is built only to learn whether the matcher accepts the text with these options;
    // the search builds its own through MakePattern.
    const TSearchPattern pattern(request.TextToFind, request.CaseSensitive, request.WholeWordsOnly,
                                 request.RegularExpr);
    if (!pattern.IsValid())
        return TFindInFilesProblem{pattern.ErrorMessage(), QStringLiteral("Quorvane")};
    return std::nullopt;
}

void applyFindInFilesSettings(TSearchSettings &settings, const TFindInFilesRequest &request)
{
    settings.ShowNotFound = false;
    settings.InReplace = false;
    settings.TextToFind = request.TextToFind;
    settings.CaseSensitive = request.CaseSensitive;
    settings.WholeWordsOnly = request.WholeWordsOnly;
    settings.RegularExpr = request.RegularExpr;
    settings.Direction = TSearchDirection::Forward;
    settings.Scope = TSearchScope::Global;
    settings.Origin = TSearchOrigin::FromCursor;
}

// The list comes last tab first, with a comma after each path. SkipEmptyParts drops the empty
// piece after the final comma, and the reverse puts the first tab first: "c,b,a," gives a, b, c.
QStringList openDocumentPaths(const QString &openDocumentList)
{
    QStringList paths = openDocumentList.split(u',', Qt::SkipEmptyParts);
    std::reverse(paths.begin(), paths.end());
    return paths;
}

TFindInFilesSummary findInFiles(const TFindInFilesRequest &request, const TFindInFilesCallbacks &callbacks)
{
    TFindInFilesSummary summary;
    summary.Problem = checkFindInFiles(request);
    if (summary.Problem)
        return summary;

    // The walk's stop callback goes through this same poll, so a stop during a long walk is seen
    // there and the search below is skipped.
    TSearchPoll poll(callbacks.Control.ShouldStop, callbacks.Control.PollInterval);
    QStringList files = request.Files;
    if (request.Where == TFindInFilesWhere::Directory)
        files = collectFiles({request.SearchFolder, request.FileMask, request.IncludeSubfolders,
                              [&poll] { return poll.Stop(); }});
    summary.FileCount = static_cast<int>(files.size());

    TOrderedFileSearchOptions options;
    // Each call makes a new pattern that carries the caller's matcher step limit and memo mode.
    options.MakePattern = [&request, &callbacks] {
        auto pattern = std::make_unique<TSearchPattern>(request.TextToFind, request.CaseSensitive,
                                                        request.WholeWordsOnly, request.RegularExpr);
        pattern->SetMatcherLimits(callbacks.Control.StepLimit, callbacks.Control.MemoMode);
        return pattern;
    };
    options.BytePath = callbacks.BytePath;
    options.MaxFileBytes = callbacks.MaxFileBytes;
    options.Threads = searchThreadCount(callbacks.Threads, summary.FileCount);
    options.HitsHandedOver = callbacks.HitsHandedOver;

    TOrderedFileSearchCallbacks report;
    report.FileStarts = [&](int index) {
        if (callbacks.Progress)
            callbacks.Progress(index, summary.FileCount, files.at(index));
    };
    // Rows counts every hit whether or not anyone listens. When Rows is set it gets the whole run,
    // with the file named once and the hits moved in; otherwise Row gets one row per hit, and with
    // neither set the hits are only counted.
    report.Hits = [&](int index, QList<TSearchResultHit> &&hits) {
        summary.Rows += static_cast<int>(hits.size());
        const QString &file = files.at(index);
        if (callbacks.Rows) {
            callbacks.Rows({QStringList{file}, std::move(hits)});
        } else if (callbacks.Row) {
            for (const TSearchResultHit &hit : hits)
                callbacks.Row({file, hit.Line, hit.Column, hit.Length});
        }
    };
    // Only an Unreadable outcome adds the path to UnreadableFiles; a file left unsearched for any
    // other reason is neither listed nor counted in FilesSearched.
    report.FileEnds = [&](int index, const TSearchedFile &file) {
        if (file.Outcome == TFileReader::Outcome::Unreadable)
            summary.UnreadableFiles.append(files.at(index));
        if (file.Searched)
            ++summary.FilesSearched;
        summary.GaveUpLines += file.GaveUpLines;
    };
    // A stop during the walk leaves the list unsearched, and Stopped below still reports it.
    if (!poll.Stopped())
        searchFilesInOrder(files, options, poll, report);
    summary.Stopped = poll.Stopped();
    // The closing Progress call, with filesDone equal to fileCount and no file, is made only for a
    // search that ran to its end.
    if (!summary.Stopped && callbacks.Progress)
        callbacks.Progress(summary.FileCount, summary.FileCount, QString());
    return summary;
}

} // namespace qv::search
