#pragma once
// Where tabs stop: at the listed columns, and past the last at the last
// interval (the last stop less the one before it, or the only stop itself).
// "4 8 12 16 20 24 28 32" stops every four columns.
#include <QList>
#include <QString>

namespace qv {

class TabStops
{
public:
    TabStops() : TabStops(QList<int>{8}) {}
    // Columns that do not rise are dropped; no column at all means every 8.
    explicit TabStops(const QList<int> &columns);
    // Columns separated by blanks; what is no positive number is skipped.
    static TabStops parse(const QString &stops);

    // The column a tab at column moves to.
    int nextStop(int column) const;
    // The interval past the last listed stop.
    int interval() const { return m_interval; }
    const QList<int> &columns() const { return m_columns; }
    QString toString() const;

    friend bool operator==(const TabStops &, const TabStops &) = default;

private:
    QList<int> m_columns;
    int m_interval = 8;
};

} // namespace qv
