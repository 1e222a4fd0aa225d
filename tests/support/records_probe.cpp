// A test program that the records tests run: one case passes, one fails, one
// skips; more goes wrong as the environment asks (QV_PROBE_CRASH: the failing
// case dies; QV_PROBE_OUTSIDE: the run fails outside any case).
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool asked(const char *name)
{
    return std::getenv(name) != nullptr;
}

class FailsOutsideAnyCase : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (asked("QV_PROBE_OUTSIDE"))
            ADD_FAILURE() << "failed outside any case";
    }
};
const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new FailsOutsideAnyCase);

TEST(Probe, Passes) {}

TEST(Probe, Fails)
{
    if (asked("QV_PROBE_CRASH"))
        std::abort();
    ADD_FAILURE() << "failed on purpose";
}

TEST(Probe, Skips)
{
    GTEST_SKIP() << "skipped on purpose";
}

} // namespace
