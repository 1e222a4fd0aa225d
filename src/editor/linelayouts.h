#pragma once
// Between the text source, the colouring and the painting: the QTextLayouts
// of the lines in view, each laid out once and kept until its line changes,
// its colours change or it leaves the view.
//
// A line up to WholeLayoutChars (linethresholds.h) is laid out whole (exact
// shaping). A longer one is never laid out whole: its horizontal positions
// come from the advances of its characters (AdvanceWalk), summed per block of
// about AdvanceBlockColumns columns and kept per line (AdvanceBlocks), which
// an edit costs the blocks it changes; only the
// columns in view and a margin around them get a layout. With word wrap a
// line up to WholeLayoutChars is laid out whole to the wrap width; a longer
// one finds its rows from the advances (WrappedRows), and only the rows in
// view and a margin get a layout. Either way a column found for a point is
// one where a caret may stand.
#include "editor/advanceblocks.h"
#include "editor/charadvances.h"
#include "editor/tabstops.h"
#include "editor/wrappedrows.h"

#include <QHash>
#include <QPointF>
#include <QTextLayout>

#include <memory>
#include <utility>
#include <vector>

namespace qv {

class AdvanceWalk;
class CaretStops;
class EditorHighlighter;
class TEasyEditSource;
struct TextChange;

class LineLayouts
{
public:
    LineLayouts(const TEasyEditSource *source, const EditorHighlighter *highlighter);
    ~LineLayouts();

    void setSource(const TEasyEditSource *source);
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    // The width of a blank in the font: a column of the tab stops.
    qreal blankWidth() const { return m_advances.column(); }
    void setTabStops(const TabStops &stops);
    void setFormattingMarks(bool on);
    // 0: lines are not wrapped.
    void setWrapWidth(qreal width);
    qreal wrapWidth() const { return m_wrapWidth; }
    void setLineHeight(int height) { m_lineHeight = height; }

    // Forgets every layout (the font, the tabs or the colours changed).
    void clear();
    // Follows a change of the text: the changed lines are forgotten, the
    // lines after them move.
    void textEdited(const TextChange &change);
    // The colours of these lines changed.
    void coloursChanged(int first, int last);
    // Forgets the layouts of lines outside first .. last but keep.
    void keepOnly(int first, int last, int keep);

    // What paints line between x positions left and right (from the text's
    // left edge): a layout of the line or of its columns from firstColumn,
    // to be drawn x further right. Its QTextLines stand one row apart.
    // With word wrap, the rows firstRow .. lastRow of the line are painted;
    // the layout's first row is y below the line's top.
    struct Piece
    {
        QTextLayout *layout = nullptr;
        int firstColumn = 0;
        qreal x = 0;
        qreal y = 0;
    };
    Piece piece(int line, qreal left, qreal right, int firstRow = 0, int lastRow = 0);
    // The columns that piece lays out for a long line (the columns a view
    // colours before it paints).
    std::pair<int, int> columnsFor(int line, qreal left, qreal right, int firstRow = 0, int lastRow = 0);

    // Where column of line stands (x from the text's left edge, y from the
    // line's top), and the column nearest a point of the line.
    QPointF columnPoint(int line, int column);
    int columnAt(int line, QPointF point);
    // The width of line unwrapped, and the rows it takes.
    qreal lineWidth(int line);
    int rowCount(int line);
    bool isLong(int line) const;
    // With word wrap: the row a column shows in, and the columns a row
    // holds (to before the blank it wraps at).
    int rowOf(int line, int column);
    std::pair<int, int> rowColumns(int line, int row);

private:
    struct Entry
    {
        std::shared_ptr<QTextLayout> layout;
        int firstColumn = 0;
        int columns = -1; // -1: the whole line
        int firstRow = 0;  // the rows of a wrapped long line it holds
        int lastRow = 0;
    };
    Entry &wholeLine(int line);
    const AdvanceBlocks &advancesOf(int line);
    QTextOption textOption(qreal fromX, qreal toX, bool hasTabs) const;
    AdvanceWalk walkFrom(qreal x) const;
    // The x of column of line, walking from column from at x; and the
    // column between from (at x) and to nearest target.
    qreal xAfter(int line, int from, qreal x, int column);
    CaretStops stopsOf(int line) const;
    int hitBetween(int line, int from, qreal x, int to, qreal target);
    // rowLengths: the characters of each row, for rows found beforehand.
    std::shared_ptr<QTextLayout> makeLayout(int line, int firstColumn, const QString &text, qreal x, bool endsLine,
                                            const std::vector<int> &rowLengths = {});
    bool isLongWrapped(int line) const;
    const WrappedRows &wrappedRows(int line);
    std::pair<int, int> rowsFor(int line, int firstRow, int lastRow);

    const TEasyEditSource *m_source;
    const EditorHighlighter *m_highlighter;
    QFont m_font;
    CharAdvances m_advances;
    TabStops m_tabStops;
    bool m_marks = false;
    qreal m_wrapWidth = 0;
    int m_lineHeight = 1;
    QHash<int, Entry> m_layouts;
    // Kept by pointer: their partitions are not copied.
    QHash<int, std::shared_ptr<AdvanceBlocks>> m_longLines;
    QHash<int, std::shared_ptr<WrappedRows>> m_wrapped;
};

} // namespace qv
