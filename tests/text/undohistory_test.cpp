// The undo history over a text buffer: which edits make one step, the clean
// point that says whether the text is modified, and undo and redo giving back
// exactly the text they should.
#include "text/textbuffer.h"
#include "text/undohistory.h"

#include <QHash>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>

using namespace qv;

namespace {

// A buffer with its history, editing as a text source does.
struct Text
{
    // The history only records steps. Text applies every change to the buffer itself, both while
    // editing and when undo or redo hands back a step.
    TextBuffer buffer;
    UndoHistory history;
    // The hash of the text after every edit.
    std::set<size_t> seen;

    // setText goes straight to the buffer, so the loaded text is no step and the history starts
    // empty and clean.
    explicit Text(const QString &initial = {}) { buffer.setText(initial); }

    // before: the selection a view had, by default the range replaced.
    void replace(int position, int count, const QString &inserted, UndoGrouping grouping,
                 std::optional<TextSelection> before = std::nullopt)
    {
        // The removed text is read before the buffer changes. Read after the removal, it would be
        // whatever text followed.
        UndoEdit change{position, buffer.text(position, count), inserted};
        buffer.remove(position, count);
        buffer.insert(position, inserted);
        // Without a given selection, the replaced range counts as selected before and the caret
        // ends after the insert. For example, replace(6, 5, "there") records {6, 11} and
        // caretAt(11).
        history.record(std::move(change), grouping, before.value_or(TextSelection{position, position + count}),
                       TextSelection::caretAt(position + int(inserted.size())));
        seen.insert(qHash(buffer.text()));
    }
    void type(int position, const QString &text)
    {
        replace(position, 0, text, UndoGrouping::ContinuesTyping, TextSelection::caretAt(position));
    }
    void backspace(int position)
    {
        // Backspace at a caret removes the unit before it, and the selection before is that caret,
        // not the removed unit.
        replace(position - 1, 1, {}, UndoGrouping::ContinuesTyping, TextSelection::caretAt(position));
    }
    void del(int position) { replace(position, 1, {}, UndoGrouping::ContinuesTyping, TextSelection::caretAt(position)); }
    void edit(int position, int count, const QString &text) { replace(position, count, text, UndoGrouping::OwnStep); }

