#pragma once
// "It did not hang" bounds. A case that must end (a pattern refused, a search
// stopped) fails by name when it runs past its bound, instead of letting CTest
// stop the whole program. No bound measures speed (bench/ does): together the
// bounds of a program take a third of its CTest timeout, so that even a run
// in which every bounded check took nearly its bound, with the rest of the
// program's cases, ends before the timeout and names the slow ones.
#include <gtest/gtest.h>

#include <chrono>

namespace qv::testing {

// The program's CTest timeout, as qv_add_test gave it.
inline constexpr std::chrono::seconds ProgramTimeout{QV_TEST_TIMEOUT};

// Measures one bounded check, from its construction: the bound is a third of
// the program's timeout shared out among the `checks` bounded checks the
// program holds.
class HangBound
{
public:
    explicit HangBound(int checks)
        : m_bound(std::chrono::duration_cast<std::chrono::milliseconds>(ProgramTimeout) / 3 / checks)
    {
    }

    // Whether the check stayed within its bound so far.
    ::testing::AssertionResult didNotHang() const
    {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
        if (took <= m_bound)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "it hung: " << took.count() << " ms, past its bound of "
                                             << m_bound.count() << " ms";
    }

private:
    const std::chrono::milliseconds m_bound;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace qv::testing
