// The characters, words and lines assistive technology reads, over a text
// source without a view: the unit at an offset, before it and after it.
#include "editor/accessibletextunits.h"
#include "text/easyeditsource.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qv {

void PrintTo(const TextSpan &span, std::ostream *out)
{
    *out << "{" << span.start << ", " << span.end << "}";
}

namespace {

using namespace accessibletext;

struct UnitCase
{
    const char *name;
    QString text;
    int offset;
    TextUnit unit;
    TextSpan at;
    TextSpan before;
    TextSpan after;
};

void PrintTo(const UnitCase &c, std::ostream *out)
{
    *out << c.name;
}

class UnitAtOffset : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(UnitAtOffset, AtBeforeAndAfter)
{
    const UnitCase &c = GetParam();
    TEasyEditSource source;
    source.setText(c.text);
    EXPECT_EQ(unitAt(source, c.offset, c.unit), c.at);
    EXPECT_EQ(unitBefore(source, c.offset, c.unit), c.before);
    EXPECT_EQ(unitAfter(source, c.offset, c.unit), c.after);
}

const QString Face = QString::fromUtf16(u"a\U0001F600b");        // a, a pair, b
const QString Accented = QString::fromUtf16(u"e\u0301x");          // e with a combining acute
const QString AccentedWord = QString::fromUtf16(u"cafe\u0301 x");

INSTANTIATE_TEST_SUITE_P(
    Units, UnitAtOffset,
    ::testing::Values(
        UnitCase{"WordIsARunWithTheBlanksAfterIt", "ab  cd\n", 1, TextUnit::Word, {0, 4}, {0, 0}, {4, 6}},
        UnitCase{"BlanksBelongToTheWordBefore", "ab  cd", 3, TextUnit::Word, {0, 4}, {0, 0}, {4, 6}},
        UnitCase{"PunctuationIsAWordAlone", "a.b", 1, TextUnit::Word, {1, 2}, {0, 1}, {2, 3}},
        UnitCase{"BlanksThatBeginALineStandAlone", "  ab", 0, TextUnit::Word, {0, 2}, {0, 0}, {2, 4}},
        UnitCase{"LineBreakIsAWordAlone", "ab\ncd", 2, TextUnit::Word, {2, 3}, {0, 2}, {3, 5}},
        UnitCase{"LetterWithItsMarkIsOneWord", AccentedWord, 2, TextUnit::Word, {0, 6}, {0, 0}, {6, 7}},
        UnitCase{"WordAtTheEndIsNone", "ab cd", 5, TextUnit::Word, {5, 5}, {3, 5}, {5, 5}},
        UnitCase{"LineTakesItsBreak", "ab\ncd", 1, TextUnit::Line, {0, 3}, {0, 0}, {3, 5}},
        UnitCase{"BreakBelongsToItsLine", "ab\ncd", 2, TextUnit::Line, {0, 3}, {0, 0}, {3, 5}},
        UnitCase{"CaretAtTheEndIsOnTheLastLine", "ab\ncd", 5, TextUnit::Line, {3, 5}, {0, 3}, {5, 5}},
        UnitCase{"LineAfterAFinalBreakIsEmpty", "ab\n", 3, TextUnit::Line, {3, 3}, {0, 3}, {3, 3}},
        UnitCase{"EmptyTextHasAnEmptyLine", "", 0, TextUnit::Line, {0, 0}, {0, 0}, {0, 0}},
        UnitCase{"SurrogatePairIsOneCharacter", Face, 2, TextUnit::Character, {1, 3}, {0, 1}, {3, 4}},
        UnitCase{"MarkJoinsTheLetterBeforeIt", Accented, 0, TextUnit::Character, {0, 2}, {0, 0}, {2, 3}},
        UnitCase{"CharacterAtTheEndIsNone", "ab", 2, TextUnit::Character, {2, 2}, {1, 2}, {2, 2}},
        UnitCase{"WholeTextIsOneUnit", "ab\ncd", 1, TextUnit::Whole, {0, 5}, {0, 0}, {5, 5}},
        UnitCase{"OffsetPastTheEndIsInvalid", "ab", 3, TextUnit::Line, {-1, -1}, {-1, -1}, {-1, -1}},
        UnitCase{"NegativeOffsetIsInvalid", "ab", -1, TextUnit::Word, {-1, -1}, {-1, -1}, {-1, -1}}),
    [](const ::testing::TestParamInfo<UnitCase> &info) { return std::string(info.param.name); });

// A source holding one long line of words (then a short line), and its
// line's length.
struct LongLine
{
    explicit LongLine(const QString &line)
    {
        source.setText(line + QStringLiteral("\nend"));
        length = int(line.size());
    }
    TEasyEditSource source;
    int length = 0;
};

QString words(int length)
{
    QString text;
    for (int n = 0; text.size() < length; ++n)
        text += QStringLiteral("w%1 ").arg(n);
    return text.left(length);
}

// Walks the pieces of a long line from its start: each follows the one
// before, is no longer than a piece and the room it may give up to the next, and is the same piece for every
// offset in it; the last takes the line break.
TEST(LongLinePieces, CoverTheLineInOrderAndAgreeAtEveryOffset)
{
    LongLine page(words(3 * LinePiece + 1000));
    int start = 0;
    int pieces = 0;
    while (start <= page.length) {
        const TextSpan piece = unitAt(page.source, start, TextUnit::Line);
        ASSERT_EQ(piece.start, start);
        ASSERT_GT(piece.end, piece.start);
        ASSERT_LE(piece.end - piece.start, LinePiece + PieceSnap + 1);
        for (int offset = piece.start; offset < piece.end; offset += 61)
            ASSERT_EQ(unitAt(page.source, offset, TextUnit::Line), piece) << "offset " << offset;
        ASSERT_EQ(unitAt(page.source, piece.end - 1, TextUnit::Line), piece);
        if (piece.end <= page.length) {
            // Pieces end after a blank when one is near.
            EXPECT_EQ(page.source.charAt(piece.end - 1), QLatin1Char(' '));
            EXPECT_EQ(unitAfter(page.source, piece.start, TextUnit::Line), unitAt(page.source, piece.end, TextUnit::Line));
            EXPECT_EQ(unitBefore(page.source, piece.end, TextUnit::Line), piece);
        }
        start = piece.end;
        ++pieces;
    }
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(start, page.length + 1) << "the last piece takes the line break";
}

// A line without blanks (packed data) is cut where characters meet, never
// inside a surrogate pair.
TEST(LongLinePieces, WithoutBlanksNeverSplitACharacter)
{
    QString line;
    while (line.size() < 3 * LinePiece)
        line += QString::fromUtf16(u"x\U0001F600");
    LongLine page(line);
    for (int start = 0; start < page.length;) {
        const TextSpan piece = unitAt(page.source, start, TextUnit::Line);
        ASSERT_EQ(piece.start, start);
        EXPECT_FALSE(page.source.charAt(piece.start).isLowSurrogate()) << "piece at " << piece.start;
        start = piece.end;
    }
}

// A word in a long run of word characters ends with its piece: reading it
// costs a piece, whatever the run's length.
TEST(LongLinePieces, WordInAnEndlessRunIsBoundedByItsPiece)
{
    LongLine page(QString(5'000'000, QLatin1Char('a')));
    const TextSpan line = unitAt(page.source, 2'500'000, TextUnit::Line);
    const TextSpan word = unitAt(page.source, 2'500'000, TextUnit::Word);
    EXPECT_LE(line.end - line.start, LinePiece);
    EXPECT_EQ(word, line);
    const TextSpan character = unitAt(page.source, 2'500'000, TextUnit::Character);
    EXPECT_EQ(character, (TextSpan{2'500'000, 2'500'001}));
}

} // namespace
} // namespace qv
