#pragma once
// What each case of a test program did, written as it happens to a records
// file that CTest's entry for each test suite reads back (caseoutcome.h): a
// skip shows as skipped, a failure by the suite's name, while the program
// still runs once. A crash leaves the records up to the case it crashed in.
//
// The file holds one record a line:
//     run <case>          the case started
//     | <text>            a line of what it reported (failure, skip reason)
//     passed <case>       the case ended so (or failed, skipped)
//     end                 the program ran to its end
// Case names are gtest's "Suite.Case" (with its prefix and parameter name).
#include <string>

namespace qv::testing {

// Writes records to a file, each line as soon as it is known.
class CaseRecordWriter
{
public:
    enum class Outcome { Passed, Failed, Skipped };

    // Truncates or makes the file (and its folder); no records when it cannot.
    explicit CaseRecordWriter(const std::string &path);
    ~CaseRecordWriter();
    CaseRecordWriter(const CaseRecordWriter &) = delete;
    CaseRecordWriter &operator=(const CaseRecordWriter &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void started(const std::string &name);
    // Every line of text becomes a "| " record.
    void reported(const std::string &text);
    void ended(const std::string &name, Outcome outcome);
    void finished();

private:
    void write(const std::string &line);
    int m_fd = -1;
};

// A test program's side of the records, made first thing in main(): takes
// --qv-case-records=<file> out of the arguments (so gtest, Qt and a child
// started with the same arguments never see it) and, when it was given,
// records every case of the run to that file.
class CaseRecords
{
public:
    CaseRecords(int &argc, char **argv);
    ~CaseRecords();
    CaseRecords(const CaseRecords &) = delete;
    CaseRecords &operator=(const CaseRecords &) = delete;

    // What main() returns for RUN_ALL_TESTS()'s result. With records, a run
    // that reached its end passes even when cases failed (their suites' CTest
    // entries fail), so that CTest still reads every suite; it fails when
    // something failed outside any case, as then no suite's entry shows it.
    int finish(int result);

private:
    class Listener;
    Listener *m_listener = nullptr; // owned by gtest once appended
};

// The flag that names the records file.
inline constexpr const char *CaseRecordsFlag = "--qv-case-records=";

} // namespace qv::testing
