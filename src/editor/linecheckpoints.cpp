#include "editor/linecheckpoints.h"

#include "editor/linethresholds.h"
#include "text/tableedit.h"

#include <algorithm>
#include <limits>

namespace qv {

void LineCheckpoints::edited(int column, int removed, int added)
{
    if (m_points.empty())
        return;
    const int keepTo = column - CheckpointLookBehind;
    int keep = 1;
    while (keep < m_valid && m_points[size_t(keep)].Column <= keepTo)
        ++keep;
    // The places after the edit that one lex made: those still waiting to be
    // met, or else the right ones; they move with the text.
    const int from = m_valid < int(m_points.size()) ? m_valid : keep;
    followEdit(m_points, size_t(keep), size_t(from), TableEdit{column, removed, added},
               [](highlight::LinePoint &point) -> int & { return point.Column; });
    if (int(m_points.size()) == keep)
        m_end.reset();
    m_valid = keep;
}

void LineCheckpoints::cut(int column)
{
    edited(column, std::numeric_limits<int>::max() / 2, 0);
    m_points.resize(size_t(m_valid));
    m_end.reset();
}

void LineCheckpoints::restart(int beginState)
{
    if (m_points.empty()) {
        m_points.push_back({0, highlight::LineState{beginState}});
        m_valid = 1;
        m_end.reset();
        return;
    }
    if (beginsIn(beginState))
        return;
    // From another begin state, the earlier places may be met again on: the
    // ones waiting already, or else all of them (with the end they had).
    if (m_valid < int(m_points.size()))
        m_points.erase(m_points.begin() + 1, m_points.begin() + m_valid);
    m_points.front().State.State = beginState;
    m_valid = 1;
}

void LineCheckpoints::advance(highlight::TCustomEasyParser &parser, int beginState, std::string_view line, int until,
                              const std::function<bool()> &spent)
{
    restart(beginState);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const int length = int(line.size());
    highlight::NoTokens none;
    while (!complete() && reach() < until) {
        const highlight::LinePoint at = m_points[size_t(m_valid - 1)];
        // Places of the earlier lex that this one went past cannot be met.
        auto waiting = m_points.begin() + m_valid;
        while (waiting != m_points.end() && waiting->Column <= at.Column)
            waiting = m_points.erase(waiting);
        const bool aim = waiting != m_points.end() && waiting->Column < at.Column + CheckpointSpacing;
        const int target = aim ? waiting->Column : at.Column + CheckpointSpacing;
        const highlight::LinePoint next = highlight::lexLine8From(parser, at, line, target, none);
        if (next.Column >= length) {
            m_points.resize(size_t(m_valid));
            m_end = next.State.State;
            break;
        }
        if (aim && next == *waiting) {
            // Same place, same state: the rest of the line goes as it went.
            m_valid = int(m_points.size());
            continue;
        }
        m_points.insert(m_points.begin() + m_valid, next);
        ++m_valid;
        if (spent())
            break;
    }
}

int LineCheckpoints::reach() const
{
    if (complete())
        return std::numeric_limits<int>::max();
    return m_valid > 0 ? m_points[size_t(m_valid - 1)].Column : 0;
}

highlight::LinePoint LineCheckpoints::placeBefore(int column) const
{
    if (m_valid == 0)
        return {};
    const auto end = m_points.begin() + m_valid;
    const auto it = std::upper_bound(m_points.begin(), end, column,
                                     [](int c, const highlight::LinePoint &p) { return c < p.Column; });
    return it == m_points.begin() ? m_points.front() : *(it - 1);
}

} // namespace qv
