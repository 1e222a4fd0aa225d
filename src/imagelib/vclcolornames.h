#pragma once
// Colours stored by name as the settings have always held them: the standard
// names ("clRed", "clBtnFace", ...) or "$00BBGGRR" for any other colour.
#include <QColor>
#include <QPalette>
#include <QString>

namespace qv::imagelib {

// System colour names resolve through the palette; an unknown name gives
// fallback.
QColor colorFromVclName(const QString &name, const QPalette &palette, const QColor &fallback);
// The standard name when the colour is one of the fixed standard colours,
// else "$00BBGGRR".
QString vclNameOfColor(const QColor &color);

} // namespace qv::imagelib
