#include "editor/easyeditaccessible.h"

#include "editor/accessibletextunits.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "text/textchange.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QInputMethodEvent>
#include <QScrollBar>

namespace qv {

namespace {

// The text around the caret kept for the next change to take from: enough
// for what Backspace, Delete and Ctrl+Backspace take.
constexpr int NearCaretUnits = 512;

QAccessibleInterface *editorInterface(const QString &key, QObject *object)
{
    if (key == QLatin1String(TEasyEdit::staticMetaObject.className())) {
        if (auto *editor = qobject_cast<TEasyEdit *>(object))
            return new EasyEditAccessible(editor);
    }
    return nullptr;
}

// The interfaces that exist, by editor: one is made when assistive
// technology (or Qt on its behalf) first asks about its editor.
QHash<const TEasyEdit *, EasyEditAccessible *> &interfaces()
{
    // Never destroyed: Qt deletes the interfaces it still holds as the
    // program's statics go, possibly after this one.
    static auto *made = new QHash<const TEasyEdit *, EasyEditAccessible *>;
    return *made;
}

// The editor's interface while something listens: whenever Qt's
// accessibility is active, and once anything asked for the interface (a
// platform without a bridge never becomes active). Nothing, and no further
// work, otherwise.
EasyEditAccessible *listening(TEasyEdit *editor)
{
    if (QAccessible::isActive())
        return dynamic_cast<EasyEditAccessible *>(QAccessible::queryAccessibleInterface(editor));
    return interfaces().value(editor);
}

TextUnit unitOf(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary: return TextUnit::Character;
    case QAccessible::WordBoundary: return TextUnit::Word;
    case QAccessible::NoBoundary: return TextUnit::Whole;
    // The page's sentences and paragraphs are its lines.
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: break;
    }
    return TextUnit::Line;
}

} // namespace

EasyEditAccessible::EasyEditAccessible(TEasyEdit *editor) : QAccessibleWidget(editor, QAccessible::EditableText)
{
    interfaces().insert(editor, this);
    followSource();
}

EasyEditAccessible::~EasyEditAccessible()
{
    QObject::disconnect(m_nameChanged);
    // The editor may be gone already: the entry is found by value.
    interfaces().removeIf([this](auto it) { return it.value() == this; });
}

void EasyEditAccessible::follow(TEasyEdit *editor)
{
    static const bool installed = [] {
        QAccessible::installFactory(editorInterface);
        return true;
    }();
    Q_UNUSED(installed);
    QObject::connect(editor, &TEasyEdit::caretOrSelectionChanged, editor, [](TEasyEdit *moved) {
        if (EasyEditAccessible *iface = listening(moved))
            iface->reportCaret();
    });
}

void EasyEditAccessible::textEdited(TEasyEdit *editor, const TextChange &change)
{
    if (EasyEditAccessible *iface = listening(editor))
        iface->reportEdit(change);
}

TEasyEdit *EasyEditAccessible::editor() const
{
    return static_cast<TEasyEdit *>(widget());
}

const TEasyEditSource &EasyEditAccessible::source() const
{
    return *editor()->source();
}

// --- what the control tells

