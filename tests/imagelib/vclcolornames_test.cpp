// Colour names as the settings hold them.
#include "imagelib/vclcolornames.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace qv::imagelib;

namespace {

TEST(VclColorNames, StandardNamesBothWays)
{
    const QPalette palette;
    EXPECT_EQ(colorFromVclName(QStringLiteral("clRed"), palette, Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clteal"), palette, Qt::black), QColor(0, 128, 128));
    EXPECT_EQ(vclNameOfColor(QColor(255, 0, 0)), QStringLiteral("clRed"));
    EXPECT_EQ(vclNameOfColor(QColor(0xC0, 0xDC, 0xC0)), QStringLiteral("clMoneyGreen"));
}

TEST(VclColorNames, OtherColoursAreBlueGreenRedNumbers)
{
    const QPalette palette;
    EXPECT_EQ(vclNameOfColor(QColor(0x12, 0x34, 0x56)), QStringLiteral("$00563412"));
    EXPECT_EQ(colorFromVclName(QStringLiteral("$00563412"), palette, Qt::black), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(colorFromVclName(QStringLiteral("255"), palette, Qt::black), QColor(255, 0, 0));
}

TEST(VclColorNames, SystemColoursFollowThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clBtnFace"), palette, Qt::black), QColor(1, 2, 3));
}

TEST(VclColorNames, UnknownNameGivesTheFallback)
{
    const QPalette palette;
    EXPECT_EQ(colorFromVclName(QStringLiteral("clNoSuchColour"), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QStringLiteral("$1FFFFFFFF"), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QString(), palette, Qt::green), QColor(Qt::green));
}

} // namespace
