// Under the tests' main(), a soft-assert report fails the case that made it,
// from any thread, unless the case catches it as expected.
#include "platform/softassert.h"
#include "softassertcapture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

bool checked(bool condition)
{
    QV_CHECK(condition, QStringLiteral("the condition under test"), return false);
    return true;
}

TEST(SoftAssert, ReportFailsTheRunningCase)
{
    EXPECT_NONFATAL_FAILURE(checked(false), "Check failed: the condition under test");
    EXPECT_TRUE(checked(true));
}

TEST(SoftAssert, ReportFromAnotherThreadFailsTheRunningCase)
{
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { checked(false); }).join(),
                                           "Check failed: the condition under test");
}

TEST(SoftAssert, ExpectedReportIsCaughtNotFailed)
{
    std::vector<std::string> reports;
    {
        const qv::testing::SoftAssertCapture expected;
        EXPECT_FALSE(checked(false));
        reports = expected.reports();
    }
    EXPECT_EQ(reports, std::vector<std::string>{"the condition under test"});
    // Once the capture is gone, a report fails again.
    EXPECT_NONFATAL_FAILURE(checked(false), "the condition under test");
}

} // namespace
