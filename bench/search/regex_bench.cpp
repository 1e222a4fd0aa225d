// The regular-expression matcher on one long line: for each costly pattern,
// the time of a forward search from the line's start and of a backward one
// from its end, at 10k, 100k and 1M characters (the growth from one size to
// the next is 10 for linear time, 100 for quadratic), next to the matcher
// as it stood before its walk was rewritten (regex_bench_before, the same
// source built against that matcher, beside this program) and `grep -E`
// with the same shape written as a POSIX ERE over the same line, all in the
// same run (and ripgrep when installed), and next to figures measured
// earlier. Each figure is the median of several rounds, each search by a new
// matcher as a Find makes one. Most shapes run a second time over a line
// that ends in an "x" and the character every match needs, which every
// start must then walk to.
//
//   regex_bench [--rounds N] [--only TEXT] [sizes...]
//       sizes in characters (default 10000 100000 1000000); --only keeps
//       the cases whose name or pattern holds TEXT; 5 rounds by default.
//   regex_bench --row CASE TAIL CHARS ROUNDS
//       one row's medians only, "forward backward answer": how this program
//       asks regex_bench_before for its figures.
#include "highlight/easyregexpr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const char *answer(TEasySearchResult r)
{
    return r == TEasySearchResult::Match ? "match" : r == TEasySearchResult::NoMatch ? "none" : "GAVE UP";
}

std::vector<std::string> tailsOf(const Case &c)
{
    std::vector<std::string> tails = {""};
    if (*c.tail)
        tails.push_back(c.tail);
    return tails;
}

std::string lineOf(const Case &c, const std::string &tail, int count)
{
    std::string line;
    while (static_cast<int>(line.size()) < count)
        line += c.unit;
    line.resize(static_cast<std::size_t>(count));
    return line + tail;
}

struct Row
{
    double Forward = -1, Backward = -1;
    std::string Answer;
};

// The medians of forward and backward searches over rounds, each round
// both directions; the answer "GAVE UP" when either gave up. Each search
// is by a new matcher, as a Find makes one.
Row measure(const Case &c, const std::string &line, int rounds)
{
    const std::u16string units(line.begin(), line.end());
    std::vector<double> forward, backward;
    TEasySearchResult result = TEasySearchResult::NoMatch, back = TEasySearchResult::NoMatch;
    for (int k = 0; k < rounds; ++k) {
        forward.push_back(timeSearch(c.pattern, units, true, result));
        backward.push_back(timeSearch(c.pattern, units, false, back));
    }
    const bool gaveUp = result == TEasySearchResult::GaveUp || back == TEasySearchResult::GaveUp;
    return Row{median(forward), median(backward), gaveUp ? "GAVE UP" : answer(result)};
}

// The medians of rounds measured one by one; the answer of the first.
Row medianRow(const std::vector<Row> &rows)
{
    std::vector<double> forward, backward;
    for (const Row &r : rows) {
        forward.push_back(r.Forward);
        backward.push_back(r.Backward);
    }
    return Row{median(forward), median(backward), rows.empty() ? std::string() : rows.front().Answer};
}

double timeCommand(const std::string &command)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) < 0)
        return -1;
    return seconds(std::chrono::steady_clock::now() - t0);
}

// The same row by the matcher before its rewrite, run as its own program.
Row measureBefore(const std::string &program, int caseIndex, int tailIndex, int count, int rounds)
{
    Row row;
    if (program.empty())
        return row;
    const std::string command = program + " --row " + std::to_string(caseIndex) + " " + std::to_string(tailIndex)
                                + " " + std::to_string(count) + " " + std::to_string(rounds);
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return row;
    char text[64] = {};
    if (std::fscanf(pipe, "%lf %lf %63[^\n]", &row.Forward, &row.Backward, text) == 3)
        row.Answer = text;
    else
        row = Row{};
    pclose(pipe);
    return row;
}

// regex_bench_before beside this program, or "" when it was not built.
std::string beforeProgram()
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, static_cast<std::size_t>(n));
    path = path.substr(0, path.rfind('/') + 1) + "regex_bench_before";
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

void printTime(double t)
{
    if (t < 0)
        std::printf(" %9s", "-");
    else
        std::printf(" %8.4fs", t);
}

// Ours over before: above 1 we are slower.
void printRatio(double ours, double before)
{
    if (ours < 0 || before <= 0)
        std::printf(" %6s", "-");
    else
        std::printf(" %5.2fx", ours / before);
}

} // namespace

