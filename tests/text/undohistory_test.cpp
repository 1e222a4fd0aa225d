// The undo history over a text buffer: which edits make one step, the clean
// point that says whether the text is modified, and undo and redo giving back
// exactly the text they should.
#include "text/textbuffer.h"
#include "text/undohistory.h"

#include <QHash>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace qv;

namespace {

// A buffer with its history, editing as a text source does.
struct Text
{
    TextBuffer buffer;
    UndoHistory history;
    // The hash of the text after every edit.
    std::set<size_t> seen;

    explicit Text(const QString &initial = {}) { buffer.setText(initial); }

    void replace(int position, int count, const QString &inserted, UndoHistory::Kind kind)
    {
        UndoEdit change{position, buffer.text(position, count), inserted};
        buffer.remove(position, count);
        buffer.insert(position, inserted);
        history.record(std::move(change), kind);
        seen.insert(qHash(buffer.text()));
    }
    void type(int position, const QString &text) { replace(position, 0, text, UndoHistory::Kind::Typing); }
    void backspace(int position) { replace(position - 1, 1, {}, UndoHistory::Kind::Typing); }
    void del(int position) { replace(position, 1, {}, UndoHistory::Kind::Typing); }
    void edit(int position, int count, const QString &text) { replace(position, count, text, UndoHistory::Kind::Edit); }

    int undo()
    {
        const UndoStep *step = history.undo();
        if (!step)
            return -1;
        for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it) {
            buffer.remove(it->position, int(it->inserted.size()));
            buffer.insert(it->position, it->removed);
        }
        return step->caretAfterUndo();
    }
    int redo()
    {
        const UndoStep *step = history.redo();
        if (!step)
            return -1;
        for (const UndoEdit &change : step->edits) {
            buffer.remove(change.position, int(change.removed.size()));
            buffer.insert(change.position, change.inserted);
        }
        return step->caretAfterRedo();
    }
    QString text() const { return buffer.text(); }
};

} // namespace

// Each script edits "hello world" and then undoes once: what is left tells
// how much the last step held.
struct GroupingCase
{
    const char *name;
    void (*script)(Text &);
    const char *afterOneUndo;
};

void PrintTo(const GroupingCase &c, std::ostream *os) { *os << c.name; }

class UndoGrouping : public ::testing::TestWithParam<GroupingCase>
{
};

TEST_P(UndoGrouping, OneUndoTakesBackOneStep)
{
    Text t("hello world");
    GetParam().script(t);
    t.undo();
    EXPECT_EQ(t.text(), GetParam().afterOneUndo);
}

