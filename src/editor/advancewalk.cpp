#include "editor/advancewalk.h"

#include "text/caretstops.h"

namespace qv {

int AdvanceWalk::hit(QStringView text, int column, qreal target, CaretStops &stops)
{
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const qreal advance = advanceOf(text[i]);
        if (target < m_x + advance / 2)
            break;
        m_x += advance;
    }
    const int at = column + int(i);
    if (stops.isStop(at))
        return at;
    // Inside a character (no tab is ever part of one): its edges lie by its
    // units' advances either side, and the nearer one wins.
    const CaretStops::Character character = stops.characterAt(at);
    qreal left = m_x, right = m_x;
    for (qsizetype k = 0; k < character.text.size(); ++k) {
        if (character.from + int(k) < at)
            left -= m_advances->of(character.text[k]);
        else
            right += m_advances->of(character.text[k]);
    }
    return target < (left + right) / 2 ? character.from : character.to;
}

} // namespace qv
