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
        if (Files.isEmpty() || Files.constLast() != file)
            Files.append(file);
        Hits.push_back({static_cast<int>(Files.size() - 1), line, column, length});
    }
    // The rows of more after these, its files named once as Add names them
    // (its first may be the file these end with).
    void Append(const TSearchResultRows &more)
    {
        const bool sameFile = !Files.isEmpty() && !more.Files.isEmpty() && Files.constLast() == more.Files.constFirst();
        const int base = static_cast<int>(Files.size()) - (sameFile ? 1 : 0);
        Files.append(more.Files.mid(sameFile ? 1 : 0));
        for (TSearchResultHit hit : more.Hits) {
            hit.File += base;
            Hits.push_back(hit);
        }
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
