// Records written as the cases run, read back as the CTest entry of each
// suite reads them: every outcome, a case a crash cut short, and the skip
// reasons.
#include "caseoutcome.h"
#include "caserecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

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

} // namespace
} // namespace qv::testing
