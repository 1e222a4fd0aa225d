// The editor's geometry, scrolling and painting: the text of the lines in
// view, the selection, the bracket marks, the caret, the right margin and
// the gutter.
#include "editor/easyedit.h"

#include "editor/editorhighlighter.h"
#include "editor/linelayouts.h"
#include "text/caretstops.h"
#include "text/easyeditsource.h"

#include <QApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

namespace qv {

int TEasyEdit::visibleLines() const
{
    return qMax(1, viewport()->height() / m_lineHeight);
}

int TEasyEdit::rowsOf(int line) const
{
    if (!m_wordWrap)
        return 1;
    // A line measured here corrects what the scroll bar counted for it.
    const int rows = m_layouts->rowCount(line);
    if (line < m_rowIndex.lineCount() && (!m_rowIndex.isMeasured(line) || m_rowIndex.rows(line) != rows))
        m_rowIndex.setRows(line, rows);
    return rows;
}

int TEasyEdit::rowOfCaret() const
{
    const auto at = m_source->lineColumnOf(m_caret.position());
    return m_wordWrap ? m_layouts->rowOf(at.line, at.column) : 0;
}

TEasyEdit::RowPlace TEasyEdit::rowsAway(RowPlace from, int rows) const
{
    if (!m_wordWrap) {
        from.line = qBound(0, from.line + rows, m_source->lineCount() - 1);
        return from;
    }
    const int last = m_source->lineCount() - 1;
    for (; rows > 0; --rows) {
        if (from.row + 1 < rowsOf(from.line))
            ++from.row;
        else if (from.line < last)
            from = {from.line + 1, 0};
        else
            break;
    }
    for (; rows < 0; ++rows) {
        if (from.row > 0)
            --from.row;
        else if (from.line > 0)
            from = {from.line - 1, rowsOf(from.line - 1) - 1};
        else
            break;
    }
    return from;
}

int TEasyEdit::lineTop(int line) const
{
    if (!m_wordWrap)
        return (line - m_firstLine) * m_lineHeight;
    // Only the lines near the view are measured: a line far off is as far
    // off as the counted rows say.
    if (qAbs(line - m_firstLine) > 2 * visibleLines())
        return (m_rowIndex.rowsBefore(line) - topRow()) * m_lineHeight;
    int top = -m_firstRow * m_lineHeight;
    for (int i = m_firstLine; i < line; ++i)
        top += rowsOf(i) * m_lineHeight;
    for (int i = line; i < m_firstLine; ++i)
        top -= rowsOf(i) * m_lineHeight;
    return top;
}

int TEasyEdit::lineAtY(int y, int *row) const
{
    const int last = m_source->lineCount() - 1;
    if (!m_wordWrap) {
        const int line = m_firstLine + (y >= 0 ? y / m_lineHeight : -1 - (-y - 1) / m_lineHeight);
        if (row)
            *row = 0;
        return qBound(0, line, last);
    }
    const int rows = y >= 0 ? y / m_lineHeight : -1 - (-y - 1) / m_lineHeight;
    const RowPlace at = rowsAway({m_firstLine, m_firstRow}, rows);
    if (row)
        *row = at.row;
    return at.line;
}

int TEasyEdit::lastVisibleLine() const
{
    const int last = m_source->lineCount() - 1;
    if (!m_wordWrap)
        return qMin(last, m_firstLine + viewport()->height() / m_lineHeight);
    int line = m_firstLine;
    for (int top = (rowsOf(line) - m_firstRow) * m_lineHeight; line < last && top < viewport()->height(); ++line)
        top += rowsOf(line + 1) * m_lineHeight;
    return line;
}

int TEasyEdit::topRow() const
{
    return m_wordWrap ? m_rowIndex.rowsBefore(m_firstLine) + m_firstRow : m_firstLine;
}

void TEasyEdit::resetRowIndex()
{
    if (!m_wordWrap)
        return;
    m_rowIndex.reset(m_source->lineCount(), rowEstimate());
    m_firstRow = qBound(0, m_firstRow, m_rowIndex.rows(qMin(m_firstLine, m_rowIndex.lineCount() - 1)) - 1);
}

RowIndex::Estimate TEasyEdit::rowEstimate() const
{
    // A line not laid out yet takes the rows its characters fill at an
    // average width.
    const qreal perRow = qMax<qreal>(1, m_layouts->wrapWidth() / QFontMetricsF(font()).averageCharWidth());
    return [this, perRow](int line) { return qMax(1, qCeil(m_source->lineLength(line) / perRow)); };
}

std::pair<int, int> TEasyEdit::rowsInView(int top) const
{
    return {qMax(0, -top / m_lineHeight), qMax(0, (viewport()->height() - top) / m_lineHeight)};
}

int TEasyEdit::xOffset() const
{
    return horizontalScrollBar()->value();
}

QPointF TEasyEdit::columnPoint(int line, int column) const
{
    return m_layouts->columnPoint(line, column);
}

QRect TEasyEdit::positionRect(int position) const
{
    const auto at = m_source->lineColumnOf(position);
    const QPointF point = columnPoint(at.line, at.column);
    return QRect(qRound(TextMargin - xOffset() + point.x()), lineTop(at.line) + qRound(point.y()), 1, m_lineHeight);
}

int TEasyEdit::positionAt(const QPoint &point) const
{
    int row = 0;
    const int line = lineAtY(point.y(), &row);
    if (point.y() < 0 && line == 0 && m_firstLine == 0)
        return 0;
    // A point on the middle of a character still counts as before it.
    const qreal x = point.x() + xOffset() - TextMargin - 0.5;
    const int column = m_layouts->columnAt(line, QPointF(x, row * m_lineHeight + m_lineHeight / 2));
    return m_source->lineStart(line) + column;
}

void TEasyEdit::updateScrollBars()
{
    QScrollBar *bar = verticalScrollBar();
    const int rows = !m_source ? 1 : m_wordWrap ? m_rowIndex.totalRows() : m_source->lineCount();
    bar->setPageStep(visibleLines());
    // Wrapped, the bar counts rows, the top row of the view its value.
    m_settingTop = true;
    bar->setRange(0, qMax(0, rows - visibleLines()));
    if (m_wordWrap && bar->value() != topRow())
        bar->setValue(topRow());
    m_settingTop = false;
    updateHorizontalRange();
}

void TEasyEdit::updateHorizontalRange()
{
    QScrollBar *bar = horizontalScrollBar();
    if (m_wordWrap) {
        bar->setRange(0, 0);
        return;
    }
    // The widest line in view sets the range: a line of megabytes is
    // measured from its advances, never laid out whole.
    qreal widest = 0;
    const int last = lastVisibleLine();
    for (int line = m_firstLine; line <= last; ++line)
        widest = qMax(widest, m_layouts->lineWidth(line));
    const int caretWidth = QFontMetrics(font()).averageCharWidth();
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(qMax(1, caretWidth));
    setHorizontalMaximum(qMax(0, qCeil(widest) + 2 * TextMargin + caretWidth - viewport()->width()));
}

void TEasyEdit::setHorizontalMaximum(int maximum)
{
    QScrollBar *bar = horizontalScrollBar();
    // Only a range coming or going can show or hide the bar: the scroll
    // area hears of that.
    if ((bar->maximum() > 0) != (maximum > 0)) {
        bar->setRange(0, maximum);
        return;
    }
    // Otherwise it would lay its bars out again anyway, in a queued call
    // that comes after the paint: both bars would be painted a second time.
    const int value = bar->value();
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, maximum);
    }
    // A value past the new end was brought back to it, unheard.
    if (bar->value() != value) {
        viewport()->update();
        m_gutter->update();
    }
}

