// Where a caret may stand: the stops of texts with surrogate pairs,
// combining marks, ZWJ sequences, flags and skin-tone modifiers; the same
// stops when a long line is read a window at a time as when it is read
// whole; and steps through a source, whose line breaks are characters.
#include "text/caretstops.h"
#include "text/easyeditsource.h"

#include "graphemes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

using namespace qv;

namespace {

std::vector<int> forwardStops(CaretStops &stops)
{
    std::vector<int> found{0};
    for (int at = 0; at < stops.length();)
        found.push_back(at = stops.next(at));
    return found;
}

std::vector<int> backwardStops(CaretStops &stops)
{
    std::vector<int> found{stops.length()};
    for (int at = stops.length(); at > 0;)
        found.insert(found.begin(), at = stops.previous(at));
    return found;
}

} // namespace

struct StopsCase
{
    const char *name;
    QString text;
    std::vector<int> stops;
};

void PrintTo(const StopsCase &c, std::ostream *os) { *os << c.name; }

class CaretStopsOf : public ::testing::TestWithParam<StopsCase>
{
};

TEST_P(CaretStopsOf, StepForwardAndBackAndAnswerEveryColumn)
{
    const StopsCase &c = GetParam();
    CaretStops stops(c.text);
    EXPECT_EQ(forwardStops(stops), c.stops);
    EXPECT_EQ(backwardStops(stops), c.stops);
    for (int column = 0; column <= c.text.size(); ++column) {
        const bool isStop = std::find(c.stops.begin(), c.stops.end(), column) != c.stops.end();
        EXPECT_EQ(stops.isStop(column), isStop) << "column " << column;
        if (column == c.text.size())
            continue;
        // The character around a column runs between the stops either side.
        const CaretStops::Character character = stops.characterAt(column);
        const auto to = std::upper_bound(c.stops.begin(), c.stops.end(), column);
        EXPECT_EQ(character.to, *to) << "column " << column;
        EXPECT_EQ(character.from, *(to - 1)) << "column " << column;
        EXPECT_EQ(character.text, QStringView(c.text).mid(character.from, character.to - character.from));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaretStopsOf,
    ::testing::Values(
        StopsCase{"Ascii", QStringLiteral("a<b>"), {0, 1, 2, 3, 4}},
        StopsCase{"Empty", QString(), {0}},
        StopsCase{"SurrogatePair", QString::fromUtf8("a\U0001F600b"), {0, 1, 3, 4}},
        StopsCase{"CombiningMarks", QString::fromUtf8("cafe\u0301\u0327!"), {0, 1, 2, 3, 6, 7}},
        StopsCase{"ZwjFamily", QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467x"), {0, 8, 9}},
        StopsCase{"Flags", QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"), {0, 4, 8}},
        StopsCase{"FlagsAfterAnEmoji", QString::fromUtf8("\U0001F467\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"),
                  {0, 2, 6, 10}},
        StopsCase{"OddRegionalIndicator", QString::fromUtf8("\U0001F1EB\U0001F1F7\U0001F1E9"), {0, 4, 6}},
        StopsCase{"SkinTone", QString::fromUtf8("\U0001F44D\U0001F3FD."), {0, 4, 5}},
        StopsCase{"HangulJamo", QString::fromUtf8("\u1100\u1161\u11A8\uAC00"), {0, 3, 4}},
        StopsCase{"LoneLowSurrogate", QString(QChar(0xDC00)) + u'a', {0, 1, 2}},
        StopsCase{"MarkAfterBlank", QString::fromUtf8("a \u0301b"), {0, 1, 3, 4}}),
    [](const auto &info) { return std::string(info.param.name); });

// A line far longer than a window: runs with no certain boundary in them (a
// long row of regional indicators, whose pairs count from the run's start,
// and a long run of combining marks) and the rest mixed, flags among it.
// Read a window at a time it has the stops a reading of the whole line has.
TEST(CaretStops, WindowsFindTheStopsOfTheWholeLine)
{
    QRandomGenerator random(7);
    const QStringList pieces = {QStringLiteral("<a href=\"x\">"), QString::fromUtf8("\u4E2D\u6587"),
                                QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                                QString::fromUtf8("e\u0301"), QString::fromUtf8("\U0001F44D\U0001F3FD"),
                                QString::fromUtf8("\u0627\u0644\u0639\u0631\u0628\u064A\u0629"),
                                QString::fromUtf8("\u1100\u1161\u11A8"), QString::fromUtf8("\U0001F1E9\U0001F1EA"),
                                QStringLiteral(" ")};
    QString line;
    while (line.size() < 6000)
        line += pieces.at(random.bounded(pieces.size()));
    for (int i = 0; i < 1501; ++i)
        line += QString::fromUtf8("\U0001F1EB");
    for (int i = 0; i < 3000; ++i)
        line += QChar(0x0301);
    while (line.size() < 20000)
        line += pieces.at(random.bounded(pieces.size()));
    const std::vector<int> expected = graphemeBoundaries(line);

    CaretStops stops(line);
    EXPECT_EQ(forwardStops(stops), expected);
    EXPECT_EQ(backwardStops(stops), expected);
    for (int round = 0; round < 2000; ++round) {
        const int column = random.bounded(int(line.size()) + 1);
        const bool isStop = std::binary_search(expected.begin(), expected.end(), column);
        ASSERT_EQ(CaretStops(line).isStop(column), isStop) << "column " << column;
    }
}

// A long line of markup is read near the column asked, never whole.
TEST(CaretStops, AskingInALongLineReadsAWindowOfIt)
{
    const QString line = QStringLiteral("<p>some text</p>").repeated(100000);
    qsizetype read = 0;
    CaretStops stops(int(line.size()), [&](int from, int length) {
        read += length;
        return line.mid(from, length);
    });
    const int middle = int(line.size()) / 2;
    EXPECT_EQ(stops.next(middle), middle + 1);
    EXPECT_EQ(stops.previous(middle), middle - 1);
    EXPECT_TRUE(stops.isStop(middle + 7));
    EXPECT_LT(read, 4096);
}

TEST(CaretStops, CharacterCountCountsClusters)
{
    EXPECT_EQ(characterCount(QString::fromUtf8("e\u0301\U0001F1EB\U0001F1F7a\U0001F600")), 4);
    EXPECT_EQ(characterCount(QString()), 0);
}

struct WalkCase
{
    const char *name;
    QString text;
    // Every caret position of the text, in order.
    std::vector<int> positions;
};

void PrintTo(const WalkCase &c, std::ostream *os) { *os << c.name; }

class CaretWalkOver : public ::testing::TestWithParam<WalkCase>
{
};

// Stepping through a source goes through each caret position once, each way,
// and the line breaks between lines are characters of their own.
TEST_P(CaretWalkOver, VisitsEveryPositionEachWay)
{
    TEasyEditSource source;
    source.setText(GetParam().text);
    const std::vector<int> &positions = GetParam().positions;
    CaretWalk forward(source, 0);
    std::vector<int> seen{forward.position()};
    for (; !forward.atEnd(); forward.next())
        seen.push_back(nextCaretPosition(source, forward.position()));
    EXPECT_EQ(seen, positions);
    CaretWalk back(source, source.textLength());
    seen = {back.position()};
    for (; !back.atStart(); back.previous())
        seen.insert(seen.begin(), previousCaretPosition(source, back.position()));
    EXPECT_EQ(seen, positions);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaretWalkOver,
    ::testing::Values(WalkCase{"LinesOfAscii", QStringLiteral("ab\n\nc"), {0, 1, 2, 3, 4, 5}},
                      WalkCase{"PairsAtLineEnds", QString::fromUtf8("\U0001F600\n\U0001F600"), {0, 2, 3, 5}},
                      WalkCase{"MarksAndFlags", QString::fromUtf8("e\u0301\n\U0001F1EB\U0001F1F7x"), {0, 2, 3, 7, 8}}),
    [](const auto &info) { return std::string(info.param.name); });

// What word moves classify a character by: its first code point, a line
// break as "\n", nothing past either end.
TEST(CaretWalk, ReadsTheCharactersEitherSide)
{
    TEasyEditSource source;
    source.setText(QString::fromUtf8("\U0001D400\u0301\nb"));
    CaretWalk walk(source, 0);
    EXPECT_EQ(walk.before(), 0u);
    EXPECT_EQ(walk.after(), 0x1D400u);
    walk.next();
    EXPECT_EQ(walk.position(), 3);
    EXPECT_EQ(walk.before(), 0x1D400u);
    EXPECT_EQ(walk.after(), U'\n');
    walk.next();
    EXPECT_EQ(walk.before(), U'\n');
    EXPECT_EQ(walk.after(), U'b');
    walk.next();
    EXPECT_TRUE(walk.atEnd());
    EXPECT_EQ(walk.after(), 0u);
    // From inside a character a step goes to its edge.
    EXPECT_EQ(nextCaretPosition(source, 1), 3);
    EXPECT_EQ(previousCaretPosition(source, 2), 0);
}
