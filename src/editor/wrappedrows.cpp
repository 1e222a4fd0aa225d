#include "editor/wrappedrows.h"

#include "editor/advancewalk.h"
#include "text/caretstops.h"
#include "text/charclasses.h"
#include "text/tableedit.h"

#include <QString>
#include <algorithm>

namespace qv {

namespace {

// Text read ahead at a time while walking a line.
constexpr int ReadAhead = 64 * 1024;

} // namespace

void WrappedRows::clear()
{
    m_starts.clear();
    m_known = false;
    m_length = 0;
}

void WrappedRows::edited(int column, int removed, int added)
{
    if (m_starts.empty())
        return;
    // A word may move back up to the row before the one edited.
    int row = qMax(0, rowOf(column) - 1);
    if (!m_known)
        row = qMin(row, m_dirtyRow);
    const TableEdit edit{column, removed, added};
    followEdit(m_starts, size_t(row) + 1, size_t(row) + 1, edit, [](int &start) -> int & { return start; });
    const int stale = m_known ? 0 : edit.after(m_stale) ? edit.moved(m_stale) : m_stale;
    m_stale = qMax(stale, column + added);
    m_dirtyRow = row;
    m_length += added - removed;
    m_known = false;
}

void WrappedRows::update(int length, qreal width, const CharAdvances &advances, const TabStops &stops,
                         const TextReader &read)
{
    if (m_known && m_length == length)
        return;
    if (m_starts.empty() || m_length != length) {
        m_starts.assign(1, 0);
        m_dirtyRow = 0;
        m_stale = 0;
    }
    // The rows through m_dirtyRow stay; the later ones wait to be met again.
    std::vector<int> old(m_starts.begin() + m_dirtyRow + 1, m_starts.end());
    m_starts.resize(size_t(m_dirtyRow) + 1);
    // Rows break only where a caret may stand: never inside a character.
    CaretStops caretStops(length, read);
    int start = m_starts.back();
    QString text;
    int textFrom = start;
    const auto charAt = [&](int at) {
        if (at < textFrom || at - textFrom >= text.size()) {
            textFrom = at;
            text = read(at, qMin(ReadAhead, length - at));
        }
        return text.at(at - textFrom);
    };
    size_t next = 0; // the first old start not yet passed
    AdvanceWalk walk(advances, stops);
    int breakAt = -1; // the column after the last blank in the row
    for (int i = start; i < length; ++i) {
        const QChar c = charAt(i);
        const qreal advance = walk.advanceOf(c);
        int breakHere = start;
        if (walk.x() + advance > width && i > start && !isBlank(c)) {
            if (breakAt > start)
                breakHere = caretStops.atOrBefore(breakAt);
            if (breakHere <= start)
                breakHere = caretStops.atOrBefore(i);
        }
        // No break but at the row's start: its one character is wider than
        // the row and stays whole in it.
        if (breakHere > start) {
            start = breakHere;
            m_starts.push_back(start);
            while (next < old.size() && old[next] < start)
                ++next;
            if (next < old.size() && old[next] == start && start >= m_stale) {
                // Met a row start of before: the rest goes as it went.
                m_starts.insert(m_starts.end(), old.begin() + long(next) + 1, old.end());
                break;
            }
            walk = AdvanceWalk(advances, stops);
            for (int j = start; j < i; ++j)
                walk.step(charAt(j));
            breakAt = -1;
        }
        walk.step(c);
        if (isBlank(c))
            breakAt = i + 1;
    }
    m_length = length;
    m_known = true;
    m_dirtyRow = 0;
    m_stale = 0;
}

int WrappedRows::rowEnd(int row) const
{
    return size_t(row) + 1 < m_starts.size() ? m_starts[size_t(row) + 1] : m_length;
}

int WrappedRows::rowOf(int column) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), column);
    return int(qMax<qsizetype>(0, (it - m_starts.begin()) - 1));
}

} // namespace qv