void TEasyEdit::scrollContentsBy(int, int dy)
{
    if (!m_settingTop) {
        if (m_wordWrap) {
            const RowIndex::Place place = m_rowIndex.locate(verticalScrollBar()->value());
            m_firstLine = place.line;
            m_firstRow = place.row;
        } else {
            m_firstLine = verticalScrollBar()->value();
        }
    }
    viewport()->update();
    m_gutter->update();
    if (dy != 0)
        prepareViewBeforePaint();
}

void TEasyEdit::scrollToLine(int line)
{
    scrollToRow({line, 0});
}

void TEasyEdit::scrollToRow(RowPlace top)
{
    if (!m_wordWrap) {
        verticalScrollBar()->setValue(top.line);
        return;
    }
    top.line = qBound(0, top.line, m_source->lineCount() - 1);
    top.row = qBound(0, top.row, rowsOf(top.line) - 1);
    // The last row comes no higher than the bottom of the view.
    const int last = m_source->lineCount() - 1;
    const RowPlace lowest = rowsAway({last, rowsOf(last) - 1}, -(visibleLines() - 1));
    if (top.line > lowest.line || (top.line == lowest.line && top.row > lowest.row))
        top = lowest;
    m_firstLine = top.line;
    m_firstRow = top.row;
    m_settingTop = true;
    QScrollBar *bar = verticalScrollBar();
    if (topRow() > bar->maximum())
        bar->setMaximum(topRow());
    bar->setValue(topRow());
    m_settingTop = false;
    viewport()->update();
    m_gutter->update();
}

