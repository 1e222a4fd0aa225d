#pragma once
// The class library's system colours (clWindow, clBtnFace, ...) as the colours
// of a Qt palette. Every layer that shows a stored system colour asks here, so
// the editor and the image library paint "clBtnShadow" alike.
#include <QColor>
#include <QPalette>

namespace qv {

// index: the system colour index (clWindow 5, clBtnFace 15, ...); indices
// without a palette role of their own give the window colour.
QColor systemPaletteColor(int index, const QPalette &palette);

} // namespace qv
