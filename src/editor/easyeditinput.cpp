// The editor's keys: moving the caret, typing, and the keys that edit (Enter
// with its indent, Tab, Backspace, Delete, the clipboard and undo keys left
// to no window command).
#include "editor/easyedit.h"

#include "text/easyeditsource.h"
#include "editor/linelayouts.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollBar>

namespace qv {

namespace {

enum class Move { None, NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine, LineStart, LineEnd,
                  DocumentStart, DocumentEnd, NextPage, PreviousPage };

struct MoveKey
{
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Move where;
};

constexpr MoveKey MoveKeys[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Move::NextChar},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Move::PreviousChar},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Move::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Move::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Move::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Move::PreviousLine},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Move::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Move::LineEnd},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, Move::LineStart},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, Move::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Move::DocumentStart},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Move::DocumentEnd},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Move::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Move::PreviousPage},
};

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool typesText(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return !e->text().isEmpty() && e->text().at(0).isPrint() && (mods == Qt::NoModifier || mods == (Qt::ControlModifier | Qt::AltModifier));
}

// The column where index of line shows, tabs taken to their stops.
int visualColumn(const QString &line, qsizetype index, const TabStops &stops)
{
    int column = 0;
    for (qsizetype i = 0; i < index && i < line.size(); ++i)
        column = line.at(i) == QLatin1Char('\t') ? stops.nextStop(column) : column + 1;
    return column;
}

// The column of the first word that starts beyond column in line, or -1.
int nextWordStart(const QString &line, int column, const TabStops &stops)
{
    int at = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const bool starts = !isBlank(line.at(i)) && (i == 0 || isBlank(line.at(i - 1)));
        if (starts && at > column)
            return at;
        at = line.at(i) == QLatin1Char('\t') ? stops.nextStop(at) : at + 1;
    }
    return -1;
}

// The blanks that begin line, as a column.
int indentColumn(const QString &line, const TabStops &stops)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    return visualColumn(line, i, stops);
}

} // namespace

TEasyEdit::CommandKey TEasyEdit::windowCommandKey(const QKeyEvent *e) const
{
    // Typing is never a command: spare every keystroke the look-up.
    const Qt::KeyboardModifiers commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(e->modifiers() & commandModifiers) && !e->text().isEmpty() && e->text().at(0).isPrint())
        return CommandKey::None;
    const QKeySequence pressed(e->keyCombination());
    QWidget *top = window();
    if (!top || top == this)
        return CommandKey::None;
    QList<QAction *> actions = top->findChildren<QAction *>();
    actions += top->actions();
    CommandKey found = CommandKey::None;
    for (const QAction *action : std::as_const(actions)) {
        for (const QKeySequence &shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) != QKeySequence::ExactMatch)
                continue;
            if (action->isEnabled())
                return CommandKey::Enabled;
            found = CommandKey::Disabled;
        }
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
            e->ignore();
            return true;
        }
        bool ours = typesText(key);
        for (const MoveKey &k : MoveKeys)
            ours = ours || key->matches(k.move) || key->matches(k.select);
        for (const auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                    QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::DeleteStartOfWord,
                                    QKeySequence::DeleteEndOfWord})
            ours = ours || key->matches(standard);
        const int plainKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert};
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
    emit keyDown(this, e);
    if (!e->text().isEmpty() && e->text().at(0).isPrint())
        emit keyPressed(this, e->text().at(0));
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

int TEasyEdit::wordStart(int position) const
{
    int at = position;
    while (at > 0 && isWordChar(m_source->charAt(at - 1)))
        --at;
    return at;
}

int TEasyEdit::wordEnd(int position) const
{
    int at = position;
    const int end = textLength();
    while (at < end && isWordChar(m_source->charAt(at)))
        ++at;
    return at;
}

