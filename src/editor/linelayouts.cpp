/*
 * Lays out the source's lines for painting and maps between columns and points, keeping what it
 * builds in three tables keyed by line: QTextLayouts, advance blocks for long lines and wrapped
 * rows for long lines under wrapping. A line up to WholeLayoutChars, or any line while wrapping is
 * off and it is short, gets one layout of its whole text; a long unwrapped line gets a layout of a
 * window of columns placed at the window's x; a long wrapped line gets a layout of a range of its
 * rows placed at the first row's y. An Entry with columns < 0 holds a whole line, otherwise a
 * piece. Edits move or patch the tables, colour changes drop layouts, and keepOnly trims the
 * tables to the lines in use.
 */
#include "editor/linelayouts.h"

#include "editor/advancewalk.h"
#include "editor/editorhighlighter.h"
#include "editor/linethresholds.h"
#include "editor/tabpositions.h"
#include "text/caretstops.h"
#include "text/charclasses.h"
#include "text/easyeditsource.h"
#include "text/tableedit.h"

#include <algorithm>

namespace qv {

namespace {

// Wide enough for any layout made here: it never holds a long line whole.
constexpr qreal Unwrapped = 4.0e6;

// The pilcrow that marks a line's end with the formatting marks on.
constexpr char16_t LineEndMark = 0x00B6;

// What a table of lines keeps for line, made when it has nothing yet.
template <typename T>
T &entryOf(QHash<int, std::shared_ptr<T>> &table, int line)
{
    // Indexing inserts a null pointer for a new line, so one is made here; the reference returned
    // points into the shared object, which stays where it is when the hash grows.
    std::shared_ptr<T> &entry = table[line];
    if (!entry)
        entry = std::make_shared<T>();
    return *entry;
}

} // namespace

LineLayouts::LineLayouts(const TEasyEditSource *source, const EditorHighlighter *highlighter)
    : m_source(source), m_highlighter(highlighter)
{
}

LineLayouts::~LineLayouts() = default;

// Every table describes the old source's lines, so all three are emptied.
void LineLayouts::setSource(const TEasyEditSource *source)
{
    m_source = source;
    clear();
    m_longLines.clear();
    m_wrapped.clear();
}

// Advances depend on the font, so blocks and rows are dropped along with the layouts.
void LineLayouts::setFont(const QFont &font)
{
    m_font = font;
    m_advances = CharAdvances(font);
    clear();
    m_longLines.clear();
    m_wrapped.clear();
}

void LineLayouts::setTabStops(const TabStops &stops)
{
    if (stops == m_tabStops)
        return;
    m_tabStops = stops;
    clear();
    m_longLines.clear();
    m_wrapped.clear();
}

// The marks change only a layout's text and options, so advance blocks and wrapped rows are kept.
void LineLayouts::setFormattingMarks(bool on)
{
    if (on == m_marks)
        return;
    m_marks = on;
    clear();
}

// Adding 1 keeps qFuzzyCompare usable near zero: turning wrapping off (0 against 0) compares 1
// with 1 and returns early. Advance blocks do not depend on the width and stay.
void LineLayouts::setWrapWidth(qreal width)
{
    if (qFuzzyCompare(width + 1, m_wrapWidth + 1))
        return;
    m_wrapWidth = width;
    clear();
    m_wrapped.clear();
}

void LineLayouts::clear()
{
    m_layouts.clear();
}

bool LineLayouts::isLong(int line) const
{
    return m_source->lineLength(line) > WholeLayoutChars;
}

// An edit that neither adds nor removes lines and touches a long line with cached blocks or rows
// patches them in place at the column change.position minus the line's start, and drops only that
// line's layout; any other edit moves or removes entries of all three tables through linesEdit.
void LineLayouts::textEdited(const TextChange &change)
{
    const int first = change.firstLine;
    const int delta = change.linesAdded - change.linesRemoved;
    // An edit inside one long line keeps the positions of the blocks before it.
    auto longLine = m_longLines.find(first);
    if (delta == 0 && change.linesAdded == 0 && longLine != m_longLines.end())
        (*longLine)->edited(change.position - m_source->lineStart(first), change.removed, change.added);
    auto wrapped = m_wrapped.find(first);
    // Rows are patched even when the line has no advance blocks, since a wrapped long line need
    // not have them.
    if (delta == 0 && change.linesAdded == 0 && (longLine != m_longLines.end() || wrapped != m_wrapped.end())) {
        if (wrapped != m_wrapped.end())
            (*wrapped)->edited(change.position - m_source->lineStart(first), change.removed, change.added);
        m_layouts.remove(first);
        return;
    }
    const TableEdit lines = linesEdit(change);
    followEdit(m_layouts, lines);
    followEdit(m_longLines, lines);
    followEdit(m_wrapped, lines);
}

// A piece keeps its columns and rows with its layout cleared: columnsFor and rowsFor still return
// that range, so piece rebuilds the same window, with the formats the highlighter just gave it.
// Whole-line entries are simply erased.
void LineLayouts::coloursChanged(int first, int last)
{
    // A part of a long line keeps its columns: they are those just coloured.
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (it.key() < first || it.key() > last) {
            ++it;
        } else if (it->columns >= 0) {
            it->layout.reset();
            ++it;
        } else {
            it = m_layouts.erase(it);
        }
    }
}

