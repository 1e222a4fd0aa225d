// A long line's 8-bit copy after random edits, against a plain string edited
// alike.
#include "editor/longlinebytes.h"

#include <gtest/gtest.h>

#include <random>

using namespace qv;

// One row of the table: the starting length, where edits may land, and how large each edit may be.
struct BytesCase
{
    const char *name;
    std::size_t length;  // bytes at first
    std::size_t reach;   // edits within this many bytes of an end; 0: anywhere
    std::size_t longest; // the most bytes one edit adds or removes
};

void PrintTo(const BytesCase &c, std::ostream *os)
{
    *os << c.name;
}

class LongLineBytesEdits : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(LongLineBytesEdits, HoldWhatAPlainStringHolds)
{
    const BytesCase &c = GetParam();
    std::mt19937 random(23);
    // Draws uniformly from 0 to most inclusive, so upTo(0) is always 0 and upTo(25) picks one of
    // 26 letters.
    const auto upTo = [&](std::size_t most) { return std::uniform_int_distribution<std::size_t>(0, most)(random); };
    std::string plain(c.length, 'a');
    for (char &b : plain)
        b = char('a' + upTo(25));
    LongLineBytes bytes;
    bytes.assign(std::string(plain));
    for (int round = 0; round < 2000; ++round) {
        std::size_t at = upTo(plain.size());
        // With a reach, even rounds edit near the start and odd rounds near the end: with 100000
        // bytes, reach 50 and near 7, an odd round edits at 99993.
        if (c.reach > 0) {
            const std::size_t near = upTo(std::min(c.reach, plain.size()));
            at = round % 2 == 0 ? near : plain.size() - near;
        }
        // Capped at the bytes after at, so an edit at the very end removes nothing.
        const std::size_t removed = upTo(std::min(c.longest, plain.size() - at));
        std::string added(upTo(c.longest), 'x');
        for (char &b : added)
            b = char('A' + upTo(25));
        plain.replace(at, removed, added);
        bytes.replace(at, removed, added);
        // Compared after every edit, so a failure names the first round that differs.
        ASSERT_EQ(bytes.view(), plain) << "round " << round;
    }
}

// FromNothing starts empty, so its first edit can only insert at 0.
INSTANTIATE_TEST_SUITE_P(Edits, LongLineBytesEdits,
                         ::testing::Values(BytesCase{"NearEitherEnd", 100000, 50, 3},
                                           BytesCase{"Anywhere", 20000, 0, 40},
                                           BytesCase{"PastesAndCuts", 5000, 0, 3000},
                                           BytesCase{"FromNothing", 0, 0, 20}),
                         [](const auto &info) { return std::string(info.param.name); });