    // The selection a view takes, nothing when there was no step.
    std::optional<TextSelection> undo()
    {
        const UndoStep *step = history.undo();
        if (!step)
            return std::nullopt;
        // Edits are undone last first, because each one's position was taken on the text its
        // predecessors left. Each removes what it inserted and puts back what it removed.
        for (auto it = step->edits.rbegin(); it != step->edits.rend(); ++it) {
            buffer.remove(it->position, int(it->inserted.size()));
            buffer.insert(it->position, it->removed);
        }
        return step->before;
    }
    std::optional<TextSelection> redo()
    {
        const UndoStep *step = history.redo();
        if (!step)
            return std::nullopt;
        // Redo replays the edits first to last, in the order they were recorded.
        for (const UndoEdit &change : step->edits) {
            buffer.remove(change.position, int(change.removed.size()));
            buffer.insert(change.position, change.inserted);
        }
        return step->after;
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

class StepGrouping : public ::testing::TestWithParam<GroupingCase>
{
};

TEST_P(StepGrouping, OneUndoTakesBackOneStep)
{
    Text t("hello world");
    GetParam().script(t);
    t.undo();
    EXPECT_EQ(t.text(), GetParam().afterOneUndo);
}

// In TypedCharactersAreOneStep the inserts land at 5, 6 and 9, each where the last one ended (5+1,
// 6+3), so the three join into one step. BackspaceAfterTypingIsItsOwnStep shows that going from
// typing to deleting starts a step even under ContinuesTyping.
INSTANTIATE_TEST_SUITE_P(Table, StepGrouping, ::testing::Values(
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
                     // The nested group does not close the step. The typing inside it and both
                     // edits undo together, back to "hello world".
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
                     // This is typed right after the group's insert, yet it starts a step of its
                     // own, so one undo leaves the group's "a".
                     t.type(1, "b");
                 },
                 "ahello world"},
    GroupingCase{"AnEmptyGroupIsNoStep",
                 [](Text &t) {
                     t.type(0, "x");
                     t.history.beginGroup();
                     // A group with no edits adds no step, so the one undo takes back the typed
                     // "x".
                     t.history.endGroup();
                 },
                 "hello world"}),
    [](const auto &info) { return std::string(info.param.name); });

// A run of Backspace and Delete keys at one caret is one step that gives back
// exactly what the keys took, in order, with the end each line had: in the
// text "a\nb\nc\nd\ne" every line ends in a lone CR.
struct RunCase
{
    const char *name;
    int caret;
    const char *keys; // 'B' Backspace, 'D' Delete
};

void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class DeletionRun : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(DeletionRun, IsOneStepWithTheTextAndLineEndsInOrder)
{
    const QString original = QStringLiteral("a\nb\nc\nd\ne");
    TextBuffer buffer;
    buffer.setText(original);
    UndoHistory history;
    int caret = GetParam().caret;
    int back = 0;
    int forward = 0;
    for (const char key : std::string(GetParam().keys)) {
        // Backspace removes the unit before the caret, and Delete removes the one at it.
        const int at = key == 'B' ? caret - 1 : caret;
        UndoEdit change{at, buffer.text(at, 1), {}};
        // lineOf is asked before the remove that follows, while the break still ends that line.
        if (change.removed == QStringLiteral("\n"))
            change.removedEnds.push_back({buffer.lineOf(at), LineEnd::CR});
        buffer.remove(at, 1);
        history.record(std::move(change), UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret),
                       TextSelection::caretAt(at));
        // Backspace moves the caret back by one, and Delete leaves it where it was.
        caret = at;
        (key == 'B' ? back : forward) += 1;
    }
    const UndoStep *step = history.undo();
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(history.canUndo()) << "one step";
    ASSERT_EQ(step->edits.size(), 1u);
    const UndoEdit &edit = step->edits.front();
    // The merged edit starts where the backspaces ended. In BackspaceThenDelete the caret is at 5,
    // three backspaces reach 2, and three deletes take original units 5 to 7, so the removed text
    // is "b\nc\nd\n".
    const int from = GetParam().caret - back;
    EXPECT_EQ(edit.position, from);
    EXPECT_EQ(edit.removed, original.mid(from, back + forward));
    std::vector<LineEndException> ends;
    for (int i = from; i < from + back + forward; ++i) {
        if (original.at(i) == u'\n')
            ends.push_back({int(original.left(i).count(u'\n')), LineEnd::CR});
    }
    EXPECT_EQ(edit.removedEnds, ends);
}

