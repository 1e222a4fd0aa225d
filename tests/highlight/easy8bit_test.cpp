// UTF-16 units to the lexer's 8-bit characters: every unit up to 0xFF keeps
// its value, every one above becomes 0xFF, wherever it stands in the line
// (lines are converted several units at a time, the rest one by one).
#include "highlight/easyregexpr.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace qv::highlight;

namespace {

struct UnitCase
{
    const char *name;
    char16_t unit;
    char expected;
};

void PrintTo(const UnitCase &c, std::ostream *os) { *os << c.name; }

const UnitCase kUnits[] = {
    {"Nul", u'\0', '\0'},
    {"Letter", u'a', 'a'},
    {"HighestAscii", u'\x7f', '\x7f'},
    {"LowestLatin1", u'\x80', '\x80'},
    {"SmallYWithDiaeresis", u'\xff', '\xff'},
    {"FirstAboveLatin1", u'\x100', '\xff'},
    {"LowByteZero", u'\x4e00', '\xff'},
    {"EuroSign", u'\x20ac', '\xff'},
    {"Surrogate", u'\xd83d', '\xff'},
    {"SignedNegative", u'\x8000', '\xff'},
    {"Highest", u'\xffff', '\xff'},
};

class Easy8Bit : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(Easy8Bit, UnitConvertsAtEveryPlaceOfLinesOfEveryLength)
{
    const UnitCase &c = GetParam();
    std::string out = "left over from a longer line before";
    for (int length = 1; length <= 40; ++length) {
        for (int at = 0; at < length; ++at) {
            std::u16string line(static_cast<std::size_t>(length), u'b');
            line[static_cast<std::size_t>(at)] = c.unit;
            std::string expected(static_cast<std::size_t>(length), 'b');
            expected[static_cast<std::size_t>(at)] = c.expected;
            toEasy8Bit(line.data(), length, out);
            ASSERT_EQ(out, expected) << "length " << length << " at " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Easy8Bit, ::testing::ValuesIn(kUnits),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
