/*
 * Turns a line-based record of a test run into per-case outcomes, then reports them.
 * readRunRecords does the parsing: "run NAME" opens a case as NeverEnded, "| " lines add to its
 * report, a matching passed/failed/skipped line settles it, and "end" marks that the program
 * finished. reportCaseOutcomes checks a list of expected names against these records and prints a
 * summary with an exit status. skippedCases lists skipped cases in run order.
 */
#include "caseoutcome.h"

#include <istream>
#include <ostream>

namespace qv::testing {

namespace {

// Comparing only the prefix's length from position 0 also rejects a line shorter than the prefix.
bool startsWith(const std::string &line, const char *prefix, std::string *rest = nullptr)
{
    const std::string p(prefix);
    if (line.compare(0, p.size(), p) != 0)
        return false;
    if (rest)
        *rest = line.substr(p.size());
    return true;
}

// "file:line: Skipped: why" -> "why"
std::string reasonOf(const std::string &reported)
{
    const std::string marker = "Skipped: ";
    const std::size_t at = reported.find(marker);
    // Without the marker, the whole reported line serves as the reason.
    return at == std::string::npos ? reported : reported.substr(at + marker.size());
}

// What is told for a case that did not pass or skip, and why.
const char *problemOf(CaseOutcome::Kind kind, bool programEnded)
{
    switch (kind) {
    case CaseOutcome::Failed: return "failed";
    case CaseOutcome::NeverEnded: return "started but never ended: the program died or was stopped inside it";
    case CaseOutcome::NotRun:
        return programEnded ? "was not run, although the program ran to its end (filtered out, or the list of "
                              "cases is older than the program: build again)"
                            : "was not run: the program stopped before it";
    default: return nullptr;
    }
}

} // namespace

CaseOutcome RunRecords::outcome(const std::string &name) const
{
    const auto it = cases.find(name);
    // A name with no record gives a default-built CaseOutcome.
    return it == cases.end() ? CaseOutcome{} : it->second;
}

RunRecords readRunRecords(std::istream &in)
{
    RunRecords records;
    CaseOutcome *current = nullptr;
    std::string currentName, line, rest;
    while (std::getline(in, line)) {
        if (line == "end") {
            records.programEnded = true;
        } else if (startsWith(line, "run ", &rest)) {
            currentName = rest;
            // order keeps only the first appearance, so a case run twice is listed once, and the
            // later run replaces its outcome.
            if (!records.cases.count(rest))
                records.order.push_back(rest);
            current = &records.cases[rest];
            *current = CaseOutcome{CaseOutcome::NeverEnded, {}};
        } else if (startsWith(line, "| ", &rest)) {
            // Report lines arriving before any run line, or after the case is settled, are
            // dropped.
            if (current)
                current->report.push_back(rest);
        } else if (current) {
            // Any other line closes the open case. A result line for a different name leaves it
            // NeverEnded.
            if (line == "passed " + currentName)
                current->kind = CaseOutcome::Passed;
            else if (line == "failed " + currentName)
                current->kind = CaseOutcome::Failed;
            else if (line == "skipped " + currentName)
                current->kind = CaseOutcome::Skipped;
            current = nullptr;
        }
    }
    return records;
}

int reportCaseOutcomes(const RunRecords &records, const std::vector<std::string> &names, std::ostream &out)
{
    int passed = 0, skipped = 0, problems = 0;
    for (const std::string &name : names) {
        const CaseOutcome outcome = records.outcome(name);
        if (outcome.kind == CaseOutcome::Passed) {
            ++passed;
            continue;
        }
        for (const std::string &line : outcome.report)
            out << "  " << line << '\n';
        if (outcome.kind == CaseOutcome::Skipped) {
            ++skipped;
            out << "Skipped: " << name << '\n';
        } else {
            ++problems;
            out << name << ' ' << problemOf(outcome.kind, records.programEnded) << '\n';
        }
    }
    out << passed << " passed, " << problems << " failed, " << skipped << " skipped\n";
    // Failures give 1, otherwise any skip gives SkippedStatus, otherwise 0.
    return problems ? 1 : skipped ? SkippedStatus : 0;
}

std::vector<SkippedCase> skippedCases(const RunRecords &records)
{
    std::vector<SkippedCase> skipped;
    for (const std::string &name : records.order) {
        // Every name in order was inserted into cases, so at finds it.
        const CaseOutcome &c = records.cases.at(name);
        if (c.kind == CaseOutcome::Skipped)
            skipped.push_back({name, c.report.empty() ? std::string("(no reason given)") : reasonOf(c.report.front())});
    }
    return skipped;
}

} // namespace qv::testing
