#pragma once
// Where the rows of a long line start when it wraps at a width, found from
// the advances of its characters (AdvanceWalk: tabs to their stops, counted
// from each row's start) without laying the line out. A row ends after the
// last blank that fits, or where the next character would not fit when no
// blank does; blanks may stand past the edge. Rows break only where a caret
// may stand (CaretStops), never inside a character. After an edit the rows
// are found again from the row before it only until a row starts where one
// started before (moved with the text), since from a row's start on the rows
// go as before. The starts are kept as a partition whose later parts carry a
// pending shift: an edit, and the rows found again after it, cost what they
// change and the distance from the edit before, not the rows after them.
#include "editor/charadvances.h"
#include "editor/tabstops.h"
#include "text/partitionstarts.h"

#include <QStringView>

#include <functional>

namespace qv {

class WrappedRows
{
public:
    // The line's characters from a column up to another.
    using TextReader = std::function<QString(int from, int length)>;

    // Forgets the rows (the width, the font or the tabs changed).
    void clear();
    bool isKnown() const { return m_known; }
    // Columns [column, column + removed) became added characters.
    void edited(int column, int removed, int added);
    // Finds the rows of a line of length characters that are not known.
    void update(int length, qreal width, const CharAdvances &advances, const TabStops &stops,
                const TextReader &read);

    int rowCount() const { return m_starts.partCount(); }
    int rowStart(int row) const { return m_starts.startOf(row); }
    // The end of a row: the start of the next, or the line's end.
    int rowEnd(int row) const { return m_starts.startOf(row + 1); }
    // The row that column shows in (a column where a row starts is in it).
    int rowOf(int column) const { return m_starts.partOf(column); }

private:
    // The rows, ended by the line's length as the rows and the edits since
    // have it.
    PartitionStarts m_starts;
    bool m_found = false; // rows were found once
    bool m_known = false;
    // While not known: the starts through m_dirtyRow are right; the later
    // ones are from before the edits (moved with the text) and count only
    // from column m_stale on, past every edit.
    int m_dirtyRow = 0;
    int m_stale = 0;
};

} // namespace qv
