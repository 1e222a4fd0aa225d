// The row index against a plain list of each line's rows, recounted after
// every step, under patterns of edits that move its pending shift in every
// way: near each other, far apart in both directions, large pastes and
// removals, measuring lines as a scroll would.
#include "editor/rowindex.h"
#include "text/textchange.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <vector>

using namespace qv;

namespace {

struct EditPattern
{
    const char *name;
    int lines;        // lines to begin with
    int reach;        // how far from the last edit the next one may land (0: anywhere)
    int maxRemoved;   // line breaks a change may take away
    int maxAdded;     // line breaks a change may add
    int measureEvery; // every so many steps a run of lines is measured
};

void PrintTo(const EditPattern &p, std::ostream *os) { *os << p.name; }

// The plain model: the rows of each line and whether they were measured.
struct PlainRows
{
    std::vector<int> rows;
    std::vector<bool> measured;

    int before(int line) const { return std::accumulate(rows.begin(), rows.begin() + line, 0); }
};

class RowIndexEdits : public ::testing::TestWithParam<EditPattern> {};

void expectSame(const RowIndex &index, const PlainRows &plain, QRandomGenerator &random, int step)
{
    ASSERT_EQ(index.lineCount(), int(plain.rows.size())) << "step " << step;
    ASSERT_TRUE(index.invariantsHold()) << "step " << step;
    const int total = plain.before(int(plain.rows.size()));
    ASSERT_EQ(index.totalRows(), total) << "step " << step;
    for (int probe = 0; probe < 8; ++probe) {
        const int line = random.bounded(int(plain.rows.size()));
        ASSERT_EQ(index.rows(line), plain.rows[size_t(line)]) << "step " << step << " line " << line;
        ASSERT_EQ(index.isMeasured(line), plain.measured[size_t(line)]) << "step " << step << " line " << line;
        ASSERT_EQ(index.rowsBefore(line), plain.before(line)) << "step " << step << " line " << line;
        const int row = random.bounded(total);
        const RowIndex::Place place = index.locate(row);
        const int first = plain.before(place.line);
        ASSERT_LE(first, row) << "step " << step << " row " << row;
        ASSERT_LT(row, first + plain.rows[size_t(place.line)]) << "step " << step << " row " << row;
        ASSERT_EQ(place.row, row - first) << "step " << step << " row " << row;
    }
    // Past the last row: the last row of the last line.
    const RowIndex::Place past = index.locate(total + 3);
    ASSERT_EQ(past.line, int(plain.rows.size()) - 1);
    ASSERT_EQ(past.row, plain.rows.back() - 1);
}

TEST_P(RowIndexEdits, CountAsAPlainRecountDoes)
{
    const EditPattern &p = GetParam();
    QRandomGenerator random(17);
    PlainRows plain;
    for (int i = 0; i < p.lines; ++i)
        plain.rows.push_back(1 + random.bounded(3));
    plain.measured.assign(plain.rows.size(), false);
    const auto estimate = [&](int line) { return plain.rows[size_t(line)]; };
    RowIndex index;
    index.reset(p.lines, estimate);
    int at = 0;
    for (int step = 0; step < 300; ++step) {
        const int count = int(plain.rows.size());
        at = p.reach == 0 ? random.bounded(count)
                          : std::clamp(at + random.bounded(2 * p.reach + 1) - p.reach, 0, count - 1);
        if (p.measureEvery && step % p.measureEvery == 0) {
            // A screen of lines laid out: each gets its measured rows.
            for (int line = at; line < std::min(count, at + 40); ++line) {
                plain.rows[size_t(line)] = 1 + random.bounded(30);
                plain.measured[size_t(line)] = true;
                index.setRows(line, plain.rows[size_t(line)]);
            }
        } else {
            const int removed = random.bounded(std::min(p.maxRemoved, count - 1 - at) + 1);
            const int added = random.bounded(p.maxAdded + 1);
            // The lines the change spans come back estimated (unmeasured).
            plain.rows.erase(plain.rows.begin() + at, plain.rows.begin() + at + removed + 1);
            plain.measured.erase(plain.measured.begin() + at, plain.measured.begin() + at + removed + 1);
            for (int i = 0; i <= added; ++i) {
                plain.rows.insert(plain.rows.begin() + at + i, 1 + random.bounded(5));
                plain.measured.insert(plain.measured.begin() + at + i, false);
            }
            index.follow(TextChange{0, 0, 0, at, removed, added}, estimate);
        }
        expectSame(index, plain, random, step);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, RowIndexEdits, ::testing::Values(
    EditPattern{"TypingInOnePlace", 2000, 2, 1, 1, 0},
    EditPattern{"EnterAndBackspaceAtTheTop", 2000, 0, 1, 1, 0},
    EditPattern{"EditsFarApartBothWays", 5000, 0, 3, 3, 0},
    EditPattern{"MeasuredScreensBetweenEdits", 3000, 300, 2, 2, 3},
    EditPattern{"LargePastesAndRemovals", 1000, 0, 400, 400, 5},
    EditPattern{"DownToOneLineAndBack", 30, 0, 30, 2, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// With no lines at all nothing is found past the start.
TEST(RowIndex, EmptyIndexLocatesTheStart)
{
    RowIndex index;
    index.reset(0, [](int) { return 1; });
    EXPECT_EQ(index.lineCount(), 0);
    EXPECT_EQ(index.totalRows(), 0);
    EXPECT_EQ(index.locate(5).line, 0);
    EXPECT_EQ(index.locate(5).row, 0);
}

} // namespace
