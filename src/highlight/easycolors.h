#pragma once
// Colours and font styles of the highlighting engine, without any GUI type.
//
// A colour is the class library's 32-bit colour value:
// - an RGB value 0x00BBGGRR (clRed is 0x000000FF, clBlue 0x00FF0000);
// - a system colour 0xFF0000nn, nn being the system colour index
//   (clWindow is 0xFF000005, clWindowText 0xFF000008);
// - -1 (clNoColor here, the class library's clNone) and clDefault for "no
//   colour of its own".
// This is the program's one table of the class library's colour names: the
// editor settings file and the image library read and write colours through
// it; the Qt layers only map system colours onto the palette.
//
// The text form is the class library's own: a system colour without a name is
// "$80000000" plus its index ("$80000019"), and "$800000nn" reads back as
// system colour nn. The class library's two special values, clNone
// ($1FFFFFFF, read as clNoColor) and clDefault ($20000000), both mean "the
// editor's own colour"; neither has a name in the table, so each is written
// back in its "$" form.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv::highlight {

using TColor = std::int32_t;

constexpr TColor clNoColor = -1;
constexpr TColor clDefault = 0x20000000;
// True for the two values that leave the colour to the editor.
constexpr bool isNoColor(TColor c) { return c == clNoColor || c == clDefault; }

// Plain RGB colours (0x00BBGGRR).
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours: 0xFF000000 | index.
constexpr TColor systemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }
constexpr TColor clScrollBar = systemColor(0);
constexpr TColor clBackground = systemColor(1);
constexpr TColor clActiveCaption = systemColor(2);
constexpr TColor clInactiveCaption = systemColor(3);
constexpr TColor clMenu = systemColor(4);
constexpr TColor clWindow = systemColor(5);
constexpr TColor clWindowFrame = systemColor(6);
constexpr TColor clMenuText = systemColor(7);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clCaptionText = systemColor(9);
constexpr TColor clActiveBorder = systemColor(10);
constexpr TColor clInactiveBorder = systemColor(11);
constexpr TColor clAppWorkSpace = systemColor(12);
constexpr TColor clHighlight = systemColor(13);
constexpr TColor clHighlightText = systemColor(14);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clGrayText = systemColor(17);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clInactiveCaptionText = systemColor(19);
constexpr TColor clBtnHighlight = systemColor(20);
constexpr TColor cl3DDkShadow = systemColor(21);
constexpr TColor cl3DLight = systemColor(22);
constexpr TColor clInfoText = systemColor(23);
constexpr TColor clInfoBk = systemColor(24);
constexpr TColor clHotLight = systemColor(26);
constexpr TColor clGradientActiveCaption = systemColor(27);
constexpr TColor clGradientInactiveCaption = systemColor(28);
constexpr TColor clMenuHighlight = systemColor(29);
constexpr TColor clMenuBar = systemColor(30);

// True for 0xFF0000nn values; systemColorIndex gives nn.
constexpr bool isSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFFFFFF00u) == 0xFF000000u; }
constexpr int systemColorIndex(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu); }
// True for plain RGB values 0x00BBGGRR.
constexpr bool isRgbColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0; }
// RGB parts of a plain colour (meaningless for system colours and -1).
constexpr int colorRed(TColor c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu); }
constexpr int colorGreen(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFFu); }
constexpr int colorBlue(TColor c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFFu); }
constexpr TColor rgbColor(int r, int g, int b) { return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

// One named colour of the class library.
struct ColorIdent
{
    TColor Value;
    const char *Name;
};
// The names a colour is written by, each value once: the twenty RGB colours
// and the thirty system colours.
std::span<const ColorIdent> ColorIdents();

// The class library's name of a colour ("clNavy", "clWindow"); for a value
// without a name, "$00BBGGRR" (eight hex digits), "$800000nn" for a system
// colour, "$1FFFFFFF" for clNoColor. ColorToIdent gives false when the value
// has no name.
std::string ColorToString(TColor color);
bool ColorToIdent(TColor color, std::string &name);
// Reads a colour name (without regard to case; "clNone" and "clDefault" as
// well), "$hex" or a decimal number, in the class library's values (see above).
bool IdentToColor(std::string_view name, TColor &color);
bool StringToColor(std::string_view text, TColor &color);

// Font style set: bold, italic, underline, strike-out.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1u << 0;
constexpr TFontStyles fsItalic = 1u << 1;
constexpr TFontStyles fsUnderline = 1u << 2;
constexpr TFontStyles fsStrikeOut = 1u << 3;

} // namespace qv::highlight
