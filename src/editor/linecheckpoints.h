#pragma once
// The places a long line's lexing can go on from: token boundaries about
// CheckpointSpacing columns apart (linethresholds.h), each with the state the
// lexer is in there. Colouring the columns in view lexes from the last place
// before them; an edit lexes again from a place before it and stops at the
// first later place (moved with the text) that it meets at a token boundary
// in the same state, since from there the line lexes as it did.
//
// The places are kept in order: the first `valid` are right for the line's
// text and its begin state; those after them came from an earlier lex (before
// an edit or with another begin state), are right only where that lex goes
// on, and are met or passed as lexing goes on. A token is taken to depend on
// no more than CheckpointLookBehind characters after it, so an edit keeps the
// places that far before it.
#include "highlight/lexline.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace qv {

class LineCheckpoints
{
public:
    // Columns [column, column + removed) of the line became added characters.
    void edited(int column, int removed, int added);
    // The line now ends at column (what followed went to other lines).
    void cut(int column);

    // Lexes on from the last right place, recording places, until the places
    // reach column until or the line is lexed to its end, or spent() says the
    // time is up (asked after each place). A begin state other than before
    // starts over from the line's start. line: the whole line in 8-bit
    // characters.
    void advance(highlight::TCustomEasyParser &parser, int beginState, std::string_view line, int until,
                 const std::function<bool()> &spent);

    // Whether the places were made from this begin state.
    bool beginsIn(int state) const { return !m_points.empty() && m_points.front().State.State == state; }
    // Whether the line is lexed to its end, and the state it ends in.
    bool complete() const { return m_valid == int(m_points.size()) && m_end.has_value(); }
    int endState() const { return m_end.value_or(0); }
    // How far the right places reach: a lex can start from a place at most
    // CheckpointSpacing before any column up to this one.
    int reach() const;
    // The last right place at or before column.
    highlight::LinePoint placeBefore(int column) const;
    // The places in order, the right ones first (tests).
    const std::vector<highlight::LinePoint> &places() const { return m_points; }
    int validPlaces() const { return m_valid; }

private:
    void restart(int beginState);

    std::vector<highlight::LinePoint> m_points;
    int m_valid = 0;
    // The end state of the lex that made the last places, once it got there.
    std::optional<int> m_end;
};

} // namespace qv
