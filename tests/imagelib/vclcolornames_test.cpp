// Colour names as the settings hold them.
#include "imagelib/vclcolornames.h"

#include "highlight/easycolors.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace qv::imagelib;

namespace {

// Names are read in any case ("clteal") and written in their standard casing. For example, C0DCC0
// is written back as "clMoneyGreen".
TEST(VclColorNames, StandardNamesBothWays)
{
    const QPalette palette;
    EXPECT_EQ(colorFromVclName(QStringLiteral("clRed"), palette, Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clteal"), palette, Qt::black), QColor(0, 128, 128));
    EXPECT_EQ(vclNameOfColor(QColor(255, 0, 0)), QStringLiteral("clRed"));
    EXPECT_EQ(vclNameOfColor(QColor(0xC0, 0xDC, 0xC0)), QStringLiteral("clMoneyGreen"));
}

// Other colours are written as "$00" followed by blue, green and red hex pairs, so 12,34,56
// becomes "$00563412". Plain decimal is read the same way: 255 has only the low byte set, giving
// red.
TEST(VclColorNames, OtherColoursAreBlueGreenRedNumbers)
{
    const QPalette palette;
    EXPECT_EQ(vclNameOfColor(QColor(0x12, 0x34, 0x56)), QStringLiteral("$00563412"));
    EXPECT_EQ(colorFromVclName(QStringLiteral("$00563412"), palette, Qt::black), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(colorFromVclName(QStringLiteral("255"), palette, Qt::black), QColor(255, 0, 0));
}

// clBtnFace is taken from the palette's active Button colour.
TEST(VclColorNames, SystemColoursFollowThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clBtnFace"), palette, Qt::black), QColor(1, 2, 3));
}

// Every RGB entry of the highlight colour table must round-trip both ways. A transparent fallback
// makes a missed name show up, and the count of 20 fixes the table's size.
TEST(VclColorNames, EveryRgbNameOfTheColourTableBothWays)
{
    const QPalette palette;
    int rgbNames = 0;
    for (const qv::highlight::ColorIdent &ident : qv::highlight::ColorIdents()) {
        if (!qv::highlight::isRgbColor(ident.Value))
            continue;
        ++rgbNames;
        const QColor color = colorFromVclName(QString::fromLatin1(ident.Name), palette, Qt::transparent);
        EXPECT_EQ(color, QColor(qv::highlight::colorRed(ident.Value), qv::highlight::colorGreen(ident.Value),
                                qv::highlight::colorBlue(ident.Value)))
            << ident.Name;
        EXPECT_EQ(vclNameOfColor(color), QString::fromLatin1(ident.Name));
    }
    EXPECT_EQ(rgbNames, 20);
}

// Surrounding spaces are ignored. No system entry of the table may fall back to the transparent
// default.
TEST(VclColorNames, EverySystemNameFollowsThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(9, 8, 7));
    palette.setColor(QPalette::Text, QColor(6, 5, 4));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clWindow"), palette, Qt::black), QColor(9, 8, 7));
    EXPECT_EQ(colorFromVclName(QStringLiteral(" clWindowText "), palette, Qt::black), QColor(6, 5, 4));
    for (const qv::highlight::ColorIdent &ident : qv::highlight::ColorIdents()) {
        if (!qv::highlight::isSystemColor(ident.Value))
            continue;
        EXPECT_NE(colorFromVclName(QString::fromLatin1(ident.Name), palette, Qt::transparent), QColor(Qt::transparent))
            << ident.Name;
    }
}

// The fallback is returned for an unknown name, a value wider than 32 bits, an empty string,
// clNone, and "$12345678", whose top byte is not zero.
TEST(VclColorNames, UnknownNameGivesTheFallback)
{
    const QPalette palette;
    EXPECT_EQ(colorFromVclName(QStringLiteral("clNoSuchColour"), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QStringLiteral("$1FFFFFFFF"), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QString(), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QStringLiteral("clNone"), palette, Qt::green), QColor(Qt::green));
    EXPECT_EQ(colorFromVclName(QStringLiteral("$12345678"), palette, Qt::green), QColor(Qt::green));
}

} // namespace