INSTANTIATE_TEST_SUITE_P(Table, UndoGrouping, ::testing::Values(
    GroupingCase{"TypedCharactersAreOneStep", [](Text &t) { t.type(5, ","); t.type(6, " my"); t.type(9, "!"); },
                 "hello world"},
    GroupingCase{"TypingElsewhereStartsAStep", [](Text &t) { t.type(0, "A"); t.type(12, "B"); }, "Ahello world"},
    GroupingCase{"BackspacesAreOneStep", [](Text &t) { t.backspace(11); t.backspace(10); t.backspace(9); },
                 "hello world"},
    GroupingCase{"DeletesAreOneStep", [](Text &t) { t.del(0); t.del(0); t.del(0); }, "hello world"},
    GroupingCase{"BackspaceAfterTypingIsItsOwnStep", [](Text &t) { t.type(5, "xy"); t.backspace(7); },
                 "helloxy world"},
    GroupingCase{"ALineBreakIsItsOwnStep", [](Text &t) { t.type(5, "a"); t.type(6, "\n"); }, "helloa world"},
    GroupingCase{"TypingAfterALineBreakStartsAStep", [](Text &t) { t.type(5, "\n"); t.type(6, "b"); },
                 "hello\n world"},
    GroupingCase{"EditsAreStepsOfTheirOwn", [](Text &t) { t.edit(0, 0, "a"); t.edit(1, 0, "b"); }, "ahello world"},
    GroupingCase{"AMovedCaretClosesTyping", [](Text &t) { t.type(5, "a"); t.history.closeTyping(); t.type(6, "b"); },
                 "helloa world"},
    GroupingCase{"AGroupIsOneStep",
                 [](Text &t) {
                     t.history.beginGroup();
                     t.edit(0, 5, "HELLO");
                     t.history.beginGroup();
                     t.type(11, "!");
                     t.history.endGroup();
                     t.edit(0, 0, ">");
                     t.history.endGroup();
                 },
                 "hello world"},
    GroupingCase{"TypingDoesNotJoinAGroup",
                 [](Text &t) {
                     t.history.beginGroup();
                     t.edit(0, 0, "a");
                     t.history.endGroup();
                     t.type(1, "b");
                 },
                 "ahello world"},
    GroupingCase{"AnEmptyGroupIsNoStep",
                 [](Text &t) {
                     t.type(0, "x");
                     t.history.beginGroup();
                     t.history.endGroup();
                 },
                 "hello world"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UndoHistory, TypingAfterASaveStartsAStepSoUndoReachesTheSavedText)
{
    Text t("ab");
    t.type(2, "c");
    t.history.setClean();
    t.type(3, "d");
    EXPECT_FALSE(t.history.isClean());
    t.undo();
    EXPECT_EQ(t.text(), "abc");
    EXPECT_TRUE(t.history.isClean());
}

TEST(UndoHistory, CleanPointFollowsUndoAndRedo)
{
    Text t("x");
    EXPECT_TRUE(t.history.isClean());
    t.edit(0, 0, "1");
    EXPECT_FALSE(t.history.isClean());
    t.undo();
    EXPECT_TRUE(t.history.isClean()) << "back to the loaded text";
    t.redo();
    EXPECT_FALSE(t.history.isClean());
    t.history.setClean();
    t.undo();
    EXPECT_FALSE(t.history.isClean());
    t.redo();
    EXPECT_TRUE(t.history.isClean());
}

TEST(UndoHistory, AnEditAfterUndoingPastTheSavedTextLeavesItModifiedForGood)
{
    Text t("x");
    t.edit(0, 0, "1");
    t.history.setClean(); // saved "1x"
    t.undo();
    t.edit(0, 0, "2");    // "2x": the saved state is gone from the history
    EXPECT_FALSE(t.history.canRedo());
    t.undo();
    EXPECT_EQ(t.text(), "x");
    EXPECT_FALSE(t.history.isClean());
    t.redo();
    EXPECT_FALSE(t.history.isClean());
}

TEST(UndoHistory, SetDirtyMakesNoStateClean)
{
    Text t("x");
    t.history.setDirty();
    EXPECT_FALSE(t.history.isClean());
    t.edit(0, 0, "1");
    t.undo();
    EXPECT_FALSE(t.history.isClean());
}

TEST(UndoHistory, ClearForgetsEveryStepAndIsClean)
{
    Text t("x");
    t.edit(0, 0, "1");
    t.history.clear();
    EXPECT_FALSE(t.history.canUndo());
    EXPECT_FALSE(t.history.canRedo());
    EXPECT_TRUE(t.history.isClean());
    EXPECT_EQ(t.history.undo(), nullptr);
}

TEST(UndoHistory, CaretGoesAfterWhatUndoPutsBackAndRedoPutsIn)
{
    Text t("hello world");
    t.edit(6, 5, "there");
    EXPECT_EQ(t.undo(), 11);
    EXPECT_EQ(t.redo(), 11);
    t.backspace(11);
    t.backspace(10);
    EXPECT_EQ(t.undo(), 11);
    EXPECT_EQ(t.text(), "hello there");
    t.type(0, "> ");
    EXPECT_EQ(t.undo(), 0);
    EXPECT_EQ(t.redo(), 2);
}

TEST(UndoHistory, NewEditDropsTheRedoSteps)
{
    Text t("abc");
    t.edit(0, 0, "1");
    t.edit(0, 0, "2");
    t.undo();
    t.edit(3, 0, "z");
    EXPECT_FALSE(t.history.canRedo());
    t.undo();
    t.undo();
    EXPECT_EQ(t.text(), "abc");
    EXPECT_FALSE(t.history.canUndo());
}

// Random typing, deleting, replacing and groups: undoing everything gives the
// first text back, redoing everything the last, and every text in between
// is one the edits made.
TEST(UndoHistory, UndoAndRedoRestoreEveryTextExactly)
{
    std::mt19937 random(7151226);
    auto below = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    const QString first = QStringLiteral("<html>\n<body>caf\u00e9</body>\n</html>\n").repeated(400);
    Text t(first);
    t.seen.insert(qHash(first));
    int caret = 10;
    for (int step = 0; step < 400; ++step) {
        const int length = t.buffer.length();
        caret = qBound(0, caret, length);
        switch (below(6)) {
        case 0:
        case 1: { // a word typed
            const int n = 1 + below(6);
            for (int i = 0; i < n; ++i)
                t.type(caret++, QString(QChar(u"ab\u20ac\n<"[below(5)])));
            break;
        }
        case 2: // backspaces
            for (int i = below(4); i >= 0 && caret > 0; --i)
                t.backspace(caret--);
            break;
        case 3: { // a replace somewhere else
            caret = below(length + 1);
            t.edit(caret, qMin(length - caret, below(50)), QStringLiteral("\u00a0x\ny"));
            break;
        }
        case 4: // a group of edits
            t.history.beginGroup();
            t.edit(below(length + 1), 0, QStringLiteral("<b>"));
            t.edit(0, qMin(3, t.buffer.length()), {});
            t.history.endGroup();
            break;
        default:
            t.history.closeTyping();
            caret = below(length + 1);
            break;
        }
    }
    const QString last = t.text();
    while (t.history.canUndo()) {
        t.undo();
        ASSERT_TRUE(t.seen.count(qHash(t.text()))) << "every undo lands on a text there was";
    }
    EXPECT_EQ(t.text(), first);
    while (t.history.canRedo())
        t.redo();
    EXPECT_EQ(t.text(), last);
}
