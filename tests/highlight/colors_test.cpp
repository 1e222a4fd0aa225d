// The class library's colour names: every name to its value and back, other
// values as "$00BBGGRR", system colours by index.
#include "highlight/easycolors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace qv::highlight;

namespace {

TEST(ColorNames, EveryNameRoundTrips)
{
    // The sets catch two idents sharing a value or a name.
    std::set<TColor> values;
    std::set<std::string> names;
    for (const ColorIdent &ident : ColorIdents()) {
        EXPECT_TRUE(values.insert(ident.Value).second) << ident.Name << " shares its value";
        EXPECT_TRUE(names.insert(ident.Name).second) << ident.Name;
        EXPECT_EQ(ColorToString(ident.Value), ident.Name);
        // read starts at a value unlike any ident's, so a read that left it unchanged would show.
        TColor read = 0x123456;
        ASSERT_TRUE(StringToColor(ident.Name, read)) << ident.Name;
        EXPECT_EQ(read, ident.Value) << ident.Name;
        std::string lower = ident.Name;
        // The char is cast to unsigned char first, since std::tolower of a negative value is
        // undefined.
        for (char &c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        // Names are also read in lower case.
        ASSERT_TRUE(StringToColor(lower, read)) << lower;
        EXPECT_EQ(read, ident.Value) << lower;
    }
    // Twenty RGB colours and thirty system colours.
    EXPECT_EQ(values.size(), 50u);
}

// Each name must give an RGB colour built from the listed red, green and blue.
TEST(ColorNames, RgbNamesHaveTheirRedGreenBlue)
{
    struct Rgb
    {
        const char *name;
        int r, g, b;
    };
    const Rgb table[] = {{"clBlack", 0, 0, 0},         {"clMaroon", 128, 0, 0},      {"clGreen", 0, 128, 0},
                         {"clOlive", 128, 128, 0},     {"clNavy", 0, 0, 128},        {"clPurple", 128, 0, 128},
                         {"clTeal", 0, 128, 128},      {"clGray", 128, 128, 128},    {"clSilver", 192, 192, 192},
                         {"clRed", 255, 0, 0},         {"clLime", 0, 255, 0},        {"clYellow", 255, 255, 0},
                         {"clBlue", 0, 0, 255},        {"clFuchsia", 255, 0, 255},   {"clAqua", 0, 255, 255},
                         {"clWhite", 255, 255, 255},   {"clMoneyGreen", 192, 220, 192}, {"clSkyBlue", 166, 202, 240},
                         {"clCream", 255, 251, 240},   {"clMedGray", 160, 160, 164}};
    for (const Rgb &c : table) {
        TColor color = 0;
        ASSERT_TRUE(StringToColor(c.name, color)) << c.name;
        EXPECT_TRUE(isRgbColor(color)) << c.name;
        EXPECT_EQ(color, rgbColor(c.r, c.g, c.b)) << c.name;
    }
}

TEST(ColorNames, SystemColoursByIndex)
{
    // Index 25 is not in this list. It has no name and is written in "$" form.
    const std::pair<const char *, int> table[] = {
        {"clScrollBar", 0},         {"clBackground", 1},       {"clActiveCaption", 2},
        {"clInactiveCaption", 3},   {"clMenu", 4},             {"clWindow", 5},
        {"clWindowFrame", 6},       {"clMenuText", 7},         {"clWindowText", 8},
        {"clCaptionText", 9},       {"clActiveBorder", 10},    {"clInactiveBorder", 11},
        {"clAppWorkSpace", 12},     {"clHighlight", 13},       {"clHighlightText", 14},
        {"clBtnFace", 15},          {"clBtnShadow", 16},       {"clGrayText", 17},
        {"clBtnText", 18},          {"clInactiveCaptionText", 19}, {"clBtnHighlight", 20},
        {"cl3DDkShadow", 21},       {"cl3DLight", 22},         {"clInfoText", 23},
        {"clInfoBk", 24},           {"clHotLight", 26},        {"clGradientActiveCaption", 27},
        {"clGradientInactiveCaption", 28}, {"clMenuHighlight", 29}, {"clMenuBar", 30}};
    for (const auto &[name, index] : table) {
        TColor color = 0;
        ASSERT_TRUE(StringToColor(name, color)) << name;
        EXPECT_TRUE(isSystemColor(color)) << name;
        EXPECT_FALSE(isRgbColor(color)) << name;
        EXPECT_EQ(systemColorIndex(color), index) << name;
        // The lookup also runs the other way: an index gives back its name.
        EXPECT_EQ(ColorToString(systemColor(index)), name);
    }
}

TEST(ColorNames, OtherValuesAreDollarAndEightDigits)
{
    // rgbColor(0x56, 0x34, 0x12) is written "$00123456", so the digits run blue, green, red.
    const TColor color = rgbColor(0x56, 0x34, 0x12);
    EXPECT_EQ(ColorToString(color), "$00123456");
    TColor read = 0;
    ASSERT_TRUE(StringToColor("$00123456", read));
    EXPECT_EQ(read, color);
    // Six digits are read too, and are written back padded to eight.
    ASSERT_TRUE(StringToColor("$abcdef", read));
    EXPECT_EQ(ColorToString(read), "$00ABCDEF");
    // A decimal number is read as the value itself, so 255 is pure red.
    ASSERT_TRUE(StringToColor("255", read));
    EXPECT_EQ(read, clRed);
    EXPECT_EQ(ColorToString(systemColor(25)), "$80000019") << "index 25 has no name";
}

// The text form is the class library's: what it writes, read back here, gives
// the colour it meant, and what we write reads back as the same value.
TEST(ColorNames, ClassLibraryTextReadsAsItsColour)
{
    struct Row
    {
        const char *text;
        TColor color;
        const char *written; // how the colour is written back
    };
    // "-2147483643" is 0x80000005 read as signed 32 bits, hence clWindow. "8388608" is 0x800000,
    // blue 128, hence clNavy. "$FFFFFFFF" and "-1" both read as clNoColor.
    const Row table[] = {
        {"$80000005", clWindow, "clWindow"},
        {"$80000008", clWindowText, "clWindowText"},
        {"-2147483643", clWindow, "clWindow"},
        {"$80000019", systemColor(25), "$80000019"},
        {"$800000FF", systemColor(255), "$800000FF"},
        {"$FF000005", clWindow, "clWindow"}, // as an earlier version wrote it
        {"$00123456", rgbColor(0x56, 0x34, 0x12), "$00123456"},
        {"$000000FF", clRed, "clRed"},
        {"8388608", clNavy, "clNavy"},
        {"clnavy", clNavy, "clNavy"},
        // clNone and clDefault have no name in the table: each keeps its "$" form.
        {"clNone", clNoColor, "$1FFFFFFF"},
        {"$1FFFFFFF", clNoColor, "$1FFFFFFF"},
        {"clDefault", clDefault, "$20000000"},
        {"$20000000", clDefault, "$20000000"},
        {"$FFFFFFFF", clNoColor, "$1FFFFFFF"},
        {"-1", clNoColor, "$1FFFFFFF"},
        {"$80001005", TColor(0x80001005u), "$80001005"}, // not a system colour: kept as it is
    };
    for (const Row &row : table) {
        // read starts as clGreen, which is none of the expected values, so a read that changed
        // nothing fails.
        TColor read = clGreen;
        ASSERT_TRUE(StringToColor(row.text, read)) << row.text;
        EXPECT_EQ(read, row.color) << row.text;
        EXPECT_EQ(ColorToString(read), row.written) << row.text;
    }
}

TEST(ColorNames, EveryValueKindRoundTrips)
{
    // Along with every named value come all 256 system indices, named or not, and a value of no
    // known kind.
    std::vector<TColor> values{clNoColor, systemColor(25), systemColor(31), systemColor(255), rgbColor(1, 2, 3),
                               rgbColor(255, 255, 254), TColor(0x12345678)};
    for (const ColorIdent &ident : ColorIdents())
        values.push_back(ident.Value);
    for (int i = 0; i <= 255; ++i)
        values.push_back(systemColor(i));
    for (TColor value : values) {
        const std::string text = ColorToString(value);
        TColor read = clGreen;
        ASSERT_TRUE(StringToColor(text, read)) << text;
        EXPECT_EQ(read, value) << text;
        std::string name;
        // A system colour without a name must be written as "$800000" followed by two hex digits
        // of its index.
        if (isSystemColor(value) && !ColorToIdent(value, name)) {
            EXPECT_EQ(text.substr(0, 7), "$800000") << text;
        }
    }
}

TEST(ColorNames, UnreadableText)
{
    TColor read = clGreen;
    // Unreadable text includes an empty string, a bare "$", a "#" form, nine hex digits and a name
    // with a blank.
    for (const char *text : {"", "$", "clNoSuchColour", "#FF0000", "12ab", "$1FFFFFFFF", "cl Red"})
        EXPECT_FALSE(StringToColor(text, read)) << text;
    EXPECT_EQ(read, clGreen) << "a failed read leaves the colour alone";
}

} // namespace
