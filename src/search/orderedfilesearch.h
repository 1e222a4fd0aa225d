#pragma once
// Searches a list of files on several worker threads at once and reports
// every file, with its hits, on the calling thread in the order of the list,
// as if they had been searched one after the other. Workers run only a few
// files ahead of the file being reported, so what waits to be reported stays
// small; a file's hits are handed on while it is still being searched, so a
// file with millions of hits streams. The workers make the hits into result
// rows themselves, in lists that are handed on whole: the reporting thread
// only passes lists on.
//
// The calling thread asks the caller's poll (between files and while it
// waits); workers see its answer within a millisecond and stop reading and
// searching.
#include "search/engine/searchpattern.h"
#include "search/engine/searchpoll.h"
#include "search/filereader.h"
#include "search/filetextsearch.h"
#include "search/searchresultrows.h"

#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>

namespace qv::search {

struct TSearchedFile
{
    TFileReader::Outcome Outcome = TFileReader::Outcome::Missing;
    bool Searched = false;  // read and searched to its end
    int GaveUpLines = 0;    // lines of the file the matcher gave up on
};

struct TOrderedFileSearchCallbacks
{
    // Before the hits of file index.
    std::function<void(int index)> FileStarts;
    // Hits of file index, in text order, a run at a time, as rows whose
    // File is 0.
    std::function<void(int index, QList<TSearchResultHit> &&hits)> Hits;
    // After the last of them (not for a file cut short by a stop).
    std::function<void(int index, const TSearchedFile &file)> FileEnds;
};

struct TOrderedFileSearchOptions
{
    // Makes the pattern one worker uses (the matcher keeps state per search).
    std::function<std::unique_ptr<TSearchPattern>()> MakePattern;
    bool BytePath = true;
    qint64 MaxFileBytes = 0;
    int Threads = 1;
    // Tests: called on a worker after it hands on a run of a file's hits
    // and before it searches on.
    std::function<void(int file)> HitsHandedOver;
};

// False when poll stopped it.
bool searchFilesInOrder(const QStringList &files, const TOrderedFileSearchOptions &options, TSearchPoll &poll,
                        const TOrderedFileSearchCallbacks &callbacks);

// The worker threads a search of count files takes: requested when given
// (at least 1), else as many as the processor has, up to a few, and never
// more than files.
int searchThreadCount(int requested, int count);

} // namespace qv::search
