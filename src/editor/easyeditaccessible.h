#pragma once
// The editor control as assistive technology (a screen reader through
// AT-SPI) sees it: an editable text named after its document, whose text,
// caret and selection are read through Qt's text interfaces, and whose
// changes and caret moves are told as Qt's accessibility events.
//
// Offsets are the source's positions (UTF-16 units, a line break one). Every
// query reads the line it is about (a long line a piece of it, see
// accessibletextunits.h) after finding it by a binary search, and every
// event carries at most EventTextLimit units, so that neither a query nor an
// event costs more on a page of 100 MB than on one of a line. Only an
// explicit request for a range, or for the whole text, returns what it asks.
//
// The gutter, its line numbers and the scroll bars are not part of it: the
// text object has no children.
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace qv {

class TEasyEdit;
class TEasyEditSource;
struct TextChange;

class EasyEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    // The most text one event carries: a change longer than this (a page
    // loaded, a large paste) is told by its first EventTextLimit units.
    static constexpr int EventTextLimit = 1 << 16;

    explicit EasyEditAccessible(TEasyEdit *editor);
    ~EasyEditAccessible() override;

    // Registers the interface for every editor (once) and has the editor's
    // caret and selection moves told.
    static void follow(TEasyEdit *editor);
    // The control calls this for every change of its text, once its caret
    // has followed the change and before it tells of the caret's move.
    static void textEdited(TEasyEdit *editor, const TextChange &change);

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface: as the user's typing, one undoable
    // edit each, refused in a read-only editor.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    TEasyEdit *editor() const;
    const TEasyEditSource &source() const;
    void reportEdit(const TextChange &change);
    void reportCaret();
    // A new source is a new text with another name.
    void followSource();
    // The text around the caret and a selection of up to EventTextLimit
    // units, kept after every change and move: what a change takes away is
    // gone when the change is told.
    void rememberNearCaret();
    QString removedText(const TextChange &change) const;

    QPointer<TEasyEditSource> m_source;
    QMetaObject::Connection m_nameChanged;
    int m_caret = -1;
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    struct NearCaret
    {
        const TEasyEditSource *source = nullptr;
        int textLength = -1;
        int from = 0;
        QString text;
    } m_near;
};

} // namespace qv
