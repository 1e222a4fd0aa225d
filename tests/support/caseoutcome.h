#pragma once
// Reading back the records a test program wrote (caserecords.h): what became
// of the cases of one test suite, for the CTest entry that stands for the
// suite, and which cases were skipped and why, for the summary after a run.
// No gtest here: the reader is a small program CTest starts once per suite.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace qv::testing {

struct CaseOutcome
{
    enum Kind { Passed, Failed, Skipped, NeverEnded, NotRun };
    Kind kind = NotRun;
    std::vector<std::string> report; // the case's "| " lines
};

struct RunRecords
{
    std::map<std::string, CaseOutcome> cases;
    std::vector<std::string> order; // the cases as they ran
    bool programEnded = false;      // the records reach "end"

    // The named case's outcome; NotRun when the records do not hold it.
    CaseOutcome outcome(const std::string &name) const;
};

RunRecords readRunRecords(std::istream &in);

// Tells on out what became of the named cases and gives the exit status CTest
// reads for them together: 1 when any failed, died or did not run; else
// SkippedStatus when any was skipped (CTest shows the entry as skipped);
// else 0.
inline constexpr int SkippedStatus = 77;
int reportCaseOutcomes(const RunRecords &records, const std::vector<std::string> &names, std::ostream &out);

struct SkippedCase
{
    std::string name;
    std::string reason; // the first reported line, without file and line
};

// Every skipped case, in the order they ran.
std::vector<SkippedCase> skippedCases(const RunRecords &records);

} // namespace qv::testing
