#pragma once
// Rows of the search results list held compactly, as Find in Files hands
// them to the list: a row is four numbers, its file an index into a list of
// the files named so far, each file named once however many hits it has.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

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
    std::vector<TSearchResultHit> Hits;

    // A row of file; the file is named again only when it differs from the
    // last one named (rows come file by file).
    void Add(const QString &file, int line, int column, int length)
    {
        if (Files.isEmpty() || Files.constLast() != file)
            Files.append(file);
        Hits.push_back({static_cast<int>(Files.size() - 1), line, column, length});
    }
    std::size_t size() const { return Hits.size(); }
    bool empty() const { return Hits.empty(); }
    void clear()
    {
        Files.clear();
        Hits.clear();
    }
};

} // namespace qv::search
