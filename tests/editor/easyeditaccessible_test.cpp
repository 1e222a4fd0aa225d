// The editor as assistive technology reads it: an editable text named after
// its document, read by character, word and line, its caret and selection,
// edits through the editable interface, and the events that tell of changes.
#include "editor/easyeditaccessible.h"
#include "editor/accessibletextunits.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "accessibleevents.h"
#include "editorwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qv::testing::AccessibleEventCatcher;

namespace {

class EditorAccessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AccessibleEventCatcher::bridgeActive()) << "Qt's accessibility never became active";
        ASSERT_NE(iface(), nullptr);
    }

    QAccessibleInterface *iface() const { return QAccessible::queryAccessibleInterface(editor); }
    QAccessibleTextInterface *text() const { return iface()->textInterface(); }
    QAccessibleEditableTextInterface *editable() const { return iface()->editableTextInterface(); }

    // The text of a unit at offset, with its offsets.
    struct Read
    {
        QString text;
        int start = -1;
        int end = -1;
    };
    Read at(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Read r;
        r.text = text()->textAtOffset(offset, boundary, &r.start, &r.end);
        return r;
    }

    AccessibleEventCatcher events;
    qv::testing::EditorWindow shown;
    TEasyEdit *editor = shown.editor;
};

TEST_F(EditorAccessibility, IsAnEditableTextNamedAfterItsDocument)
{
    editor->source()->setFileName(QStringLiteral("/site/pages/index.html"));
    ASSERT_NE(iface(), nullptr);
    EXPECT_EQ(iface()->role(), QAccessible::EditableText);
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("index.html"));
    EXPECT_EQ(iface()->text(QAccessible::Description), QStringLiteral("/site/pages/index.html"));
    const QAccessible::State state = iface()->state();
    EXPECT_TRUE(state.editable);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.focused);
    ASSERT_NE(text(), nullptr);
    ASSERT_NE(editable(), nullptr);

    editor->setReadOnly(true);
    EXPECT_TRUE(iface()->state().readOnly);
    EXPECT_FALSE(iface()->state().editable);
}

TEST_F(EditorAccessibility, RenamingTheDocumentIsTold)
{
    ASSERT_NE(iface(), nullptr);
    events.clear();
    editor->source()->setFileName(QStringLiteral("/site/other.html"));
    EXPECT_EQ(events.of(editor, {QAccessible::NameChanged}).size(), 1u);
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("other.html"));
}

// The gutter's numbers and the scroll bars are no part of the text object:
// it has no children, and the numbers are in none of its texts.
TEST_F(EditorAccessibility, GutterAndScrollBarsAreNotText)
{
    editor->setLineNumbersVisible(true);
    QStringList lines;
    for (int n = 0; n < 200; ++n)
        lines << QStringLiteral("line");
    editor->source()->setText(lines.join(QLatin1Char('\n')));
    QApplication::processEvents();
    EXPECT_EQ(iface()->childCount(), 0);
    const QPoint gutter = editor->findChild<QWidget *>(QStringLiteral("Gutter"))->mapToGlobal(QPoint(2, 2));
    EXPECT_EQ(iface()->childAt(gutter.x(), gutter.y()), nullptr);
    for (const auto t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        EXPECT_FALSE(iface()->text(t).contains(QLatin1Char('1'))) << int(t);
    EXPECT_FALSE(text()->text(0, -1).contains(QLatin1Char('1')));
}

TEST_F(EditorAccessibility, ReadsCharactersWordsAndLines)
{
    editor->source()->setText(QStringLiteral("<p>one two</p>\nsecond line\n"));
    EXPECT_EQ(text()->characterCount(), 27);
    EXPECT_EQ(text()->text(15, 21), QStringLiteral("second"));
    EXPECT_EQ(text()->text(15, -1), QStringLiteral("second line\n"));

    const Read line = at(17, QAccessible::LineBoundary);
    EXPECT_EQ(line.text, QStringLiteral("second line\n"));
    EXPECT_EQ(line.start, 15);
    EXPECT_EQ(line.end, 27);
    EXPECT_EQ(at(17, QAccessible::ParagraphBoundary).text, line.text);
    EXPECT_EQ(at(17, QAccessible::SentenceBoundary).text, line.text);
    EXPECT_EQ(at(4, QAccessible::WordBoundary).text, QStringLiteral("one "));
    EXPECT_EQ(at(0, QAccessible::CharBoundary).text, QStringLiteral("<"));
    EXPECT_EQ(at(3, QAccessible::NoBoundary).text, editor->text());

    int start = 0, end = 0;
    EXPECT_EQ(text()->textBeforeOffset(17, QAccessible::LineBoundary, &start, &end), QStringLiteral("<p>one two</p>\n"));
    EXPECT_EQ(text()->textAfterOffset(4, QAccessible::WordBoundary, &start, &end), QStringLiteral("two"));
    EXPECT_EQ(start, 7);
    // The caret at the end stands on an empty last line.
    EXPECT_EQ(at(27, QAccessible::LineBoundary).text, QString());
}

TEST_F(EditorAccessibility, CaretAndSelectionAreTheEditors)
{
    editor->source()->setText(QStringLiteral("abc\ndef"));
    text()->setCursorPosition(5);
    EXPECT_EQ(editor->caretPosition(), 5);
    EXPECT_EQ(text()->cursorPosition(), 5);
    EXPECT_EQ(text()->selectionCount(), 0);

    text()->setSelection(0, 1, 6);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("bc\nde"));
    int start = -1, end = -1;
    ASSERT_EQ(text()->selectionCount(), 1);
    text()->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 6);

    text()->removeSelection(0);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(editor->caretPosition(), 6);
}

