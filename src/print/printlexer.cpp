/*
 * Wraps an optional parser. The runs method lexes a line, or a piece of one, into token runs. The
 * findPlaces method lexes a long line once to record the places where lexing can resume, and
 * placeBefore and endState then answer from those places. The 8-bit form of the last line asked
 * for is cached, so that the pieces of one line convert it only once.
 */
#include "print/printlexer.h"

#include "highlight/easyregexpr.h"

#include <limits>

namespace qv {

PrintLexer::PrintLexer(highlight::TCustomEasyParser *parser) : m_parser(parser) {}

highlight::LineState PrintLexer::initialState() const
{
    return m_parser ? highlight::InitialLineState(*m_parser) : highlight::LineState{};
}

std::string_view PrintLexer::text8(int lineNumber, const QString &line)
{
    // The line is converted again only when its number or its length differs from the cached one.
    if (lineNumber != m_text8Line || m_text8.size() != std::size_t(line.size())) {
        highlight::toEasy8Bit(reinterpret_cast<const char16_t *>(line.utf16()), int(line.size()), m_text8);
        m_text8Line = lineNumber;
    }
    return m_text8;
}

highlight::LinePoint PrintLexer::runs(int lineNumber, const QString &line, highlight::LinePoint place, int from,
                                      int to, std::vector<highlight::TokenRun> &runs)
{
    runs.clear();
    const int length = int(line.size());
    // Without a parser or on an empty line, there are no runs, and the state passes on unchanged.
    if (!m_parser || length == 0)
        return highlight::LinePoint{length, place.State};
    // Lexing to the end of the line goes on past the piece for the state
    // the next line begins in.
    const int until = to >= length ? std::numeric_limits<int>::max() : to;
    // A short, whole line lexed from column 0 is lexed straight from its UTF-16 text, without the
    // 8-bit copy.
    if (length <= PrintPieceChars && place.Column == 0 && until == std::numeric_limits<int>::max()) {
        const highlight::LineState end = highlight::lexLineRuns(
            *m_parser, place.State, reinterpret_cast<const char16_t *>(line.utf16()), length, runs);
        return highlight::LinePoint{length, end};
    }
    return highlight::lexLineRuns8From(*m_parser, place, text8(lineNumber, line), until, runs);
}

void PrintLexer::findPlaces(int lineNumber, const QString &line, highlight::LineState begin)
{
    // The places are reset and the beginning state is kept, so that placeBefore answers column 0
    // in that state when there are no places.
    m_places = LineCheckpoints();
    m_placesBegin = begin;
    if (m_parser)
        m_places.advance(*m_parser, begin.State, text8(lineNumber, line), std::numeric_limits<int>::max(),
                         [] { return false; });
}

highlight::LinePoint PrintLexer::placeBefore(int column) const
{
    if (!m_parser || m_places.places().empty())
        return highlight::LinePoint{0, m_placesBegin};
    return m_places.placeBefore(column);
}

highlight::LineState PrintLexer::endState() const
{
    if (!m_parser)
        return m_placesBegin;
    return highlight::LineState{m_places.endState()};
}

} // namespace qv
