/*
 * Turns a list of columns into rising tab stops plus a repeat interval, and answers where a tab
 * lands. It also reads the stops from blank-separated text and writes them back.
 */
#include "editor/tabstops.h"

#include <QStringList>

namespace qv {

TabStops::TabStops(const QList<int> &columns)
{
    for (const int column : columns)
        if (column > (m_columns.isEmpty() ? 0 : m_columns.last()))
            m_columns.append(column);
    if (m_columns.isEmpty())
        m_columns.append(8);
    const qsizetype n = m_columns.size();
    m_interval = n == 1 ? m_columns.first() : m_columns.at(n - 1) - m_columns.at(n - 2);
}

TabStops TabStops::parse(const QString &stops)
{
    QList<int> columns;
    for (const QString &part : stops.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int column = part.toInt(&ok);
        if (ok && column > 0)
            columns.append(column);
    }
    return TabStops(columns);
}

int TabStops::nextStop(int column) const
{
    const int last = m_columns.last();
    if (column >= last)
        return last + ((column - last) / m_interval + 1) * m_interval;
    for (const int stop : m_columns)
        if (stop > column)
            return stop;
    return last;
}

QString TabStops::toString() const
{
    QStringList parts;
    for (const int column : m_columns)
        parts << QString::number(column);
    return parts.join(QLatin1Char(' '));
}

} // namespace qv
