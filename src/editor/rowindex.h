#pragma once
// The rows each line takes with word wrap, and the row of the whole text
// each line starts at, for a view that scrolls by rows. A line not yet laid
// out counts the rows its length suggests; once laid out it counts the rows
// it has, and the rows of the lines after it move.
//
// The first row of every line is kept as a partition of the rows, the way
// the text keeps its line starts (PartitionStarts): a line's new count, a
// line inserted or removed costs the distance from the previous change, not
// the lines after it, and finding a line's first row or the line at a row is
// a lookup or a binary search.
#include "text/gapvector.h"
#include "text/partitionstarts.h"

#include <cstdint>
#include <functional>

namespace qv {

struct TextChange;

class RowIndex
{
public:
    // The rows a line of the source is thought to take before it is laid out.
    using Estimate = std::function<int(int line)>;

    // Every line estimated afresh.
    void reset(int lines, const Estimate &estimate);
    // Follows a change of the text: the changed lines are estimated anew, the
    // lines after them keep their counts.
    void follow(const TextChange &change, const Estimate &estimate);

    int lineCount() const { return int(m_measured.size()); }
    int rows(int line) const { return m_starts.startOf(line + 1) - m_starts.startOf(line); }
    // Whether line's count is measured rather than estimated.
    bool isMeasured(int line) const { return m_measured[size_t(line)] != 0; }
    // A line's measured count (at least 1).
    void setRows(int line, int rows);
    // The rows of all lines before line, and of all lines.
    int rowsBefore(int line) const;
    int totalRows() const { return rowsBefore(lineCount()); }
    // The line that holds row (of the whole text), and the row within it.
    struct Place
    {
        int line = 0;
        int row = 0;
    };
    Place locate(int row) const;

    // Whether every line takes at least one row and the rows add up (all
    // lines: for tests and checks that may cost as much).
    bool invariantsHold() const;

private:
    // Line line gets rows rows (at least 1).
    void resize(int line, int rows);
    // Lines from line on, up to its neighbours, and the line count agree.
    bool holdsAround(int line) const;

    // A part per line, of as many positions as the line has rows; with no
    // lines, one empty part.
    PartitionStarts m_starts;
    GapVector<std::uint8_t> m_measured;
};

} // namespace qv
