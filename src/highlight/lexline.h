#pragma once
// The line API for editor adapters.
//
// How an adapter uses it
// ----------------------
// 1. Take the master parser of the document's kind (builtinscripts.h:
//    CreateHtmlParser / CreateScriptParser / CreateCssParser, or the one the
//    main window holds). Build a format table once from the parser:
//    for i in 0 .. GetStyleCount()-1: GetFont(i, colour, fontStyle) and
//    GetColor(i); GetDefaultColor() is the editor background unless -1.
//    A token index is a style index; token -1 means "no style" (plain text).
//    Rebuild the table when a change listener fires (AddChangeListener).
// 2. Keep one LineState per line: the state the line ENDS in. Line 0 begins
//    in InitialLineState(parser); line n begins in line n-1's end state.
// 3. To colour line n: call lexLine(parser, beginState, units, length, sink)
//    with the line's UTF-16 units WITHOUT its line break (a trailing '\r' is
//    ignored anyway). The sink receives the tokens in order, as 0-based
//    (start, length, token) in UTF-16 units; together they cover the whole
//    line exactly. The return value is the line's end state. An empty line
//    produces no token and ends in its begin state.
// 4. After an edit at line n: re-lex from line n; continue with n+1, n+2, ...
//    only while the new end state differs from the stored end state of that
//    line (equal begin state + equal text = equal tokens and end state).
//    Lines out of view may be lexed later, in slices: only their states must
//    be brought up to date before a later visible line is coloured.
//
// The engine is 8-bit: each UTF-16 unit is one character, units above 0xFF
// count as 0xFF, so token positions are unit positions. lexLine allocates
// nothing per token (a per-thread conversion buffer grows to the longest
// line). A parser is not thread-safe: lex with one parser from one thread.
#include "easyparser.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::highlight {

// The state a line ends (or begins) in: a small value, compared with ==.
struct LineState
{
    int State = 0;
    friend bool operator==(const LineState &, const LineState &) = default;
};

// Receives the tokens of a line.
class TokenSink
{
public:
    virtual ~TokenSink() = default;
    // start, length: 0-based UTF-16 unit positions; token: style index or -1.
    virtual void Token(int start, int length, int token) = 0;
};

// Drops the tokens, for a lex that wants only the state it reaches.
class NoTokens : public TokenSink
{
public:
    void Token(int, int, int) override {}
};

// One token run (for lexLineRuns).
struct TokenRun
{
    int Start = 0;
    int Length = 0;
    int Token = 0;
    friend bool operator==(const TokenRun &, const TokenRun &) = default;
};

// A place inside a line where lexing can go on: a token boundary (0-based
// UTF-16 column) and the state the lexer is in there.
struct LinePoint
{
    int Column = 0;
    LineState State;
    friend bool operator==(const LinePoint &, const LinePoint &) = default;
};

// The state line 0 begins in (the parser's initial state, normally 0).
LineState InitialLineState(const TCustomEasyParser &parser);

// Lexes one line from its begin state, token by token through ParseString;
// returns the end state.
LineState lexLine(TCustomEasyParser &parser, LineState begin, const char16_t *units, int length, TokenSink &sink);
// The same over a line already in 8-bit characters.
LineState lexLine8(TCustomEasyParser &parser, LineState begin, std::string_view line, TokenSink &sink);

// Lexes a line from a point inside it, as a lex of the whole line goes on
// from there: the whole line is passed (rules that look at its start or
// ahead see all of it), the sink gets the tokens from from.Column on, and
// lexing stops after the first token that ends at or past column until, or
// at the line's end. Returns the boundary where it stopped and the state
// there. From any boundary a whole-line lex passes, with the state it had
// there, the tokens are those of the whole-line lex.
LinePoint lexLineFrom(TCustomEasyParser &parser, LinePoint from, const char16_t *units, int length, int until,
                      TokenSink &sink);
// The same over a line already in 8-bit characters (toEasy8Bit).
LinePoint lexLine8From(TCustomEasyParser &parser, LinePoint from, std::string_view line, int until,
                       TokenSink &sink);

// Convenience: the tokens into a vector that is cleared first and reused by
// the caller. With mergeEqual, neighbouring runs of the same token are joined
// (what a painter wants).
LineState lexLineRuns(TCustomEasyParser &parser, LineState begin, const char16_t *units, int length,
                      std::vector<TokenRun> &runs, bool mergeEqual = true);
LineState lexLineRuns8(TCustomEasyParser &parser, LineState begin, std::string_view line,
                       std::vector<TokenRun> &runs, bool mergeEqual = true);
// The same from a point inside the line (as lexLine8From).
LinePoint lexLineRuns8From(TCustomEasyParser &parser, LinePoint from, std::string_view line, int until,
                           std::vector<TokenRun> &runs, bool mergeEqual = true);

} // namespace qv::highlight
