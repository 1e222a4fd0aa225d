// Records written as the cases run, read back as the CTest entry of each
// suite reads them: every outcome, a case a crash cut short, and the skip
// reasons.
#include "caseoutcome.h"
#include "caserecords.h"
#include "hangbound.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qv::testing {
namespace {

using Outcome = CaseRecordWriter::Outcome;

// One whole case: its start, what it reported (when anything), its end.
void record(CaseRecordWriter &w, const std::string &name, Outcome outcome, const std::string &report = {})
{
    w.started(name);
    if (!report.empty())
        w.reported(report);
    w.ended(name, outcome);
}

class CaseRecordsFile : public ::testing::Test
{
protected:
    // Writes records through the writer, as a test program does.
    void write(const std::function<void(CaseRecordWriter &)> &steps)
    {
        CaseRecordWriter writer(m_path);
        ASSERT_TRUE(writer.isOpen()) << m_path;
        steps(writer);
    }

    RunRecords records() const
    {
        std::ifstream in(m_path);
        return readRunRecords(in);
    }

    // The status the suite's entry gives for these cases, and what it tells.
    int statusOf(const std::vector<std::string> &names, std::string *told = nullptr) const
    {
        std::ostringstream out;
        const int status = reportCaseOutcomes(records(), names, out);
        if (told)
            *told = out.str();
        return status;
    }

    // In a folder the writer has to make first.
    const std::string m_path = std::string(std::getenv("HOME")) + "/records/deeper/program.records";
};

TEST_F(CaseRecordsFile, EachOutcomeGivesItsExitStatus)
{
    write([](CaseRecordWriter &w) {
        record(w, "Suite.Passes", Outcome::Passed);
        record(w, "Suite.Fails", Outcome::Failed, "a.cpp:3: Failure: Expected equality\n  Which is: 2\n");
        record(w, "Suite.Skips", Outcome::Skipped, "b.cpp:9: Skipped: no fixed-pitch face is installed");
        w.finished();
    });
    std::string told;
    EXPECT_EQ(statusOf({"Suite.Passes"}), 0);
    EXPECT_EQ(statusOf({"Suite.Passes", "Suite.Fails"}, &told), 1);
    EXPECT_EQ(told, "  a.cpp:3: Failure: Expected equality\n    Which is: 2\nSuite.Fails failed\n"
                    "1 passed, 1 failed, 0 skipped\n");
    EXPECT_EQ(statusOf({"Suite.Passes", "Suite.Skips"}, &told), SkippedStatus);
    EXPECT_NE(told.find("no fixed-pitch face is installed"), std::string::npos) << told;
    EXPECT_NE(told.find("1 passed, 0 failed, 1 skipped"), std::string::npos) << told;
    // A failure outweighs a skip.
    EXPECT_EQ(statusOf({"Suite.Skips", "Suite.Fails"}), 1);
}

// A crash inside a case leaves its start and no end: that case fails, by
// name, and the cases after it were not run.
TEST_F(CaseRecordsFile, CaseTheProgramDiedInFailsByName)
{
    write([](CaseRecordWriter &w) {
        record(w, "Suite.Before", Outcome::Passed);
        w.started("Suite.Crashes");
        w.reported("half a message");
    });
    std::string told;
    EXPECT_EQ(records().outcome("Suite.Crashes").kind, CaseOutcome::NeverEnded);
    EXPECT_EQ(statusOf({"Suite.Before", "Suite.Crashes"}, &told), 1);
    EXPECT_NE(told.find("Suite.Crashes started but never ended"), std::string::npos) << told;
    EXPECT_EQ(statusOf({"Suite.Before"}), 0);
    EXPECT_EQ(records().outcome("Suite.After").kind, CaseOutcome::NotRun);
    EXPECT_FALSE(records().programEnded);
    EXPECT_EQ(statusOf({"Suite.After"}), 1);
}

// A listed case the finished program never ran is a failure, not a pass.
TEST_F(CaseRecordsFile, CaseMissingFromAFinishedRunFails)
{
    write([](CaseRecordWriter &w) {
        record(w, "Suite.Ran", Outcome::Passed);
        w.finished();
    });
    EXPECT_TRUE(records().programEnded);
    std::string told;
    EXPECT_EQ(statusOf({"Suite.Ran", "Suite.Listed"}, &told), 1);
    EXPECT_NE(told.find("Suite.Listed was not run"), std::string::npos) << told;
}

// One case's name begins another's, and a failure reported outside any case
// sits between them: neither borrows the other's outcome or report.
TEST_F(CaseRecordsFile, NamesThatBeginOthersAreKeptApart)
{
    write([](CaseRecordWriter &w) {
        record(w, "Table/Matcher.Case/long", Outcome::Failed, "first");
        w.reported("(outside any case) environment failed");
        record(w, "Table/Matcher.Case/long_and_deep", Outcome::Passed);
    });
    const CaseOutcome shorter = records().outcome("Table/Matcher.Case/long");
    EXPECT_EQ(shorter.kind, CaseOutcome::Failed);
    EXPECT_EQ(shorter.report, std::vector<std::string>{"first"});
    const CaseOutcome longer = records().outcome("Table/Matcher.Case/long_and_deep");
    EXPECT_EQ(longer.kind, CaseOutcome::Passed);
    EXPECT_TRUE(longer.report.empty());
}

TEST_F(CaseRecordsFile, SkippedCasesAreListedWithTheirReasons)
{
    write([](CaseRecordWriter &w) {
        record(w, "Editor.Columns", Outcome::Skipped, "easyedit_test.cpp:360: Skipped: no fixed-pitch face is installed");
        record(w, "Editor.Other", Outcome::Failed, "x.cpp:1: Failure: not a skip");
        record(w, "Safe.AsRoot", Outcome::Skipped);
    });
    const std::vector<SkippedCase> skipped = skippedCases(records());
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].name, "Editor.Columns");
    EXPECT_EQ(skipped[0].reason, "no fixed-pitch face is installed");
    EXPECT_EQ(skipped[1].name, "Safe.AsRoot");
    EXPECT_EQ(skipped[1].reason, "(no reason given)");
}

