#pragma once
// Colours the lines of a printout as the editor does: each line from the
// state the line before it ended in, a long line from the place inside it
// where lexing can go on (linecheckpoints.h), so that a piece of it costs
// about the piece. Without a parser every line is plain text.
#include "editor/linecheckpoints.h"
#include "editor/linethresholds.h"
#include "highlight/lexline.h"

#include <QString>
#include <string>
#include <vector>

namespace qv {

namespace highlight { class TCustomEasyParser; }

class PrintLexer
{
public:
    explicit PrintLexer(highlight::TCustomEasyParser *parser);

    highlight::LineState initialState() const;

    // The runs of columns [from, to) of line (number lineNumber, its whole
    // text), lexed on from place (a token boundary at or before from);
    // returns where lexing stopped: at the line's end, in its end state.
    highlight::LinePoint runs(int lineNumber, const QString &line, highlight::LinePoint place, int from, int to,
                              std::vector<highlight::TokenRun> &runs);

    // A long line's places, lexed from begin (its end state among them).
    void findPlaces(int lineNumber, const QString &line, highlight::LineState begin);
    // The last place at or before column of the line findPlaces was given
    // last; the end state once findPlaces is done.
    highlight::LinePoint placeBefore(int column) const;
    highlight::LineState endState() const;

private:
    // The line in the lexer's 8-bit characters, kept while the same line is
    // asked for again (a long line's pieces, page after page).
    std::string_view text8(int lineNumber, const QString &line);

    highlight::TCustomEasyParser *m_parser;
    int m_text8Line = -1;
    std::string m_text8;
    LineCheckpoints m_places;
    highlight::LineState m_placesBegin;
};

} // namespace qv
