// Rows with word wrap: the row index the scroll bar counts in (against a
// plain count) and the rows of long lines found from character widths
// (found again after edits, against rows found afresh).
#include "editor/charadvances.h"
#include "editor/rowindex.h"
#include "text/textchange.h"
#include "editor/wrappedrows.h"
#include "longlineedits.h"

#include <QFontDatabase>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <numeric>

using namespace qv;

// A plain vector of per-line row counts is the model. Over 400 seeded rounds it is changed by
// remeasuring, replacing or editing lines, and the index is told of each change. After every round
// the index must agree with sums over the vector on the line count, the total, a prefix sum and
// where a random row falls.
TEST(RowIndex, LocatesRowsAsAPlainCountDoes)
{
    QRandomGenerator random(3);
    // Each of the 500 lines starts with 1 to 4 rows, since bounded(4) gives 0 to 3.
    std::vector<int> rows(500);
    for (int &r : rows)
        r = 1 + random.bounded(4);
    RowIndex index;
    // The index asks the callback for each line's rows rather than being given the vector.
    index.reset(int(rows.size()), [&](int line) { return rows[size_t(line)]; });
    for (int round = 0; round < 400; ++round) {
        const int line = random.bounded(int(rows.size()));
        switch (random.bounded(3)) {
        // Only this line's count changes, so setRows is given just that line.
        case 0: // a line measured
            rows[size_t(line)] = 1 + random.bounded(50);
            index.setRows(line, rows[size_t(line)]);
            break;
        case 1: { // lines replaced by others
            const int removed = random.bounded(qMin(5, int(rows.size()) - line));
            const int added = random.bounded(5);
            // The model drops removed + 1 lines and puts back added + 1 lines of two rows each. At
            // least one line is always inserted, so the vector never empties and bounded(size)
            // stays valid.
            rows.erase(rows.begin() + line, rows.begin() + line + removed + 1);
            rows.insert(rows.begin() + line, size_t(added) + 1, 2);
            // The callback reads the model after the replacement, so the index can measure the new
            // lines from it.
            index.follow(TextChange{0, 0, 0, line, removed, added}, [&](int l) { return rows[size_t(l)]; });
            break;
        }
        default: { // one line edited
            rows[size_t(line)] = 7;
            // The change removes and adds no lines, and the callback answers 7 for whatever line
            // it is asked about.
            index.follow(TextChange{0, 1, 1, line, 0, 0}, [](int) { return 7; });
            break;
        }
        }
        ASSERT_EQ(index.lineCount(), int(rows.size()));
        const int total = std::accumulate(rows.begin(), rows.end(), 0);
        ASSERT_EQ(index.totalRows(), total);
        // The probe may equal the line count, so rowsBefore is also checked at the very end, where
        // it must equal the total.
        const int probe = random.bounded(int(rows.size()) + 1);
        ASSERT_EQ(index.rowsBefore(probe), std::accumulate(rows.begin(), rows.begin() + probe, 0));
        const int row = random.bounded(total);
        const RowIndex::Place place = index.locate(row);
        const int before = std::accumulate(rows.begin(), rows.begin() + place.line, 0);
        ASSERT_LE(before, row);
        ASSERT_LT(row, before + rows[size_t(place.line)]);
        ASSERT_EQ(place.row, row - before);
    }
}

namespace {

// These are the start offsets of every row in order, so two layouts compare equal only if they
// break the text at the same places.
std::vector<int> startsOf(const WrappedRows &rows)
{
    std::vector<int> starts;
    for (int i = 0; i < rows.rowCount(); ++i)
        starts.push_back(rows.rowStart(i));
    return starts;
}

} // namespace

