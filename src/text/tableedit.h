#pragma once
// How a table kept beside a text follows an edit of it: what lies before the
// edit stays, what lies after it moves with the text, what the edit replaced
// goes. The tables are of places (columns of a line, lines of a text): row
// starts of a wrapped line, lexing checkpoints, whatever a view keeps per
// line.
#include "text/gapvector.h"
#include "text/textchange.h"

#include <QHash>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

// The places [at, at + removed) became added places.
struct TableEdit
{
    int at = 0;
    int removed = 0;
    int added = 0;

    bool after(int place) const { return place >= at + removed; }
    int moved(int place) const { return place + added - removed; }
};

// A change of a text in lines: the lines it spans (the line it starts in
// and those its removed line breaks ended) became the lines it leaves.
inline TableEdit linesEdit(const TextChange &change)
{
    return {change.firstLine, change.linesRemoved + 1, change.linesAdded + 1};
}

// A table of entries in order of their places: keeps the first keep entries
// as they are; of the entries from from (>= keep) on, those after the edit
// move with it and the rest go. placeOf(entry) is the int an entry's place
// is kept in.
template <typename T, typename PlaceOf>
void followEdit(std::vector<T> &table, std::size_t keep, std::size_t from, const TableEdit &edit, PlaceOf placeOf)
{
    keep = std::min(keep, table.size());
    std::size_t kept = keep;
    for (std::size_t i = std::max(from, keep); i < table.size(); ++i) {
        int &place = placeOf(table[i]);
        if (!edit.after(place))
            continue;
        place = edit.moved(place);
        if (kept != i)
            table[kept] = std::move(table[i]);
        ++kept;
    }
    table.resize(kept);
}

// Entries keyed by their place.
template <typename T>
void followEdit(QHash<int, T> &table, const TableEdit &edit)
{
    if (table.isEmpty())
        return;
    QHash<int, T> moved;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key() < edit.at)
            moved.insert(it.key(), std::move(it.value()));
        else if (edit.after(it.key()))
            moved.insert(edit.moved(it.key()), std::move(it.value()));
    }
    table = std::move(moved);
}

// One entry for each place, by index: the entries of the places the edit
// replaced make way for fresh ones, one per place it added.
template <typename T>
void followEdit(std::vector<T> &table, const TableEdit &edit, const T &fresh)
{
    const std::size_t at = std::min(std::size_t(std::max(0, edit.at)), table.size());
    const std::size_t removed = std::min(std::size_t(std::max(0, edit.removed)), table.size() - at);
    const auto first = table.begin() + std::ptrdiff_t(at);
    table.erase(first, first + std::ptrdiff_t(removed));
    table.insert(table.begin() + std::ptrdiff_t(at), std::size_t(std::max(0, edit.added)), fresh);
}

// The same kept in a gap vector: an edit costs what it replaces and the
// distance from the one before, not the entries after it.
template <typename T>
void followEdit(GapVector<T> &table, const TableEdit &edit, T fresh)
{
    const std::size_t at = std::min(std::size_t(std::max(0, edit.at)), table.size());
    const std::size_t removed = std::min(std::size_t(std::max(0, edit.removed)), table.size() - at);
    const std::size_t added = std::size_t(std::max(0, edit.added));
    // Entries replaced one for one are overwritten where they stand.
    const std::size_t kept = std::min(removed, added);
    for (std::size_t i = 0; i < kept; ++i)
        table.set(at + i, fresh);
    table.erase(at + kept, removed - kept);
    for (std::size_t i = kept; i < added; ++i)
        table.insert(at + i, fresh);
}

} // namespace qv
