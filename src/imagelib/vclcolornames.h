#pragma once
// Colours stored by name as the settings have always held them: the class
// library's names ("clRed", "clBtnFace", ...) or "$00BBGGRR" for any other
// colour. The names and values come from the engine's one colour table; this
// is only its Qt face.
#include <QColor>
#include <QPalette>
#include <QString>

namespace qv::imagelib {

// System colour names resolve through the palette; an unknown name, "clNone"
// and numbers that are neither RGB nor system colours give fallback.
QColor colorFromVclName(const QString &name, const QPalette &palette, const QColor &fallback);
// The standard name when the colour is one of the fixed standard colours,
// else "$00BBGGRR".
QString vclNameOfColor(const QColor &color);

} // namespace qv::imagelib
