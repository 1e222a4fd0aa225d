#include "editor/advanceblocks.h"

#include "editor/advancewalk.h"
#include "editor/linethresholds.h"

#include <climits>
#include <cmath>

namespace qv {

namespace {

// Text read at a time while summing: little first (an edit usually sums a
// block or two), more while the sum goes on.
constexpr int FirstRead = 1024;
constexpr int LongestRead = 64 * 1024;

} // namespace

void AdvanceBlocks::clear()
{
    m_columns.reset();
    m_x.reset();
    m_summed = false;
    m_known = false;
    m_clean = 0;
    m_stale = 0;
    m_lastTab = -1;
}

void AdvanceBlocks::edited(int column, int removed, int added)
{
    if (!m_summed)
        return;
    const int end = column + removed;
    int block = m_columns.partOf(column);
    // The edges inside the replaced columns go with them.
    const int next = removed > 0 ? qMax(block + 1, m_columns.partOf(end - 1) + 1) : block + 1;
    if (next > block + 1) {
        m_columns.removeParts(block + 1, next - block - 1);
        m_x.removeParts(block + 1, next - block - 1);
    }
    m_columns.shiftAfter(block, added - removed);
    // A block emptied joins its neighbour.
    if (blockCount() > 1 && blockStart(block + 1) == blockStart(block)) {
        const int gone = block + 1 < blockCount() ? block + 1 : block;
        m_columns.removeParts(gone, 1);
        m_x.removeParts(gone, 1);
        if (gone == block)
            --block;
    }
    m_clean = qMin(m_known ? INT_MAX : m_clean, blockStart(block));
    int stale = 0;
    if (!m_known)
        stale = m_stale >= end ? m_stale + added - removed : qMin(m_stale, column + added);
    m_stale = qMax(stale, column + added);
    if (m_lastTab >= end)
        m_lastTab += added - removed;
    else if (m_lastTab >= column)
        m_lastTab = column - 1; // the tabs added are met when summing
    m_known = false;
}

void AdvanceBlocks::update(int length, const CharAdvances &advances, const TabStops &stops, const TextReader &read)
{
    if (m_summed && this->length() != length)
        clear();
    if (m_known)
        return;
    if (!m_summed) {
        m_columns.shiftAfter(0, length);
        m_clean = 0;
        m_stale = length;
        m_summed = true;
    }
    int block = m_columns.partOf(m_clean);
    int start = blockStart(block);
    int column = start;
    AdvanceWalk walk(advances, stops, blockX(block));
    QString text;
    int textFrom = column;
    int readSize = FirstRead;
    qreal shift = 0; // how far the x of the edges ahead moved so far
    for (;;) {
        const int edge = blockStart(block + 1);
        while (column < edge) {
            if (column - textFrom >= text.size()) {
                textFrom = column;
                text = read(column, qMin(readSize, length - column));
                readSize = qMin(readSize * 2, LongestRead);
            }
            const QChar c = text.at(column - textFrom);
            if (c == u'\t')
                m_lastTab = qMax(m_lastTab, column);
            walk.step(c);
            ++column;
            // A block grown past twice its size is cut while it is summed.
            if (column - start == AdvanceBlockColumns && edge - column > AdvanceBlockColumns) {
                ++block;
                m_columns.insertPart(block, column);
                m_x.insertPart(block, walk.x());
                start = column;
            }
        }
        const qreal moved = walk.x() - blockX(block + 1);
        if (block + 1 == blockCount()) {
            m_x.shiftAfter(block, moved);
            break;
        }
        // A block shrunk under half its size joins the next, while the sum
        // goes past it anyway.
        if (edge - start < AdvanceBlockColumns / 2 && edge <= m_stale) {
            m_columns.removeParts(block + 1, 1);
            m_x.removeParts(block + 1, 1);
            continue;
        }
        m_x.shiftAfter(block, moved);
        shift += moved;
        ++block;
        start = edge;
        if (edge >= m_stale && shiftHoldsFrom(edge, walk.x(), shift, advances, stops))
            break;
    }
    m_known = true;
    m_clean = length;
    m_stale = 0;
}

bool AdvanceBlocks::shiftHoldsFrom(int column, qreal x, qreal shift, const CharAdvances &advances,
                                   const TabStops &stops) const
{
    if (shift == 0 || column > m_lastTab)
        return true;
    // Past the last listed stop the stops repeat every interval: a shift by
    // whole intervals moves every later tab's stop by as much.
    const qreal unit = advances.column();
    const qreal period = stops.interval() * unit;
    const qreal periodic = stops.columns().last() * unit;
    return period > 0 && std::fmod(shift, period) == 0 && x >= periodic && x - shift >= periodic;
}

} // namespace qv
