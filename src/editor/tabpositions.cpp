#include "editor/tabpositions.h"

#include <QtMath>

namespace qv {

namespace {

// The stop a tab at x goes to; x a hair short of a stop counts as on it.
int stopAfter(const TabStops &stops, qreal column, qreal x)
{
    return stops.nextStop(qFloor(x / column + 1e-6));
}

} // namespace

QList<QTextOption::Tab> tabPositions(const TabStops &stops, qreal column, qreal fromX, qreal toX)
{
    QList<QTextOption::Tab> tabs;
    if (column <= 0)
        return tabs;
    for (int stop = stopAfter(stops, column, fromX); stop * column <= toX + column;
         stop = stops.nextStop(stop))
        tabs.append(QTextOption::Tab(stop * column - fromX, QTextOption::LeftTab));
    return tabs;
}

qreal tabAdvance(const TabStops &stops, qreal column, qreal x)
{
    return column > 0 ? stopAfter(stops, column, x) * column - x : 0;
}

} // namespace qv