namespace {

// The start of the next word (a line's end stops the move), or of the word
// before.
int nextWord(const TEasyEditSource &source, int at)
{
    const int end = source.textLength();
    if (at < end && source.charAt(at) == QLatin1Char('\n'))
        return at + 1;
    const QChar first = source.charAt(at);
    if (isWordChar(first))
        while (at < end && isWordChar(source.charAt(at)))
            ++at;
    else if (!isBlank(first))
        ++at;
    while (at < end && isBlank(source.charAt(at)))
        ++at;
    return at;
}

int previousWord(const TEasyEditSource &source, int at)
{
    if (at > 0 && source.charAt(at - 1) == QLatin1Char('\n'))
        return at - 1;
    while (at > 0 && isBlank(source.charAt(at - 1)))
        --at;
    if (at > 0 && isWordChar(source.charAt(at - 1)))
        while (at > 0 && isWordChar(source.charAt(at - 1)))
            --at;
    else if (at > 0 && source.charAt(at - 1) != QLatin1Char('\n'))
        --at;
    return at;
}

} // namespace

int TEasyEdit::lineMove(int position, int rows) const
{
    const auto at = m_source->lineColumnOf(position);
    const QPointF point = columnPoint(at.line, at.column);
    const qreal x = m_desiredX >= 0 ? m_desiredX : point.x();
    const RowPlace from{at.line, m_wordWrap ? m_layouts->rowOf(at.line, at.column) : 0};
    const RowPlace to = rowsAway(from, rows);
    // No row to go to: the first or last character.
    if (to.line == from.line && to.row == from.row && rows != 0)
        return rows < 0 ? m_source->lineStart(to.line) : m_source->lineStart(to.line) + m_source->lineLength(to.line);
    int column = m_layouts->columnAt(to.line, QPointF(x, to.row * m_lineHeight + m_lineHeight / 2));
    // The caret stays in the row it moved to, short of the next row's start.
    if (m_wordWrap)
        column = qMin(column, m_layouts->rowColumns(to.line, to.row).second);
    return m_source->lineStart(to.line) + column;
}

bool TEasyEdit::moveKey(QKeyEvent *e)
{
    Move where = Move::None;
    bool select = false;
    for (const MoveKey &k : MoveKeys) {
        if (e->matches(k.move) || e->matches(k.select)) {
            where = k.where;
            select = e->matches(k.select);
            break;
        }
    }
    if (where == Move::None)
        return false;
    const int line = caretLine();
    int to = m_position;
    bool keepX = false;
    switch (where) {
    case Move::NextChar:
    case Move::PreviousChar:
        // With a selection, the plain arrow keys go to its edge.
        if (hasSelection() && !select)
            to = where == Move::NextChar ? selectionStart() + selectionLength() : selectionStart();
        else
            to = where == Move::NextChar ? qMin(textLength(), m_position + 1) : qMax(0, m_position - 1);
        break;
    case Move::NextWord: to = nextWord(*m_source, m_position); break;
    case Move::PreviousWord: to = previousWord(*m_source, m_position); break;
    case Move::NextLine:
    case Move::PreviousLine: {
        const auto at = m_source->lineColumnOf(m_position);
        if (m_desiredX < 0)
            m_desiredX = columnPoint(at.line, at.column).x();
        to = lineMove(m_position, where == Move::NextLine ? 1 : -1);
        keepX = true;
        break;
    }
    // With word wrap, the start and end of the caret's row.
    case Move::LineStart: to = m_source->lineStart(line) + m_layouts->rowColumns(line, rowOfCaret()).first; break;
    case Move::LineEnd: to = m_source->lineStart(line) + m_layouts->rowColumns(line, rowOfCaret()).second; break;
    case Move::DocumentStart: to = 0; break;
    case Move::DocumentEnd: to = textLength(); break;
    case Move::NextPage:
    case Move::PreviousPage: {
        const int page = qMax(1, visibleLines() - 1) * (where == Move::NextPage ? 1 : -1);
        const auto at = m_source->lineColumnOf(m_position);
        if (m_desiredX < 0)
            m_desiredX = columnPoint(at.line, at.column).x();
        to = lineMove(m_position, page);
        scrollToRow(rowsAway({m_firstLine, m_firstRow}, page));
        keepX = true;
        break;
    }
    case Move::None: break;
    }
    const qreal desiredX = m_desiredX;
    moveCaret(to, select);
    m_desiredX = keepX ? desiredX : -1;
    ensureCursorVisible();
    if (select)
        offerPrimarySelection();
    return true;
}

