/*
 * Two line sources for the search core: one cuts a shared string at each '\n' using start offsets
 * found once, the other asks a text source for each line and keeps only the last one read.
 */
#include "search/engine/searchlines.h"

#include "text/easyeditsource.h"

namespace qv {

TStringLines::TStringLines(const QString &text) : m_text(text)
{
    m_starts.push_back(0);
    for (qsizetype at = m_text.indexOf(u'\n'); at >= 0; at = m_text.indexOf(u'\n', at + 1))
        m_starts.push_back(at + 1);
}

QStringView TStringLines::Line(int index) const
{
    const qsizetype start = m_starts[static_cast<std::size_t>(index)];
    const qsizetype end = static_cast<std::size_t>(index) + 1 < m_starts.size()
                              ? m_starts[static_cast<std::size_t>(index) + 1] - 1
                              : m_text.size();
    return QStringView(m_text).mid(start, end - start);
}

int TSourceLines::LineCount() const
{
    return m_source.lineCount();
}

QStringView TSourceLines::Line(int index) const
{
    m_text = m_source.lineText(index);
    return m_text;
}

} // namespace qv
