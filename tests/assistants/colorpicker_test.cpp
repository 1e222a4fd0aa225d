// The colour picker's palette, named list, texts, status panels and stored
// values.
#include "assistants/generators/colorpickermodel.h"

#include <QColor>
#include <set>
#include <gtest/gtest.h>

using namespace qv::assistants;
namespace hl = qv::highlight;

namespace {

// Turns a `QString` into `std::string`, so `EXPECT_EQ` can compare it with a literal and print it
// readably on failure.
std::string s(const QString &text) { return text.toStdString(); }

// The texts expected from one palette cell. `colorName` is empty when no keyword matches.
struct CellCase
{
    const char *name;
    int column;
    int row;
    const char *hex;
    const char *rgb;
    const char *colorName;
};

void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class PaletteCell : public ::testing::TestWithParam<CellCase> {};

// The model starts on white. `ResultText` equals the hex text because no style has been set.
TEST_P(PaletteCell, GivesItsTexts)
{
    const CellCase &c = GetParam();
    ColorPickerModel model(hl::clWhite);
    model.chooseCell(c.column, c.row);
    EXPECT_EQ(s(model.HexText()), c.hex);
    EXPECT_EQ(s(model.RgbText()), c.rgb);
    EXPECT_EQ(s(model.CurrentName()), c.colorName);
    EXPECT_EQ(s(model.ResultText()), c.hex);
}

// The cases fit this layout. Blue rises by 51 per column and red by 51 per row, each within a
// block of six. Green is 51 times the column block plus three times the row block. For example,
// column 12, row 6 is column block 2 plus row block 1, so green is 51×5 = 255, giving #00FF00.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteCell,
    ::testing::Values(CellCase{"TopLeftBlack", 0, 0, "#000000", "rgb(0,0,0)", "Black"},
                      CellCase{"BottomRightWhite", 17, 11, "#FFFFFF", "rgb(255,255,255)", "White"},
                      CellCase{"AquaBeforeCyan", 17, 6, "#00FFFF", "rgb(0,255,255)", "Aqua"},
                      CellCase{"FuchsiaBeforeMagenta", 5, 5, "#FF00FF", "rgb(255,0,255)", "Fuchsia"},
                      CellCase{"NoName", 6, 0, "#003300", "rgb(0,51,0)", ""},
                      CellCase{"RedRisesDownward", 0, 1, "#330000", "rgb(51,0,0)", ""},
                      CellCase{"BlueRisesRightward", 1, 0, "#000033", "rgb(0,0,51)", ""},
                      CellCase{"GreenByBlock", 12, 6, "#00FF00", "rgb(0,255,0)", "Lime"},
                      CellCase{"SecondRowOfBlocks", 0, 6, "#009900", "rgb(0,153,0)", ""},
                      CellCase{"Red", 0, 5, "#FF0000", "rgb(255,0,0)", "Red"}),
    [](const auto &info) { return std::string(info.param.name); });

// Every channel must be a multiple of 51, and the set must reach 216 distinct values. Six levels
// in each of three channels give 6×6×6 = 216 cells with no repeats.
TEST(WebSafePalette, EveryCellIsWebSafeAndUnique)
{
    std::set<hl::TColor> seen;
    for (int r = 0; r < kWebSafeRows; ++r) {
        for (int c = 0; c < kWebSafeColumns; ++c) {
            const hl::TColor color = webSafeCellColor(c, r);
            for (const int part : {hl::colorRed(color), hl::colorGreen(color), hl::colorBlue(color)})
                EXPECT_EQ(part % 51, 0);
            seen.insert(color);
        }
    }
    EXPECT_EQ(seen.size(), 216u);
}