INSTANTIATE_TEST_SUITE_P(Table, DeletionRun, ::testing::Values(
    RunCase{"BackspaceFromTheEnd", 9, "BBBBBBBBB"},
    RunCase{"DeleteFromTheStart", 0, "DDDDDDDDD"},
    RunCase{"BackspaceThenDelete", 5, "BBBDDD"},
    RunCase{"DeleteThenBackspace", 4, "DDDBBBB"},
    RunCase{"AlternatingOverBreaks", 4, "BDBDBD"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UndoHistory, TypingAfterASaveStartsAStepSoUndoReachesTheSavedText)
{
    Text t("ab");
    t.type(2, "c");
    // Saving between two typed characters must cut the run, or one undo would skip past the saved
    // "abc".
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
    // After the redo the text is "1x". Marking it clean makes "x" count as modified in turn.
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
    // The clean point was "1x", which no step can reach now, so even the loaded text counts as
    // modified.
    EXPECT_FALSE(t.history.isClean());
    t.redo();
    EXPECT_FALSE(t.history.isClean());
}

TEST(UndoHistory, SetDirtyMakesNoStateClean)
{
    Text t("x");
    // After setDirty no position in the history counts as clean, not even the one reached by
    // undoing back.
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
    // clear drops every step and makes the current text the clean point.
    t.history.clear();
    EXPECT_FALSE(t.history.canUndo());
    EXPECT_FALSE(t.history.canRedo());
    EXPECT_TRUE(t.history.isClean());
    EXPECT_EQ(t.history.undo(), nullptr);
}

TEST(UndoHistory, UndoSelectsWhatWasSelectedBeforeAndRedoWhatTheStepLeft)
{
    Text t("hello world");
    t.edit(6, 5, "there");
    EXPECT_EQ(t.undo(), (TextSelection{6, 11})) << "the replaced word selected again";
    EXPECT_EQ(t.redo(), TextSelection::caretAt(11));
    t.backspace(11);
    t.backspace(10);
    // The two backspaces form one step whose before is the caret where the first one started.
    EXPECT_EQ(t.undo(), TextSelection::caretAt(11)) << "the caret where the run began";
    EXPECT_EQ(t.text(), "hello there");
    t.type(0, "> ");
    EXPECT_EQ(t.undo(), TextSelection::caretAt(0));
    EXPECT_EQ(t.redo(), TextSelection::caretAt(2));
    EXPECT_EQ(t.undo(), TextSelection::caretAt(0));

    // A group keeps the selection before its first edit and the one its
    // outermost end names.
    t.history.beginGroup();
    t.edit(0, 5, "HELLO");
    t.edit(6, 0, "big ");
    t.history.endGroup(TextSelection{0, 15});
    // {0, 5} is the default before of the group's first edit, the replaced "hello".
    EXPECT_EQ(t.undo(), (TextSelection{0, 5}));
    EXPECT_EQ(t.redo(), (TextSelection{0, 15}));
}

TEST(UndoHistory, NewEditDropsTheRedoSteps)
{
    Text t("abc");
    t.edit(0, 0, "1");
    t.edit(0, 0, "2");
    t.undo();
    // "1abc" becomes "1abzc". The undone step that added "2" is dropped, so two undos return to
    // "abc".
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
    // A fixed seed replays the same edit sequence on every run.
    std::mt19937 random(7151226);
    auto below = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    // 400 copies of a 33-unit, three-line snippet, 13200 units in all.
    const QString first = QStringLiteral("<html>\n<body>caf\u00e9</body>\n</html>\n").repeated(400);
    Text t(first);
    t.seen.insert(qHash(first));
    int caret = 10;
    for (int step = 0; step < 400; ++step) {
        const int length = t.buffer.length();
        // The group's deletion can shorten the text below the caret, so the caret is clamped
        // first.
        caret = qBound(0, caret, length);
        // Of six outcomes, two type a word, one backspaces, one replaces elsewhere, one runs a
        // group, and one ends typing and moves the caret.
        switch (below(6)) {
        case 0:
        case 1: { // a word typed
            const int n = 1 + below(6);
            for (int i = 0; i < n; ++i)
                t.type(caret++, QString(QChar(u"ab\u20ac\n<"[below(5)])));
            break;
        }
        case 2: // backspaces
            // The loop makes one to four backspaces and stops at the start of the text.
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
            // Deletes up to the first three units of the text as it stands after the insert, in
            // the same step.
            t.edit(0, qMin(3, t.buffer.length()), {});
            t.history.endGroup();
            break;
        default:
            // Closing typing before the caret jumps keeps the next typed word out of the previous
            // step.
            t.history.closeTyping();
            caret = below(length + 1);
            break;
        }
    }
    const QString last = t.text();
    while (t.history.canUndo()) {
        t.undo();
        // Texts are compared by hash against every text an edit produced, the first one included.
        ASSERT_TRUE(t.seen.count(qHash(t.text()))) << "every undo lands on a text there was";
    }
    EXPECT_EQ(t.text(), first);
    while (t.history.canRedo())
        t.redo();
    EXPECT_EQ(t.text(), last);
}