void EasyEditAccessible::followSource()
{
    TEasyEditSource *current = editor()->source();
    if (m_source == current)
        return;
    QObject::disconnect(m_nameChanged);
    m_source = current;
    m_nameChanged = QObject::connect(current, &TEasyEditSource::fileNameChanged, editor(), [editor = editor()] {
        if (listening(editor)) {
            QAccessibleEvent event(editor, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    });
}

void EasyEditAccessible::reportEdit(const TextChange &change)
{
    if (change.removed > 0) {
        QAccessibleTextRemoveEvent event(editor(), change.position, removedText(change));
        QAccessible::updateAccessibility(&event);
    }
    if (change.added > 0) {
        const QString added = source().textRange(change.position, qMin(change.added, EventTextLimit));
        QAccessibleTextInsertEvent event(editor(), change.position, added);
        QAccessible::updateAccessibility(&event);
    }
    rememberNearCaret();
}

void EasyEditAccessible::reportCaret()
{
    if (m_source != editor()->source()) {
        // Another document in the same control: all of its text is new.
        const int oldLength = m_near.source == m_source ? m_near.textLength : 0;
        followSource();
        QAccessibleEvent named(editor(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        m_near = {};
        reportEdit(TextChange{0, oldLength, source().textLength(), 0, 0, 0});
    }
    // A caret move without a selection before or after it moves no
    // selection; one that takes a selection away tells an empty one there.
    const int caret = editor()->caretPosition();
    const int start = editor()->hasSelection() ? editor()->selectionStart() : -1;
    const int end = editor()->hasSelection() ? start + editor()->selectionLength() : -1;
    if (start != m_selectionStart || end != m_selectionEnd) {
        m_selectionStart = start;
        m_selectionEnd = end;
        QAccessibleTextSelectionEvent event(editor(), start < 0 ? caret : start, start < 0 ? caret : end);
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
    if (caret != m_caret) {
        m_caret = caret;
        QAccessibleTextCursorEvent event(editor(), caret);
        QAccessible::updateAccessibility(&event);
    }
    rememberNearCaret();
}

void EasyEditAccessible::rememberNearCaret()
{
    const TEasyEditSource &text = source();
    const int length = text.textLength();
    int from = editor()->selectionStart();
    int to = from + editor()->selectionLength();
    if (to - from > EventTextLimit)
        from = to = editor()->caretPosition();
    from = qMax(0, from - NearCaretUnits);
    to = qMin(length, to + NearCaretUnits);
    m_near.source = &text;
    m_near.textLength = length;
    m_near.from = from;
    m_near.text = text.textRange(from, to - from);
}

QString EasyEditAccessible::removedText(const TextChange &change) const
{
    const int count = qMin(change.removed, EventTextLimit);
    // The text as it was before the change is the one last remembered when
    // its length agrees; the change must lie within what was kept.
    const bool known = m_near.source == &source()
                       && m_near.textLength == source().textLength() - change.added + change.removed
                       && change.position >= m_near.from
                       && change.position + count <= m_near.from + m_near.text.size();
    if (known)
        return m_near.text.mid(change.position - m_near.from, count);
    // Unknown text is told by its length, as blanks.
    return QString(count, QLatin1Char(' '));
}

// --- the object

void *EasyEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role EasyEditAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State EasyEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !editor()->isReadOnly();
    s.readOnly = editor()->isReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

QString EasyEditAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // The document's name as its tab shows it; the folder is the
        // description.
        if (!editor()->accessibleName().isEmpty())
            return editor()->accessibleName();
        return QFileInfo(source().fileName()).fileName();
    case QAccessible::Description:
        if (!editor()->accessibleDescription().isEmpty())
            return editor()->accessibleDescription();
        return source().isUntitled() ? QString() : source().fileName();
    case QAccessible::Value:
        // The text is read through the text interface, never whole.
        return {};
    default: break;
    }
    return QAccessibleWidget::text(t);
}

// --- the text

int EasyEditAccessible::characterCount() const
{
    return source().textLength();
}

QString EasyEditAccessible::text(int startOffset, int endOffset) const
{
    const int length = characterCount();
    // An end of -1 is the end of the text.
    const int end = endOffset < 0 ? length : qMin(endOffset, length);
    const int start = qBound(0, startOffset, length);
    return end > start ? source().textRange(start, end - start) : QString();
}

QString EasyEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    const TextSpan span = accessibletext::unitAt(source(), offset, unitOf(boundaryType));
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : source().textRange(span.start, span.end - span.start);
}

QString EasyEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    const TextSpan span = accessibletext::unitBefore(source(), offset, unitOf(boundaryType));
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : source().textRange(span.start, span.end - span.start);
}

QString EasyEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    const TextSpan span = accessibletext::unitAfter(source(), offset, unitOf(boundaryType));
    *startOffset = span.start;
    *endOffset = span.end;
    return span.start < 0 ? QString() : source().textRange(span.start, span.end - span.start);
}