// 141 entries. Entry 0, "No Name", holds white, and entries 1 to 140 are keywords in
// case-insensitive ascending order. Each value is checked against `QColor::fromString` on the
// lowercased name, so the list has to agree with Qt's colour table.
TEST(NamedColors, ListOrderAndValuesFollowTheStandard)
{
    const auto entries = namedColorEntries();
    ASSERT_EQ(entries.size(), 141u);
    EXPECT_STREQ(entries[0].Name, "No Name");
    EXPECT_EQ(entries[0].Value, hl::clWhite);
    EXPECT_STREQ(entries[1].Name, "AliceBlue");
    EXPECT_STREQ(entries[69].Name, "LightGrey");
    EXPECT_STREQ(entries[140].Name, "YellowGreen");
    // Each name is a colour keyword with that colour; Qt knows them too.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const QColor expected = QColor::fromString(QString::fromLatin1(entries[i].Name).toLower());
        ASSERT_TRUE(expected.isValid()) << entries[i].Name;
        EXPECT_EQ(entries[i].Value, hl::rgbColor(expected.red(), expected.green(), expected.blue())) << entries[i].Name;
        if (i > 1) {
            EXPECT_LT(QString::fromLatin1(entries[i - 1].Name).compare(QString::fromLatin1(entries[i].Name),
                                                                       Qt::CaseInsensitive),
                      0);
        }
    }
}

// The first matching entry wins, so Aqua beats Cyan and Fuchsia beats Magenta. White finds "White"
// rather than entry 0. `clWindow` matches no entry.
TEST(NamedColors, FirstMatchWins)
{
    EXPECT_STREQ(namedColorEntries()[namedColorIndexOf(hl::rgbColor(0, 255, 255))].Name, "Aqua");
    EXPECT_STREQ(namedColorEntries()[namedColorIndexOf(hl::rgbColor(255, 0, 255))].Name, "Fuchsia");
    EXPECT_STREQ(namedColorEntries()[namedColorIndexOf(hl::clWhite)].Name, "White");
    EXPECT_EQ(namedColorIndexOf(hl::rgbColor(1, 2, 3)), kNoNameEntry);
    EXPECT_EQ(namedColorIndexOf(hl::clWindow), kNoNameEntry);
}

// Same search as `namedEntry` in the dialog test: an exact, case-sensitive name, or -1.
int entryNamed(const char *name)
{
    const auto entries = namedColorEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (std::string_view(entries[i].Name) == name)
            return int(i);
    }
    return -1;
}

// The style in force when the entry is chosen decides the text. For `LastColorText`, DarkOrange is
// stored in the $00 form (blue 00, green 8C, red FF), while Navy is stored as `clNavy`.
TEST(ColorPicker, ThreeOutputForms)
{
    ColorPickerModel model(hl::clWhite);
    model.setOutputStyle(ColorOutputStyle::Named);
    model.chooseNamedEntry(entryNamed("Blue"));
    EXPECT_EQ(s(model.ResultText()), "Blue");
    model.setOutputStyle(ColorOutputStyle::Rgb);
    model.chooseNamedEntry(entryNamed("Blue"));
    EXPECT_EQ(s(model.ResultText()), "rgb(0,0,255)");
    model.setOutputStyle(ColorOutputStyle::Hexadecimal);
    model.chooseNamedEntry(entryNamed("DarkOrange"));
    EXPECT_EQ(s(model.ResultText()), "#FF8C00");
    EXPECT_EQ(s(model.LastColorText()), "$00008CFF");
    model.chooseNamedEntry(entryNamed("Navy"));
    EXPECT_EQ(s(model.LastColorText()), "clNavy");
}

// `setOutputStyle` does not re-form the current text. Black stays "#000000" under Rgb until the
// next cell is chosen.
TEST(ColorPicker, StyleAppliesToLaterColoursOnly)
{
    ColorPickerModel model(hl::clWhite);
    model.chooseCell(0, 0);
    model.setOutputStyle(ColorOutputStyle::Rgb);
    EXPECT_EQ(s(model.ResultText()), "#000000");
    model.chooseCell(0, 5);
    EXPECT_EQ(s(model.ResultText()), "rgb(255,0,0)");
}