// Writing again starts the records afresh: no outcome of an earlier run
// survives into the next.
TEST_F(CaseRecordsFile, AnotherRunReplacesTheRecords)
{
    write([](CaseRecordWriter &w) {
        record(w, "Suite.Case", Outcome::Passed);
        w.finished();
    });
    write([](CaseRecordWriter &w) { w.started("Suite.Other"); });
    EXPECT_EQ(records().outcome("Suite.Case").kind, CaseOutcome::NotRun);
    EXPECT_FALSE(records().programEnded);
}

// The records probe run as CTest runs a test program, its cases recorded.
class RecordedRun : public ::testing::Test
{
protected:
    struct Ended
    {
        bool exited = false;
        int status = -1; // the exit status, or the signal that ended it
    };

    // Runs the probe (with the records flag unless told not to) and waits
    // for it within its share of this program's timeout.
    Ended runProbe(bool withRecords = true)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string flag = CaseRecordsFlag + m_records;
            ::execl(QV_RECORDS_PROBE, QV_RECORDS_PROBE, withRecords ? flag.c_str() : nullptr, nullptr);
            ::_exit(127);
        }
        const HangBound clock(4); // the four runs below
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (!clock.didNotHang()) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the probe hung";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return WIFEXITED(status) ? Ended{true, WEXITSTATUS(status)} : Ended{false, WTERMSIG(status)};
    }

    RunRecords records() const
    {
        std::ifstream in(m_records);
        return readRunRecords(in);
    }

    // The probe's cases run in the order written, whatever order this
    // program's own run was asked for.
    RecordedRun()
    {
        for (const char *name : {"GTEST_SHUFFLE", "GTEST_RANDOM_SEED", "GTEST_FILTER", "GTEST_REPEAT"})
            m_env.unset(name);
    }

    ScopedEnv m_env;
    const std::string m_records = std::string(std::getenv("HOME")) + "/probe.records";
};

// A case that fails is its suite's entry's to report: the run that reached
// its end passes, and every case is recorded with what it said.
TEST_F(RecordedRun, FailedCaseIsRecordedAndTheRunStillPasses)
{
    const Ended ended = runProbe();
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.status, 0);
    const RunRecords run = records();
    EXPECT_TRUE(run.programEnded);
    EXPECT_EQ(run.outcome("Probe.Passes").kind, CaseOutcome::Passed);
    const CaseOutcome failed = run.outcome("Probe.Fails");
    EXPECT_EQ(failed.kind, CaseOutcome::Failed);
    ASSERT_FALSE(failed.report.empty());
    EXPECT_NE(failed.report.back().find("failed on purpose"), std::string::npos) << failed.report.back();
    const std::vector<SkippedCase> skipped = skippedCases(run);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].name, "Probe.Skips");
    EXPECT_EQ(skipped[0].reason, "skipped on purpose");
}

// Run by hand, without records, the program fails as gtest makes it.
TEST_F(RecordedRun, WithoutRecordsAFailedCaseFailsTheRun)
{
    const Ended ended = runProbe(false);
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.status, 1);
}

// No suite's entry would show a failure outside every case: the run fails.
TEST_F(RecordedRun, FailureOutsideAnyCaseFailsTheRun)
{
    m_env.set("QV_PROBE_OUTSIDE", "1");
    const Ended ended = runProbe();
    EXPECT_TRUE(ended.exited);
    EXPECT_NE(ended.status, 0);
}

// A crash leaves the case it happened in started and never ended.
TEST_F(RecordedRun, CrashNamesTheCaseItHappenedIn)
{
    m_env.set("QV_PROBE_CRASH", "1");
    const Ended ended = runProbe();
    EXPECT_FALSE(ended.exited);
    const RunRecords run = records();
    EXPECT_FALSE(run.programEnded);
    EXPECT_EQ(run.outcome("Probe.Passes").kind, CaseOutcome::Passed);
    EXPECT_EQ(run.outcome("Probe.Fails").kind, CaseOutcome::NeverEnded);
    EXPECT_EQ(run.outcome("Probe.Skips").kind, CaseOutcome::NotRun);
}

} // namespace
} // namespace qv::testing
