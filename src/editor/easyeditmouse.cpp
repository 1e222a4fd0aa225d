// The editor's mouse, drag and drop of the selection, context menu, input
// methods and focus.
#include "editor/easyedit.h"

#include "editor/linelayouts.h"
#include "editor/linethresholds.h"
#include "text/caretstops.h"
#include "text/easyeditsource.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

namespace qv {

void TEasyEdit::mousePressEvent(QMouseEvent *e)
{
    const QPoint point = e->position().toPoint();
    const int at = positionAt(point);
    const int start = selectionStart(), end = start + selectionLength();
    // The selection counts as the half-open range [start, end): with text 5..8 selected, a press
    // at 8 falls outside it.
    const bool inSelection = hasSelection() && at >= start && at < end;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (e->button() == Qt::RightButton) {
        // A right press inside the selection leaves it alone, so the context menu that follows
        // still acts on the selected text.
        if (m_moveOnRightClick && !inSelection)
            setCaretPosition(at);
        return;
    }
    if (e->button() == Qt::MiddleButton) {
        pastePrimarySelection(at);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    // A press in the selection may drag it away; without dragging, or with
    // Shift, the press starts (or extends) a selection.
    if (inSelection && m_enableDragging && !shift) {
        m_dragPending = true;
        m_pressPoint = point;
        return;
    }
    m_selecting = true;
    // With Shift, moveCaret keeps the anchor and extends the selection to the press; without it,
    // the caret just moves.
    moveCaret(at, shift);
    ensureCursorVisible();
}

void TEasyEdit::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint point = e->position().toPoint();
    // Distance is measured as the Manhattan length from the press point: with a drag distance of
    // 10, a move of (4, 7) gives 11 and starts the drag.
    if (m_dragPending && (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragPending = false;
        startDrag();
        return;
    }
    // Selecting follows the pointer only while the left button is still held.
    if (m_selecting && (e->buttons() & Qt::LeftButton)) {
        moveCaret(positionAt(point), true);
        // Once the pointer leaves the viewport, scrolling to the caret makes the view follow the
        // selection past its edge.
        if (!viewport()->rect().contains(point))
            ensureCursorVisible();
    }
}

void TEasyEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // A click in the selection that dragged nothing puts the caret there.
    if (m_dragPending && e->button() == Qt::LeftButton)
        setCaretPosition(positionAt(e->position().toPoint()));
    else if (m_selecting)
        offerPrimarySelection();
    // Both flags are cleared on the release of any button, so no stale drag or selection outlives
    // it.
    m_dragPending = false;
    m_selecting = false;
}

void TEasyEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int at = positionAt(e->position().toPoint());
    // Clearing the pending drag makes the following release offer the new selection instead of
    // collapsing it to a caret.
    m_dragPending = false;
    if (m_dblClickLine) {
        const int line = m_source->lineColumnOf(at).line;
        setSelection(m_source->lineStart(line), m_source->lineLength(line));
    } else {
        // wordAround gives a half-open range, so to - from is the word's length.
        const auto [from, to] = m_caret.wordAround(at);
        setSelection(from, to - from);
    }
    offerPrimarySelection();
    e->accept();
}

namespace {

bool supports(const QClipboard *clipboard, QClipboard::Mode mode)
{
    // The ordinary clipboard always counts; the selection mode only where the platform has one,
    // and any other mode never does.
    return mode == QClipboard::Clipboard || (mode == QClipboard::Selection && clipboard->supportsSelection());
}

} // namespace

void TEasyEdit::offerPrimarySelection()
{
    QClipboard *clipboard = QApplication::clipboard();
    // An empty selection offers nothing, so whatever the primary selection held stays there.
    if (hasSelection() && supports(clipboard, m_primaryMode))
        clipboard->setMimeData(createMimeDataFromSelection(), m_primaryMode);
}

