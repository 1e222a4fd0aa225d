// The CTest entry of one test suite:
//     qv_case_outcome RECORDS CASE...   tells what became of the cases; exits
//                                       0 when all passed, 77 when none failed
//                                       and some were skipped, else 1
//     qv_case_outcome --skipped RECORDS...
//                                       lists each skipped case with its reason
#include "caseoutcome.h"

#include <cstring>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    using namespace qv::testing;
    if (argc >= 2 && std::strcmp(argv[1], "--skipped") == 0) {
        for (int i = 2; i < argc; ++i) {
            std::ifstream in(argv[i]);
            std::string program = argv[i];
            program = program.substr(program.rfind('/') + 1);
            program = program.substr(0, program.rfind('.'));
            for (const SkippedCase &c : skippedCases(readRunRecords(in)))
                std::cout << "  " << program << '/' << c.name << ": " << c.reason << '\n';
        }
        return 0;
    }
    if (argc < 3) {
        std::cerr << "usage: qv_case_outcome RECORDS CASE... | --skipped RECORDS...\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cout << "no records at " << argv[1] << ": the program did not run\n";
        return 1;
    }
    return reportCaseOutcomes(readRunRecords(in), std::vector<std::string>(argv + 2, argv + argc), std::cout);
}
