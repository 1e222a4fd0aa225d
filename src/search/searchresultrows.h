#pragma once
// Rows of the search results list held compactly, as Find in Files hands
// them to the list: a row is four numbers, its file an index into a list of
// the files named so far, each file named once however many hits it has.
// The hits are an implicitly shared list, so a batch passes from the search
// to the list without its rows being copied.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace qv::search {

// Plain numbers with no default (always made whole), so that room for
// millions of them is not filled before it is written.
struct TSearchResultHit
{
    int File; // index into TSearchResultRows::Files
    int Line;
    int Column;
    int Length;
    bool operator==(const TSearchResultHit &) const = default;
};

struct TSearchResultRows
{
    QStringList Files;
    QList<TSearchResultHit> Hits;

    // A row of file; the file is named again only when it differs from the
    // last one named (rows come file by file).
    void Add(const QString &file, int line, int column, int length)
    {
        Hits.push_back({fileIndex(file), line, column, length});
    }
    // The index of file for a row added now, naming it when it is new.
    int fileIndex(const QString &file)
    {
        if (Files.isEmpty() || Files.constLast() != file)
            Files.append(file);
        return static_cast<int>(Files.size() - 1);
    }
    std::size_t size() const { return static_cast<std::size_t>(Hits.size()); }
    bool empty() const { return Hits.empty(); }
    void clear()
    {
        Files.clear();
        Hits.clear();
    }
};

} // namespace qv::search