TEST_F(EditorAccessibility, TypingIsToldAsInsertionThenCaret)
{
    editor->source()->setText(QStringLiteral("ab"));
    editor->setCaretPosition(2);
    events.clear();
    QTest::keyClicks(editor, QStringLiteral("c"));
    const auto told = events.of(editor, {QAccessible::TextInserted, QAccessible::TextCaretMoved});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].type, QAccessible::TextInserted);
    EXPECT_EQ(told[0].position, 2);
    EXPECT_EQ(told[0].text, QStringLiteral("c"));
    EXPECT_EQ(told[1].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(told[1].cursor, 3);
}

// What Backspace and Delete take is said as it was: a screen reader speaks
// the character, not a blank.
TEST_F(EditorAccessibility, BackspaceAndDeleteTellTheCharacterTheyTook)
{
    editor->source()->setText(QStringLiteral("hello world"));
    editor->setCaretPosition(5);
    events.clear();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Delete);
    const auto removed = events.of(editor, {QAccessible::TextRemoved});
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].position, 4);
    EXPECT_EQ(removed[0].text, QStringLiteral("o"));
    EXPECT_EQ(removed[1].position, 4);
    EXPECT_EQ(removed[1].text, QStringLiteral(" "));
    EXPECT_EQ(editor->text(), QStringLiteral("hellworld"));

    // Typing over a selection takes the selection away, then puts the key in.
    editor->setSelection(0, 4);
    events.clear();
    QTest::keyClicks(editor, QStringLiteral("H"));
    const auto replaced = events.of(editor, {QAccessible::TextRemoved, QAccessible::TextInserted});
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced[0].type, QAccessible::TextRemoved);
    EXPECT_EQ(replaced[0].text, QStringLiteral("hell"));
    EXPECT_EQ(replaced[1].text, QStringLiteral("H"));
}

// A change far from the caret (a replace elsewhere in the page) is told with
// the right position and length even though its old text is gone.
TEST_F(EditorAccessibility, ChangeFarFromTheCaretKeepsItsLength)
{
    editor->source()->setText(QString(5000, QLatin1Char('x')) + QStringLiteral("needle"));
    editor->setCaretPosition(0);
    events.clear();
    editor->source()->replaceRange(5000, 6, QStringLiteral("pin"));
    const auto told = events.of(editor, {QAccessible::TextRemoved, QAccessible::TextInserted});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].position, 5000);
    EXPECT_EQ(told[0].text.size(), 6);
    EXPECT_EQ(told[1].text, QStringLiteral("pin"));
}

