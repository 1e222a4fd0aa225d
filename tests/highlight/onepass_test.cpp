// The one-pass walk's straight shapes (a run alone, an element and a run)
// and its runs, scanned outright when short and remembered when long, give
// the general walk's answer: anchored matches at every position of a line in
// turn with one line key, as the lexer makes them, so that a later position
// meets what an earlier one left in the run cache.
#include "highlight/easyregexpr.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace qv::highlight;

namespace {

struct OnePassCase
{
    const char *name;
    const char *pattern;
    bool caseSensitive;
    std::vector<std::string> lines;
};

void PrintTo(const OnePassCase &c, std::ostream *os) { *os << c.name; }

std::string repeated(const std::string &piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Runs shorter than, as long as and longer than what is scanned without the
// cache (32), ending inside the line and at its end.
const OnePassCase kCases[] = {
    {"BlankRun", "#32*", false, {"", " ", "  x", std::string(31, ' ') + "x", std::string(32, ' '),
                                 std::string(33, ' ') + "x", std::string(100, ' ') + "x" + std::string(40, ' ')}},
    {"OneOrMoreRun", "a+", false, {"", "b", "aAab", repeated("a", 32), repeated("aA", 40) + "b" + repeated("a", 35)}},
    {"RunToTheLineEnd", "[#1-#255]*", false, {"", "x", repeated("xy z", 20), std::string("ab\0cd", 5)}},
    {"RunUpToOneCharacter", "[^\\*]*", false, {"*", "ab*", repeated("ab ", 30) + "*" + repeated("c", 50), repeated("-", 70)}},
    {"WordAfterLetter", "[a-z_A-Z][a-z_A-Z0-9]*", false,
     {"1", "a", "a1 b", "_" + repeated("x9", 20) + " q", repeated("Ab", 60)}},
    {"WordWithCase", "[a-z][a-z]*", true, {"aB", "Ab", repeated("ab", 20) + "C" + repeated("c", 40)}},
    {"DigitsOneOrMore", "[1-9][0-9]+", false, {"1", "10", "1x", "9" + std::string(40, '0') + ".", "0123"}},
    {"ElementThatTakesTheEnd", "[^x]a*", false, {"", "b", "ba", "x", "b" + repeated("a", 45), "a" + repeated("A", 33)}},
    {"StarsBeforeSlash", "[\\*]*/", false, {"/", "*/", repeated("*", 80) + "/", repeated("*", 80) + " x", "**x*/"}},
};

class OnePassShapes : public ::testing::TestWithParam<OnePassCase>
{
};

TEST_P(OnePassShapes, AnswerAsTheGeneralWalkAtEveryPosition)
{
    const OnePassCase &c = GetParam();
    TEasyRegExpr fast(c.pattern, c.caseSensitive), general(c.pattern, c.caseSensitive);
    general.SetFastPaths(false);
    ASSERT_TRUE(fast.IsOnePass()) << c.pattern;
    std::uint64_t key = 0;
    for (const std::string &line : c.lines) {
        ++key;
        const auto *text = reinterpret_cast<const unsigned char *>(line.data());
        const int length = static_cast<int>(line.size());
        for (int start = 0; start <= length; ++start) {
            int l1 = -1, l2 = -1;
            const bool m1 = fast.StringMatch(text, length, start, start == 0, l1, key);
            const bool m2 = general.StringMatch(text, length, start, start == 0, l2);
            ASSERT_EQ(m1, m2) << "\"" << line << "\" at " << start;
            ASSERT_EQ(l1, l2) << "\"" << line << "\" at " << start;
        }
        // From the end back to the start, so that each scan begins before
        // the run remembered last.
        for (int start = length; start >= 0; --start) {
            int l1 = -1, l2 = -1;
            const bool m1 = fast.StringMatch(text, length, start, start == 0, l1, key);
            const bool m2 = general.StringMatch(text, length, start, start == 0, l2);
            ASSERT_EQ(m1, m2) << "\"" << line << "\" backwards at " << start;
            ASSERT_EQ(l1, l2) << "\"" << line << "\" backwards at " << start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OnePassShapes, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A new line under a new key at the same address, of the same length, must
// not be answered from the runs of the line before.
TEST(OnePassRuns, NewTextInTheSameBufferIsScannedAgain)
{
    TEasyRegExpr re("[a-z]*", true);
    std::string line = repeated("a", 50) + "!" + repeated("b", 9);
    const auto *text = reinterpret_cast<const unsigned char *>(line.data());
    const int length = static_cast<int>(line.size());
    int len = 0;
    ASSERT_TRUE(re.StringMatch(text, length, 0, true, len, 1));
    EXPECT_EQ(len, 50);
    line[20] = '!';
    ASSERT_TRUE(re.StringMatch(text, length, 0, true, len, 2));
    EXPECT_EQ(len, 20);
    ASSERT_TRUE(re.StringMatch(text, length, 21, false, len, 2));
    EXPECT_EQ(len, 29);
}

} // namespace
