#include "editor/wrappedrows.h"

#include "editor/advancewalk.h"
#include "text/caretstops.h"
#include "text/charclasses.h"
#include "text/tableedit.h"

#include <QString>

namespace qv {

namespace {

// Text read ahead at a time while walking a line.
constexpr int ReadAhead = 64 * 1024;

} // namespace

void WrappedRows::clear()
{
    m_starts.reset();
    m_found = false;
    m_known = false;
}

void WrappedRows::edited(int column, int removed, int added)
{
    if (!m_found)
        return;
    // A word may move back up to the row before the one edited.
    int row = qMax(0, rowOf(column) - 1);
    if (!m_known)
        row = qMin(row, m_dirtyRow);
    // The starts after that row up to the end of the replaced columns go; the
    // later ones move with the text.
    const int end = column + removed;
    int next = m_starts.partOf(end);
    if (next < rowCount() && rowStart(next) < end)
        ++next;
    if (next > row + 1)
        m_starts.removeParts(row + 1, next - row - 1);
    m_starts.shiftAfter(row, added - removed);
    const TableEdit edit{column, removed, added};
    const int stale = m_known ? 0 : edit.after(m_stale) ? edit.moved(m_stale) : m_stale;
    m_stale = qMax(stale, column + added);
    m_dirtyRow = row;
    m_known = false;
}

void WrappedRows::update(int length, qreal width, const CharAdvances &advances, const TabStops &stops,
                         const TextReader &read)
{
    if (m_found && rowEnd(rowCount() - 1) != length)
        clear();
    if (m_known)
        return;
    if (!m_found) {
        m_starts.reset();
        m_starts.shiftAfter(0, length);
        m_found = true;
        m_dirtyRow = 0;
        m_stale = 0;
    }
    // Rows break only where a caret may stand: never inside a character.
    CaretStops caretStops(length, read);
    int row = m_dirtyRow; // the row being found; the starts after it are old
    int start = rowStart(row);
    QString text;
    int textFrom = start;
    const auto charAt = [&](int at) {
        if (at < textFrom || at - textFrom >= text.size()) {
            textFrom = at;
            text = read(at, qMin(ReadAhead, length - at));
        }
        return text.at(at - textFrom);
    };
    AdvanceWalk walk(advances, stops);
    int breakAt = -1; // the column after the last blank in the row
    bool met = false;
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
            ++row;
            // The old starts passed go; one met again ends the search.
            int passed = 0;
            while (row + passed < rowCount() && rowStart(row + passed) < start)
                ++passed;
            m_starts.removeParts(row, passed);
            if (row < rowCount() && rowStart(row) == start) {
                if (start >= m_stale) {
                    // Met a row start of before: the rest goes as it went.
                    met = true;
                    break;
                }
            } else {
                m_starts.insertPart(row, start);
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
    // The line ended before meeting one: the old starts left go.
    if (!met)
        m_starts.removeParts(row + 1, rowCount() - row - 1);
    m_known = true;
    m_dirtyRow = 0;
    m_stale = 0;
}

} // namespace qv
