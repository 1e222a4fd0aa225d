#include "editor/tabpositions.h"

#include <QtMath>

namespace qv {

QList<QTextOption::Tab> tabPositions(const TabStops &stops, qreal column, qreal fromX, qreal toX)
{
    QList<QTextOption::Tab> tabs;
    if (column <= 0)
        return tabs;
    for (int stop = stops.nextStop(qFloor(fromX / column + 1e-6)); stop * column <= toX + column;
         stop = stops.nextStop(stop))
        tabs.append(QTextOption::Tab(stop * column - fromX, QTextOption::LeftTab));
    return tabs;
}

} // namespace qv
