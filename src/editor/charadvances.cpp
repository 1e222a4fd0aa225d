#include "editor/charadvances.h"

#include <cmath>

namespace qv {

namespace {

// Advances in whole 64ths of a pixel (what the font engine measures in), so
// that sums of them are exact whatever their order: a long line's x found
// by shifting an earlier sum is the x a walk from its start finds.
qreal inSixtyFourths(qreal advance)
{
    return std::round(advance * 64) / 64;
}

} // namespace

CharAdvances::CharAdvances(const QFont &font) : m_metrics(font)
{
    for (int c = 0; c < 256; ++c)
        m_latin1[c] = inSixtyFourths(m_metrics.horizontalAdvance(QChar(c)));
}

qreal CharAdvances::other(QChar c) const
{
    // A surrogate alone has no advance of its own: its pair is measured as one.
    if (c.isSurrogate())
        return c.isHighSurrogate() ? inSixtyFourths(m_metrics.averageCharWidth()) : 0;
    auto it = m_others.constFind(c.unicode());
    if (it == m_others.cend())
        it = m_others.insert(c.unicode(), inSixtyFourths(m_metrics.horizontalAdvance(c)));
    return *it;
}

} // namespace qv
