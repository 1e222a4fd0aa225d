#pragma once
// The highlighting engine's colour values as Qt colours: RGB values directly,
// the class library's system colours through the palette.
#include "highlight/easycolors.h"

#include <QColor>
#include <QPalette>

namespace qv {

// An invalid QColor for clNoColor and clDefault.
QColor qColorOf(highlight::TColor color, const QPalette &palette);

} // namespace qv
