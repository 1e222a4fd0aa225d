#pragma once
// Where the rows of a long line start when it wraps at a width, found from
// the advances of its characters (AdvanceWalk: tabs to their stops, counted
// from each row's start) without laying the line out. A row ends after the
// last blank that fits, or where the next character would not fit when no
// blank does; blanks may stand past the edge. Rows break only where a caret
// may stand (CaretStops), never inside a character. After an edit the rows
// are found again from the row before it only until a row starts where one
// started before (moved with the text), since from a row's start on the rows
// go as before.
#include "editor/charadvances.h"
#include "editor/tabstops.h"

#include <QStringView>

#include <functional>
#include <vector>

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

    int rowCount() const { return int(m_starts.size()); }
    int rowStart(int row) const { return m_starts[size_t(row)]; }
    // The end of a row: the start of the next, or the line's end.
    int rowEnd(int row) const;
    // The row that column shows in (a column where a row starts is in it).
    int rowOf(int column) const;

private:
    std::vector<int> m_starts;
    bool m_known = false;
    // The line's length as the rows and the edits since have it.
    int m_length = 0;
    // While not known: the starts through m_dirtyRow are right; the later
    // ones are from before the edits (moved with the text) and count only
    // from column m_stale on, past every edit.
    int m_dirtyRow = 0;
    int m_stale = 0;
};

} // namespace qv
