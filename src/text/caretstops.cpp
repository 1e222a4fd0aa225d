#include "text/caretstops.h"

#include "text/easyeditsource.h"
#include "text/charclasses.h"

#include <algorithm>

namespace qv {

namespace {

// Room a window keeps on either side of the column it was read for, so that
// steps one way or the other stay in it for a while.
constexpr int WindowRoom = 512;

// Characters that form no cluster with a neighbour of the same kind: no
// mark, joiner, surrogate, regional indicator, Hangul jamo or prepended
// sign among them, and no CR (CR LF is one cluster). Between two of them a
// boundary is certain; everything else the boundary finder decides.
bool standsAlone(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x300)
        return u != u'\r';
    return (u >= 0x370 && u <= 0x3FF)       // Greek
           || (u >= 0x400 && u <= 0x482)    // Cyrillic, before its combining marks
           || (u >= 0x48A && u <= 0x4FF)
           || (u >= 0x2010 && u <= 0x2027)  // dashes, quotes, bullets
           || (u >= 0x3000 && u <= 0x3029)  // CJK punctuation, before its tone marks
           || (u >= 0x3041 && u <= 0x3096)  // hiragana
           || (u >= 0x30A1 && u <= 0x30FA)  // katakana
           || (u >= 0x3400 && u <= 0x4DBF)  // CJK ideographs
           || (u >= 0x4E00 && u <= 0x9FFF)
           || (u >= 0xAC00 && u <= 0xD7A3)  // Hangul syllables
           || (u >= 0xFF01 && u <= 0xFF9D); // full and half width forms
}

// Whether the boundary before index of text is certain from its neighbours.
bool certainBoundary(QStringView text, qsizetype index)
{
    return index <= 0 || index >= text.size() || (standsAlone(text[index - 1]) && standsAlone(text[index]));
}

// A regional indicator (U+1F1E6..U+1F1FF) starts at index: half of a flag.
bool regionalIndicatorAt(QStringView text, qsizetype index)
{
    return index >= 0 && index + 1 < text.size() && text[index] == QChar(0xD83C) && text[index + 1] >= QChar(0xDDE6)
           && text[index + 1] <= QChar(0xDDFF);
}

// Between two regional indicators: a flag is a pair of them counted from
// the start of their run, so a boundary stands after an even number.
std::optional<bool> flagBoundary(QStringView text, qsizetype index)
{
    if (!regionalIndicatorAt(text, index - 2) || !regionalIndicatorAt(text, index))
        return std::nullopt;
    qsizetype before = 0;
    while (regionalIndicatorAt(text, index - 2 * (before + 1)))
        ++before;
    return before % 2 == 0;
}

} // namespace

CaretStops::CaretStops(int length, Reader read) : m_length(std::max(0, length)), m_read(std::move(read))
{
}

CaretStops::CaretStops(QStringView text)
    : CaretStops(int(text.size()), [text](int from, int length) { return text.mid(from, length).toString(); })
{
}

void CaretStops::load(int column)
{
    const int low = std::max(0, column - WindowRoom);
    const int high = std::min(m_length, column + WindowRoom);
    // Widen the read until a certain boundary turns up on either side (or
    // the line ends there).
    for (int reach = 64;; reach *= 2) {
        const int readFrom = std::max(0, low - reach);
        const int readTo = std::min(m_length, high + reach);
        const QString text = m_read(readFrom, readTo - readFrom);
        int from = -1, to = -1;
        for (int at = low; at >= readFrom && from < 0; --at)
            if (at == 0 || (at > readFrom && certainBoundary(text, at - readFrom)))
                from = at;
        for (int at = high; at <= readTo && to < 0; ++at)
            if (at == m_length || (at < readTo && certainBoundary(text, at - readFrom)))
                to = at;
        if (from >= 0 && to >= 0) {
            m_from = from;
            m_to = to;
            m_text = text.mid(from - readFrom, to - from);
            m_finder.reset();
            return;
        }
    }
}

QTextBoundaryFinder &CaretStops::finder()
{
    if (!m_finder)
        m_finder.emplace(QTextBoundaryFinder::Grapheme, m_text);
    return *m_finder;
}