TEST_F(EditorAccessibility, SelectionMovesAreTold)
{
    editor->source()->setText(QStringLiteral("abcdef"));
    events.clear();
    editor->setSelection(1, 3);
    auto told = events.of(editor, {QAccessible::TextSelectionChanged});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].selectionStart, 1);
    EXPECT_EQ(told[0].selectionEnd, 4);
    EXPECT_EQ(told[0].cursor, 4);

    events.clear();
    QTest::keyClick(editor, Qt::Key_Right);
    told = events.of(editor, {QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved});
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front().type, QAccessible::TextSelectionChanged);
    EXPECT_EQ(told.front().selectionStart, told.front().selectionEnd) << "the selection went";
    EXPECT_EQ(text()->selectionCount(), 0);
}

// A load or a large paste is told, but by at most EventTextLimit units: a
// page of megabytes never travels in one event.
TEST_F(EditorAccessibility, LargeChangeIsToldByItsStart)
{
    const QString page = QString(3 * EasyEditAccessible::EventTextLimit, QLatin1Char('p'));
    events.clear();
    editor->source()->setText(page);
    const auto told = events.of(editor, {QAccessible::TextInserted});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text.size(), EasyEditAccessible::EventTextLimit);
    events.clear();
    editor->source()->setText(QString());
    const auto removed = events.of(editor, {QAccessible::TextRemoved});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].text.size(), EasyEditAccessible::EventTextLimit);
}

// Edits through the editable interface are the user's typing: one undo
// step for consecutive insertions at the caret, and nothing in a read-only
// editor.
TEST_F(EditorAccessibility, EditsUndoAsTypingDoes)
{
    editor->source()->setText(QStringLiteral("hello"));
    editor->source()->setModified(false);
    editable()->insertText(5, QStringLiteral(" w"));
    editable()->insertText(7, QStringLiteral("orld"));
    EXPECT_EQ(editor->text(), QStringLiteral("hello world"));
    EXPECT_EQ(editor->caretPosition(), 11);
    editor->undo();
    EXPECT_EQ(editor->text(), QStringLiteral("hello"));

    editable()->replaceText(0, 1, QStringLiteral("J"));
    editable()->deleteText(4, 5);
    EXPECT_EQ(editor->text(), QStringLiteral("Jell"));
    editor->undo();
    editor->undo();
    EXPECT_EQ(editor->text(), QStringLiteral("hello"));

    editor->setReadOnly(true);
    editable()->insertText(0, QStringLiteral("x"));
    editable()->deleteText(0, 5);
    EXPECT_EQ(editor->text(), QStringLiteral("hello"));
}

// The rectangle of a character, on screen, holds the point that finds it
// again.
TEST_F(EditorAccessibility, CharacterRectAndOffsetAtPointAgree)
{
    editor->source()->setText(QStringLiteral("first line\nsecond\tline"));
    QApplication::processEvents();
    for (const int offset : {0, 3, 9, 11, 17, 18}) {
        const QRect rect = text()->characterRect(offset);
        ASSERT_TRUE(rect.isValid()) << offset;
        EXPECT_GT(rect.width(), 1) << offset;
        EXPECT_EQ(text()->offsetAtPoint(rect.center()), offset) << offset;
    }
    EXPECT_EQ(text()->offsetAtPoint(QPoint(-5000, -5000)), -1);
}

// On a page of one 5 MB line every answer is a piece of the line, and a
// keystroke's events carry the key.
TEST_F(EditorAccessibility, OneLinePageOfFiveMegabytesAnswersInPieces)
{
    QString page;
    page.reserve(5'000'000);
    while (page.size() < 5'000'000)
        page += QStringLiteral("<a href=\"x\">y</a>");
    editor->source()->setText(page);
    editor->setCaretPosition(2'500'000);
    const Read line = at(2'500'000, QAccessible::LineBoundary);
    EXPECT_GE(line.end - line.start, accessibletext::LinePiece / 2);
    EXPECT_LE(line.end - line.start, accessibletext::LinePiece + accessibletext::PieceSnap);
    EXPECT_LE(line.start, 2'500'000);
    EXPECT_GT(line.end, 2'500'000);
    EXPECT_EQ(at(2'500'000, QAccessible::WordBoundary).text.size() < 64, true);

    events.clear();
    QTest::keyClicks(editor, QStringLiteral("z"));
    const auto told = events.of(editor, {QAccessible::TextInserted});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, QStringLiteral("z"));
    EXPECT_EQ(text()->cursorPosition(), 2'500'001);
}

} // namespace
