#include "editor/charadvances.h"

namespace qv {

CharAdvances::CharAdvances(const QFont &font) : m_metrics(font)
{
    for (int c = 0; c < 256; ++c)
        m_latin1[c] = m_metrics.horizontalAdvance(QChar(c));
}

qreal CharAdvances::other(QChar c) const
{
    // A surrogate alone has no advance of its own: its pair is measured as one.
    if (c.isSurrogate())
        return c.isHighSurrogate() ? m_metrics.averageCharWidth() : 0;
    auto it = m_others.constFind(c.unicode());
    if (it == m_others.cend())
        it = m_others.insert(c.unicode(), m_metrics.horizontalAdvance(c));
    return *it;
}

} // namespace qv