bool CaretStops::stopInWindow(int column)
{
    const int at = column - m_from;
    if (certainBoundary(m_text, at))
        return true;
    // The finder pairs regional indicators wrongly after an emoji (Qt 6.4):
    // the pairs are counted here. No window edge lies in a run of them.
    if (const std::optional<bool> flag = flagBoundary(m_text, at))
        return *flag;
    finder().setPosition(at);
    return finder().isAtBoundary();
}

int CaretStops::nextInWindow(int column)
{
    int at = column + 1;
    while (at < m_to && !stopInWindow(at))
        ++at;
    return at;
}

int CaretStops::previousInWindow(int column)
{
    int at = column - 1;
    while (at > m_from && !stopInWindow(at))
        --at;
    return at;
}

bool CaretStops::isStop(int column)
{
    if (column <= 0 || column >= m_length)
        return true;
    if (column < m_from || column > m_to)
        load(column);
    return stopInWindow(column);
}

int CaretStops::next(int column)
{
    if (column >= m_length)
        return m_length;
    column = std::max(0, column);
    if (column < m_from || column >= m_to)
        load(column);
    return nextInWindow(column);
}

int CaretStops::previous(int column)
{
    if (column <= 0)
        return 0;
    column = std::min(column, m_length);
    if (column <= m_from || column > m_to)
        load(column);
    return previousInWindow(column);
}

CaretStops::Character CaretStops::characterAt(int column)
{
    column = std::clamp(column, 0, m_length);
    if (column >= m_length)
        return {m_length, m_length, {}};
    if (column < m_from || column >= m_to)
        load(column);
    // A cluster never crosses a window's edge: both of its ends are here.
    const int from = stopInWindow(column) ? column : previousInWindow(column);
    const int to = nextInWindow(from);
    return {from, to, QStringView(m_text).mid(from - m_from, to - from)};
}

CaretWalk::CaretWalk(const TEasyEditSource &source, int position) : m_source(source), m_stops(0, {})
{
    const auto at = source.lineColumnOf(position);
    enterLine(at.line);
    m_column = std::clamp(at.column, 0, m_stops.length());
}

void CaretWalk::enterLine(int line)
{
    m_line = line;
    m_lineStart = m_source.lineStart(line);
    const int start = m_lineStart;
    const TEasyEditSource &source = m_source;
    m_stops = CaretStops(source.lineLength(line),
                         [&source, start](int from, int length) { return source.textRange(start + from, length); });
    m_column = 0;
}

bool CaretWalk::atEnd() const
{
    return m_column >= m_stops.length() && m_line >= m_source.lineCount() - 1;
}

void CaretWalk::next()
{
    if (m_column < m_stops.length()) {
        m_column = m_stops.next(m_column);
    } else if (m_line < m_source.lineCount() - 1) {
        enterLine(m_line + 1);
    }
}

void CaretWalk::previous()
{
    if (m_column > 0) {
        m_column = m_stops.previous(m_column);
    } else if (m_line > 0) {
        enterLine(m_line - 1);
        m_column = m_stops.length();
    }
}

char32_t CaretWalk::after()
{
    if (m_column >= m_stops.length())
        return m_line < m_source.lineCount() - 1 ? U'\n' : 0;
    return codePointAt(m_stops.characterAt(m_column).text, 0);
}

char32_t CaretWalk::before()
{
    if (m_column <= 0)
        return m_line > 0 ? U'\n' : 0;
    return codePointAt(m_stops.characterAt(m_stops.previous(m_column)).text, 0);
}

int nextCaretPosition(const TEasyEditSource &source, int position)
{
    CaretWalk walk(source, position);
    // A position inside a character goes to that character's end.
    walk.next();
    return walk.position();
}

int previousCaretPosition(const TEasyEditSource &source, int position)
{
    CaretWalk walk(source, position);
    walk.previous();
    return walk.position();
}

int characterCount(QStringView text)
{
    CaretStops stops(text);
    int count = 0;
    for (int at = 0; at < stops.length(); at = stops.next(at))
        ++count;
    return count;
}

} // namespace qv