void TEasyEdit::pastePrimarySelection(int position)
{
    const QClipboard *clipboard = QApplication::clipboard();
    // A read-only editor ignores middle-click pastes.
    if (m_readOnly || !supports(clipboard, m_primaryMode))
        return;
    const QMimeData *data = clipboard->mimeData(m_primaryMode);
    if (!data || !data->hasText())
        return;
    // The caret moves first because insertFromMimeData inserts at the caret.
    setCaretPosition(position);
    insertFromMimeData(data);
}

void TEasyEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // A window gives its editors a menu of its own; alone, the editor offers
    // the clipboard and undo.
    QMenu menu(this);
    // Each action is enabled from the current state; exec blocks until the menu closes.
    menu.addAction(tr("&Undo"), this, &TEasyEdit::undo)->setEnabled(!m_readOnly && m_source->canUndo());
    menu.addAction(tr("&Redo"), this, &TEasyEdit::redo)->setEnabled(!m_readOnly && m_source->canRedo());
    menu.addSeparator();
    menu.addAction(tr("Cu&t"), this, &TEasyEdit::cut)->setEnabled(!m_readOnly && hasSelection());
    menu.addAction(tr("&Copy"), this, &TEasyEdit::copy)->setEnabled(hasSelection());
    menu.addAction(tr("&Paste"), this, &TEasyEdit::paste)->setEnabled(canPaste());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &TEasyEdit::selectAll)->setEnabled(textLength() > 0);
    menu.exec(e->globalPos());
}

void TEasyEdit::startDrag()
{
    // The range is taken before exec, since the drop may change the selection while the drag runs.
    const int start = selectionStart(), length = selectionLength();
    auto *drag = new QDrag(this);
    drag->setMimeData(createMimeDataFromSelection());
    // dropEvent sets this flag when it has already moved the text inside this editor, so the
    // removal below does not run a second time.
    m_droppedInside = false;
    // A read-only editor only offers a copy; Move is the default action.
    const Qt::DropAction done = drag->exec(m_readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction,
                                           Qt::MoveAction);
    // Moved into another window: the text leaves this one.
    if (done == Qt::MoveAction && !m_droppedInside && !m_readOnly)
        editRange(start, start + length, QString());
}

