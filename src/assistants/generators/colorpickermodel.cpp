/*
 * Holds the colour picker's current colour and derives from it the hex text, the rgb() text, the
 * name, the stored LastColor text, the three status panels and the result for the chosen output
 * style. Every choice passes through setCurrentColor, which recomputes all of these together.
 */
#include "assistants/generators/colorpickermodel.h"

namespace qv::assistants {

namespace {

QString hex2(int value)
{
    // Two upper-case digits, zero padded: 10 gives "0A", 255 gives "FF".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString colorHexText(TColor rgb)
{
    return QLatin1Char('#') + hex2(highlight::colorRed(rgb)) + hex2(highlight::colorGreen(rgb))
           + hex2(highlight::colorBlue(rgb));
}

QString colorRgbText(TColor rgb)
{
    return QStringLiteral("rgb(%1,%2,%3)")
        .arg(highlight::colorRed(rgb))
        .arg(highlight::colorGreen(rgb))
        .arg(highlight::colorBlue(rgb));
}

ColorPickerModel::ColorPickerModel(TColor lastColor, Resolver resolve)
    : m_resolve(std::move(resolve))
    , m_status{QStringLiteral("Hex:"), QStringLiteral("RGB:"), QStringLiteral("Name:")}
{
    // The name is looked up from the value, so a stored colour that matches an entry shows its
    // name at once.
    setCurrentColor(lastColor, true);
}

void ColorPickerModel::setOutputStyle(ColorOutputStyle style)
{
    // Only the style is stored; m_result follows it at the next colour choice.
    m_style = style;
}

void ColorPickerModel::chooseCell(int column, int row)
{
    setCurrentColor(webSafeCellColor(column, row), true);
}

void ColorPickerModel::chooseBrowsedColor(TColor color)
{
    setCurrentColor(color, true);
}

void ColorPickerModel::chooseNamedEntry(int index)
{
    const auto entries = namedColorEntries();
    // An index out of range is ignored and the current colour stays as it is.
    if (index < 0 || index >= int(entries.size()))
        return;
    m_nameIndex = index;
    m_name = QString::fromLatin1(entries[index].Name);
    // Without a lookup the chosen entry keeps its own name: picking "Cyan" shows Cyan, although a
    // lookup by value would give "Aqua".
    setCurrentColor(entries[index].Value, false);
}

void ColorPickerModel::cancel()
{
    // Only the result is cleared; the colour and the texts stay as they were.
    m_result.clear();
}

QString ColorPickerModel::statusText(int panel) const
{
    // A panel outside 0 to 2 gives an empty text.
    return panel >= 0 && panel < int(m_status.size()) ? m_status[panel] : QString();
}

void ColorPickerModel::setCurrentColor(TColor color, bool nameLookup)
{
    // The name and LastColor go by the value as given; only the texts see
    // a system colour's RGB value.
    TColor rgb = color;
    if (highlight::isSystemColor(color))
        rgb = m_resolve ? m_resolve(color) : highlight::clWhite;
    m_color = color;
    m_hex = colorHexText(rgb);
    m_rgb = colorRgbText(rgb);
    m_status[1] = QStringLiteral("RGB: ") + m_rgb;
    m_status[0] = QStringLiteral("Hex: ") + m_hex;
    m_lastColorText = lastColorToStored(color);
    if (nameLookup) {
        m_nameIndex = namedColorIndexOf(color);
        m_name = m_nameIndex == kNoNameEntry ? QString() : QString::fromLatin1(namedColorEntries()[m_nameIndex].Name);
    }
    switch (m_style) {
    case ColorOutputStyle::Hexadecimal: m_result = m_hex; break;
    case ColorOutputStyle::Rgb: m_result = m_rgb; break;
    case ColorOutputStyle::Named: m_result = m_name; break;
    }
    // Written after the name has settled, so the panel matches the name set by either path.
    m_status[2] = QStringLiteral("Name: ") + m_name;
}

} // namespace qv::assistants