// The stored style, 2, is Named. Even so, the built model gives hex. The name index and all three
// status panels follow the colour.
TEST(ColorPicker, BuiltWithTheLastColourInHexWhateverTheStoredStyle)
{
    ColorPickerModel model(lastColorFromStored(QStringLiteral("clNavy")));
    model.setOutputStyle(colorOutputFromStored(2));
    EXPECT_EQ(s(model.ResultText()), "#000080");
    EXPECT_EQ(s(model.CurrentName()), "Navy");
    EXPECT_EQ(model.nameIndex(), entryNamed("Navy"));
    EXPECT_EQ(s(model.statusText(0)), "Hex: #000080");
    EXPECT_EQ(s(model.statusText(1)), "RGB: rgb(0,0,128)");
    EXPECT_EQ(s(model.statusText(2)), "Name: Navy");
    EXPECT_EQ(s(model.LastColorText()), "clNavy");
}

// Under Named, a nameless colour gives an empty result. A browsed #123456 is also nameless, so the
// result stays empty, while `LastColorText` still records the colour.
TEST(ColorPicker, NamelessColourSelectsNoNameAndGivesNoNamedText)
{
    ColorPickerModel model(hl::clWhite);
    model.setOutputStyle(ColorOutputStyle::Named);
    model.chooseCell(6, 0);
    EXPECT_EQ(model.nameIndex(), kNoNameEntry);
    EXPECT_EQ(model.ResultText(), QString());
    EXPECT_EQ(s(model.statusText(2)), "Name: ");
    model.chooseBrowsedColor(hl::rgbColor(0x12, 0x34, 0x56));
    EXPECT_EQ(s(model.HexText()), "#123456");
    EXPECT_EQ(s(model.LastColorText()), "$00563412");
    EXPECT_EQ(model.ResultText(), QString());
}

// Entry 0 makes white current under the name "No Name". The Name panel shows "No Name", not
// "White", and `LastColor` still becomes `clWhite`.
TEST(ColorPicker, ChoosingNoNameMakesWhiteCurrentUnderThatName)
{
    ColorPickerModel model(hl::clBlack);
    model.setOutputStyle(ColorOutputStyle::Named);
    model.chooseNamedEntry(kNoNameEntry);
    EXPECT_EQ(model.currentColor(), hl::clWhite);
    EXPECT_EQ(s(model.CurrentName()), "No Name");
    EXPECT_EQ(s(model.statusText(2)), "Name: No Name");
    EXPECT_EQ(s(model.LastColorText()), "clWhite");
}

// `cancel()` empties the result but keeps the current colour, which is still saved as `LastColor`.
TEST(ColorPicker, CancelEmptiesTheResult)
{
    ColorPickerModel model(hl::clWhite);
    model.chooseCell(0, 0);
    model.cancel();
    EXPECT_EQ(model.ResultText(), QString());
    EXPECT_EQ(s(model.LastColorText()), "clBlack") << "LastColor is still saved";
}

// The callback resolves system colours; here `clBtnFace` becomes 239, 239, 239. The Hex and RGB
// texts use the resolved value, while the stored form keeps `clBtnFace` and no name matches.
TEST(ColorPicker, SystemColourResolvedOnlyForItsTexts)
{
    const auto palette = [](hl::TColor c) {
        return c == hl::clBtnFace ? hl::rgbColor(0xEF, 0xEF, 0xEF) : hl::clBlack;
    };
    ColorPickerModel model(lastColorFromStored(QStringLiteral("clBtnFace")), palette);
    EXPECT_EQ(s(model.HexText()), "#EFEFEF");
    EXPECT_EQ(s(model.RgbText()), "rgb(239,239,239)");
    EXPECT_EQ(s(model.LastColorText()), "clBtnFace");
    EXPECT_EQ(model.nameIndex(), kNoNameEntry);
}

