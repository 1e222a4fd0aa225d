// The block sums of a long line after random edits, against a walk over the
// whole line from its start; and the text an edit makes them read.
#include "editor/advanceblocks.h"
#include "editor/advancewalk.h"
#include "editor/linethresholds.h"
#include "longlineedits.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

struct Fixture
{
    CharAdvances advances{QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    TabStops stops{QList<int>{4, 10}};
    QString text;
    qint64 read = 0; // characters handed out
    AdvanceBlocks blocks;

    void update()
    {
        blocks.update(int(text.size()), advances, stops, [this](int from, int length) {
            read += length;
            return text.mid(from, length);
        });
    }
};

// Every edge's x is that of a walk from the line's start, the blocks cover
// the line in order, and none is over twice the block size.
void expectAsAFreshWalk(const Fixture &f, int round)
{
    const AdvanceBlocks &b = f.blocks;
    ASSERT_EQ(b.length(), f.text.size()) << "round " << round;
    ASSERT_EQ(b.blockStart(0), 0);
    AdvanceWalk walk(f.advances, f.stops);
    int column = 0;
    for (int block = 0; block <= b.blockCount(); ++block) {
        const int edge = b.blockStart(block);
        ASSERT_GT(edge - column, block == 0 || b.blockCount() == 1 ? -1 : 0) << "round " << round;
        ASSERT_LE(edge - column, 2 * AdvanceBlockColumns) << "round " << round << " block " << block;
        walk.across(QStringView(f.text).mid(column, edge - column));
        column = edge;
        ASSERT_EQ(b.blockX(block), walk.x()) << "round " << round << " block " << block;
    }
    ASSERT_EQ(column, f.text.size());
}

} // namespace

class AdvanceBlockEdits : public ::testing::TestWithParam<LongLineCase>
{
};

TEST_P(AdvanceBlockEdits, SumAsAWalkFromTheStartDoes)
{
    const LongLineCase &c = GetParam();
    QRandomGenerator random(7);
    Fixture f;
    f.text = randomLine(random, c.pieces, c.length);
    f.update();
    expectAsAFreshWalk(f, -1);
    for (int round = 0; round < c.rounds; ++round) {
        const LineEdit edit = randomEdit(random, c, f.text);
        apply(f.text, edit);
        f.blocks.edited(edit.column, edit.removed, int(edit.added.size()));
        // Several edits may come before the sums are needed again.
        if (random.bounded(3) == 0)
            continue;
        f.update();
        expectAsAFreshWalk(f, round);
        // Places found from the blocks are those of the walk too.
        const int column = random.bounded(int(f.text.size()) + 1);
        const int block = f.blocks.blockOf(column);
        ASSERT_LE(f.blocks.blockStart(block), column);
        ASSERT_TRUE(column < f.blocks.blockStart(block + 1) || block == f.blocks.blockCount() - 1);
        const qreal x = f.blocks.blockX(f.blocks.blockAtX(f.blocks.blockX(block)));
        ASSERT_EQ(x, f.blocks.blockX(block));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AdvanceBlockEdits,
                         ::testing::Values(LongLineCase{"TypingNearTheStart", PlainPieces, 60000, 600, 3, 300},
                                           LongLineCase{"PlainAnywhere", PlainPieces, 30000, 0, 3000, 300},
                                           LongLineCase{"TabsNearTheStart", TabbedPieces, 40000, 900, 40, 300},
                                           LongLineCase{"TabsAnywhere", TabbedPieces, 30000, 0, 3000, 300},
                                           LongLineCase{"WideAndAstral", WidePieces, 30000, 0, 600, 300},
                                           LongLineCase{"CutToAlmostNothing", WidePieces, 3000, 0, 3000, 200}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

QString everyEighthTo(int last)
{
    QStringList stops;
    for (int stop = 8; stop <= last; stop += 8)
        stops << QString::number(stop);
    return stops.join(u' ');
}

} // namespace

// One character typed near the start of a long line reads the blocks about
// it, not the rest of the line; with tabs, up to the tab that absorbs the
// change.
struct TypedCase
{
    const char *name;
    QString line;
    QString typed;
    TabStops stops{QList<int>{4, 10}};
    qint64 mostRead = 8 * AdvanceBlockColumns; // 0: any
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.name;
}

class TypingInALongLine : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(TypingInALongLine, ReadsOnlyTheBlocksItChanges)
{
    Fixture f;
    f.text = GetParam().line;
    f.stops = GetParam().stops;
    f.update();
    for (int at : {3, 700, 5000}) {
        f.read = 0;
        f.text.insert(at, GetParam().typed);
        f.blocks.edited(at, 0, int(GetParam().typed.size()));
        f.update();
        if (GetParam().mostRead > 0) {
            EXPECT_LT(f.read, GetParam().mostRead) << "typed at " << at;
        }
        expectAsAFreshWalk(f, at);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, TypingInALongLine,
                         ::testing::Values(TypedCase{"NoTabs", QString(400000, u'a'), "b"},
                                           TypedCase{"TabEveryHundred", (QString(99, u'a') + u'\t').repeated(4000), "b"},
                                           TypedCase{"AWholeIntervalPastTheStops",
                                                     (QString(15, u'a') + u'\t').repeated(25000), "bcdefg"},
                                           // Before the last listed stop a shift by
                                           // the interval still changes the tabs.
                                           TypedCase{"AWholeIntervalBeforeTheLastStop",
                                                     (QString(15, u'a') + u'\t').repeated(2000), QString(24, u'b'),
                                                     TabStops::parse(everyEighthTo(3000) + " 3006"), 0},
                                           TypedCase{"Astral", QString(QStringLiteral("\U0001F600x")).repeated(200000),
                                                     QStringLiteral("\U0001F600")}),
                         [](const auto &info) { return std::string(info.param.name); });
