#include "testprogram.h"

#include "platform/softassertseam.h"

#include <gtest/gtest.h>

// Weak: a program that does not link the soft assert has no report to turn
// into a failure, and this reference alone does not pull the soft assert in.
namespace qv::softassert_seams {
__attribute__((weak)) Observer setObserver(Observer observer);
}

namespace qv::testing {

namespace {

void failTheRunningCase(const char *what, const char *file, int line)
{
    ADD_FAILURE_AT(file, line) << "Check failed: " << what;
}

} // namespace

TestProgram::TestProgram(int &argc, char **argv) : m_records(argc, argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (listingOnly())
        return;
    m_folders.emplace();
    if (softassert_seams::setObserver)
        softassert_seams::setObserver(failTheRunningCase);
}

bool TestProgram::listingOnly() const
{
    return GTEST_FLAG_GET(list_tests);
}

int TestProgram::run()
{
    return m_records.finish(RUN_ALL_TESTS());
}

} // namespace qv::testing
