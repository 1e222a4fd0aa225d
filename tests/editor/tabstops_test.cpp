// Tab stops at the listed columns, and past the last at the last interval:
// as numbers, and as the editor places a tab typed after each stop.
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "editor/tabstops.h"

#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <ostream>

using namespace qv;

namespace {

struct StopsCase
{
    const char *name;
    const char *stops;
    QList<int> columns; // where a tab after each column of 0.. lands
};

void PrintTo(const StopsCase &c, std::ostream *os) { *os << c.name; }

class TabStopList : public ::testing::TestWithParam<StopsCase> {};

} // namespace

TEST_P(TabStopList, ATabLandsOnTheNextStop)
{
    const StopsCase &c = GetParam();
    const TabStops stops = TabStops::parse(QString::fromLatin1(c.stops));
    QList<int> landed;
    for (int column = 0; column < c.columns.size(); ++column)
        landed << stops.nextStop(column);
    EXPECT_EQ(landed, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Table, TabStopList, ::testing::Values(
    StopsCase{"EvenDefault", "4 8 12 16 20 24 28 32", {4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 16, 16, 16, 16, 20, 20,
                                                        20, 20, 24, 24, 24, 24, 28, 28, 28, 28, 32, 32, 32, 32, 36, 36}},
    StopsCase{"UnevenThenTheLastInterval", "2 5 10", {2, 2, 5, 5, 5, 10, 10, 10, 10, 10, 15, 15, 15, 15, 15, 20}},
    StopsCase{"OneStopIsTheWidth", "3", {3, 3, 3, 6, 6, 6, 9}},
    StopsCase{"NoNumberMeansEight", "x", {8, 8, 8, 8, 8, 8, 8, 8, 16}},
    StopsCase{"FallingAndJunkSkipped", "4 junk 3 6", {4, 4, 4, 4, 6, 6, 8, 8}}),
    [](const auto &info) { return std::string(info.param.name); });

// The shared "Tab stops:" list reaches the editor: a tab after each listed
// stop is drawn up to the next one, past the last by the last interval.
TEST(TabStopsInTheEditor, TabsAreDrawnToTheListedStops)
{
    TEasyEditSettings &shared = EasyEditSettings();
    const QString saved = shared.tabStops();
    shared.setTabStops(QStringLiteral("2 5 10"));
    TEasyEdit editor;
    editor.resize(600, 200);
    editor.setUseGlobalSettings(true);
    editor.show();
    // A character before each tab, so that every tab starts one column past a stop.
    editor.source()->setText(QStringLiteral("a\tb\tc\td\te\tf"));
    QApplication::processEvents();
    const qreal blank = QFontMetricsF(editor.font()).horizontalAdvance(QLatin1Char(' '));
    const int left = editor.positionRect(0).left();
    QList<int> tabEnds;
    for (int position = 2; position <= 10; position += 2)
        tabEnds << qRound((editor.positionRect(position).left() - left) / blank);
    EXPECT_EQ(tabEnds, (QList<int>{2, 5, 10, 15, 20}));
    shared.setTabStops(saved);
}

// Far out in a line too long to lay out whole, a tab still reaches its stop,
// and a point there maps back to the same position. The line runs out in
// blanks, a column wide in any face.
TEST(TabStopsInTheEditor, LongLineTabsReachTheirStops)
{
    TEasyEdit editor;
    editor.resize(600, 200);
    editor.setTabStops(TabStops::parse(QStringLiteral("2 5 10")));
    editor.show();
    editor.source()->setText(QString(5000, QLatin1Char(' ')) + QStringLiteral("\tz\ty"));
    editor.setCaretPosition(5003);
    editor.ensureCursorVisible();
    QApplication::processEvents();
    const qreal blank = QFontMetricsF(editor.font()).horizontalAdvance(QLatin1Char(' '));
    const int left = editor.positionRect(0).left();
    EXPECT_EQ(qRound((editor.positionRect(5001).left() - left) / blank), 5005);
    EXPECT_EQ(qRound((editor.positionRect(5003).left() - left) / blank), 5010);
    const QRect z = editor.positionRect(5001);
    EXPECT_TRUE(editor.viewport()->rect().contains(z.center()));
    EXPECT_EQ(editor.positionAt(z.center() + QPoint(2, 0)), 5001);
}
