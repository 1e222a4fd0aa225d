#pragma once
// The rows each line takes with word wrap, and the row of the whole text
// each line starts at, for a view that scrolls by rows. A line not yet laid
// out counts the rows its length suggests; once laid out it counts the rows
// it has, and the rows of the lines after it move. Sums are kept in a
// Fenwick tree: finding a line's first row or the line at a row is a walk of
// log(lines) steps, and a line's new count one such walk.
#include <cstddef>
#include <functional>
#include <vector>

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

    int lineCount() const { return int(m_rows.size()); }
    int rows(int line) const { return m_rows[size_t(line)]; }
    // Whether line's count is measured rather than estimated.
    bool isMeasured(int line) const { return m_measured[size_t(line)]; }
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

private:
    void rebuild();
    void update(size_t line, int rows);

    std::vector<int> m_rows;
    std::vector<bool> m_measured;
    std::vector<int> m_tree; // Fenwick sums of m_rows, 1-based
};

} // namespace qv