TEST(WrappedRows, EditsFindTheRowsThatFreshRowsHave)
{
    // The font is fixed-width, so width as a multiple of column() means that many columns.
    const CharAdvances advances(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const TabStops stops({4, 10});
    const qreal width = 60 * advances.column();
    QRandomGenerator random(11);
    QString text;
    const QStringList words = {"lorem ", "ipsum\t", "dolor ", "x", "averyveryverylongwordthatneverfitsinarowofsixtycolumns",
                               "  ", "<b>sit</b> "};
    // About 20000 characters of mixed words, tabs, double blanks and one word wider than sixty
    // columns, repeatable through seed 11.
    while (text.size() < 20000)
        text += words.at(random.bounded(words.size()));
    // The reader captures text by reference, so later reads see each edit already applied.
    const auto reader = [&](int from, int length) { return text.mid(from, length); };
    WrappedRows rows;
    rows.update(int(text.size()), width, advances, stops, reader);
    // 20000 characters at sixty columns need over 300 rows, so the layout really wraps.
    ASSERT_GT(rows.rowCount(), 250);
    for (int round = 0; round < 300; ++round) {
        const int column = random.bounded(int(text.size()) + 1);
        // A third of the edits cut up to 79 characters, clipped to what follows the column. At the
        // end of the text, bounded(1) gives 0.
        const int removed = random.bounded(3) == 0 ? random.bounded(qMin(80, int(text.size()) - column + 1)) : 0;
        const QString added = random.bounded(4) == 0 ? QString() : words.at(random.bounded(words.size()));
        text.replace(column, removed, added);
        rows.edited(column, removed, int(added.size()));
        // Several edits may come before the rows are needed again.
        if (random.bounded(3) != 0)
            continue;
        rows.update(int(text.size()), width, advances, stops, reader);
        WrappedRows fresh;
        fresh.update(int(text.size()), width, advances, stops, reader);
        ASSERT_EQ(startsOf(rows), startsOf(fresh)) << "round " << round;
    }
    // Each row fits, or holds a word too long for any row.
    rows.update(int(text.size()), width, advances, stops, reader);
    // Each row is trimmed so that blanks at a break do not count. Tabs are counted as one column
    // here.
    for (int i = 0; i + 1 < rows.rowCount(); ++i) {
        const QString row = text.mid(rows.rowStart(i), rows.rowEnd(i) - rows.rowStart(i)).trimmed();
        qreal x = 0;
        for (const QChar c : row)
            x += c == QLatin1Char('\t') ? advances.column() : advances.of(c);
        // A row passes if it fits within a small tolerance, or if it has no blank to break at.
        EXPECT_TRUE(x <= width + 1e-6 || !row.contains(QLatin1Char(' '))) << "row " << i;
    }
}

// The same over lines of tabs, wide and astral characters, edited near the
// start or anywhere, by typing, cutting and pasting.
class WrappedRowEdits : public ::testing::TestWithParam<qv::test::LongLineCase>
{
};

// The same check as above, over lines and edits made by the shared long-line helpers, with seed 5
// and a width of fifty columns. Two thirds of the rounds update and also check the last row's end
// and rowOf.
TEST_P(WrappedRowEdits, FindTheRowsThatFreshRowsHave)
{
    using namespace qv::test;
    const LongLineCase &c = GetParam();
    const CharAdvances advances(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const TabStops stops({4, 10});
    const qreal width = 50 * advances.column();
    QRandomGenerator random(5);
    QString text = randomLine(random, c.pieces, c.length);
    const auto reader = [&](int from, int length) { return text.mid(from, length); };
    WrappedRows rows;
    rows.update(int(text.size()), width, advances, stops, reader);
    for (int round = 0; round < c.rounds; ++round) {
        const LineEdit edit = randomEdit(random, c, text);
        apply(text, edit);
        rows.edited(edit.column, edit.removed, int(edit.added.size()));
        if (random.bounded(3) == 0)
            continue;
        rows.update(int(text.size()), width, advances, stops, reader);
        WrappedRows fresh;
        fresh.update(int(text.size()), width, advances, stops, reader);
        ASSERT_EQ(startsOf(rows), startsOf(fresh)) << "round " << round;
        // The last row must end exactly at the text's length.
        ASSERT_EQ(rows.rowEnd(rows.rowCount() - 1), text.size());
        const int column = random.bounded(int(text.size()) + 1);
        const int row = rows.rowOf(column);
        // A column equal to the text's length lies past every row's end, so only the last row may
        // hold it.
        ASSERT_TRUE(rows.rowStart(row) <= column && (column < rows.rowEnd(row) || row == rows.rowCount() - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, WrappedRowEdits,
                         ::testing::Values(qv::test::LongLineCase{"TypingNearTheStart", qv::test::PlainPieces, 40000, 600, 3, 300},
                                           qv::test::LongLineCase{"TabsAnywhere", qv::test::TabbedPieces, 20000, 0, 3000, 300},
                                           qv::test::LongLineCase{"WideAndAstral", qv::test::WidePieces, 20000, 0, 600, 300},
                                           qv::test::LongLineCase{"CutToAlmostNothing", qv::test::WidePieces, 3000, 0, 3000, 200}),
                         [](const auto &info) { return std::string(info.param.name); });

// Typing near the start of a long wrapped line reads the rows about the edit,
// not the rest of the line.
TEST(WrappedRows, TypingNearTheStartReadsOnlyTheRowsAboutIt)
{
    // 20000 copies of a 27-character phrase make 540000 characters, wrapped at seventy columns
    // with default tab stops.
    const CharAdvances advances(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const TabStops stops;
    QString text = QStringLiteral("lorem ipsum dolor sit amet ").repeated(20000);
    qint64 read = 0;
    // The reader counts every character it hands out, so the test can bound how much of the line a
    // relayout reads.
    const auto reader = [&](int from, int length) {
        read += length;
        return text.mid(from, length);
    };
    WrappedRows rows;
    rows.update(int(text.size()), 70 * advances.column(), advances, stops, reader);
    for (int at : {5, 300, 2000}) {
        read = 0;
        text.insert(at, u'x');
        rows.edited(at, 0, 1);
        rows.update(int(text.size()), 70 * advances.column(), advances, stops, reader);
        // The bound of 200000 is well under the 540000 characters a full relayout would read.
        EXPECT_LT(read, 200000) << "typed at " << at;
    }
}
