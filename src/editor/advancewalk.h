#pragma once
// How far a line's characters move the pen, walked from a place whose x is
// known: the one sum behind placing the columns of a line too long to lay
// out whole, hit-testing them and wrapping them into rows (LineLayouts,
// WrappedRows). Tabs go to their stops counted from x 0 (the line's left
// edge, or its row's); every other character moves the pen by its own
// advance wherever it stands, so the units of one character (never a tab)
// add up the same wherever the character stands.
//
// A hit test lands only where a caret may stand (CaretStops): a point inside
// a surrogate pair or a grapheme cluster goes to the nearer of its edges.
#include "editor/charadvances.h"
#include "editor/tabpositions.h"
#include "editor/tabstops.h"

#include <QStringView>

namespace qv {

class CaretStops;

class AdvanceWalk
{
public:
    AdvanceWalk(const CharAdvances &advances, const TabStops &stops, qreal x = 0)
        : m_advances(&advances), m_stops(&stops), m_x(x)
    {
    }

    qreal x() const { return m_x; }
    // How far c moves the pen from where the walk stands.
    qreal advanceOf(QChar c) const
    {
        return c == u'\t' ? tabAdvance(*m_stops, m_advances->column(), m_x) : m_advances->of(c);
    }
    void step(QChar c) { m_x += advanceOf(c); }
    void across(QStringView text)
    {
        for (const QChar c : text)
            step(c);
    }

    // The column nearest target, text being the line's characters from
    // column on and the walk standing at column: a point on the right half
    // of a character is after it. Never inside a character of the line as
    // stops sees it. The walk is left where it stopped looking.
    int hit(QStringView text, int column, qreal target, CaretStops &stops);

private:
    const CharAdvances *m_advances;
    const TabStops *m_stops;
    qreal m_x;
};

} // namespace qv
