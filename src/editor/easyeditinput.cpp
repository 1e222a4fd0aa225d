// The editor's keys: moving the caret, typing, and the keys that edit (Enter
// with its indent, Tab, Backspace, Delete, the clipboard and undo keys left
// to no window command).
#include "editor/easyedit.h"

#include "editor/linelayouts.h"
#include "editor/linethresholds.h"
#include "editor/windowkeymap.h"
#include "text/charclasses.h"
#include "text/easyeditsource.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollBar>

namespace qv {

namespace {

using Move = CaretModel::Move;

// One row of MoveKeys: a standard key that moves the caret, its selecting variant, and the caret
// move both of them do. moveKey decides whether to select by checking the key against select.
struct MoveKey
{
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Move where;
};

// The keys of the moves; with word wrap a line's start and end are its row's.
constexpr MoveKey MoveKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousChar},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::NextRow},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::PreviousRow},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::RowStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::RowEnd},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::RowStart},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::RowEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::TextStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::TextEnd},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PreviousPage},
};

// Whether a key's text starts with a character that shows: by code point,
// so a key that hands over an astral character (an emoji, say) types it.
bool printable(const QKeyEvent *e)
{
    const QString &text = e->text();
    // A surrogate pair is joined into one code point before isPrint runs. An emoji's two UTF-16
    // units are tested as one character, not as a lone high surrogate.
    return !text.isEmpty() && QChar::isPrint(text.at(0).isHighSurrogate() && text.size() > 1
                                                 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                 : char32_t(text.at(0).unicode()));
}

bool typesText(const QKeyEvent *e)
{
    // Shift, keypad and group switch do not stop typing. Of the remaining modifiers, only none at
    // all or exactly Ctrl+Alt together let a printable key type. Shift+a types, Ctrl+a and Alt+a
    // do not.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return printable(e) && (mods == Qt::NoModifier || mods == (Qt::ControlModifier | Qt::AltModifier));
}

// The column where index of line shows, tabs taken to their stops.
int visualColumn(const QString &line, qsizetype index, const TabStops &stops)
{
    int column = 0;
    // An index past the line's end counts only the line's characters. Each tab jumps to
    // stops.nextStop of the column reached so far.
    for (qsizetype i = 0; i < index && i < line.size(); ++i)
        column = line.at(i) == QLatin1Char('\t') ? stops.nextStop(column) : column + 1;
    return column;
}

// The column of the first word that starts beyond column in line, or -1.
int nextWordStart(const QString &line, int column, const TabStops &stops)
{
    int at = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A word starts at a non-blank character that is at the line's start or follows a blank.
        const bool starts = !isBlank(line.at(i)) && (i == 0 || isBlank(line.at(i - 1)));
        // at is still the column of character i, because it advances only after the test. With
        // line "int  x;" and column 2, "int" at 0 is not beyond 2, and "x" at 5 is returned.
        if (starts && at > column)
            return at;
        at = line.at(i) == QLatin1Char('\t') ? stops.nextStop(at) : at + 1;
    }
    // typeTab falls back to the next tab stop on -1.
    return -1;
}

// The blanks that begin line, as a column.
int indentColumn(const QString &line, const TabStops &stops)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    // The count of leading blanks becomes a column through the tab stops, so a leading tab counts
    // as its full width.
    return visualColumn(line, i, stops);
}

} // namespace

// Looks up the window's actions bound to the key combination. The result is Enabled as soon as one
// of them is enabled, Disabled if all found are disabled, and None if there are none.
TEasyEdit::CommandKey TEasyEdit::windowCommandKey(const QKeyEvent *e) const
{
    // Typing is never a command: spare every keystroke the look-up.
    const Qt::KeyboardModifiers commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Covers Shift+letter too, because Shift is not a command modifier.
    if (!(e->modifiers() & commandModifiers) && printable(e))
        return CommandKey::None;
    QWidget *top = window();
    // An editor that is its own window has no separate window map to consult.
    if (!top || top == this)
        return CommandKey::None;
    CommandKey found = CommandKey::None;
    // The first enabled action ends the search; a disabled one is only remembered.
    for (const QAction *action : WindowKeyMap::of(top).actionsOf(e->keyCombination())) {
        if (action->isEnabled())
            return CommandKey::Enabled;
        found = CommandKey::Disabled;
    }
    return found;
}