bool TEasyEdit::editKey(QKeyEvent *e)
{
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
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return false;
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
        if (!plain || !m_wantTabs)
            return false;
        if (!typeTab())
            typeText(QStringLiteral("\t"));
        return true;
    case Qt::Key_Backtab:
        return m_wantTabs;
    case Qt::Key_Insert:
        if (!plain)
            return false;
        setOverwriteMode(!m_overwrite);
        return true;
    default:
        break;
    }
    if (typesText(e)) {
        typeText(e->text());
        return true;
    }
    return false;
}

void TEasyEdit::deleteBack(bool word)
{
    if (hasSelection()) {
        editRange(selectionStart(), selectionStart() + selectionLength(), QString());
        return;
    }
    if (m_position == 0)
        return;
    int from = word ? previousWord(*m_source, m_position) : m_position - 1;
    // A pair of surrogates goes as one character.
    if (!word && from > 0 && m_source->charAt(from).isLowSurrogate() && m_source->charAt(from - 1).isHighSurrogate())
        --from;
    editRange(from, m_position, QString(), UndoGrouping::ContinuesTyping);
}

void TEasyEdit::deleteForward(bool word)
{
    if (hasSelection()) {
        editRange(selectionStart(), selectionStart() + selectionLength(), QString());
        return;
    }
    if (m_position >= textLength())
        return;
    int to = word ? nextWord(*m_source, m_position) : m_position + 1;
    if (!word && m_source->charAt(m_position).isHighSurrogate() && m_source->charAt(to).isLowSurrogate())
        ++to;
    editRange(m_position, to, QString(), UndoGrouping::ContinuesTyping);
}

void TEasyEdit::insertNewLine()
{
    QString text = QStringLiteral("\n");
    if (m_autoIndent) {
        const int start = selectionStart();
        const auto at = m_source->lineColumnOf(start);
        const QString line = m_source->textRange(m_source->lineStart(at.line), qMin(at.column, 4096));
        qsizetype indent = 0;
        while (indent < line.size() && isBlank(line.at(indent)))
            ++indent;
        // Not more than the caret's column: Enter inside the indent splits it.
        text += line.left(indent);
    }
    editRange(selectionStart(), selectionStart() + selectionLength(), text, UndoGrouping::ContinuesTyping);
}

bool TEasyEdit::typeTab()
{
    if (m_useTab)
        return false;
    const int start = selectionStart();
    const auto at = m_source->lineColumnOf(start);
    const QString text = m_source->lineText(at.line);
    const int column = visualColumn(text, at.column, m_tabStops);
    int target = -1;
    if (m_smartTab) {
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
    editRange(start, start + selectionLength(), QString(target - column, QLatin1Char(' ')),
              UndoGrouping::ContinuesTyping);
    return true;
}

bool TEasyEdit::backUnindent()
{
    if (!m_backUnindents || hasSelection() || caretColumn() == 0)
        return false;
    const auto at = m_source->lineColumnOf(m_position);
    const QString before = m_source->textRange(m_source->lineStart(at.line), at.column);
    // Only blanks before the caret, and spaces at that: tabs go one by one.
    if (before.count(QLatin1Char(' ')) != before.size())
        return false;
    const int column = int(before.size());
    int target = 0;
    for (int above = at.line - 1; above >= 0; --above) {
        const QString line = m_source->lineText(above);
        if (line.trimmed().isEmpty())
            continue;
        const int indent = indentColumn(line, m_tabStops);
        if (indent < column) {
            target = indent;
            break;
        }
    }
    editRange(m_source->lineStart(at.line) + target, m_position, QString(), UndoGrouping::ContinuesTyping);
    return true;
}

} // namespace qv