QString EasyEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes: the whole text is one run.
    const bool inside = offset >= 0 && offset <= characterCount();
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? characterCount() : -1;
    return {};
}

// --- caret and selection

int EasyEditAccessible::cursorPosition() const
{
    return editor()->caretPosition();
}

void EasyEditAccessible::setCursorPosition(int position)
{
    editor()->setCaretPosition(position);
    editor()->ensureCursorVisible();
}

int EasyEditAccessible::selectionCount() const
{
    return editor()->hasSelection() ? 1 : 0;
}

void EasyEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !editor()->hasSelection())
        return;
    *startOffset = editor()->selectionStart();
    *endOffset = *startOffset + editor()->selectionLength();
}

void EasyEditAccessible::addSelection(int startOffset, int endOffset)
{
    // The editor has one selection: a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void EasyEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        editor()->setCaretPosition(editor()->caretPosition());
}

void EasyEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    editor()->setSelection(startOffset, endOffset - startOffset);
}

// --- geometry (screen coordinates, as assistive technology asks)

QRect EasyEditAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount())
        return {};
    TEasyEdit *view = editor();
    QRect rect = view->positionRect(offset);
    // As wide as the character, when the next one stands in the same row.
    const TextSpan character = accessibletext::unitAt(source(), offset, TextUnit::Character);
    const QRect next = character.isEmpty() ? QRect() : view->positionRect(character.end);
    if (next.isValid() && next.top() == rect.top() && next.left() > rect.left())
        rect.setRight(next.left() - 1);
    else
        rect.setWidth(view->fontMetrics().averageCharWidth());
    return QRect(view->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int EasyEditAccessible::offsetAtPoint(const QPoint &point) const
{
    TEasyEdit *view = editor();
    const QPoint local = view->viewport()->mapFromGlobal(point);
    if (!view->viewport()->rect().contains(local))
        return -1;
    // The editor answers the caret position nearest the point; the
    // character under it is the one before when that boundary lies right of
    // the point.
    const int position = view->positionAt(local);
    if (position > 0 && view->positionRect(position).left() > local.x()
        && source().charAt(position - 1) != QLatin1Char('\n'))
        return accessibletext::unitAt(source(), position - 1, TextUnit::Character).start;
    return position;
}

void EasyEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    Q_UNUSED(endIndex);
    if (startIndex < 0 || startIndex > characterCount())
        return;
    // The bars count rows (lines without word wrap) and pixels: the start is
    // brought to a third of the view's height and within its width, the caret
    // left where it is.
    TEasyEdit *view = editor();
    const QRect area = view->viewport()->rect();
    QRect rect = view->positionRect(startIndex);
    if (rect.top() < 0 || rect.bottom() > area.bottom()) {
        QScrollBar *bar = view->verticalScrollBar();
        bar->setValue(bar->value() + (rect.top() - area.height() / 3) / qMax(1, rect.height()));
        rect = view->positionRect(startIndex);
    }
    if (rect.left() < 0 || rect.left() >= area.width()) {
        QScrollBar *bar = view->horizontalScrollBar();
        bar->setValue(bar->value() + rect.left() - area.width() / 4);
    }
}

// --- editing: through the control's input path, as typed text goes

void EasyEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const int length = characterCount();
    const int start = qBound(0, startOffset, length);
    const int end = qBound(start, endOffset < 0 ? length : endOffset, length);
    TEasyEdit *view = editor();
    if (view->isReadOnly())
        return;
    view->setCaretPosition(start);
    QInputMethodEvent event;
    event.setCommitString(text, 0, end - start);
    QCoreApplication::sendEvent(view, &event);
}

void EasyEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void EasyEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

} // namespace qv
