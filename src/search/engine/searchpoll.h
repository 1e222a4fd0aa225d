#pragma once
// How a long search asks whether to stop: the caller's question is put at
// most every few milliseconds, however often the search checks, so a search
// can check after every line without paying for it.
#include <chrono>
#include <functional>

namespace qv {

class TSearchPoll
{
public:
    explicit TSearchPoll(std::function<bool()> shouldStop, std::chrono::milliseconds interval = std::chrono::milliseconds(8))
        : m_shouldStop(std::move(shouldStop)), m_interval(interval), m_next(Clock::now() + interval)
    {
    }

    // True once the caller has asked to stop.
    bool Stop()
    {
        if (m_stopped || !m_shouldStop)
            return m_stopped;
        const Clock::time_point now = Clock::now();
        if (now < m_next)
            return false;
        m_next = now + m_interval;
        m_stopped = m_shouldStop();
        return m_stopped;
    }
    // The same, asking the caller now whatever the time.
    bool StopNow()
    {
        if (!m_stopped && m_shouldStop) {
            m_stopped = m_shouldStop();
            m_next = Clock::now() + m_interval;
        }
        return m_stopped;
    }
    bool Stopped() const { return m_stopped; }

private:
    using Clock = std::chrono::steady_clock;
    std::function<bool()> m_shouldStop;
    std::chrono::milliseconds m_interval;
    Clock::time_point m_next;
    bool m_stopped = false;
};

} // namespace qv
