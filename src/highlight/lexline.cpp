/*
 * Lexes one text line into tokens, either from an 8-bit string or from UTF-16 units converted into
 * a per-thread 8-bit buffer, starting at the line's start or at a token boundary inside it. Every
 * entry point drops a trailing CR and then goes through lexFromImpl, which steps the parser token
 * by token. Each token goes either to a TokenSink or to a RunCollector that fills a vector. The
 * returned LineState, or LinePoint with its column, is what a caller passes on to the next line or
 * to a resumed lex.
 */
#include "lexline.h"
#include "easyeditorparser.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace qv::highlight {

namespace {

// This library's parsers, which step by TEasyParser's own rules; a parser of
// another class may step its own way and is asked through ParseString.
TEasyParser *ownStepParser(TCustomEasyParser &parser)
{
    // The match is on the exact dynamic type, so a subclass of these classes is stepped through
    // ParseString even if it derives from TEasyParser.
    const std::type_info &type = typeid(parser);
    if (type == typeid(TEasyEditorParser) || type == typeid(TEasySourceParser) || type == typeid(TEasyParser))
        return static_cast<TEasyParser *>(&parser);
    return nullptr;
}

// Lexes an 8-bit line from a token boundary until a token ends at or past
// until; Emit(start, length, token) per token.
template <typename Emit>
LinePoint lexFromImpl(TCustomEasyParser &parser, LinePoint from, std::string_view line, int until, Emit &&emit)
{
    const int length = static_cast<int>(line.size());
    const LineSession session(parser);
    int state = from.State.State;
    // LinePoint columns are 0-based while parser positions are 1-based, so Column 0 starts lexing
    // at position 1, the first character.
    int position = from.Column + 1;
    TEasyParser *const rules = ownStepParser(parser);
    const auto *text = reinterpret_cast<const unsigned char *>(line.data());
    while (position <= length) {
        const int start = position;
        const int token =
            rules ? rules->LexStep(state, text, length, position) : parser.ParseString(state, line, position);
        // A parser must advance; one that does not is made to, so that a
        // faulty rule can never hang the editor.
        if (position <= start)
            position = start + 1;
        // Clamping keeps every emitted token inside the line; for example, with length 5, start 5
        // and a parser that jumps to 9, position becomes 6 and the token length is 1.
        if (position > length + 1)
            position = length + 1;
        // The start is converted back to a 0-based column.
        emit(start - 1, position - start, token);
        // position - 1 is the token's exclusive 0-based end, so a token that spans until is still
        // emitted whole before lexing stops.
        if (position - 1 >= until)
            break;
    }
    // The returned column is a token boundary, so it can serve as the from of a later call.
    return LinePoint{std::min(position - 1, length), LineState{state}};
}

template <typename Emit>
LineState lexLineImpl(TCustomEasyParser &parser, LineState begin, std::string_view line, Emit &&emit)
{
    // An until of the int maximum is never reached, so the whole line is lexed from column 0.
    return lexFromImpl(parser, LinePoint{0, begin}, line, std::numeric_limits<int>::max(), emit).State;
}

std::string &threadBuffer()
{
    // Because the buffer is thread_local, threads never share it, but a view returned by convert
    // stays valid only until the next convert on the same thread.
    thread_local std::string buffer;
    return buffer;
}

std::string_view convert(const char16_t *units, int length)
{
    // A line handed over with its CR (from a CRLF break) is lexed without it.
    if (length > 0 && units[length - 1] == u'\r')
        --length;
    std::string &buffer = threadBuffer();
    toEasy8Bit(units, length, buffer);
    return std::string_view(buffer.data(), buffer.size());
}

std::string_view stripCr(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Hands each token to sink.
auto toSink(TokenSink &sink)
{
    return [&sink](int start, int length, int token) { sink.Token(start, length, token); };
}

struct RunCollector
{
    std::vector<TokenRun> &runs;
    bool merge;
    void operator()(int start, int length, int token)
    {
        // Only touching runs with the same token merge; for example, (0,3,T) followed by (3,2,T)
        // becomes (0,5,T), while a different token starts a new run.
        if (merge && !runs.empty() && runs.back().Token == token && runs.back().Start + runs.back().Length == start) {
            runs.back().Length += length;
            return;
        }
        runs.push_back(TokenRun{start, length, token});
    }
};

} // namespace

LineState InitialLineState(const TCustomEasyParser &parser)
{
    // dynamic_cast also accepts subclasses of TEasySourceParser, so they get their own
    // InitialState; any other parser starts in state 0.
    if (const auto *source = dynamic_cast<const TEasySourceParser *>(&parser))
        return LineState{source->InitialState()};
    return LineState{0};
}

LineState lexLine8(TCustomEasyParser &parser, LineState begin, std::string_view line, TokenSink &sink)
{
    return lexLineImpl(parser, begin, stripCr(line), toSink(sink));
}

LineState lexLine(TCustomEasyParser &parser, LineState begin, const char16_t *units, int length, TokenSink &sink)
{
    return lexLineImpl(parser, begin, convert(units, length), toSink(sink));
}

LinePoint lexLineFrom(TCustomEasyParser &parser, LinePoint from, const char16_t *units, int length, int until,
                      TokenSink &sink)
{
    return lexFromImpl(parser, from, convert(units, length), until, toSink(sink));
}

LinePoint lexLine8From(TCustomEasyParser &parser, LinePoint from, std::string_view line, int until,
                       TokenSink &sink)
{
    return lexFromImpl(parser, from, stripCr(line), until, toSink(sink));
}

LineState lexLineRuns8(TCustomEasyParser &parser, LineState begin, std::string_view line,
                       std::vector<TokenRun> &runs, bool mergeEqual)
{
    // Clearing first makes the vector hold only this line's runs while keeping its capacity for
    // reuse.
    runs.clear();
    return lexLineImpl(parser, begin, stripCr(line), RunCollector{runs, mergeEqual});
}

LinePoint lexLineRuns8From(TCustomEasyParser &parser, LinePoint from, std::string_view line, int until,
                           std::vector<TokenRun> &runs, bool mergeEqual)
{
    runs.clear();
    return lexFromImpl(parser, from, stripCr(line), until, RunCollector{runs, mergeEqual});
}

LineState lexLineRuns(TCustomEasyParser &parser, LineState begin, const char16_t *units, int length,
                      std::vector<TokenRun> &runs, bool mergeEqual)
{
    runs.clear();
    return lexLineImpl(parser, begin, convert(units, length), RunCollector{runs, mergeEqual});
}

} // namespace qv::highlight
