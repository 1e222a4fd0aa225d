/*
 * Converts a highlighting colour to a QColor drawn with the given palette.
 */
#include "editor/editorcolors.h"

#include "platform/systempalette.h"

namespace qv {

QColor qColorOf(highlight::TColor color, const QPalette &palette)
{
    // No colour gives an invalid QColor; system colours come from the palette, others from their
    // RGB parts.
    if (highlight::isNoColor(color))
        return QColor();
    if (highlight::isSystemColor(color))
        return systemPaletteColor(highlight::systemColorIndex(color), palette);
    return QColor(highlight::colorRed(color), highlight::colorGreen(color), highlight::colorBlue(color));
}

} // namespace qv
