// The column the layouts find for a point is one where a caret may stand,
// whether the line is laid out whole or placed from its characters' advances
// (too long to lay out), wrapped or not: never between the halves of a
// surrogate pair or inside a grapheme cluster. The rows of a wrapped long
// line start between characters too.
#include "editor/linelayouts.h"
#include "editor/linethresholds.h"
#include "text/easyeditsource.h"

#include "graphemes.h"

#include <QFontDatabase>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace qv;

namespace {

QString mixedLine(int length)
{
    const QStringList pieces = {QStringLiteral("<b>x</b> "),
                                QString::fromUtf8("\U0001F600"),
                                QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                                QString::fromUtf8("\U0001F1EB\U0001F1F7"),
                                QString::fromUtf8("\U0001F44D\U0001F3FD"),
                                QString::fromUtf8("e\u0301\u0327"),
                                QString::fromUtf8("\U0001D400\U0001D401"),
                                QStringLiteral("\t")};
    QRandomGenerator random(17);
    QString line;
    while (line.size() < length)
        line += pieces.at(random.bounded(pieces.size()));
    return line;
}

} // namespace

struct HitCase
{
    const char *name;
    int length;
    bool wrapped;
};

void PrintTo(const HitCase &c, std::ostream *os) { *os << c.name; }

class PointOnALine : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(PointOnALine, NeverLandsInsideACharacter)
{
    const QString line = mixedLine(GetParam().length);
    TEasyEditSource source;
    source.setText("first\n" + line + "\nlast");
    LineLayouts layouts(&source, nullptr);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    layouts.setFont(font);
    const int lineHeight = QFontMetrics(font).height();
    layouts.setLineHeight(lineHeight);
    const qreal width = 40 * layouts.blankWidth();
    if (GetParam().wrapped)
        layouts.setWrapWidth(width);
    ASSERT_EQ(layouts.isLong(1), GetParam().length > WholeLayoutChars);

    const std::vector<int> boundaries = graphemeBoundaries(line);
    const auto isStop = [&](int column) { return isGraphemeBoundary(boundaries, column); };
    const qreal step = layouts.blankWidth() / 7;
    const int rows = layouts.rowCount(1);
    for (int row = 0; row < rows; ++row) {
        const auto [first, last] = layouts.rowColumns(1, row);
        ASSERT_TRUE(isStop(first)) << "row " << row << " starts at " << first;
        const qreal right = GetParam().wrapped ? width + 2 * layouts.blankWidth() : layouts.lineWidth(1) + 10;
        for (qreal x = -2; x < right; x += step) {
            const int column = layouts.columnAt(1, QPointF(x, row * lineHeight + lineHeight / 2));
            ASSERT_TRUE(isStop(column)) << "x " << x << " in row " << row << " gives column " << column;
        }
        // Wrapped, a row shows a part of the line; unwrapped, one row is all.
        if (!GetParam().wrapped)
            break;
    }
}

// The last case is the fault a long line had: a click on the right half of
// an astral character landed between its surrogates (the low one has no
// width of its own).
INSTANTIATE_TEST_SUITE_P(Table, PointOnALine,
                         ::testing::Values(HitCase{"LaidOutWhole", 600, false},
                                           HitCase{"LaidOutWholeWrapped", 600, true},
                                           HitCase{"LongLineWrapped", WholeLayoutChars + 900, true},
                                           HitCase{"LongLineBetweenSurrogateHalves", WholeLayoutChars + 900, false}),
                         [](const auto &info) { return std::string(info.param.name); });
