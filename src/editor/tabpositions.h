#pragma once
// The tab stops a text layout places its tabs at, in pixels: the stops of a
// TabStops list that lie between two x positions, counted from the first of
// them (a layout counts from its own left edge). Past them a layout falls
// back to even stops of its tab distance.
#include "editor/tabstops.h"

#include <QList>
#include <QTextOption>

namespace qv {

// column: the width of a blank, the unit the stops count in.
QList<QTextOption::Tab> tabPositions(const TabStops &stops, qreal column, qreal fromX, qreal toX);
// How far a tab at x moves the pen: to the next stop past x.
qreal tabAdvance(const TabStops &stops, qreal column, qreal x);

} // namespace qv
