// The caret and selection model without a widget: moves by character, word,
// row and page over texts with surrogate pairs, combining marks, ZWJ
// sequences, flags and skin-tone modifiers, what Backspace, Delete and a
// double click reach, the x kept through up and down, and the caret
// following edits. A view stands in where every character is one unit wide.
#include "editor/caretmodel.h"
#include "text/caretstops.h"
#include "text/easyeditsource.h"
#include "text/textchange.h"

#include "graphemes.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace qv;
using Move = CaretModel::Move;

namespace {

// A view without word wrap in which every character (grapheme cluster) is
// one unit wide: a position's x is the number of characters before it in
// its line.
class CharacterColumns final : public CaretRows
{
public:
    // Keeps a reference to the source and copies nothing, so the source must outlive the object;
    // every answer reads the source's current lines.
    explicit CharacterColumns(const TEasyEditSource &source) : m_source(source) {}

    // The x is a count of characters, not of UTF-16 units: in the line "a" + Grin + "bc", position
    // 3 has column 3, the left three units hold "a" and Grin, and x is 2.
    qreal xOf(int position) const override
    {
        const auto at = m_source.lineColumnOf(position);
        return characterCount(m_source.lineText(at.line).left(at.column));
    }

    int rowsAway(int position, int rows, qreal x) const override
    {
        const int from = m_source.lineColumnOf(position).line;
        const int to = qBound(0, from + rows, m_source.lineCount() - 1);
        // When the clamp leaves the line unchanged, the answer is the line's start going up and
        // its end going down. From "ab\ncd" this gives 0 up from position 1, and 5 down from
        // position 4.
        if (to == from && rows != 0)
            return rows < 0 ? m_source.lineStart(to) : m_source.lineStart(to) + m_source.lineLength(to);
        const QString line = m_source.lineText(to);
        CaretStops stops(line);
        int column = 0;
        // Each turn takes one whole character, so the caret never lands inside a pair or a
        // cluster. The column bound stops the walk at a shorter line's end. On a line of three
        // Grins, x 2 takes two stops of two units each and gives column 4.
        for (int n = 0; n < x && column < line.size(); ++n)
            column = stops.next(column);
        return m_source.lineStart(to) + column;
    }

    // Without wrap a row is a whole line: the edges run from the line start to the line end, and
    // the end stops before the break.
    std::pair<int, int> rowEdges(int position) const override
    {
        const int line = m_source.lineColumnOf(position).line;
        return {m_source.lineStart(line), m_source.lineStart(line) + m_source.lineLength(line)};
    }

    int pageRows() const override { return 3; }

private:
    const TEasyEditSource &m_source;
};

// One astral code point: two UTF-16 units, one character.
const QString Grin = QString::fromUtf8("\U0001F600");
// Three astral code points joined by two ZWJs: eight units, one character.
const QString Family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
// Two flags of two regional indicators each: four units a flag, eight in all.
const QString Flags = QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA");
// A base and a skin-tone modifier: four units, one character.
const QString ThumbsUp = QString::fromUtf8("\U0001F44D\U0001F3FD");
// A letter with two combining marks: three units, one character.
const QString Accented = QString::fromUtf8("e\u0301\u0327");
// Two astral letters: four units, and one word for word moves.
const QString BoldAB = QString::fromUtf8("\U0001D400\U0001D401");

} // namespace

// One key press and where it leaves the caret; all positions are UTF-16 offsets in text.
struct MoveCase
{
    const char *name;
    QString text;
    int anchor;
    int position;
    Move move;
    bool select;
    int expectedPosition;
    // With the default -1, the test expects a collapsed selection, with the anchor at the expected
    // position.
    int expectedAnchor = -1; // -1: at the caret
};

