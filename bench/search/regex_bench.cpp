// The regular-expression matcher on one long line: for each costly pattern,
// the time of a forward search from the line's start and of a backward one
// from its end, at 100k and at 1M characters, with the growth between the
// two (10 for linear time, 100 for quadratic), next to `grep -E` (and
// ripgrep when installed) over the same line in the same run.
//
//   regex_bench [small] [large]     (characters; default 100000 1000000)
#include "highlight/easyregexpr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace qv::highlight;

namespace {

struct Case
{
    const char *name;
    const char *pattern;    // ours
    const char *extended;   // the same for grep -E
    const char *unit;       // the line is this repeated
};

const Case kCases[] = {
    {"eight stars, no b", "a*a*a*a*a*a*a*a*b", "a*a*a*a*a*a*a*a*b", "a"},
    {"three stars, no b", "a*a*a*b", "a*a*a*b", "a"},
    {"star then b", "a*b", "a*b", "a"},
    {"any run then x", ".*x", ".*x", "a"},
    {"set run then 1", "[a-z]*1", "[a-z]*1", "a"},
    {"a or aa, repeated", "{a|aa}*b", "(a|aa)*b", "a"},
    {"a or b, repeated", "{a|b}*c", "(a|b)*c", "ab"},
    {"nested a or b", "{{a|b}*}*c", "((a|b)*)*c", "ab"},
    {"x or a-run, repeated", "{x|a*}*b", "(x|a*)*b", "a"},
    {"nested stars", "{{a*}*}*b", "((a*)*)*b", "a"},
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Forward from the start, or backward from the end; the answer and time.
double timeSearch(TEasyRegExpr &re, const std::u16string &line, bool forward, TEasySearchResult &result)
{
    const auto t0 = std::chrono::steady_clock::now();
    TEasyRegMatch m;
    const int length = static_cast<int>(line.size());
    result = findInLine(re, line.data(), length, forward ? 0 : length - 1, forward, m);
    return seconds(std::chrono::steady_clock::now() - t0);
}

double timeCommand(const std::string &command)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) < 0)
        return -1;
    return seconds(std::chrono::steady_clock::now() - t0);
}

const char *answer(TEasySearchResult r)
{
    return r == TEasySearchResult::Match ? "match" : r == TEasySearchResult::NoMatch ? "none" : "GAVE UP";
}

} // namespace

int main(int argc, char **argv)
{
    const int small = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int large = argc > 2 ? std::atoi(argv[2]) : 1000000;
    const bool haveRipgrep = std::system("command -v rg > /dev/null 2>&1") == 0;
    char path[] = "/tmp/qv-regex-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    close(fd);

    std::printf("%-22s %-20s %8s %10s %10s %7s %10s %10s %7s %10s %10s%s\n", "case", "pattern", "answer",
                "fwd small", "fwd large", "growth", "back small", "back large", "growth", "grep small", "grep large",
                haveRipgrep ? "   rg large" : "");
    for (const Case &c : kCases) {
        TEasyRegExpr re(std::string_view(c.pattern), true);
        double forward[2], backward[2], grep[2], ripgrep = 0;
        TEasySearchResult result = TEasySearchResult::NoMatch;
        bool gaveUp = false;
        for (int k = 0; k < 2; ++k) {
            const int count = k == 0 ? small : large;
            std::string line;
            while (static_cast<int>(line.size()) < count)
                line += c.unit;
            line.resize(static_cast<std::size_t>(count));
            const std::u16string units(line.begin(), line.end());
            TEasySearchResult back;
            forward[k] = timeSearch(re, units, true, result);
            backward[k] = timeSearch(re, units, false, back);
            gaveUp = gaveUp || result == TEasySearchResult::GaveUp || back == TEasySearchResult::GaveUp;
            std::ofstream(path) << line << '\n';
            const std::string quoted = std::string("'") + c.extended + "' " + path + " > /dev/null";
            grep[k] = timeCommand("grep -E -c -- " + quoted);
            if (haveRipgrep && k == 1)
                ripgrep = timeCommand("rg -c -j1 -- " + quoted);
        }
        std::printf("%-22s %-20s %8s %9.4fs %9.4fs %6.1fx %9.4fs %9.4fs %6.1fx %9.4fs %9.4fs", c.name, c.pattern,
                    gaveUp ? "GAVE UP" : answer(result), forward[0], forward[1], forward[1] / forward[0],
                    backward[0], backward[1], backward[1] / backward[0], grep[0], grep[1]);
        if (haveRipgrep)
            std::printf(" %9.4fs", ripgrep);
        std::printf("\n");
        std::fflush(stdout);
    }
    unlink(path);
    return 0;
}