int main(int argc, char **argv)
{
    constexpr int kCaseCount = static_cast<int>(sizeof kCases / sizeof kCases[0]);
    // Large blocks from the heap, kept once freed: the memory a search
    // takes is then already at hand, as in an editor that has searched
    // before, for both matchers alike, instead of each search paying the
    // system for fresh pages (which one of them pays depends on what the
    // process did before, and the earlier matcher takes much more).
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (argc == 6 && std::string(argv[1]) == "--row") {
        const int caseIndex = std::atoi(argv[2]), tailIndex = std::atoi(argv[3]);
        if (caseIndex < 0 || caseIndex >= kCaseCount)
            return 1;
        const Case &c = kCases[caseIndex];
        const std::vector<std::string> tails = tailsOf(c);
        if (tailIndex < 0 || tailIndex >= static_cast<int>(tails.size()))
            return 1;
        // One search untimed first: a new process would otherwise pay for
        // memory that ours, measured in a process already warm, does not.
        const std::string line = lineOf(c, tails[static_cast<std::size_t>(tailIndex)], std::atoi(argv[4]));
        measure(c, line, 1);
        const Row row = measure(c, line, std::max(1, std::atoi(argv[5])));
        std::printf("%.6f %.6f %s\n", row.Forward, row.Backward, row.Answer.c_str());
        return 0;
    }
    std::vector<int> sizes;
    int rounds = 5;
    std::string only;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--rounds" && k + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++k]));
        else if (arg == "--only" && k + 1 < argc)
            only = argv[++k];
        else
            sizes.push_back(std::atoi(argv[k]));
    }
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    const bool haveRipgrep = std::system("command -v rg > /dev/null 2>&1") == 0;
    const std::string before = beforeProgram();
    char path[] = "/tmp/qv-regex-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 1;
    close(fd);

    std::printf("medians of %d rounds; \"before\": the matcher before its rewrite%s; ratio: ours over before "
                "(above 1: slower); growth: ours over ours at the size before (10x the characters: 10 is linear)\n",
                rounds, before.empty() ? " (not built: regex_bench_before is missing)" : "");
    std::printf("%-24s %-18s %8s %8s | %9s %9s %6s %6s | %9s %9s %6s %6s | %9s%s\n", "case", "pattern", "chars",
                "answer", "forward", "before", "ratio", "growth", "backward", "before", "ratio", "growth", "grep -E",
                haveRipgrep ? "        rg" : "");
    for (int caseIndex = 0; caseIndex < kCaseCount; ++caseIndex) {
        const Case &c = kCases[caseIndex];
        if (!only.empty() && std::string(c.name).find(only) == std::string::npos
            && std::string(c.pattern).find(only) == std::string::npos)
            continue;
        const std::vector<std::string> tails = tailsOf(c);
        for (int tailIndex = 0; tailIndex < static_cast<int>(tails.size()); ++tailIndex) {
            const std::string &tail = tails[static_cast<std::size_t>(tailIndex)];
            const std::string name = tail.empty() ? c.name : "  + \"" + tail + "\" at the end";
            double lastForward = 0, lastBackward = 0;
            for (int count : sizes) {
                const std::string line = lineOf(c, tail, count);
                // Ours and the earlier matcher round by round, so that both
                // meet the same swings of a shared machine's load.
                std::vector<Row> oursRounds, wasRounds;
                for (int k = 0; k < rounds; ++k) {
                    oursRounds.push_back(measure(c, line, 1));
                    wasRounds.push_back(measureBefore(before, caseIndex, tailIndex, count, 1));
                }
                const Row ours = medianRow(oursRounds);
                const Row was = medianRow(wasRounds);
                std::ofstream(path) << line << '\n';
                const std::string quoted = std::string("'") + c.extended + "' " + path + " > /dev/null";
                std::vector<double> greps, rgs;
                for (int k = 0; k < rounds; ++k) {
                    greps.push_back(timeCommand("grep -E -c -- " + quoted));
                    if (haveRipgrep)
                        rgs.push_back(timeCommand("rg -c -j1 -- " + quoted));
                }
                std::string shown = ours.Answer;
                if (!was.Answer.empty() && was.Answer != ours.Answer)
                    shown += " (before: " + was.Answer + ")";
                std::printf("%-24s %-18s %8d %8s |", name.c_str(), c.pattern, count, shown.c_str());
                printTime(ours.Forward);
                printTime(was.Forward);
                printRatio(ours.Forward, was.Forward);
                if (lastForward > 0)
                    std::printf(" %5.1fx |", ours.Forward / lastForward);
                else
                    std::printf(" %6s |", "");
                printTime(ours.Backward);
                printTime(was.Backward);
                printRatio(ours.Backward, was.Backward);
                if (lastBackward > 0)
                    std::printf(" %5.1fx |", ours.Backward / lastBackward);
                else
                    std::printf(" %6s |", "");
                printTime(median(greps));
                if (haveRipgrep)
                    printTime(median(rgs));
                std::printf("\n");
                std::fflush(stdout);
                lastForward = ours.Forward;
                lastBackward = ours.Backward;
            }
        }
        if (*c.earlier)
            std::printf("   %s\n", c.earlier);
    }
    unlink(path);
    return 0;
}