void TEasyEdit::ensureCursorVisible()
{
    const int line = caretLine();
    if (!m_wordWrap) {
        if (line < m_firstLine)
            scrollToLine(line);
        else if (line >= m_firstLine + visibleLines())
            scrollToLine(line - visibleLines() + 1);
    } else {
        // The caret's row in view: at the top when above, else at the bottom.
        const RowPlace caret{line, rowOfCaret()};
        const int top = lineTop(line) + caret.row * m_lineHeight;
        if (top < 0)
            scrollToRow(caret);
        else if (top + m_lineHeight > viewport()->height())
            scrollToRow(rowsAway(caret, -(visibleLines() - 1)));
        return;
    }
    // Out of view sideways, the view jumps by a quarter of its width, so that
    // typing on does not scroll at every key.
    QScrollBar *bar = horizontalScrollBar();
    const int x = qRound(columnPoint(line, caretColumn()).x());
    const int width = viewport()->width();
    const int margin = QFontMetrics(font()).averageCharWidth() + 2 * TextMargin;
    int value = bar->value();
    if (x < value)
        value = qMax(0, x - width / 4);
    else if (x + margin > value + width)
        value = x + margin - width + width / 4;
    if (value > bar->maximum())
        setHorizontalMaximum(value);
    bar->setValue(value);
}

void TEasyEdit::centerCursor()
{
    scrollToRow(rowsAway({caretLine(), rowOfCaret()}, -(visibleLines() / 2)));
    ensureCursorVisible();
}

void TEasyEdit::repaintLines(int first, int last)
{
    if (last < m_firstLine || first > lastVisibleLine())
        return;
    const int top = lineTop(qMax(first, m_firstLine));
    const int bottom = lineTop(last) + rowsOf(last) * m_lineHeight;
    viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
}

void TEasyEdit::repaintCaretLine()
{
    const int line = caretLine();
    repaintLines(line, line);
}

void TEasyEdit::restartBlink()
{
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && hasFocus())
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void TEasyEdit::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        viewport()->update(caretRect().adjusted(-1, 0, QFontMetrics(font()).maxWidth() + 1, 0));
        return;
    }
    QAbstractScrollArea::timerEvent(e);
}

void TEasyEdit::prepareView()
{
    const int last = lastVisibleLine();
    // Colour the lines about to be painted before the text is drawn: of a
    // long line, the columns that its layout will hold.
    const qreal left = qMax(0, xOffset() - TextMargin);
    for (int line = m_firstLine, top = -m_firstRow * m_lineHeight; line <= last; ++line) {
        if (m_layouts->isLong(line)) {
            const auto [firstRow, lastRow] = rowsInView(top);
            const auto [from, to] = m_layouts->columnsFor(line, left, left + viewport()->width(), firstRow, lastRow);
            m_highlighter->setColumnWindow(line, from, to);
        }
        top += rowsOf(line) * m_lineHeight;
    }
    m_highlighter->prepareVisible(m_firstLine, last - m_firstLine + 1);
    m_layouts->keepOnly(m_firstLine, last, caretLine());
    updateHorizontalRange();
}

void TEasyEdit::prepareViewBeforePaint()
{
    if (m_viewPreparePending)
        return;
    m_viewPreparePending = true;
    // Queued at normal priority, it runs before the window's paint request,
    // which Qt posts at low priority.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_viewPreparePending = false;
            prepareView();
        },
        Qt::QueuedConnection);
}

void TEasyEdit::paintEvent(QPaintEvent *e)
{
    m_painting = true;
    QPainter painter(viewport());
    painter.fillRect(e->rect(), palette().color(QPalette::Base));
    prepareView();
    const int last = lastVisibleLine();
    for (int line = m_firstLine, top = -m_firstRow * m_lineHeight; line <= last && top <= e->rect().bottom(); ++line) {
        const int height = rowsOf(line) * m_lineHeight;
        if (top + height > e->rect().top())
            paintLine(painter, line, top, e->rect());
        top += height;
    }
    // Lines measured while painting may have changed the rows the bar counts.
    if (m_wordWrap && verticalScrollBar()->maximum() != qMax(0, m_rowIndex.totalRows() - visibleLines()))
        QMetaObject::invokeMethod(this, &TEasyEdit::updateScrollBars, Qt::QueuedConnection);
    paintCaret(painter);
    // Where a drag over the view would drop its text.
    if (m_dropPosition >= 0)
        painter.fillRect(positionRect(m_dropPosition).adjusted(0, 0, 1, 0), palette().color(QPalette::Text));
    if (m_paintMargin) {
        const qreal x = TextMargin - xOffset() + m_marginColumn * m_layouts->blankWidth();
        if (x >= e->rect().left() - 1 && x <= e->rect().right() + 1) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(QPointF(x, e->rect().top()), QPointF(x, e->rect().bottom() + 1));
        }
    }
    m_painting = false;
}

