/*
 * Translates between the engine's colour names and QColor: names parse through StringToColor,
 * system colours resolve in the given palette, and names that fail to parse or are not RGB give
 * fallback.
 */
#include "imagelib/vclcolornames.h"

#include "highlight/easycolors.h"
#include "platform/systempalette.h"

namespace qv::imagelib {

using namespace qv::highlight;

QColor colorFromVclName(const QString &name, const QPalette &palette, const QColor &fallback)
{
    TColor color = clNoColor;
    if (!StringToColor(name.trimmed().toStdString(), color))
        return fallback;
    if (isSystemColor(color))
        return systemPaletteColor(systemColorIndex(color), palette);
    if (!isRgbColor(color))
        return fallback;
    return QColor(colorRed(color), colorGreen(color), colorBlue(color));
}

QString vclNameOfColor(const QColor &color)
{
    // Alpha is not passed on, so a translucent colour gets the same name as its opaque form.
    return QString::fromStdString(ColorToString(rgbColor(color.red(), color.green(), color.blue())));
}

} // namespace qv::imagelib
