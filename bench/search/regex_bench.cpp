// The regular-expression matcher on one long line: for each costly pattern,
// the time of a forward search from the line's start and of a backward one
// from its end, at 10k, 100k and 1M characters (the growth from one size to
// the next is 10 for linear time, 100 for quadratic), next to `grep -E` with
// the same shape written as a POSIX ERE over the same line in the same run
// (and ripgrep when installed), and next to the figures measured before the
// matcher's cost was bounded per line for these shapes. Ours is the best of
// three searches, each by a new matcher as a Find makes one. Most shapes run a second time over a line that ends in an "x" and
// the character every match needs, which every start must then walk to.
//
//   regex_bench [sizes...]     (characters; default 10000 100000 1000000)
#include "highlight/easyregexpr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qv::highlight;

namespace {

struct Case
{
    const char *name;
    const char *pattern;  // ours
    const char *extended; // the same shape for grep -E
    const char *unit;     // the line is this repeated
    const char *earlier;  // figures measured earlier, or ""
    // With a tail: a second row whose line ends in it, an "x" and the
    // character every match needs, so that character is on the line (no
    // start is skipped for its absence) but out of reach of most starts.
    const char *tail = "";
};

const Case kCases[] = {
    // Find shapes whose cost grew with the rewrite of the matcher.
    {"negated, repeated", "{!b}*c", "[^b]*c", "a",
     "earlier: fwd 3k 63 ms, 30k 3.2 s (97 ms at 30k before the rewrite); back 1M 0.44 s, was 0.19 s", "xc"},
    {"negated, once or more", "{!b}+c", "[^b]+c", "a", "earlier: fwd quadratic as {!b}*c", "xc"},
    {"negated pair, repeated", "{!bc}*d", "([^b]|bc)*d", "a", "earlier: fwd quadratic as {!b}*c", "xd"},
    {"b or a-run, repeated", "{b|a*}*c", "(b|a*)*c", "ab", "earlier: back 1M 1.31 s, was 0.47 s", "xc"},
    {"any run then a, repeated", "{.*a}*b", "(.*a)*b", "a", "earlier: back 1M 0.74 s, was 0.30 s", "xb"},
    {"aa or a, repeated", "{aa|a}*b", "(aa|a)*b", "a", "earlier: back 1M 0.56 s, was 0.39 s", "xb"},
    {"a-run, repeated", "{a*}*b", "(a*)*b", "a", "earlier: back 1M 0.71 s, was 0.46 s", "xb"},
    // The shapes of the matcher's own scale tests.
    {"eight stars, no b", "a*a*a*a*a*a*a*a*b", "a*a*a*a*a*a*a*a*b", "a", "", "xb"},
    {"three stars, no b", "a*a*a*b", "a*a*a*b", "a", "", "xb"},
    {"star then b", "a*b", "a*b", "a", "", "xb"},
    {"any run then x", ".*x", ".*x", "a", ""},
    {"set run then 1", "[a-z]*1", "[a-z]*1", "a", ""},
    {"a or aa, repeated", "{a|aa}*b", "(a|aa)*b", "a", "", "xb"},
    {"a or b, repeated", "{a|b}*c", "(a|b)*c", "ab", "", "xc"},
    {"nested a or b", "{{a|b}*}*c", "((a|b)*)*c", "ab", "", "xc"},
    {"x or a-run, repeated", "{x|a*}*b", "(x|a*)*b", "a", "", "yb"},
    {"nested stars", "{{a*}*}*b", "((a*)*)*b", "a", "", "xb"},
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Forward from the start, or backward from the end, by a matcher of its
// own as each Find builds one; the answer and time.
double timeSearch(const char *pattern, const std::u16string &line, bool forward, TEasySearchResult &result)
{
    TEasyRegExpr re(std::string_view(pattern), true);
    const auto t0 = std::chrono::steady_clock::now();
    TEasyRegMatch m;
    const int length = static_cast<int>(line.size());
    result = findInLine(re, line.data(), length, forward ? 0 : length - 1, forward, m);
    return seconds(std::chrono::steady_clock::now() - t0);
}

// The best of three searches: the machine is shared.
double bestSearch(const char *pattern, const std::u16string &line, bool forward, TEasySearchResult &result)
{
    double best = timeSearch(pattern, line, forward, result);
    for (int k = 1; k < 3; ++k)
        best = std::min(best, timeSearch(pattern, line, forward, result));
    return best;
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
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    const bool haveRipgrep = std::system("command -v rg > /dev/null 2>&1") == 0;
    char path[] = "/tmp/qv-regex-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    close(fd);

    std::printf("growth: the time over the time at the size before (10x the characters: 10 is linear)\n");
    std::printf("%-24s %-18s %8s %8s %10s %7s %10s %7s %10s%s\n", "case", "pattern", "chars", "answer", "forward",
                "growth", "backward", "growth", "grep -E", haveRipgrep ? "   rg" : "");
    for (const Case &c : kCases) {
        std::vector<std::string> tails = {""};
        if (*c.tail)
            tails.push_back(c.tail);
        for (const std::string &tail : tails) {
            const std::string name = tail.empty() ? c.name : "  + \"" + tail + "\" at the end";
            double lastForward = 0, lastBackward = 0;
            for (int count : sizes) {
                std::string line;
                while (static_cast<int>(line.size()) < count)
                    line += c.unit;
                line.resize(static_cast<std::size_t>(count));
                line += tail;
                const std::u16string units(line.begin(), line.end());
                TEasySearchResult result, back;
                const double forward = bestSearch(c.pattern, units, true, result);
                const double backward = bestSearch(c.pattern, units, false, back);
                const bool gaveUp = result == TEasySearchResult::GaveUp || back == TEasySearchResult::GaveUp;
                std::ofstream(path) << line << '\n';
                const std::string quoted = std::string("'") + c.extended + "' " + path + " > /dev/null";
                const double grep = timeCommand("grep -E -c -- " + quoted);
                std::printf("%-24s %-18s %8d %8s %9.4fs", name.c_str(), c.pattern, count,
                            gaveUp ? "GAVE UP" : answer(result), forward);
                if (lastForward > 0)
                    std::printf(" %6.1fx %9.4fs %6.1fx", forward / lastForward, backward, backward / lastBackward);
                else
                    std::printf(" %7s %9.4fs %7s", "", backward, "");
                std::printf(" %9.4fs", grep);
                if (haveRipgrep)
                    std::printf(" %9.4fs", timeCommand("rg -c -j1 -- " + quoted));
                std::printf("\n");
                std::fflush(stdout);
                lastForward = forward;
                lastBackward = backward;
            }
        }
        if (*c.earlier)
            std::printf("   %s\n", c.earlier);
    }
    unlink(path);
    return 0;
}