// Lets gtest print the case's name in failure messages.
void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class CaretMove : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(CaretMove, LandsWhereTheKeySays)
{
    const MoveCase &c = GetParam();
    TEasyEditSource source;
    source.setText(c.text);
    CaretModel caret(&source);
    // Sets anchor and position as given, even inside a character, so the case can start with a
    // selection or mid-pair.
    caret.place(c.anchor, c.position);
    // Each case builds a fresh view, so no goal x carries over from an earlier move.
    caret.move(c.move, c.select, CharacterColumns(source));
    EXPECT_EQ(caret.position(), c.expectedPosition);
    EXPECT_EQ(caret.anchor(), c.expectedAnchor < 0 ? c.expectedPosition : c.expectedAnchor);
}

// With Shift, the anchor stays. Without it, a selection collapses to its end instead of stepping;
// for example, anchor 4 and position 1 give 4 for Right and 1 for Left. In
// ShiftLeftKeepsTheAnchor, position 12 lies between the two flags, after Family's 8 units and one
// flag's 4, and Left steps back one flag to 8.
INSTANTIATE_TEST_SUITE_P(
    ByCharacter, CaretMove,
    ::testing::Values(
        MoveCase{"RightOverASurrogatePair", "a" + Grin + "b", 1, 1, Move::NextChar, false, 3},
        MoveCase{"LeftOverASurrogatePair", "a" + Grin + "b", 3, 3, Move::PreviousChar, false, 1},
        MoveCase{"RightOverCombiningMarks", "caf" + Accented + "!", 3, 3, Move::NextChar, false, 6},
        MoveCase{"LeftOverCombiningMarks", "caf" + Accented + "!", 6, 6, Move::PreviousChar, false, 3},
        MoveCase{"LeftOverAZwjSequence", Family + "x", 8, 8, Move::PreviousChar, false, 0},
        MoveCase{"RightOverAZwjSequence", "x" + Family, 1, 1, Move::NextChar, false, 9},
        MoveCase{"RightOverAFlag", Flags, 4, 4, Move::NextChar, false, 8},
        MoveCase{"LeftOverAFlag", Flags, 8, 8, Move::PreviousChar, false, 4},
        MoveCase{"RightOverASkinTone", ThumbsUp + ".", 0, 0, Move::NextChar, false, 4},
        MoveCase{"ShiftRightKeepsTheAnchor", "a" + Grin + "b", 1, 1, Move::NextChar, true, 3, 1},
        MoveCase{"ShiftLeftKeepsTheAnchor", Family + Flags, 12, 12, Move::PreviousChar, true, 8, 12},
        MoveCase{"RightWithASelectionGoesToItsEnd", "abcdef", 4, 1, Move::NextChar, false, 4},
        MoveCase{"LeftWithASelectionGoesToItsStart", "abcdef", 4, 1, Move::PreviousChar, false, 1},
        MoveCase{"RightAtALineEndCrossesTheBreak", "ab\ncd", 2, 2, Move::NextChar, false, 3},
        MoveCase{"LeftAtALineStartCrossesTheBreak", Grin + "\n" + Grin, 3, 3, Move::PreviousChar, false, 2},
        MoveCase{"RightAtTheEndStays", "ab", 2, 2, Move::NextChar, false, 2},
        MoveCase{"LeftFromInsideAPairGoesToItsStart", "a" + Grin, 2, 2, Move::PreviousChar, false, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// NextWord passes the word and the blanks after it, stopping before a line break. In "caf" +
// Accented + " x", the word ends at 6 and the blank takes the caret to 7. PreviousWord from 10 in
// "one  two  " skips the blanks to 8, then "two", and stops at 5.
INSTANTIATE_TEST_SUITE_P(
    ByWord, CaretMove,
    ::testing::Values(
        MoveCase{"NextWordTakesAstralLetters", BoldAB + " x", 0, 0, Move::NextWord, false, 5},
        MoveCase{"NextWordTakesCombiningMarks", "caf" + Accented + " x", 0, 0, Move::NextWord, false, 7},
        MoveCase{"NextWordStepsOverOneEmoji", Family + " x", 0, 0, Move::NextWord, false, 9},
        MoveCase{"PreviousWordStepsBackOverOneEmoji", "ab " + Grin + Grin, 7, 7, Move::PreviousWord, false, 5},
        MoveCase{"PreviousWordTakesAstralLetters", "x " + BoldAB, 6, 6, Move::PreviousWord, false, 2},
        MoveCase{"PreviousWordOverBlanksThenTheWord", "one  two  ", 10, 10, Move::PreviousWord, false, 5},
        MoveCase{"NextWordAtALineEndCrossesTheBreak", "ab \ncd", 3, 3, Move::NextWord, false, 4},
        MoveCase{"PreviousWordAtALineStartCrossesTheBreak", "ab\ncd", 3, 3, Move::PreviousWord, false, 2},
        MoveCase{"NextWordStopsBeforeALineBreak", "ab  \ncd", 0, 0, Move::NextWord, false, 4},
        MoveCase{"ShiftNextWordSelectsTheWord", "one two", 0, 0, Move::NextWord, true, 4, 0}),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ByRow, CaretMove,
    ::testing::Values(
        MoveCase{"DownKeepsTheCharacterColumn", "a" + Grin + "bc\nwxyz", 3, 3, Move::NextRow, false, 8},
        MoveCase{"DownAmongPairsLandsBetweenThem", "abc\n" + Grin + Grin + Grin, 2, 2, Move::NextRow, false, 8},
        MoveCase{"UpAmongFlagsLandsBetweenThem", Flags + "\nab", 10, 10, Move::PreviousRow, false, 4},
        MoveCase{"UpFromTheFirstLineGoesToTheStart", "ab\ncd", 1, 1, Move::PreviousRow, false, 0},
        MoveCase{"DownFromTheLastLineGoesToTheEnd", "ab\ncd", 4, 4, Move::NextRow, false, 5},
        MoveCase{"ShiftDownSelectsToTheNextLine", "ab\ncd", 1, 1, Move::NextRow, true, 4, 1},
        MoveCase{"PageDownGoesAPageOfRows", "a\nb\nc\nd\ne", 0, 0, Move::NextPage, false, 6},
        MoveCase{"PageUpStopsAtTheFirstLine", "a\nb\nc", 4, 4, Move::PreviousPage, false, 0},
        MoveCase{"RowStart", "ab\ncdef", 5, 5, Move::RowStart, false, 3},
        MoveCase{"RowEnd", "ab\ncdef", 4, 4, Move::RowEnd, false, 7},
        MoveCase{"TextStartSelecting", "ab\ncdef", 4, 4, Move::TextStart, true, 0, 4},
        MoveCase{"TextEnd", "ab\ncdef", 1, 1, Move::TextEnd, false, 7}),
    [](const auto &info) { return std::string(info.param.name); });

// Up and down keep the x of the first of them through a shorter line;
// any other move forgets it.
TEST(CaretModel, KeepsTheGoalXThroughAShortLine)
{
    // The goal x is kept by the caret model, since the view holds no state and is shared by all
    // the moves.
    TEasyEditSource source;
    source.setText(QStringLiteral("abcdef\nx\nabcdef\nabcdef"));
    const CharacterColumns rows(source);
    CaretModel caret(&source);
    caret.placeCaret(5);
    caret.move(Move::NextRow, false, rows);
    EXPECT_EQ(caret.position(), 8) << "the end of the short line";
    caret.move(Move::NextRow, false, rows);
    EXPECT_EQ(caret.position(), 14) << "column 5 again";
    caret.move(Move::PreviousChar, false, rows);
    caret.move(Move::NextRow, false, rows);
    EXPECT_EQ(caret.position(), 20) << "column 4, from the move by character";
    caret.placeCaret(2);
    caret.move(Move::NextRow, false, rows);
    EXPECT_EQ(caret.position(), 8);
}

// backward chooses Backspace over Delete, and word chooses the Ctrl form; from and to bound the
// range the key would remove.
struct DeletionCase
{
    const char *name;
    QString text;
    int caret;
    bool backward;
    bool word;
    int from;
    int to;
};

void PrintTo(const DeletionCase &c, std::ostream *os) { *os << c.name; }

class Deletion : public ::testing::TestWithParam<DeletionCase>
{
};

TEST_P(Deletion, TakesWholeCharacters)
{
    const DeletionCase &c = GetParam();
    TEasyEditSource source;
    source.setText(c.text);
    CaretModel caret(&source);
    caret.placeCaret(c.caret);
    // Only the range is compared; the text itself is not edited.
    EXPECT_EQ(caret.deletion(c.backward, c.word), std::make_pair(c.from, c.to));
}

// BackspaceAtALineStartTakesTheBreak takes the single unit 2..3. DeleteAWordAndItsBlanks takes
// "one" and its two blanks, 0..5. At the end of the text, Delete gives the empty range 2..2.
INSTANTIATE_TEST_SUITE_P(
    Table, Deletion,
    ::testing::Values(DeletionCase{"BackspaceAfterAPair", "a" + Grin, 3, true, false, 1, 3},
                      DeletionCase{"BackspaceAfterAFlag", "x" + Flags, 9, true, false, 5, 9},
                      DeletionCase{"BackspaceAfterMarks", "caf" + Accented, 6, true, false, 3, 6},
                      DeletionCase{"BackspaceAfterASkinTone", ThumbsUp, 4, true, false, 0, 4},
                      DeletionCase{"DeleteBeforeAZwjSequence", Family + "x", 0, false, false, 0, 8},
                      DeletionCase{"DeleteBeforeAPair", Grin + "x", 0, false, false, 0, 2},
                      DeletionCase{"BackspaceAtALineStartTakesTheBreak", "ab\ncd", 3, true, false, 2, 3},
                      DeletionCase{"DeleteAtTheEndTakesNothing", "ab", 2, false, false, 2, 2},
                      DeletionCase{"BackspaceAWordOfAstralLetters", "x " + BoldAB, 6, true, true, 2, 6},
                      DeletionCase{"DeleteAWordAndItsBlanks", "one  two", 0, false, true, 0, 5}),
    [](const auto &info) { return std::string(info.param.name); });

struct WordCase
{
    const char *name;
    QString text;
    int at;
    int from;
    int to;
};

void PrintTo(const WordCase &c, std::ostream *os) { *os << c.name; }

class DoubleClickWord : public ::testing::TestWithParam<WordCase>
{
};

TEST_P(DoubleClickWord, SelectsWholeCharacters)
{
    const WordCase &c = GetParam();
    TEasyEditSource source;
    source.setText(c.text);
    // A const model is enough, as wordAround only reads the text.
    const CaretModel caret(&source);
    EXPECT_EQ(caret.wordAround(c.at), std::make_pair(c.from, c.to));
}

// AstralLetters at 3 gives 1..6, the two astral letters and "c" taken as one word. Beside an
// emoji, the answer is the empty range at the click. In "ab\ncd", a click at 2 gives 0..2, so the
// word stops at the break.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleClickWord,
    ::testing::Values(WordCase{"AsciiWord", "<p>word</p>", 5, 3, 7},
                      WordCase{"AstralLetters", "<" + BoldAB + "c>", 3, 1, 6},
                      WordCase{"WordWithMarks", "(caf" + Accented + "s)", 2, 1, 8},
                      WordCase{"NotAWordBesideAnEmoji", Grin + " x", 2, 2, 2},
                      WordCase{"WordsEndAtLineBreaks", "ab\ncd", 2, 0, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// Edits elsewhere (another view of the source) move the caret and the anchor
// with the text; an edit over them takes them to its start.
TEST(CaretModel, FollowsTheTextThroughEdits)
{
    TEasyEditSource source;
    source.setText(QStringLiteral("0123456789"));
    CaretModel caret(&source);
    caret.place(2, 8);
    // From the results, the first three fields read as start, removed length and inserted length.
    // Three units inserted at 0 shift anchor 2 and position 8 to 5 and 11, and follow returns
    // true.
    EXPECT_TRUE(caret.follow(TextChange{0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(caret.anchor(), 5);
    EXPECT_EQ(caret.position(), 11);
    // The edit at 4 removes ten units, which cover both 5 and 11, so both go to the edit's start,
    // 4.
    EXPECT_TRUE(caret.follow(TextChange{4, 10, 1, 0, 0, 0}));
    EXPECT_EQ(caret.anchor(), 4);
    EXPECT_EQ(caret.position(), 4);
    // The edit at 9 lies after both of them, so nothing moves and follow returns false.
    EXPECT_FALSE(caret.follow(TextChange{9, 1, 0, 0, 0, 0}));
}

// Placing the caret takes any position in the text, clamped to it: a
// search may select part of a character.
TEST(CaretModel, PlacingClampsToTheTextButNotToCharacters)
{
    TEasyEditSource source;
    source.setText("a" + Grin);
    CaretModel caret(&source);
    // "a" + Grin is three units long. The position 99 is clamped to 3, but anchor 2 stays between
    // Grin's halves.
    EXPECT_TRUE(caret.place(2, 99));
    EXPECT_EQ(caret.anchor(), 2);
    EXPECT_EQ(caret.position(), 3);
    EXPECT_EQ(caret.selectionStart(), 2);
    EXPECT_EQ(caret.selectionLength(), 1);
    // Placing the same anchor and position again changes nothing and returns false.
    EXPECT_FALSE(caret.place(2, 3));
}

// Random walks over mixed text by every move but rows: the caret only ever
// stands on a grapheme boundary of its line.
TEST(CaretModel, MovesNeverStopInsideACharacter)
{
    const QStringList pieces = {QStringLiteral("<b>"), QStringLiteral("word"), QStringLiteral(" "), Grin, Family,
                                Flags, ThumbsUp, Accented, BoldAB, QStringLiteral("\n"),
                                QString::fromUtf8("\u4E2D\u6587")};
    // The fixed seed makes every run the same walk, so the step number in a failure message finds
    // the same place again.
    QRandomGenerator random(21);
    QString text;
    // Whole pieces are appended until the text holds at least 3000 units, so no character is cut
    // at the end.
    while (text.size() < 3000)
        text += pieces.at(random.bounded(pieces.size()));
    TEasyEditSource source;
    source.setText(text);
    // Boundaries are taken from the position's own line text, and a position at a line's end is
    // column equal to the line length.
    const auto isBoundary = [&](int position) {
        const auto at = source.lineColumnOf(position);
        return isGraphemeBoundary(graphemeBoundaries(source.lineText(at.line)), at.column);
    };
    const Move moves[] = {Move::NextChar, Move::PreviousChar, Move::NextWord, Move::PreviousWord};
    const CharacterColumns rows(source);
    CaretModel caret(&source);
    for (int step = 0; step < 4000; ++step) {
        const Move move = moves[random.bounded(4)];
        // The Shift flag is also random, so both collapsed and extended selections are walked.
        caret.move(move, random.bounded(2) == 0, rows);
        ASSERT_TRUE(isBoundary(caret.position())) << "step " << step << " at " << caret.position();
        // Both directions and both word modes are checked at every step. deletion only reports a
        // range, so the text stays the same all through the walk.
        const auto [from, to] = caret.deletion(random.bounded(2) == 0, random.bounded(2) == 0);
        ASSERT_TRUE(isBoundary(from) && isBoundary(to)) << "step " << step << ": " << from << ".." << to << " from " << caret.position();
    }
}
