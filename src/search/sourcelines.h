#pragma once
// Lines for the search core with a note of how far a search has read them
// (for its progress); a text source's lines are TSourceLines.
#include "search/engine/searchlines.h"

namespace qv::search {

class TTrackedLines : public TSearchLines
{
public:
    explicit TTrackedLines(const TSearchLines &lines) : m_lines(lines) {}
    int LineCount() const override { return m_lines.LineCount(); }
    QStringView Line(int index) const override
    {
        m_last = index;
        return m_lines.Line(index);
    }
    // The line read last (-1 before any).
    int LastLine() const { return m_last; }

private:
    const TSearchLines &m_lines;
    mutable int m_last = -1;
};

} // namespace qv::search
