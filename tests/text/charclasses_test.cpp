// Which characters make words and which are blanks, by code point: the
// rule that the editor's word moves and whole-word search share.
#include "text/charclasses.h"

#include <QString>
#include <gtest/gtest.h>

using namespace qv;

// One row of the word-character table: a code point, whether it counts as part of a word, and a
// name that PrintTo and the name generator give the case.
struct ClassCase
{
    const char *name;
    char32_t codePoint;
    bool word;
};

void PrintTo(const ClassCase &c, std::ostream *os) { *os << c.name; }

class WordChar : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(WordChar, IsJudgedByTheWholeCodePoint)
{
    // The char32_t overload is used, so an astral code point such as U+1D400 is judged as one
    // value, not by its surrogate halves.
    EXPECT_EQ(isWordChar(GetParam().codePoint), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordChar,
    ::testing::Values(ClassCase{"AsciiLetter", U'q', true}, ClassCase{"Digit", U'7', true},
                      ClassCase{"Underscore", U'_', true}, ClassCase{"LatinOneLetter", U'\u00E9', true},
                      ClassCase{"CombiningMark", U'\u0301', true}, ClassCase{"CjkIdeograph", U'\u4E2D', true},
                      ClassCase{"AstralLetter", U'\U0001D400', true}, ClassCase{"AstralIdeograph", U'\U00020000', true},
                      ClassCase{"Hyphen", U'-', false}, ClassCase{"LessThan", U'<', false},
                      ClassCase{"Blank", U' ', false}, ClassCase{"Emoji", U'\U0001F600', false},
                      ClassCase{"ZeroWidthJoiner", U'\u200D', false}, ClassCase{"NoBreakSpace", U'\u00A0', false},
                      ClassCase{"LoneSurrogate", char32_t(0xD83D), false}, ClassCase{"Nothing", 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Search keeps ASCII lines as bytes: their rule must be the same one.
TEST(WordChar, AsciiBytesAgreeWithTheirCodePoints)
{
    // All 128 ASCII values, each judged once through the char overload and once as a code point;
    // any value where they differ is reported.
    for (int c = 0; c < 0x80; ++c)
        EXPECT_EQ(isWordChar(char(c)), isWordChar(char32_t(c))) << "character " << c;
}

TEST(Blank, IsSpaceOrTab)
{
    // Blank is only space and tab: no-break space and line feed are not, and both the QChar and
    // char32_t overloads are checked.
    EXPECT_TRUE(isBlank(QChar(u' ')));
    EXPECT_TRUE(isBlank(U'\t'));
    EXPECT_FALSE(isBlank(QChar(0x00A0)));
    EXPECT_FALSE(isBlank(U'\n'));
}

TEST(CodePoint, PairsAreReadWholeAndLoneHalvesAsThemselves)
{
    // Units: 'a' at 0, the pair of U+1D400 at 1 and 2, a lone high half at 3, 'b' at 4. At 3 no
    // low half follows, so the half comes back as itself; at the end (5) or before 0 the answer is
    // 0.
    const QString text = QString::fromUtf8("a\U0001D400") + QChar(0xD835) + u'b';
    EXPECT_EQ(codePointAt(text, 0), U'a');
    EXPECT_EQ(codePointAt(text, 1), U'\U0001D400');
    EXPECT_EQ(codePointBefore(text, 3), U'\U0001D400');
    EXPECT_EQ(codePointAt(text, 3), 0xD835u);
    EXPECT_EQ(codePointBefore(text, 4), 0xD835u);
    EXPECT_EQ(codePointAt(text, 5), 0u);
    EXPECT_EQ(codePointBefore(text, 0), 0u);
}
