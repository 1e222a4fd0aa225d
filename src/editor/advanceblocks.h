#pragma once
// The x where each block of a long line starts, for placing its columns
// without walking the line from its start. The blocks are runs of about
// AdvanceBlockColumns columns (never under half, never over twice that once
// summed) whose edges move with the text: an edit shifts the blocks after it
// by what it added or removed, and only the block it is in is summed again,
// then the blocks after it only while their x comes out different from
// before and a difference may still change what a tab does further on. Both
// the columns and the x of the edges are kept as partitions whose later parts
// carry a pending shift, so an edit costs what it changes and the distance
// from the one before, not the rest of the line.
//
// The sums are those of a walk from the line's start (AdvanceWalk): the
// advances are whole 64ths of a pixel, so sums of them are exact in any order
// and a shifted x is the x a fresh walk finds.
#include "editor/charadvances.h"
#include "editor/tabstops.h"
#include "text/partitionstarts.h"

#include <QString>

#include <functional>

namespace qv {

class AdvanceBlocks
{
public:
    // The line's characters from a column up to another.
    using TextReader = std::function<QString(int from, int length)>;

    // Forgets the sums (the font or the tabs changed).
    void clear();
    bool isKnown() const { return m_known; }
    // Columns [column, column + removed) became added characters.
    void edited(int column, int removed, int added);
    // Sums what is not known of a line of length characters.
    void update(int length, const CharAdvances &advances, const TabStops &stops, const TextReader &read);

    int length() const { return m_columns.startOf(m_columns.partCount()); }
    int blockCount() const { return m_columns.partCount(); }
    int blockStart(int block) const { return m_columns.startOf(block); }
    // The x where block starts; blockCount() gives the line's width.
    qreal blockX(int block) const { return m_x.startOf(block); }
    qreal width() const { return blockX(blockCount()); }
    // The block holding column (the last holds the line's end), and the
    // block x falls in.
    int blockOf(int column) const { return m_columns.partOf(column); }
    int blockAtX(qreal x) const { return m_x.partOf(x); }

private:
    // Whether an x found again at column, shifted by shift from what it was
    // before the edits, leaves every later x shifted by just as much.
    bool shiftHoldsFrom(int column, qreal x, qreal shift, const CharAdvances &advances,
                        const TabStops &stops) const;

    BasicPartitionStarts<int> m_columns;
    BasicPartitionStarts<qreal> m_x;
    bool m_summed = false; // the blocks were summed once
    bool m_known = false;
    // While not known: the edges through column m_clean are right; those
    // from m_stale on (past every edit) moved with the text but their x may
    // be off.
    int m_clean = 0;
    int m_stale = 0;
    // No tab stands after this column.
    int m_lastTab = -1;
};

} // namespace qv