// Line keep (outside first .. last) survives along with the range.
void LineLayouts::keepOnly(int first, int last, int keep)
{
    const auto outside = [&](const auto &it) { return (it.key() < first || it.key() > last) && it.key() != keep; };
    erase_if(m_layouts, outside);
    erase_if(m_longLines, outside);
    erase_if(m_wrapped, outside);
}

QTextOption LineLayouts::textOption(qreal fromX, qreal toX, bool hasTabs) const
{
    QTextOption option;
    option.setWrapMode(m_wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    if (m_marks)
        option.setFlags(QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators);
    const qreal column = m_advances.column();
    // The stop distance is kept at least one pixel even when the interval or the column width is
    // zero.
    option.setTabStopDistance(qMax<qreal>(1, m_tabStops.interval() * column));
    // The layout counts tab stops from its own left edge, which for a part
    // of a long line lies at fromX.
    if (hasTabs)
        option.setTabs(tabPositions(m_tabStops, column, fromX, toX));
    return option;
}

// Builds a layout of text, which starts at firstColumn of line and is drawn at x; rowLengths, when
// given, fixes the character count of each row.
std::shared_ptr<QTextLayout> LineLayouts::makeLayout(int line, int firstColumn, const QString &text, qreal x,
                                                     bool endsLine, const std::vector<int> &rowLengths)
{
    const bool lastLine = line >= m_source->lineCount() - 1;
    // The pilcrow is added only when marks are on, the text reaches the line's end and a later
    // line follows.
    auto layout = std::make_shared<QTextLayout>(m_marks && endsLine && !lastLine ? text + QChar(LineEndMark) : text,
                                                m_font);
    layout->setCacheEnabled(true);
    const bool hasTabs = text.contains(QLatin1Char('\t'));
    AdvanceWalk walk = walkFrom(x);
    if (hasTabs)
        walk.across(text);
    QTextOption option = textOption(x, walk.x(), hasTabs);
    if (!rowLengths.empty())
        option.setWrapMode(QTextOption::WrapAnywhere);
    layout->setTextOption(option);
    if (m_highlighter && m_highlighter->isColoured(line)) {
        QList<QTextLayout::FormatRange> ranges = m_highlighter->lineFormats(line);
        // With no ranges and a piece starting at column 0 nothing is set. Each range is cut to the
        // piece and shifted: a piece from column 1000 holding 500 characters turns a range
        // 990..1010 into start 0, length 10.
        if (firstColumn > 0 || ranges.size() > 0) {
            const int end = firstColumn + int(text.size());
            QList<QTextLayout::FormatRange> clipped;
            for (QTextLayout::FormatRange r : std::as_const(ranges)) {
                const int from = qMax(r.start, firstColumn), to = qMin(r.start + r.length, end);
                if (from >= to)
                    continue;
                r.start = from - firstColumn;
                r.length = to - from;
                clipped.append(r);
            }
            layout->setFormats(clipped);
        }
    }
    layout->beginLayout();
    // Rows are stacked m_lineHeight apart. With rowLengths each row but the last gets exactly its
    // count; the last is laid out unwrapped so it also takes the pilcrow. Without them the row
    // width is the wrap width, or Unwrapped when wrapping is off.
    for (int row = 0;; ++row) {
        QTextLine textLine = layout->createLine();
        if (!textLine.isValid())
            break;
        // Rows found beforehand hold just their characters (the last one the
        // line-end mark too).
        if (size_t(row) + 1 < rowLengths.size())
            textLine.setNumColumns(rowLengths[size_t(row)], m_wrapWidth);
        else
            textLine.setLineWidth(m_wrapWidth > 0 && rowLengths.empty() ? m_wrapWidth : Unwrapped);
        textLine.setPosition(QPointF(0, row * m_lineHeight));
    }
    layout->endLayout();
    return layout;
}

LineLayouts::Entry &LineLayouts::wholeLine(int line)
{
    Entry &entry = m_layouts[line];
    // An entry holding a piece (columns >= 0) is replaced by the whole line.
    if (!entry.layout || entry.columns >= 0) {
        entry.layout = makeLayout(line, 0, m_source->lineText(line), 0, true);
        entry.firstColumn = 0;
        entry.columns = -1;
    }
    return entry;
}

const AdvanceBlocks &LineLayouts::advancesOf(int line)
{
    AdvanceBlocks &a = entryOf(m_longLines, line);
    const int start = m_source->lineStart(line);
    // The blocks are updated on each call with the line's current length, reading text only
    // through ranges relative to the line's start.
    a.update(m_source->lineLength(line), m_advances, m_tabStops,
             [&](int from, int length) { return m_source->textRange(start + from, length); });
    return a;
}

const WrappedRows &LineLayouts::wrappedRows(int line)
{
    WrappedRows &rows = entryOf(m_wrapped, line);
    const int start = m_source->lineStart(line);
    rows.update(m_source->lineLength(line), m_wrapWidth, m_advances, m_tabStops,
                [&](int from, int length) { return m_source->textRange(start + from, length); });
    return rows;
}

bool LineLayouts::isLongWrapped(int line) const
{
    return m_wrapWidth > 0 && isLong(line);
}

// Clamps the rows to those the line has and returns a range of rows covering them: the cached
// piece's range when it already covers them, else one widened each side. Asking rows 10..19 gives
// a margin of 10, so 0..29 (clipped to the last row).
std::pair<int, int> LineLayouts::rowsFor(int line, int firstRow, int lastRow)
{
    const WrappedRows &rows = wrappedRows(line);
    lastRow = qBound(0, lastRow, rows.rowCount() - 1);
    firstRow = qBound(0, firstRow, lastRow);
    const auto entry = m_layouts.constFind(line);
    if (entry != m_layouts.cend() && entry->columns >= 0 && entry->firstRow <= firstRow && entry->lastRow >= lastRow)
        return {entry->firstRow, entry->lastRow};
    // A view's height of rows each side: scrolling a little reuses them.
    const int margin = lastRow - firstRow + 1;
    return {qMax(0, firstRow - margin), qMin(rows.rowCount() - 1, lastRow + margin)};
}

LineLayouts::Piece LineLayouts::piece(int line, qreal left, qreal right, int firstRow, int lastRow)
{
    if (isLongWrapped(line)) {
        const auto [from, to] = rowsFor(line, firstRow, lastRow);
        const WrappedRows &rows = wrappedRows(line);
        Entry &entry = m_layouts[line];
        // The piece is rebuilt only when it is missing, holds a whole line, or covers other rows
        // than the range chosen.
        if (!entry.layout || entry.columns < 0 || entry.firstRow != from || entry.lastRow != to) {
            const int first = rows.rowStart(from), end = rows.rowEnd(to);
            std::vector<int> lengths;
            for (int row = from; row <= to; ++row)
                lengths.push_back(rows.rowEnd(row) - rows.rowStart(row));
            const QString text = m_source->textRange(m_source->lineStart(line) + first, end - first);
            // Each row starts at x 0, so the layout is placed at 0 and moved down by the first
            // row's y.
            entry.layout = makeLayout(line, first, text, 0, end == m_source->lineLength(line), lengths);
            entry.firstColumn = first;
            entry.columns = end - first;
            entry.firstRow = from;
            entry.lastRow = to;
        }
        return {entry.layout.get(), entry.firstColumn, 0, qreal(entry.firstRow) * m_lineHeight};
    }
    // A short line, or any short line while wrapping, is laid out whole at x 0.
    if (m_wrapWidth > 0 || !isLong(line)) {
        Entry &entry = wholeLine(line);
        return {entry.layout.get(), 0, 0};
    }
    // A long unwrapped line is laid out from the window's first column at its x, so tab stops fall
    // where they do in the whole line.
    const auto [from, to] = columnsFor(line, left, right);
    const qreal x = columnPoint(line, from).x();
    Entry &entry = m_layouts[line];
    if (!entry.layout || entry.columns < 0 || entry.firstColumn != from || entry.firstColumn + entry.columns != to) {
        const QString text = m_source->textRange(m_source->lineStart(line) + from, to - from);
        entry.layout = makeLayout(line, from, text, x, to == advancesOf(line).length());
        entry.firstColumn = from;
        entry.columns = to - from;
    }
    return {entry.layout.get(), entry.firstColumn, x};
}

// Columns are rounded out to whole advance blocks. When the cached piece already covers them it is
// reused; otherwise the range grows by a view's width, at least 512 pixels, each side: left 1000
// and right 1800 give a margin of 800, so the blocks from x 200 to x 2600.
std::pair<int, int> LineLayouts::columnsFor(int line, qreal left, qreal right, int firstRow, int lastRow)
{
    if (isLongWrapped(line)) {
        const auto [from, to] = rowsFor(line, firstRow, lastRow);
        const WrappedRows &rows = wrappedRows(line);
        return {rows.rowStart(from), rows.rowEnd(to)};
    }
    const AdvanceBlocks &a = advancesOf(line);
    const auto columnOfX = [&](qreal x) { return a.blockStart(a.blockAtX(x)); };
    const auto endOfX = [&](qreal x) { return a.blockStart(a.blockAtX(x) + 1); };
    const int needFrom = columnOfX(left), needTo = endOfX(right);
    const auto entry = m_layouts.constFind(line);
    if (entry != m_layouts.cend() && entry->columns >= 0 && entry->firstColumn <= needFrom
        && entry->firstColumn + entry->columns >= needTo)
        return {entry->firstColumn, entry->firstColumn + entry->columns};
    // A margin of a view's width each side: scrolling a little reuses it.
    const qreal margin = qMax<qreal>(right - left, 512);
    return {columnOfX(left - margin), endOfX(right + margin)};
}

AdvanceWalk LineLayouts::walkFrom(qreal x) const
{
    return AdvanceWalk(m_advances, m_tabStops, x);
}

// The x of column, walked from from at x across the characters between them.
qreal LineLayouts::xAfter(int line, int from, qreal x, int column)
{
    AdvanceWalk walk = walkFrom(x);
    walk.across(m_source->textRange(m_source->lineStart(line) + from, column - from));
    return walk.x();
}

CaretStops LineLayouts::stopsOf(int line) const
{
    const int start = m_source->lineStart(line);
    const TEasyEditSource *source = m_source;
    return CaretStops(source->lineLength(line),
                      [source, start](int at, int length) { return source->textRange(start + at, length); });
}

// The column nearest target between from (at x) and to, found by walking the text with the line's
// caret stops.
int LineLayouts::hitBetween(int line, int from, qreal x, int to, qreal target)
{
    CaretStops stops = stopsOf(line);
    return walkFrom(x).hit(m_source->textRange(m_source->lineStart(line) + from, to - from), from, target, stops);
}

QPointF LineLayouts::columnPoint(int line, int column)
{
    // A long wrapped line's point is measured from the start of the row holding the column, with y
    // from the row number.
    if (isLongWrapped(line)) {
        const WrappedRows &rows = wrappedRows(line);
        const int at = qBound(0, column, m_source->lineLength(line));
        const int row = rows.rowOf(at);
        // Each row starts at x 0, its tabs counted from there.
        return {xAfter(line, rows.rowStart(row), 0, at), qreal(row) * m_lineHeight};
    }
    if (m_wrapWidth > 0 || !isLong(line)) {
        QTextLayout *layout = wholeLine(line).layout.get();
        const int at = qBound(0, column, m_source->lineLength(line));
        const QTextLine textLine = layout->lineForTextPosition(at);
        if (!textLine.isValid())
            return {};
        return {textLine.cursorToX(at), textLine.y()};
    }
    // A long unwrapped line is measured from the start of the block holding the column, whose x
    // the blocks already know.
    const AdvanceBlocks &a = advancesOf(line);
    const int at = qBound(0, column, a.length());
    const int block = a.blockOf(at);
    return {xAfter(line, a.blockStart(block), a.blockX(block), at), 0};
}

int LineLayouts::columnAt(int line, QPointF point)
{
    if (isLongWrapped(line)) {
        const WrappedRows &rows = wrappedRows(line);
        // The row comes from y, with the height held to at least 1 so a zero line height does not
        // divide by zero, then clamped to the rows the line has.
        const int row = qBound(0, int(point.y() / qMax(1, m_lineHeight)), rows.rowCount() - 1);
        const auto [start, end] = rowColumns(line, row);
        return hitBetween(line, start, 0, end, point.x());
    }
    if (m_wrapWidth > 0 || !isLong(line)) {
        QTextLayout *layout = wholeLine(line).layout.get();
        if (layout->lineCount() == 0)
            return 0;
        const int row = qBound(0, int(point.y() / qMax(1, m_lineHeight)), layout->lineCount() - 1);
        const QTextLine textLine = layout->lineAt(row);
        const int at = qBound(0, textLine.xToCursor(point.x()), m_source->lineLength(line));
        // The layout may stop between the two regional indicators of a flag
        // (Qt 6.4 pairs them wrongly after an emoji): the nearer edge of the
        // character goes.
        CaretStops stops = stopsOf(line);
        if (stops.isStop(at))
            return at;
        const CaretStops::Character character = stops.characterAt(at);
        const qreal middle = (textLine.cursorToX(character.from) + textLine.cursorToX(character.to)) / 2;
        return point.x() < middle ? character.from : character.to;
    }
    const AdvanceBlocks &a = advancesOf(line);
    const int block = a.blockAtX(point.x());
    return hitBetween(line, a.blockStart(block), a.blockX(block), a.blockStart(block + 1), point.x());
}

// A long unwrapped line's width comes from its advance blocks without laying it out; otherwise it
// is the widest row of the whole-line layout.
qreal LineLayouts::lineWidth(int line)
{
    if (m_wrapWidth <= 0 && isLong(line))
        return advancesOf(line).width();
    QTextLayout *layout = wholeLine(line).layout.get();
    qreal width = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        width = qMax(width, layout->lineAt(i).naturalTextWidth());
    return width;
}

// Without wrapping each line is one row; a whole layout with no rows still counts as one.
int LineLayouts::rowCount(int line)
{
    if (m_wrapWidth <= 0)
        return 1;
    if (isLong(line))
        return wrappedRows(line).rowCount();
    return qMax(1, wholeLine(line).layout->lineCount());
}

int LineLayouts::rowOf(int line, int column)
{
    if (m_wrapWidth <= 0)
        return 0;
    if (isLong(line))
        return wrappedRows(line).rowOf(column);
    const QTextLine textLine = wholeLine(line).layout->lineForTextPosition(column);
    return textLine.isValid() ? textLine.lineNumber() : 0;
}

// The columns a row covers: the whole line without wrapping, else the row's start and end from the
// wrapped rows or the whole layout.
std::pair<int, int> LineLayouts::rowColumns(int line, int row)
{
    const int length = m_source->lineLength(line);
    if (m_wrapWidth <= 0)
        return {0, length};
    int start = 0, end = length;
    if (isLong(line)) {
        const WrappedRows &rows = wrappedRows(line);
        row = qBound(0, row, rows.rowCount() - 1);
        start = rows.rowStart(row);
        end = rows.rowEnd(row);
    } else {
        const QTextLayout *layout = wholeLine(line).layout.get();
        if (layout->lineCount() == 0)
            return {0, length};
        const QTextLine textLine = layout->lineAt(qBound(0, row, layout->lineCount() - 1));
        start = textLine.textStart();
        end = qMin(length, textLine.textStart() + textLine.textLength());
    }
    // A row that wraps ends before the blank it wraps at, where there is one:
    // its end is then not the next row's start.
    if (end < length && end > start) {
        if (isBlank(m_source->charAt(m_source->lineStart(line) + end - 1)))
            --end;
    }
    return {start, end};
}

} // namespace qv