void TEasyEdit::paintLine(QPainter &painter, int line, int top, const QRect &clip)
{
    const qreal left = qMax(0, xOffset() - TextMargin);
    const auto [firstRow, lastRow] = rowsInView(top);
    const LineLayouts::Piece piece = m_layouts->piece(line, left, left + viewport()->width(), firstRow, lastRow);
    const int start = m_source->lineStart(line);
    const int length = m_source->lineLength(line);
    const int pieceLength = int(piece.layout->text().size());
    QList<QTextLayout::FormatRange> marks;
    const auto mark = [&](int from, int to, const QTextCharFormat &format) {
        from = qBound(0, from - start - piece.firstColumn, pieceLength);
        to = qBound(0, to - start - piece.firstColumn, pieceLength);
        if (to > from)
            marks.append(QTextLayout::FormatRange{from, to - from, format});
    };
    if (m_bracket >= 0) {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(80);
        QTextCharFormat format;
        format.setBackground(colour);
        format.setFontWeight(QFont::Bold);
        mark(m_bracket, m_bracket + 1, format);
        mark(m_bracketPair, m_bracketPair + 1, format);
    }
    const int selFrom = selectionStart(), selTo = selFrom + selectionLength();
    if (selTo > selFrom) {
        QTextCharFormat format;
        format.setBackground(palette().color(QPalette::Highlight));
        format.setForeground(palette().color(QPalette::HighlightedText));
        mark(selFrom, selTo, format);
    }
    const QPointF origin(TextMargin - xOffset() + piece.x, top + piece.y);
    painter.setPen(palette().color(QPalette::Text));
    if (!m_preedit.isEmpty() && line == caretLine()) {
        // What an input method composes is laid into the line at the caret:
        // the rest of the caret's row moves right to make room for it.
        const QRect caret = caretRect();
        const std::unique_ptr<QTextLayout> preedit = preeditLayout();
        const int width = qRound(preedit->lineAt(0).naturalTextWidth());
        const QRect row(0, caret.top(), viewport()->width(), caret.height());
        const QRect after(caret.left(), caret.top(), viewport()->width() - caret.left(), caret.height());
        painter.save();
        painter.setClipRegion(QRegion(clip).subtracted(after));
        piece.layout->draw(&painter, origin, marks);
        painter.setClipRect(after.adjusted(width, 0, width, 0).intersected(row));
        piece.layout->draw(&painter, origin + QPointF(width, 0), marks);
        painter.setClipRect(QRect(caret.left(), caret.top(), width, caret.height()));
        painter.fillRect(caret.left(), caret.top(), width, caret.height(), palette().color(QPalette::Base));
        preedit->draw(&painter, QPointF(caret.left(), caret.top()));
        painter.restore();
    } else {
        piece.layout->draw(&painter, origin, marks, clip);
    }
    // A selected line break shows as a blank's width after the line.
    if (selFrom <= start + length && selTo > start + length) {
        const QPointF end = columnPoint(line, length);
        const qreal blank = m_layouts->blankWidth();
        painter.fillRect(QRectF(TextMargin - xOffset() + end.x(), top + end.y(), blank, m_lineHeight),
                         palette().color(QPalette::Highlight));
    }
}

std::unique_ptr<QTextLayout> TEasyEdit::preeditLayout() const
{
    auto layout = std::make_unique<QTextLayout>(m_preedit, font());
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute &a : m_preeditAttributes) {
        const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
        if (a.type == QInputMethodEvent::TextFormat && format.isValid())
            formats.append({a.start, a.length, format});
    }
    // A method that names no format gets the usual underline.
    if (formats.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        formats.append({0, int(m_preedit.size()), underlined});
    }
    layout->setFormats(formats);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

