/*
 * Records what each case of a gtest run did, line by line, into the file named on the command
 * line. CaseRecords takes the records flag out of the arguments and, when a path was given,
 * appends a Listener to gtest's listeners. The Listener turns each case start, reported result and
 * case end into CaseRecordWriter calls, which write each line to a descriptor opened for
 * appending. CaseRecords::finish must come after RUN_ALL_TESTS(): it writes the closing "end" line
 * and picks main's status from the failures the Listener counted.
 */
#include "caserecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::testing {

namespace {

void makeFolders(const std::string &path)
{
    // The search starts at index 1 so the leading '/' of an absolute path gives no empty folder
    // name. Every prefix up to a slash is made and mkdir errors, such as an existing folder, are
    // ignored; "/h/records/deeper/p.records" makes "/h", "/h/records" and "/h/records/deeper", but
    // never the file itself.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

std::string caseName(const ::testing::TestInfo &info)
{
    return std::string(info.test_suite_name()) + '.' + info.name();
}

} // namespace

CaseRecordWriter::CaseRecordWriter(const std::string &path)
{
    makeFolders(path);
    // O_TRUNC makes each run start with empty records; if the open fails, m_fd stays negative and
    // every later write does nothing.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (m_fd < 0)
        std::fprintf(stderr, "cannot write the case records %s: %s\n", path.c_str(), std::strerror(errno));
}

CaseRecordWriter::~CaseRecordWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// One write(2) a line: what reached the kernel stays when the program dies.
void CaseRecordWriter::write(const std::string &line)
{
    if (m_fd < 0)
        return;
    // The newline is added here so a line and its end go out in the same write.
    const std::string whole = line + '\n';
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(m_fd, whole.data() + done, whole.size() - done);
        // An interrupted write is retried; any other error, or a write of nothing, drops the rest
        // of the line without a report.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

void CaseRecordWriter::started(const std::string &name) { write("run " + name); }

void CaseRecordWriter::reported(const std::string &text)
{
    std::size_t begin = 0;
    do {
        // On the last line find gives npos, which min turns into the text's end. "a\nb\n" writes
        // "| a" and "| b" with no empty record for the trailing newline, while empty text still
        // writes one "| " record because the loop runs at least once.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        write("| " + text.substr(begin, end - begin));
        begin = end + 1;
    } while (begin < text.size());
}

void CaseRecordWriter::ended(const std::string &name, Outcome outcome)
{
    // The trailing space separates the word from the name, giving records like "failed
    // Suite.Case".
    const char *word = outcome == Outcome::Passed ? "passed " : outcome == Outcome::Failed ? "failed " : "skipped ";
    write(word + name);
}

void CaseRecordWriter::finished() { write("end"); }

// Turns gtest's events into records. Only the process that made it writes:
// a test that forks must not write its child's view of the run.
class CaseRecords::Listener : public ::testing::EmptyTestEventListener
{
public:
    explicit Listener(const std::string &path) : m_writer(path), m_pid(::getpid()) {}

    void OnTestStart(const ::testing::TestInfo &info) override
    {
        if (!mine())
            return;
        m_inCase = true;
        m_writer.started(caseName(info));
    }

    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (!mine())
            return;
        // Not UnitTest::current_test_info(): gtest holds the lock it takes
        // while it reports a result.
        const bool inCase = m_inCase;
        if (result.failed() && !inCase)
            m_failedOutsideCases = true;
        std::string text;
        if (result.file_name())
            text = std::string(result.file_name()) + ':' + std::to_string(result.line_number()) + ": ";
        text += result.skipped() ? "Skipped: " : result.failed() ? "Failure: " : "";
        text += result.message();
        m_writer.reported(inCase ? text : "(outside any case) " + text);
    }

    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (!mine())
            return;
        m_inCase = false;
        const ::testing::TestResult &r = *info.result();
        m_writer.ended(caseName(info), r.Failed()    ? CaseRecordWriter::Outcome::Failed
                                       : r.Skipped() ? CaseRecordWriter::Outcome::Skipped
                                                     : CaseRecordWriter::Outcome::Passed);
        // Each failed case adds one to the count.
        m_failedCases += r.Failed();
    }

    int finish(int result)
    {
        m_writer.finished();
        if (result == 0)
            return 0;
        // With results that failed, the run passes when every failure belonged to a case: a
        // nonzero result with two failed cases and none outside gives 0, but a nonzero result with
        // no failed case, or any failure outside a case, keeps the result.
        return m_failedOutsideCases || m_failedCases == 0 ? result : 0;
    }

private:
    // After a fork the child has a new pid, so its events are dropped here.
    bool mine() const { return ::getpid() == m_pid; }

    CaseRecordWriter m_writer;
    pid_t m_pid;
    std::atomic<bool> m_inCase{false}; // results may come from other threads
    int m_failedCases = 0;
    bool m_failedOutsideCases = false;
};

CaseRecords::CaseRecords(int &argc, char **argv)
{
    const std::size_t flagLength = std::strlen(CaseRecordsFlag);
    std::string path;
    int kept = 1;
    // argv is compacted in place, keeping argv[0] and every other argument in order; if the flag
    // appears more than once, the last path wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], CaseRecordsFlag, flagLength) == 0)
            path = argv[i] + flagLength;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // The array stays null-terminated like main's own argv: "prog --qv-case-records=/r x" becomes
    // argc 2 with argv {prog, x, nullptr}.
    argv[argc] = nullptr;
    // Without the flag no listener is made, and finish passes the result through unchanged.
    if (path.empty())
        return;
    m_listener = new Listener(path);
    ::testing::UnitTest::GetInstance()->listeners().Append(m_listener);
}

CaseRecords::~CaseRecords() = default;

int CaseRecords::finish(int result)
{
    return m_listener ? m_listener->finish(result) : result;
}

} // namespace qv::testing
