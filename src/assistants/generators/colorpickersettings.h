#pragma once
// The colour picker's stored values in the settings section `Settings`:
// `LastColor`, `CustomColors` and `ColorOutput`, all written at every close.
#include "highlight/easycolors.h"

#include <QString>
#include <QStringList>
#include <array>

namespace qv::assistants {

using highlight::TColor;

// The option buttons of "Output Style".
enum class ColorOutputStyle {
    Hexadecimal = 0, // "Hexidecimal Color", selected when the dialog is built
    Rgb = 1,         // "RGB Color"
    Named = 2,       // "Named Color"
};
const QStringList &colorOutputCaptions();

// `LastColor`: the class library's text of a colour ("clWhite", "clBtnFace",
// "$00F0F8FF"; default "clWhite"). Text that names no colour, or a value that
// is neither an RGB nor a system colour ("clNone"), reads as white, so one bad
// value cannot spoil every later pick.
inline const QString kDefaultLastColor = QStringLiteral("clWhite");
TColor lastColorFromStored(const QString &stored);
QString lastColorToStored(TColor color);

// `ColorOutput` (default 0): 0, 1 or 2; any other number keeps the
// hexadecimal style.
ColorOutputStyle colorOutputFromStored(int stored);
int colorOutputToStored(ColorOutputStyle style);

// `CustomColors`: the system colour dialog's sixteen custom colours as the
// class library's colour dialog keeps them, one line "ColorA=BBGGRR" to
// "ColorP=BBGGRR" a colour (six upper-case hex digits of the value), each
// line followed by CRLF. A missing or unreadable line gives white. A picker
// that never ran the colour dialog writes back the text it read.
inline constexpr int kCustomColorCount = 16;
using CustomColors = std::array<TColor, kCustomColorCount>;
CustomColors customColorsFromStored(const QString &stored);
QString customColorsToStored(const CustomColors &colors);

} // namespace qv::assistants
