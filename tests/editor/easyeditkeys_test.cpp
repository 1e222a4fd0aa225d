// The editor's keys and input methods where they act on more than one
// character: Tab and Shift+Tab over lines, Up and Down by rows with word
// wrap, commits that replace a range, and the view holding its place while
// the text above it changes.
#include "editor/easyedit.h"
#include "text/easyeditsource.h"

#include "editorwindow.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using Window = qv::testing::EditorWindow;

namespace {

void key(Window &w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w.editor, k, modifiers);
}

// Tab and Shift+Tab over a selection of lines indent and unindent them by
// the block indent, as one step, and keep them selected; within one line
// Tab types as it always did.
struct TabCase
{
    const char *name;
    QString text;
    std::function<void(Window &)> select; // from Ctrl+Home
    Qt::Key key;
    QString expected;
    QString selectedAfter;
};

void PrintTo(const TabCase &c, std::ostream *os) { *os << c.name; }

class TabOverLines : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabOverLines, IndentsTheLinesAndKeepsThemSelected)
{
    const TabCase &c = GetParam();
    Window w;
    w.editor->setBlockIndent(2);
    w.editor->source()->setText(c.text);
    key(w, Qt::Key_Home, Qt::ControlModifier);
    c.select(w);
    QTest::keyClick(w.editor, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(w.editor->text(), c.expected);
    EXPECT_EQ(w.editor->selectedText(), c.selectedAfter);
    // One step: a single undo gives the text back.
    if (c.expected != c.text) {
        w.editor->undo();
        EXPECT_EQ(w.editor->text(), c.text);
    }
}

void selectLines(Window &w, int lines)
{
    for (int i = 0; i < lines; ++i)
        key(w, Qt::Key_Down, Qt::ShiftModifier);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabOverLines,
    ::testing::Values(
        // Home, Shift+Down x3, Tab replaced the three lines by one tab.
        TabCase{"TabIndentsThreeWholeLines", "a\nb\nc\nd", [](Window &w) { selectLines(w, 3); }, Qt::Key_Tab,
                "  a\n  b\n  c\nd", "  a\n  b\n  c"},
        TabCase{"ShiftTabUnindentsThem", "  a\n    b\n\tc\nd", [](Window &w) { selectLines(w, 3); },
                Qt::Key_Backtab, "a\n  b\nc\nd", "a\n  b\nc"},
        TabCase{"TabOverPartsOfTwoLines", "ab\ncd",
                [](Window &w) {
                    key(w, Qt::Key_Right);
                    key(w, Qt::Key_Down, Qt::ShiftModifier);
                },
                Qt::Key_Tab, "  ab\n  cd", "  ab\n  cd"},
        TabCase{"TabWithinOneLineTypesATab", "abc\nd",
                [](Window &w) { key(w, Qt::Key_Right, Qt::ShiftModifier); }, Qt::Key_Tab, "\tbc\nd", ""},
        TabCase{"ShiftTabWithinOneLineChangesNothing", "  abc",
                [](Window &w) { key(w, Qt::Key_End, Qt::ShiftModifier); }, Qt::Key_Backtab, "  abc", "  abc"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Records the regions the viewport paints.
struct PaintRecorder : QObject
{
    QRegion painted;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

} // namespace

// Shift+Tab right after Tab left the lines below the first shown indented:
// the change spanned three lines and only its first was painted again.
TEST(TabOverLinesPaint, ShiftTabRepaintsEveryLineItUnindented)
{
    Window w;
    w.editor->source()->setText("a\nb\nc\nd");
    key(w, Qt::Key_Home, Qt::ControlModifier);
    selectLines(w, 3);
    key(w, Qt::Key_Tab);
    QApplication::processEvents();
    PaintRecorder recorder;
    w.editor->viewport()->installEventFilter(&recorder);
    QTest::keyClick(w.editor, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    w.editor->viewport()->removeEventFilter(&recorder);
    ASSERT_EQ(w.editor->text(), "a\nb\nc\nd");
    for (const int line : {0, 1, 2}) {
        const QRect start = w.editor->positionRect(w.editor->source()->lineStart(line));
        EXPECT_TRUE(recorder.painted.contains(start.center())) << "line " << line << " kept its old picture";
    }
}

// With word wrap, Up and Down go from row to row of one line before they
// leave it, on short lines as on lines too long to lay out whole.
struct RowCase
{
    const char *name;
    int lineLength; // of the wrapped line, the second of three
    bool fromEnd;   // the caret starts at its end, else at its start
    Qt::Key key;
};

void PrintTo(const RowCase &c, std::ostream *os) { *os << c.name; }

class WrappedRows : public ::testing::TestWithParam<RowCase> {};

QString words(int length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("word ");
    return text.left(length);
}

TEST_P(WrappedRows, UpAndDownMoveByRow)
{
    const RowCase &c = GetParam();
    Window w;
    w.window.resize(420, 500);
    w.editor->setWordWrap(true);
    w.editor->source()->setText("above\n" + words(c.lineLength) + "\nbelow");
    QApplication::processEvents();
    const int start = 6, end = start + c.lineLength;
    w.editor->setCaretPosition(c.fromEnd ? end : start);
    ASSERT_GE(w.editor->positionRect(end).top() - w.editor->positionRect(start).top(),
              3 * w.editor->positionRect(start).height())
        << "the line wraps into four rows at least";
    const int from = w.editor->caretPosition();
    key(w, c.key);
    EXPECT_EQ(w.editor->caretLine(), 1) << "left the line instead of its row";
    // Measured in the view as it stands now, which may have scrolled.
    const QRect before = w.editor->positionRect(from);
    const int rowsMoved = (w.editor->caretRect().top() - before.top()) / before.height();
    EXPECT_EQ(rowsMoved, c.key == Qt::Key_Up ? -1 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrappedRows,
    ::testing::Values(RowCase{"UpFromTheEndOfAShortLine", 300, true, Qt::Key_Up},
                      RowCase{"DownFromTheStartOfAShortLine", 300, false, Qt::Key_Down},
                      RowCase{"UpFromTheEndOfALongLine", 6000, true, Qt::Key_Up},
                      RowCase{"DownFromTheStartOfALongLine", 6000, false, Qt::Key_Down}),
    [](const auto &info) { return std::string(info.param.name); });

// An input method's commit replaces the range it names, counted from the
// caret, in whole characters.
struct CommitCase
{
    const char *name;
    QString text;
    int caret;
    QString commit;
    int replacementStart;
    int replacementLength;
    QString expected;
};

void PrintTo(const CommitCase &c, std::ostream *os) { *os << c.name; }

class InputMethodCommit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(InputMethodCommit, ReplacesTheRangeItNames)
{
    const CommitCase &c = GetParam();
    Window w;
    w.editor->source()->setText(c.text);
    w.editor->setCaretPosition(c.caret);
    QInputMethodEvent commit;
    commit.setCommitString(c.commit, c.replacementStart, c.replacementLength);
    QApplication::sendEvent(w.editor, &commit);
    EXPECT_EQ(w.editor->text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputMethodCommit,
    ::testing::Values(
        CommitCase{"PlainCommitInserts", "ab", 1, "x", 0, 0, "axb"},
        // A range shorter than its distance back took everything up to the caret.
        CommitCase{"RangeBeforeTheCaretAlone", "abcd", 4, "X", -3, 1, "aXcd"},
        CommitCase{"RangeAfterTheCaret", "abcd", 1, "X", 1, 2, "abX"},
        CommitCase{"RangeOverHalfAPairTakesTheWholeCharacter", QString::fromUtf16(u"a\U0001F600b"), 3, "e", -1, 1,
                   "aeb"}),
    [](const auto &info) { return std::string(info.param.name); });

// A change above the view leaves the lines the user reads where they are.
struct AnchorCase
{
    const char *name;
    bool wordWrap;
    std::function<void(TEasyEditSource *)> change;
};

void PrintTo(const AnchorCase &c, std::ostream *os) { *os << c.name; }

class ViewAnchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(ViewAnchor, KeepsTheTopLineWhenTheTextAboveChanges)
{
    Window w;
    w.editor->setWordWrap(GetParam().wordWrap);
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    w.editor->source()->setText(text);
    QApplication::processEvents();
    w.editor->setCaretLineColumn(200, 0);
    w.editor->centerCursor();
    QApplication::processEvents();
    const int top = w.editor->firstVisibleLine();
    const QString topText = w.editor->source()->lineText(top);
    ASSERT_GT(top, 50);
    GetParam().change(w.editor->source());
    QApplication::processEvents();
    EXPECT_EQ(w.editor->source()->lineText(w.editor->firstVisibleLine()), topText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewAnchor,
    ::testing::Values(
        AnchorCase{"LinesInsertedAbove", false,
                   [](TEasyEditSource *s) { s->replaceRange(s->lineStart(10), 0, "new\nnew\nnew\n"); }},
        AnchorCase{"LinesRemovedAbove", false,
                   [](TEasyEditSource *s) { s->replaceRange(s->lineStart(10), s->lineStart(20) - s->lineStart(10), {}); }},
        AnchorCase{"LinesInsertedAboveWithWordWrap", true,
                   [](TEasyEditSource *s) { s->replaceRange(s->lineStart(10), 0, "new\nnew\nnew\n"); }},
        AnchorCase{"EditBelowLeavesTheTop", false,
                   [](TEasyEditSource *s) { s->replaceRange(s->lineStart(290), 0, "new\nnew\n"); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The text after the caret, as the view shows it in a band from x on.
QImage band(TEasyEdit *editor, int x, int width)
{
    const QRect caret = editor->caretRect();
    return editor->viewport()->grab(QRect(x, caret.top(), width, caret.height())).toImage();
}

} // namespace

// Text being composed is laid into the line: what follows the caret moves
// right by its width, still there to read, rather than painted over.
TEST(InputMethodPreedit, IsLaidIntoTheLineAtTheCaret)
{
    Window w;
    w.editor->source()->setText("ab cdefgh");
    w.editor->setCaretPosition(2);
    QApplication::processEvents();
    const int caretX = w.editor->caretRect().left();
    const int restWidth = w.editor->positionRect(9).left() - caretX;
    const QImage before = band(w.editor, caretX + 2, restWidth - 2);

    QInputMethodEvent compose(QStringLiteral("XYZ"), {});
    QApplication::sendEvent(w.editor, &compose);
    const int composed = QFontMetrics(w.editor->font()).horizontalAdvance(QStringLiteral("XYZ"));
    // By its width, give or take a pixel of rounding.
    bool moved = false;
    for (int shift = composed - 1; shift <= composed + 1; ++shift)
        moved = moved || band(w.editor, caretX + 2 + shift, restWidth - 2) == before;
    EXPECT_TRUE(moved) << "the text after the caret did not move aside by the composed text's width";
    EXPECT_EQ(w.editor->text(), "ab cdefgh") << "composing changes no text";

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("XYZ"));
    QApplication::sendEvent(w.editor, &commit);
    EXPECT_EQ(w.editor->text(), "abXYZ cdefgh");
}