TEST(ColorPickerSettings, LastColor)
{
    // The default reads as white. "cl" names are read without regard to case. "$00563412" gives
    // red 0x12, green 0x34, blue 0x56.
    EXPECT_EQ(lastColorFromStored(kDefaultLastColor), hl::clWhite);
    EXPECT_EQ(lastColorFromStored(QStringLiteral("clred")), hl::clRed);
    EXPECT_EQ(lastColorFromStored(QStringLiteral("$00563412")), hl::rgbColor(0x12, 0x34, 0x56));
    EXPECT_EQ(lastColorFromStored(QStringLiteral("clWindow")), hl::clWindow);
    EXPECT_EQ(s(lastColorToStored(hl::clWhite)), "clWhite");
    EXPECT_EQ(s(lastColorToStored(hl::rgbColor(0xF0, 0xF8, 0xFF))), "$00FFF8F0");
    EXPECT_EQ(s(lastColorToStored(hl::clBtnFace)), "clBtnFace");
}

TEST(ColorPickerSettings, UnreadableLastColorFallsBackToWhite)
{
    // Each of these strings reads as white: empty, an unknown "cl" name, a hash form, a bare $,
    // nine digits, `clNone`, a $ form whose leading pair is not 00, and a bare keyword. The model
    // built from each then behaves as a fresh white picker.
    for (const char *stored : {"", "clNoSuchColour", "#FF0000", "$", "$1FFFFFFFF", "clNone", "$12345678", "red"}) {
        EXPECT_EQ(lastColorFromStored(QString::fromLatin1(stored)), hl::clWhite) << stored;
        ColorPickerModel model(lastColorFromStored(QString::fromLatin1(stored)));
        EXPECT_EQ(s(model.ResultText()), "#FFFFFF") << stored;
        EXPECT_EQ(s(model.LastColorText()), "clWhite") << stored;
    }
}

// 0, 1 and 2 map to Hex, Rgb and Named. Values above or below that range fall back to Hex, and 0
// to 2 round-trip. The caption texts are pinned exactly as written.
TEST(ColorPickerSettings, ColorOutput)
{
    EXPECT_EQ(colorOutputFromStored(0), ColorOutputStyle::Hexadecimal);
    EXPECT_EQ(colorOutputFromStored(1), ColorOutputStyle::Rgb);
    EXPECT_EQ(colorOutputFromStored(2), ColorOutputStyle::Named);
    EXPECT_EQ(colorOutputFromStored(5), ColorOutputStyle::Hexadecimal);
    EXPECT_EQ(colorOutputFromStored(-1), ColorOutputStyle::Hexadecimal);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colorOutputToStored(colorOutputFromStored(i)), i);
    EXPECT_EQ(colorOutputCaptions(), (QStringList{"Hexidecimal Color", "RGB Color", "Named Color"}));
}

// There are 16 lines, ColorA to ColorP. Each holds the colour's bytes in blue, green, red order
// and ends in CRLF, so 0x12, 0x34, 0x56 is written as 563412.
TEST(ColorPickerSettings, CustomColors)
{
    CustomColors colors;
    colors.fill(hl::clWhite);
    colors[0] = hl::rgbColor(0x12, 0x34, 0x56);
    colors[15] = hl::clBlack;
    const QString text = customColorsToStored(colors);
    EXPECT_TRUE(text.startsWith(QStringLiteral("ColorA=563412\r\nColorB=FFFFFF\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("ColorP=000000\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 16);
    EXPECT_EQ(customColorsFromStored(text), colors);

    // Missing, empty and unreadable lines read as white; order does not matter.
    const CustomColors read = customColorsFromStored(QStringLiteral("ColorC=0000FF\r\ncolorb=zz\nColorA=\r\n"));
    EXPECT_EQ(read[2], hl::clRed);
    EXPECT_EQ(read[1], hl::clWhite);
    EXPECT_EQ(read[0], hl::clWhite);
    EXPECT_EQ(read[3], hl::clWhite);
    CustomColors white;
    white.fill(hl::clWhite);
    EXPECT_EQ(customColorsFromStored(QString()), white);
}

} // namespace