void TEasyEdit::paintCaret(QPainter &painter)
{
    const bool composing = !m_preedit.isEmpty();
    if (!hasFocus() || (!m_caretShown && !composing))
        return;
    QRect caret = caretRect();
    if (composing) {
        // The caret stands where the input method puts it in what it
        // composes (drawn into the line), or after it.
        const std::unique_ptr<QTextLayout> preedit = preeditLayout();
        int at = int(m_preedit.size());
        for (const QInputMethodEvent::Attribute &a : m_preeditAttributes) {
            if (a.type == QInputMethodEvent::Cursor) {
                if (a.length == 0)
                    return;
                at = qBound(0, a.start, int(m_preedit.size()));
            }
        }
        caret.moveLeft(caret.left() + qRound(preedit->lineAt(0).cursorToX(at)));
    }
    if (m_overwrite && m_overwriteCaret && !hasSelection()) {
        // It covers the character typing would replace: all of it.
        const int position = m_caret.position();
        const auto at = m_source->lineColumnOf(position);
        const int next = nextCaretPosition(*m_source, position);
        const qreal width = at.column < m_source->lineLength(at.line)
                                ? columnPoint(at.line, at.column + next - position).x() - columnPoint(at.line, at.column).x()
                                : m_layouts->blankWidth();
        caret.setWidth(qMax(1, qRound(width)));
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(caret, palette().color(QPalette::Text));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    painter.fillRect(caret, palette().color(QPalette::Text));
}

// --- gutter

int TEasyEdit::lineNumbersWidth() const
{
    if (!m_lineNumbersVisible)
        return 0;
    const int lines = m_source ? m_source->lineCount() : 1;
    const int digits = QString::number(qMax(1, lines - 1 + m_lineNumberStart)).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

int TEasyEdit::gutterAreaWidth() const
{
    const int strip = gutterStripWidth();
    const int numbers = lineNumbersWidth();
    if (m_paintGutter && m_lineNumbersOnGutter)
        return numbers > 0 ? qMax(strip, numbers) : strip;
    return strip + numbers;
}

void TEasyEdit::updateGutterGeometry()
{
    if (!m_gutter)
        return;
    const int width = gutterAreaWidth();
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), width, cr.height()));
    m_gutter->setVisible(width > 0);
}

void TEasyEdit::paintGutter(QPaintEvent *e)
{
    QPainter painter(m_gutter);
    // The gutter strip in the window colour; line numbers off the gutter
    // stand in a column of the text's colours.
    const bool ownColumn = !(m_paintGutter && m_lineNumbersOnGutter);
    const int strip = ownColumn ? gutterStripWidth() : m_gutter->width();
    painter.fillRect(e->rect(), palette().color(QPalette::Window));
    if (ownColumn)
        painter.fillRect(QRect(strip, e->rect().top(), m_gutter->width() - strip, e->rect().height()),
                         palette().color(QPalette::Base));
    const QColor numberColour = palette().color(ownColumn ? QPalette::Text : QPalette::WindowText);
    painter.setPen(numberColour);
    // Lines that carry a bookmark show its number in a box at the left end.
    QHash<int, int> bookmarks;
    for (int n = TEasyEditSource::BookmarkCount - 1; n >= 0; --n)
        if (m_source->hasBookmark(n))
            bookmarks.insert(m_source->bookmarkLine(n), n);
    const int markWidth = fontMetrics().horizontalAdvance(QLatin1Char('9')) + 4;
    const int offset = viewport()->geometry().top() - m_gutter->geometry().top();
    const int last = lastVisibleLine();
    for (int line = m_firstLine, top = offset - m_firstRow * m_lineHeight; line <= last && top <= e->rect().bottom();
         ++line) {
        const int bottom = top + rowsOf(line) * m_lineHeight;
        // A wrapped line that starts above the view is numbered on its first
        // row in view.
        const int labelTop = qMax(top, offset);
        if (bottom >= e->rect().top()) {
            int numberLeft = 0;
            if (const auto markAt = bookmarks.constFind(line); markAt != bookmarks.cend()) {
                const QRect box(1, labelTop + 1, markWidth, m_lineHeight - 2);
                painter.fillRect(box, palette().color(QPalette::Highlight));
                painter.setPen(palette().color(QPalette::HighlightedText));
                painter.drawText(box, Qt::AlignCenter, QString::number(*markAt));
                painter.setPen(numberColour);
                numberLeft = box.right() + 2;
            }
            if (m_lineNumbersVisible)
                painter.drawText(numberLeft, labelTop, m_gutter->width() - 4 - numberLeft, m_lineHeight, Qt::AlignRight,
                                 QString::number(line + m_lineNumberStart));
        }
        top = bottom;
    }
}

} // namespace qv