void TEasyEdit::dragEnterEvent(QDragEnterEvent *e)
{
    // Drags without text, or onto a read-only editor, are ignored.
    if (m_readOnly || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void TEasyEdit::dragMoveEvent(QDragMoveEvent *e)
{
    if (m_readOnly || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    const int at = positionAt(e->position().toPoint());
    // The view is repainted only when the drop position changes, not on every move.
    if (at != m_dropPosition) {
        m_dropPosition = at;
        viewport()->update();
    }
    e->acceptProposedAction();
}

void TEasyEdit::dragLeaveEvent(QDragLeaveEvent *)
{
    // -1 marks that no drop position is shown.
    m_dropPosition = -1;
    viewport()->update();
}

void TEasyEdit::dropEvent(QDropEvent *e)
{
    // The marker is cleared before any check, so a refused drop leaves none behind.
    m_dropPosition = -1;
    viewport()->update();
    if (m_readOnly || !e->mimeData()->hasText())
        return;
    const int at = positionAt(e->position().toPoint());
    const QString text = normalizeLineBreaks(e->mimeData()->text());
    const bool ours = e->source() == this;
    const int start = selectionStart(), end = start + selectionLength();
    // Dropping our own text inside its own selection (both ends included) is ignored, so nothing
    // moves.
    if (ours && at >= start && at <= end) {
        e->ignore();
        return;
    }
    const bool move = ours && e->dropAction() == Qt::MoveAction;
    // Removal and insertion are wrapped in one update and share one undo record that stores the
    // caret's selection.
    m_source->beginUpdate();
    int insertAt = at;
    const UndoRecord record{UndoGrouping::OwnStep, TextSelection{m_caret.anchor(), m_caret.position()}, true};
    if (move) {
        m_source->replaceRange(start, end - start, QString(), record);
        // Removing the original shifts later positions: with 10..14 selected and a drop at 20, the
        // text goes in at 16; a drop at 5 stays at 5.
        if (at > end)
            insertAt -= end - start;
        m_droppedInside = true;
    }
    const int inserted = m_source->replaceRange(insertAt, 0, text, record);
    m_source->endUpdate();
    // A negative count from replaceRange refuses the drop.
    if (inserted < 0) {
        e->ignore();
        return;
    }
    // The dropped text ends up selected.
    setSelection(insertAt, inserted);
    e->acceptProposedAction();
}

void TEasyEdit::inputMethodEvent(QInputMethodEvent *e)
{
    if (m_readOnly) {
        e->ignore();
        return;
    }
    // An event that only updates the composition skips the edit.
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
        // The commit replaces the range the method names, which counts from
        // the caret, else the selection; the range widened to whole
        // characters, so one counted in other units never leaves half a
        // pair behind.
        int from = selectionStart(), to = from + selectionLength();
        if (e->replacementStart() != 0 || e->replacementLength() > 0) {
            // Example: caret at 50, replacementStart -3, length 3 gives 47..50, both bounded to
            // the text.
            from = qBound(0, m_caret.position() + e->replacementStart(), textLength());
            to = qBound(from, from + e->replacementLength(), textLength());
            if (from < textLength())
                from = previousCaretPosition(*m_source, nextCaretPosition(*m_source, from));
            if (to > 0)
                to = nextCaretPosition(*m_source, previousCaretPosition(*m_source, to));
        }
        // The commit joins the current typing step in the undo history.
        editRange(from, to, e->commitString(), UndoGrouping::ContinuesTyping);
    }
    // The composition is only stored here and then drawn on the caret's line when it repaints.
    m_preedit = e->preeditString();
    m_preeditAttributes = e->attributes();
    repaintCaretLine();
    e->accept();
}

QVariant TEasyEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const int position = m_caret.position();
    const auto at = m_source->lineColumnOf(position);
    constexpr int Around = InputMethodContextChars;
    const int lineStart = m_source->lineStart(at.line);
    // The method sees only the caret's line, at most Around characters on either side; positions
    // count from that window's start.
    const int from = qMax(lineStart, position - Around);
    switch (query) {
    case Qt::ImEnabled: return !m_readOnly;
    // The caret rectangle is in viewport coordinates; the offset of the viewport turns it into
    // widget coordinates.
    case Qt::ImCursorRectangle: return caretRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return position - from;
    // The anchor is clamped into the window, so an anchor far away reads as its nearer edge.
    case Qt::ImAnchorPosition: return qBound(0, m_caret.anchor() - from, 2 * Around);
    case Qt::ImSurroundingText:
        return m_source->textRange(from, qMin(lineStart + m_source->lineLength(at.line), position + Around) - from);
    // Selections longer than 4 * Around are reported as empty.
    case Qt::ImCurrentSelection: return selectionLength() <= 4 * Around ? selectedText() : QString();
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TEasyEdit::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    restartBlink();
    repaintCaretLine();
}

void TEasyEdit::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    m_blink.stop();
    repaintCaretLine();
    // Losing focus to a popup does not count as leaving the editor.
    if (e->reason() != Qt::PopupFocusReason)
        emit exitEditor(this);
}

void TEasyEdit::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The wrap width is the viewport less a margin on each side, at least 1; the row index is
    // rebuilt only when that width changes.
    if (m_wordWrap && !qFuzzyCompare(m_layouts->wrapWidth(), qMax(1, viewport()->width() - 2 * TextMargin))) {
        m_layouts->setWrapWidth(qMax(1, viewport()->width() - 2 * TextMargin));
        resetRowIndex();
    }
    updateGutterGeometry();
    updateScrollBars();
}

void TEasyEdit::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    // Font changes are passed on to fontChanged.
    if (e->type() == QEvent::FontChange)
        fontChanged();
}

} // namespace qv
