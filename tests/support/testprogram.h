#pragma once
// What every test program does around its cases, for the two shared main()s.
#include "caserecords.h"
#include "testenvironment.h"

#include <optional>

namespace qv::testing {

// Made first thing in main(): takes the records flag out of the arguments,
// initialises gtest, points the per-user folders at a scratch folder for the
// whole run, and makes every soft-assert report a failure of the case that
// triggered it (in programs that link the soft assert).
class TestProgram
{
public:
    TestProgram(int &argc, char **argv);

    // Whether gtest was only asked for the list of cases: nothing to set up.
    bool listingOnly() const;
    // Runs the cases; what main() returns.
    int run();

private:
    CaseRecords m_records;
    std::optional<PrivateUserFolders> m_folders;
};

} // namespace qv::testing
