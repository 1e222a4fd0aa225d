#pragma once
// For a test that expects soft-assert reports: while one of these lives, the
// reports are kept here instead of failing the running case (the test
// program's main() makes every other report a failure).
#include "platform/softassertseam.h"

#include <mutex>
#include <string>
#include <vector>

namespace qv::testing {

class SoftAssertCapture
{
public:
    SoftAssertCapture() : m_outer(s_current), m_previous(softassert_seams::setObserver(&keep)) { s_current = this; }
    ~SoftAssertCapture()
    {
        softassert_seams::setObserver(m_previous);
        s_current = m_outer;
    }
    SoftAssertCapture(const SoftAssertCapture &) = delete;
    SoftAssertCapture &operator=(const SoftAssertCapture &) = delete;

    // What each report said, in order.
    std::vector<std::string> reports() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }

private:
    static void keep(const char *what, const char *, int)
    {
        const std::lock_guard<std::mutex> lock(s_current->m_mutex);
        s_current->m_reports.emplace_back(what);
    }

    static inline SoftAssertCapture *s_current = nullptr;
    SoftAssertCapture *const m_outer;
    const softassert_seams::Observer m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
};

} // namespace qv::testing
