/*
 * Carries out the caret model's moves and deletions over a text source, walking by caret positions
 * (CaretWalk) so that word moves land between whole characters. move turns a key into a target
 * position; for row and page moves it turns the key into a row count that it hands to the view's
 * CaretRows. place clamps and stores the result, and follow shifts the anchor and the caret
 * through a text change.
 */
#include "editor/caretmodel.h"

#include "text/caretstops.h"
#include "text/charclasses.h"
#include "text/easyeditsource.h"
#include "text/textchange.h"

#include <algorithm>

namespace qv {

int nextWordPosition(const TEasyEditSource &source, int position)
{
    CaretWalk walk(source, position);
    const char32_t first = walk.after();
    // A line break right after the caret is a step of its own: the move crosses only it, not the
    // blanks after it.
    if (first == U'\n') {
        walk.next();
        return walk.position();
    }
    // A word is crossed whole, and any other non-blank character one at a time. For example,
    // before "ab, c" the walk crosses "ab" and stops before ',', since ',' is not blank.
    if (isWordChar(first)) {
        while (!walk.atEnd() && isWordChar(walk.after()))
            walk.next();
    } else if (!isBlank(first)) {
        walk.next();
    }
    // Then the walk crosses the blanks, so the caret lands at the start of whatever comes next.
    while (!walk.atEnd() && isBlank(walk.after()))
        walk.next();
    return walk.position();
}

int previousWordPosition(const TEasyEditSource &source, int position)
{
    CaretWalk walk(source, position);
    if (walk.before() == U'\n') {
        walk.previous();
        return walk.position();
    }
    // The blanks go first, then the word or one other character before them. A line break found
    // after the blanks stays, so the caret stops just after it.
    while (!walk.atStart() && isBlank(walk.before()))
        walk.previous();
    if (!walk.atStart() && isWordChar(walk.before())) {
        while (!walk.atStart() && isWordChar(walk.before()))
            walk.previous();
    } else if (!walk.atStart() && walk.before() != U'\n') {
        walk.previous();
    }
    return walk.position();
}

void CaretModel::setSource(const TEasyEditSource *source)
{
    m_source = source;
    m_anchor = m_position = 0;
    m_goalX = -1;
}

int CaretModel::textLength() const
{
    return m_source ? m_source->textLength() : 0;
}

bool CaretModel::place(int anchor, int position)
{
    const int end = textLength();
    anchor = std::clamp(anchor, 0, end);
    position = std::clamp(position, 0, end);
    // The goal x is dropped even when nothing moves; move puts it back after a row move.
    m_goalX = -1;
    if (anchor == m_anchor && position == m_position)
        return false;
    m_anchor = anchor;
    m_position = position;
    return true;
}

bool CaretModel::move(Move move, bool select, const CaretRows &rows)
{
    if (!m_source)
        return false;
    int to = m_position;
    int rowsToGo = 0;
    switch (move) {
    case Move::NextChar:
    case Move::PreviousChar:
        // Without select, a character move collapses a selection to its edge in the move's
        // direction instead of stepping from the caret.
        if (hasSelection() && !select)
            to = move == Move::NextChar ? selectionEnd() : selectionStart();
        else
            to = move == Move::NextChar ? nextCaretPosition(*m_source, m_position)
                                        : previousCaretPosition(*m_source, m_position);
        break;
    case Move::NextWord: to = nextWordPosition(*m_source, m_position); break;
    case Move::PreviousWord: to = previousWordPosition(*m_source, m_position); break;
    case Move::NextRow: rowsToGo = 1; break;
    case Move::PreviousRow: rowsToGo = -1; break;
    // qMax keeps a page at least one row even when the view reports none.
    case Move::NextPage: rowsToGo = qMax(1, rows.pageRows()); break;
    case Move::PreviousPage: rowsToGo = -qMax(1, rows.pageRows()); break;
    case Move::RowStart: to = rows.rowEdges(m_position).first; break;
    case Move::RowEnd: to = rows.rowEdges(m_position).second; break;
    case Move::TextStart: to = 0; break;
    case Move::TextEnd: to = textLength(); break;
    }
    // Every move except rows and pages goes straight to place, which forgets the goal x.
    if (rowsToGo == 0)
        return place(select ? m_anchor : to, to);
    // Up and down keep the x the caret had before the first of them.
    if (m_goalX < 0)
        m_goalX = rows.xOf(m_position);
    // place clears m_goalX, so the goal is held in goal and put back afterwards. For example, with
    // the caret at x 80, a shorter line brings it to x 30, and the next line down is still asked
    // for x 80.
    const qreal goal = m_goalX;
    to = rows.rowsAway(m_position, rowsToGo, goal);
    const bool moved = place(select ? m_anchor : to, to);
    m_goalX = goal;
    return moved;
}

bool CaretModel::follow(const TextChange &change)
{
    // Positions at or after the end of the replaced range shift by added minus removed. Positions
    // strictly inside the range go to its start, and positions at or before its start stay. For
    // example, replacing 3 characters at 10 with 5 moves 20 to 22 and 12 to 10.
    const auto follow = [&](int at) {
        if (at >= change.position + change.removed)
            return at + change.added - change.removed;
        return at > change.position ? change.position : at;
    };
    const int anchor = follow(m_anchor), position = follow(m_position);
    if (anchor == m_anchor && position == m_position)
        return false;
    m_anchor = anchor;
    m_position = position;
    return true;
}

std::pair<int, int> CaretModel::wordAround(int position) const
{
    if (!m_source)
        return {0, 0};
    CaretWalk start(*m_source, position);
    // Two walks spread out from position, one back and one forward, each over word characters
    // only. With no word character on either side, both stop at position and the range is empty.
    while (!start.atStart() && isWordChar(start.before()))
        start.previous();
    CaretWalk end(*m_source, position);
    while (!end.atEnd() && isWordChar(end.after()))
        end.next();
    return {start.position(), end.position()};
}

std::pair<int, int> CaretModel::deletion(bool backward, bool word) const
{
    if (!m_source)
        return {0, 0};
    if (backward) {
        // Backward, the range runs from the earlier position up to the caret; forward, it runs
        // from the caret to the later one, so the pair is ordered either way.
        const int from = word ? previousWordPosition(*m_source, m_position) : previousCaretPosition(*m_source, m_position);
        return {from, m_position};
    }
    const int to = word ? nextWordPosition(*m_source, m_position) : nextCaretPosition(*m_source, m_position);
    return {m_position, to};
}

} // namespace qv