bool TEasyEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        // An enabled window command with the key runs instead, so that the
        // command's own rules apply; the keys the editor uses are its own.
        if (windowCommandKey(key) == CommandKey::Enabled) {
            // Ignoring the override lets the shortcut system run the command. Returning true keeps
            // the base class from handling the event again.
            e->ignore();
            return true;
        }
        // Accepting the override claims the key for keyPressEvent. The claimed keys are typing,
        // every move and select key, the clipboard, undo and word-delete keys, and the plain edit
        // keys.
        bool ours = typesText(key);
        for (const MoveKey &k : MoveKeys)
            ours = ours || key->matches(k.move) || key->matches(k.select);
        for (const auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                    QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::DeleteStartOfWord,
                                    QKeySequence::DeleteEndOfWord})
            ours = ours || key->matches(standard);
        const int plainKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert};
        // With Ctrl or Alt these keys stay free for shortcuts. Shift still counts as theirs.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            for (const int k : plainKeys)
                ours = ours || key->key() == k;
        if (ours) {
            e->accept();
            return true;
        }
    }
    // Tab types when the editor wants it; the widget would move the focus.
    if (e->type() == QEvent::KeyPress && m_wantTabs) {
        auto *key = static_cast<QKeyEvent *>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Handed to keyPressEvent directly, so the base event never changes the focus, even
            // when editKey declines the key.
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void TEasyEdit::keyPressEvent(QKeyEvent *e)
{
    // The key of a disabled command does what the command would: nothing
    // (Ctrl+Del would otherwise delete a word while Delete is disabled).
    if (windowCommandKey(e) == CommandKey::Disabled) {
        e->accept();
        return;
    }
    // keyDown is emitted for every key that is not a disabled command, before the editor acts on
    // it.
    emit keyDown(this, e);
    // keyPressed carries only the text's first UTF-16 unit, so for an astral character it carries
    // the high surrogate.
    if (printable(e))
        emit keyPressed(this, e->text().at(0));
    // Moves are tried before edits. A key neither handles goes on to the base class.
    if (moveKey(e) || editKey(e)) {
        e->accept();
        restartBlink();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void TEasyEdit::keyReleaseEvent(QKeyEvent *e)
{
    emit keyUp(this, e);
    QAbstractScrollArea::keyReleaseEvent(e);
}

// Gives CaretModel the view's rows, x positions and page size without it knowing the line layouts.
// It holds a reference to the editor, so it lives only as long as one move, on moveKey's stack.
class TEasyEdit::CaretRowsOfView final : public CaretRows
{
public:
    explicit CaretRowsOfView(const TEasyEdit &editor) : e(editor) {}

    qreal xOf(int position) const override
    {
        const auto at = e.m_source->lineColumnOf(position);
        return e.columnPoint(at.line, at.column).x();
    }

    int rowsAway(int position, int rows, qreal x) const override
    {
        const auto at = e.m_source->lineColumnOf(position);
        // Without word wrap each line is one row, row 0.
        const RowPlace from{at.line, e.m_wordWrap ? e.m_layouts->rowOf(at.line, at.column) : 0};
        const RowPlace to = e.rowsAway(from, rows);
        // No row to go to: the first or last character.
        if (to.line == from.line && to.row == from.row && rows != 0)
            return rows < 0 ? e.m_source->lineStart(to.line)
                            : e.m_source->lineStart(to.line) + e.m_source->lineLength(to.line);
        // The point is taken in the middle of the target row so it falls inside that row. With a
        // line height of 16, row 2 is probed at y 40.
        int column = e.m_layouts->columnAt(to.line, QPointF(x, to.row * e.m_lineHeight + e.m_lineHeight / 2));
        // The caret stays in the row it moved to, short of the next row's start.
        if (e.m_wordWrap)
            column = qMin(column, e.m_layouts->rowColumns(to.line, to.row).second);
        return e.m_source->lineStart(to.line) + column;
    }

    std::pair<int, int> rowEdges(int position) const override
    {
        const auto at = e.m_source->lineColumnOf(position);
        const int row = e.m_wordWrap ? e.m_layouts->rowOf(at.line, at.column) : 0;
        // The row's first and last columns become positions by adding the line's start.
        const auto [first, last] = e.m_layouts->rowColumns(at.line, row);
        const int start = e.m_source->lineStart(at.line);
        return {start + first, start + last};
    }

    // A page is one row fewer than the visible lines, but at least one: 30 visible lines give 29,
    // and 1 gives 1.
    int pageRows() const override { return qMax(1, e.visibleLines() - 1); }

private:
    const TEasyEdit &e;
};

bool TEasyEdit::moveKey(QKeyEvent *e)
{
    const MoveKey *key = nullptr;
    // The first entry whose move or select key matches wins.
    for (const MoveKey &k : MoveKeys) {
        if (e->matches(k.move) || e->matches(k.select)) {
            key = &k;
            break;
        }
    }
    if (!key)
        return false;
    const bool select = e->matches(key->select);
    const CaretRowsOfView rows(*this);
    // Saved so caretMoved can report where the caret and anchor were. It is called only when the
    // move changed something.
    const int oldAnchor = m_caret.anchor(), oldPosition = m_caret.position();
    if (m_caret.move(key->where, select, rows))
        caretMoved(oldAnchor, oldPosition);
    // A page moves the view as far as the caret.
    if (key->where == Move::NextPage || key->where == Move::PreviousPage) {
        // The view scrolls a page from its first visible row even when the caret could not move.
        const int page = rows.pageRows() * (key->where == Move::NextPage ? 1 : -1);
        scrollToRow(rowsAway({m_firstLine, m_firstRow}, page));
    }
    ensureCursorVisible();
    // Only selecting moves offer the primary selection.
    if (select)
        offerPrimarySelection();
    return true;
}

bool TEasyEdit::editKey(QKeyEvent *e)
{
    // Copy and Select All work in a read-only editor. Every key handled after the read-only check
    // edits the text.
    if (e->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (m_readOnly)
        return false;
    if (e->matches(QKeySequence::Cut)) {
        cut();
        return true;
    }
    if (e->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    if (e->matches(QKeySequence::Undo)) {
        undo();
        return true;
    }
    if (e->matches(QKeySequence::Redo)) {
        redo();
        return true;
    }
    if (e->matches(QKeySequence::DeleteStartOfWord)) {
        deleteBack(true);
        return true;
    }
    if (e->matches(QKeySequence::DeleteEndOfWord)) {
        deleteForward(true);
        return true;
    }
    // The keypad modifier is dropped so that keypad Enter and Delete count as plain.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Only a plain Backspace tries to unindent. Shift+Backspace deletes one character.
        if (!(plain && backUnindent()))
            deleteBack(false);
        return true;
    case Qt::Key_Delete:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        deleteForward(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        insertNewLine();
        return true;
    case Qt::Key_Tab:
        // Shift+Tab normally arrives as Backtab, so this branch handles only plain Tab.
        if (!plain || !m_wantTabs)
            return false;
        // Over lines, Tab indents them as the Indent command does.
        if (selectionSpansLines())
            indentLines(true);
        else if (!typeTab())
            typeText(QStringLiteral("\t"));
        return true;
    case Qt::Key_Backtab:
        if (!m_wantTabs)
            return false;
        if (selectionSpansLines())
            indentLines(false);
        return true;
    case Qt::Key_Insert:
        if (!plain)
            return false;
        setOverwriteMode(!m_overwrite);
        return true;
    default:
        break;
    }
    // Reached only when no named key matched.
    if (typesText(e)) {
        typeText(e->text());
        return true;
    }
    return false;
}

void TEasyEdit::deleteBack(bool word)
{
    // Deleting a selection uses the default undo grouping. Deleting a single character or word
    // continues the typing group.
    if (hasSelection()) {
        editRange(selectionStart(), selectionStart() + selectionLength(), QString());
        return;
    }
    const auto [from, to] = m_caret.deletion(true, word);
    // An empty range, such as Backspace at the text's start, changes nothing.
    if (from < to)
        editRange(from, to, QString(), UndoGrouping::ContinuesTyping);
}

void TEasyEdit::deleteForward(bool word)
{
    if (hasSelection()) {
        editRange(selectionStart(), selectionStart() + selectionLength(), QString());
        return;
    }
    const auto [from, to] = m_caret.deletion(false, word);
    if (from < to)
        editRange(from, to, QString(), UndoGrouping::ContinuesTyping);
}

void TEasyEdit::insertNewLine()
{
    QString text = QStringLiteral("\n");
    if (m_autoIndent) {
        const int start = selectionStart();
        const auto at = m_source->lineColumnOf(start);
        // The scan reads at most up to the caret's column, capped at IndentScanColumns. With line
        // "    foo" and the caret at column 2, the text inserted is "\n" plus two blanks.
        const QString line = m_source->textRange(m_source->lineStart(at.line), qMin(at.column, IndentScanColumns));
        qsizetype indent = 0;
        while (indent < line.size() && isBlank(line.at(indent)))
            ++indent;
        // Not more than the caret's column: Enter inside the indent splits it.
        text += line.left(indent);
    }
    // The newline and its indent replace any selection.
    editRange(selectionStart(), selectionStart() + selectionLength(), text, UndoGrouping::ContinuesTyping);
}

bool TEasyEdit::typeTab()
{
    // With m_useTab, editKey types a real tab instead.
    if (m_useTab)
        return false;
    const int start = selectionStart();
    const auto at = m_source->lineColumnOf(start);
    const QString text = m_source->lineText(at.line);
    const int column = visualColumn(text, at.column, m_tabStops);
    int target = -1;
    if (m_smartTab) {
        // Only the nearest non-blank line above is used. If it has no word beyond the caret's
        // column, the next tab stop applies and no higher line is tried.
        for (int above = at.line - 1; above >= 0; --above) {
            const QString line = m_source->lineText(above);
            if (line.trimmed().isEmpty())
                continue;
            target = nextWordStart(line, column, m_tabStops);
            break;
        }
    }
    if (target < 0)
        target = m_tabStops.nextStop(column);
    // Spaces fill from the caret's column to the target and replace the selection. With the line
    // above "int  x;" and the caret at column 2, three spaces are typed.
    editRange(start, start + selectionLength(), QString(target - column, QLatin1Char(' ')),
              UndoGrouping::ContinuesTyping);
    return true;
}

bool TEasyEdit::backUnindent()
{
    if (!m_backUnindents || hasSelection() || caretColumn() == 0)
        return false;
    const auto at = m_source->lineColumnOf(m_caret.position());
    const QString before = m_source->textRange(m_source->lineStart(at.line), at.column);
    // Only blanks before the caret, and spaces at that: tabs go one by one.
    if (before.count(QLatin1Char(' ')) != before.size())
        return false;
    // Because before holds only spaces, its length is both its character count and its column.
    const int column = int(before.size());
    int target = 0;
    for (int above = at.line - 1; above >= 0; --above) {
        const QString line = m_source->lineText(above);
        // Blank lines are skipped, and so are lines indented as far as the caret or further, as
        // the search goes up.
        if (line.trimmed().isEmpty())
            continue;
        const int indent = indentColumn(line, m_tabStops);
        if (indent < column) {
            target = indent;
            break;
        }
    }
    // target is a column, but on a line of spaces it is also a character offset. With the caret
    // after 8 spaces and the line above indented by 4, four spaces are deleted; with no such line
    // above, all of them are.
    editRange(m_source->lineStart(at.line) + target, m_caret.position(), QString(), UndoGrouping::ContinuesTyping);
    return true;
}

} // namespace qv
