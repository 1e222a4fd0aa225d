/*
 * Keeps each line's first row as a part start in m_starts, and a measured flag per line in
 * m_measured, which reset and follow keep at the same length. A line's row count changes only by
 * shifting its part, so the starts of all later lines move with it. follow merges the removed
 * lines into the first of them, estimates it again and inserts the added lines after it. The flags
 * take the same table edit, with 0 for each new line.
 */
#include "editor/rowindex.h"

#include "platform/softassert.h"
#include "text/tableedit.h"

#include <algorithm>

namespace qv {

void RowIndex::reset(int lines, const Estimate &estimate)
{
    m_starts.reset();
    m_measured.clear();
    lines = std::max(0, lines);
    m_starts.reserve(lines);
    m_measured.reserve(size_t(lines));
    for (int line = 0; line < lines; ++line) {
        // Each new line begins empty at the end of the one before it.
        if (line > 0)
            m_starts.insertPart(line, m_starts.startOf(line));
        // An estimate below 1 still gives the line one row, so no part stays empty.
        m_starts.shiftAfter(line, std::max(1, estimate(line)));
        m_measured.push_back(0);
    }
    QV_DEBUG_CHECK(invariantsHold(), QStringLiteral("row index: a reset disagrees with its lines"));
}

void RowIndex::follow(const TextChange &change, const Estimate &estimate)
{
    const TableEdit lines = linesEdit(change);
    const int first = std::clamp(lines.at, 0, lineCount());
    const int removed = std::min(lines.removed, lineCount() - first);
    // removed is 0 or less when the change starts at or past lineCount or replaces no line; the
    // index is then left as it was.
    QV_CHECK(removed > 0, QStringLiteral("row index: a change past the last line"), return);
    // The removed lines join the first of them, which is then estimated
    // anew and followed by the added lines, each begun empty at its end.
    m_starts.removeParts(first + 1, removed - 1);
    resize(first, estimate(first));
    for (int line = first + 1; line < first + lines.added; ++line) {
        m_starts.insertPart(line, m_starts.startOf(line));
        m_starts.shiftAfter(line, std::max(1, estimate(line)));
    }
    // The first line is among the added ones, so it reads as estimated again.
    followEdit(m_measured, TableEdit{first, removed, lines.added}, std::uint8_t(0));
    QV_DEBUG_CHECK(holdsAround(first) && holdsAround(first + lines.added - 1),
                   QStringLiteral("row index: the rows disagree with the lines after a change"));
}

void RowIndex::resize(int line, int rows)
{
    // Only the difference is shifted: a line of 3 rows set to 5 moves every later start by 2.
    m_starts.shiftAfter(line, std::max(1, rows) - this->rows(line));
}

void RowIndex::setRows(int line, int rows)
{
    m_measured.set(size_t(line), 1);
    resize(line, rows);
    QV_DEBUG_CHECK(holdsAround(line), QStringLiteral("row index: the rows disagree after a line was measured"));
}

int RowIndex::rowsBefore(int line) const
{
    return m_starts.startOf(std::clamp(line, 0, lineCount()));
}

RowIndex::Place RowIndex::locate(int row) const
{
    if (lineCount() == 0)
        return {};
    if (row >= totalRows())
        return {lineCount() - 1, rows(lineCount() - 1) - 1};
    const int line = m_starts.partOf(std::max(0, row));
    return {line, std::max(0, row) - m_starts.startOf(line)};
}

bool RowIndex::holdsAround(int line) const
{
    // With no lines m_starts still holds one empty part.
    const int parts = std::max(1, lineCount());
    if (m_starts.partCount() != parts || !m_starts.orderedAround(std::clamp(line, 0, parts - 1)))
        return false;
    for (int l = std::max(0, line - 1); l <= std::min(line + 1, lineCount() - 1); ++l) {
        if (rows(l) < 1)
            return false;
    }
    return true;
}

bool RowIndex::invariantsHold() const
{
    if (m_starts.partCount() != std::max(1, lineCount()) || !m_starts.invariantsHold())
        return false;
    for (int line = 0; line < lineCount(); ++line) {
        if (rows(line) < 1)
            return false;
    }
    return true;
}

} // namespace qv
