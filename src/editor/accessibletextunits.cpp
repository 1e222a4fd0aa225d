#include "editor/accessibletextunits.h"

#include "text/caretstops.h"
#include "text/charclasses.h"
#include "text/easyeditsource.h"



namespace qv::accessibletext {

namespace {

// --- lines and their pieces

// The line that holds an offset, and the offset's column in it.
struct LinePlace
{
    int start = 0;
    int length = 0;
    bool hasBreak = false;
    int column = 0;
};

LinePlace placeOf(const TEasyEditSource &source, int offset)
{
    const auto at = source.lineColumnOf(offset);
    return {source.lineStart(at.line), source.lineLength(at.line), at.line + 1 < source.lineCount(), at.column};
}

CaretStops lineStops(const TEasyEditSource &source, const LinePlace &line)
{
    return CaretStops(line.length, [&source, start = line.start](int from, int length) {
        return source.textRange(start + from, length);
    });
}

// Where a piece that would end at column x of a long line ends: after the
// last blank within PieceSnap before x, else at the character boundary at
// or before x. Depends only on the text just before x, so every offset of
// the line agrees on where its pieces lie.
int pieceEdge(const TEasyEditSource &source, const LinePlace &line, int x)
{
    const int from = qMax(0, x - PieceSnap);
    const QString before = source.textRange(line.start + from, x - from);
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        if (isBlank(before[i].unicode()))
            return from + int(i) + 1;
    }
    return lineStops(source, line).atOrBefore(x);
}

// The columns of the piece of the line that holds column; the last piece
// takes in the line break.
TextSpan pieceOf(const TEasyEditSource &source, const LinePlace &line, int column)
{
    const int end = line.length + (line.hasBreak ? 1 : 0);
    if (line.length <= LinePiece)
        return {0, end};
    int k = qMin(column, line.length - 1) / LinePiece;
    const auto edge = [&](int piece) {
        return piece == 0 ? 0 : qint64(piece) * LinePiece >= line.length ? end : pieceEdge(source, line, piece * LinePiece);
    };
    // A piece ends at or before its nominal end: column may already lie in
    // the next one.
    int next = edge(k + 1);
    if (column >= next) {
        ++k;
        next = edge(k + 1);
    }
    return {edge(k), next};
}

// --- words

// The word of a piece's text that holds index (not a line break).
TextSpan wordIn(QStringView text, int index)
{
    const int n = int(text.size());
    CaretStops stops(text);
    const auto backOverWord = [&](int j) {
        while (j > 0) {
            const char32_t c = codePointBefore(text, j);
            if (!isWordChar(c))
                break;
            j -= c > 0xFFFF ? 2 : 1;
        }
        return j;
    };
    // The low half of a pair is read with its high half.
    if (index > 0 && QChar::isLowSurrogate(text[index].unicode()) && QChar::isHighSurrogate(text[index - 1].unicode()))
        --index;
    const char32_t here = codePointAt(text, index);
    int start = index;
    if (isBlank(here)) {
        while (start > 0 && isBlank(text[start - 1].unicode()))
            --start;
        // Blanks at the start stand alone; others belong to what precedes.
        if (start > 0)
            start = isWordChar(codePointBefore(text, start)) ? backOverWord(start) : stops.previous(start);
    } else if (isWordChar(here)) {
        start = backOverWord(index);
    } else {
        start = stops.atOrBefore(index);
    }
    int end = start;
    const char32_t first = codePointAt(text, start);
    if (isWordChar(first)) {
        while (end < n) {
            const char32_t c = codePointAt(text, end);
            if (!isWordChar(c))
                break;
            end += c > 0xFFFF ? 2 : 1;
        }
    } else if (!isBlank(first)) {
        end = stops.next(start);
    }
    while (end < n && isBlank(text[end].unicode()))
        ++end;
    return {start, end};
}

// The unit at an offset inside the text (0 <= offset < textLength).
TextSpan unitInside(const TEasyEditSource &source, int offset, TextUnit unit)
{
    if (unit == TextUnit::Whole)
        return {0, source.textLength()};
    const LinePlace line = placeOf(source, offset);
    if (unit == TextUnit::Line) {
        const TextSpan piece = pieceOf(source, line, line.column);
        return {line.start + piece.start, line.start + piece.end};
    }
    // A line break is a character and a word of its own.
    if (line.column == line.length)
        return {offset, offset + 1};
    if (unit == TextUnit::Character) {
        CaretStops stops = lineStops(source, line);
        const int from = stops.atOrBefore(line.column);
        return {line.start + from, line.start + stops.next(from)};
    }
    const TextSpan piece = pieceOf(source, line, line.column);
    const int pieceEnd = qMin(piece.end, line.length);
    const QString text = source.textRange(line.start + piece.start, pieceEnd - piece.start);
    const TextSpan word = wordIn(text, line.column - piece.start);
    const int base = line.start + piece.start;
    return {base + word.start, base + word.end};
}

} // namespace

TextSpan unitAt(const TEasyEditSource &source, int offset, TextUnit unit)
{
    const int length = source.textLength();
    if (offset < 0 || offset > length)
        return {-1, -1};
    if (unit == TextUnit::Whole)
        return {0, length};
    if (offset < length)
        return unitInside(source, offset, unit);
    // At the end: the caret stands on the last line, which a reader hears
    // whole; no character or word follows it.
    if (unit == TextUnit::Line && length > 0 && source.charAt(length - 1) != QLatin1Char('\n'))
        return unitInside(source, length - 1, unit);
    return {length, length};
}

TextSpan unitBefore(const TEasyEditSource &source, int offset, TextUnit unit)
{
    const TextSpan at = unitAt(source, offset, unit);
    if (at.start < 0)
        return at;
    const int before = at.isEmpty() ? offset - 1 : at.start - 1;
    if (before < 0)
        return {0, 0};
    return unitInside(source, before, unit);
}

TextSpan unitAfter(const TEasyEditSource &source, int offset, TextUnit unit)
{
    const TextSpan at = unitAt(source, offset, unit);
    if (at.start < 0)
        return at;
    const int length = source.textLength();
    if (at.end >= length)
        return {length, length};
    return unitInside(source, at.end, unit);
}

} // namespace qv::accessibletext
