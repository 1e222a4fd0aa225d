#pragma once
// How far each character moves the pen in the editor's font, for placing
// columns of lines too long to lay out whole. The 256 Latin-1 characters
// come from a table, others are measured once and remembered.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <array>

namespace qv {

class CharAdvances
{
public:
    explicit CharAdvances(const QFont &font = QFont());
    qreal of(QChar c) const
    {
        return c.unicode() < 256 ? m_latin1[c.unicode()] : other(c);
    }
    // The width of a blank: a column of the tab stops.
    qreal column() const { return m_latin1[' ']; }

private:
    qreal other(QChar c) const;

    QFontMetricsF m_metrics;
    std::array<qreal, 256> m_latin1{};
    mutable QHash<char16_t, qreal> m_others;
};

} // namespace qv
