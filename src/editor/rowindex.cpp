#include "editor/rowindex.h"

#include "text/tableedit.h"

#include <algorithm>

namespace qv {

void RowIndex::reset(int lines, const Estimate &estimate)
{
    m_rows.resize(size_t(std::max(0, lines)));
    m_measured.assign(m_rows.size(), false);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i] = std::max(1, estimate(int(i)));
    rebuild();
}

void RowIndex::follow(const TextChange &change, const Estimate &estimate)
{
    const size_t first = size_t(std::clamp<int>(change.firstLine, 0, int(m_rows.size())));
    if (change.linesAdded == 0 && change.linesRemoved == 0 && first < m_rows.size()) {
        // One line changed: its new estimate is one step in the tree.
        update(first, std::max(1, estimate(int(first))));
        m_measured[first] = false;
        return;
    }
    const TableEdit lines = linesEdit(change);
    followEdit(m_rows, lines, 1);
    followEdit(m_measured, lines, false);
    for (size_t i = first; i < first + size_t(lines.added); ++i)
        m_rows[i] = std::max(1, estimate(int(i)));
    rebuild();
}

void RowIndex::update(size_t line, int rows)
{
    const int delta = rows - m_rows[line];
    if (delta == 0)
        return;
    m_rows[line] = rows;
    for (size_t i = line + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

void RowIndex::rebuild()
{
    const size_t n = m_rows.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_rows[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

void RowIndex::setRows(int line, int rows)
{
    m_measured[size_t(line)] = true;
    update(size_t(line), std::max(1, rows));
}

int RowIndex::rowsBefore(int line) const
{
    int sum = 0;
    for (size_t i = size_t(std::clamp(line, 0, lineCount())); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

RowIndex::Place RowIndex::locate(int row) const
{
    if (m_rows.empty())
        return {};
    // The most lines whose rows all lie before row.
    size_t at = 0;
    int before = 0;
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (at + step < m_tree.size() && before + m_tree[at + step] <= row) {
            at += step;
            before += m_tree[at];
        }
    }
    if (at >= m_rows.size())
        return {int(m_rows.size()) - 1, m_rows.back() - 1};
    return {int(at), row - before};
}

} // namespace qv
