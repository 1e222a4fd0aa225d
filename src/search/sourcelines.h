#pragma once
// Lines for the search core: those of a text source, read one at a time
// through the source's own calls, and any lines with a note of how far a
// search has read them (for its progress).
#include "editor/easyeditsource.h"
#include "editor/searchlines.h"

#include <QString>

namespace qv::search {

class TSourceLines : public TSearchLines
{
public:
    explicit TSourceLines(const TEasyEditSource &source) : m_source(source), m_count(source.lineCount()) {}
    int LineCount() const override { return m_count; }
    QStringView Line(int index) const override
    {
        m_text = m_source.lineText(index);
        return m_text;
    }

private:
    const TEasyEditSource &m_source;
    int m_count;
    mutable QString m_text;
};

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
