/*
 * Converts colour values to and from text in the class library's form. Named colours go through
 * one table searched linearly in both directions. A value without a name is written as "$" and
 * eight hex digits in the class library's numbering. StringToColor tries names first, then decimal
 * or hex numbers, and maps the class library's system, clNone and clDefault numbers back onto this
 * program's values.
 */
#include "easycolors.h"
#include "highlight/textcompare.h"

#include <cstdio>

namespace qv::highlight {

namespace {

// The class library's numbers for a system colour, clNone and clDefault.
constexpr std::uint32_t kSystemColorBase = 0x80000000u;
// The number clNone has in the class library: StringToColor reads it as clNoColor, and
// ColorToString writes clNoColor this way.
constexpr std::uint32_t kClassLibraryNone = 0x1FFFFFFFu;
constexpr std::uint32_t kClassLibraryDefault = 0x20000000u;

// The class library's colour identifiers.
const ColorIdent kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuText, "clMenuText"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

} // namespace

// The span covers the whole table in table order, fifty entries.
std::span<const ColorIdent> ColorIdents()
{
    return kColorNames;
}

bool ColorToIdent(TColor color, std::string &name)
{
    // Returns the first entry with exactly that value; name is left untouched when nothing
    // matches.
    for (const auto &c : kColorNames) {
        if (c.Value == color) {
            name = c.Name;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor color)
{
    std::string name;
    if (ColorToIdent(color, name))
        return name;
    // Unnamed values are moved to the class library's numbering first. clNoColor (-1) becomes
    // $1FFFFFFF, and system colour 0xFF000019 becomes "$80000019". RGB values and clDefault are
    // written unchanged, e.g. 0x00123456 gives "$00123456".
    std::uint32_t value = static_cast<std::uint32_t>(color);
    if (color == clNoColor)
        value = kClassLibraryNone;
    else if (isSystemColor(color))
        value = kSystemColorBase | static_cast<std::uint32_t>(systemColorIndex(color));
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(value));
    return buf;
}

bool IdentToColor(std::string_view name, TColor &color)
{
    // Neither special name is in the table, so both are checked first, through sameText.
    if (sameText(name, "clNone")) {
        color = clNoColor;
        return true;
    }
    if (sameText(name, "clDefault")) {
        color = clDefault;
        return true;
    }
    for (const auto &c : kColorNames) {
        if (sameText(c.Name, name)) {
            color = c.Value;
            return true;
        }
    }
    return false;
}

bool StringToColor(std::string_view text, TColor &color)
{
    if (IdentToColor(text, color))
        return true;
    if (text.empty())
        return false;
    bool negative = false;
    std::size_t i = 0;
    // An optional minus, then "$" or "0x"/"0X" selects hex; anything else is decimal. A sign or
    // prefix with no digits after it ("-", "$", "0x") is rejected below.
    if (text[0] == '-') {
        negative = true;
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    unsigned long long v = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Checked after each digit, so "$FFFFFFFF" is accepted while "$100000000" and "4294967296"
        // are rejected.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    // Negation is done in 64 bits and the low 32 are kept. So "-1" becomes 0xFFFFFFFF, which
    // matches no special case and is stored as -1, clNoColor.
    const long long signedValue = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    const auto value = static_cast<std::uint32_t>(signedValue);
    // "$80000005" keeps index 5 and becomes 0xFF000005, clWindow.
    if ((value & 0xFFFFFF00u) == kSystemColorBase)
        color = systemColor(static_cast<int>(value & 0xFFu));
    else if (value == kClassLibraryNone)
        color = clNoColor;
    else if (value == kClassLibraryDefault)
        color = clDefault;
    else
        color = static_cast<TColor>(value);
    return true;
}

} // namespace qv::highlight
