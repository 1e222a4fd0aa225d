// Lexing throughput of a master parser (P1 HTML, P2 script, P3 CSS) over a
// corpus, line by line
// through the adapter's line API (UTF-16 units in, tokens and end state out),
// next to a floor that only splits the same text into lines; then one comment
// line of a long run of stars next to an ordinary one of the same length.
//
//   highlight_lexbench <corpus file> [repetitions, default 5] [html|js|css]
//
// Prints MB/s (1 MB = 10^6 bytes of the UTF-8 file), the best and the median
// of the repetitions, the peak resident memory of each phase, and the number
// of heap allocations made while lexing (after a warm-up pass).
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"
#include "procstatus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::atomic<long long> gAllocations{0};
}

void *operator new(std::size_t n)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

using namespace qv::highlight;
using Clock = std::chrono::steady_clock;

namespace {

std::u16string fromUtf8(const std::string &s)
{
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int n;
        if (c < 0x80) { cp = c; n = 0; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; n = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; n = 2; }
        else { cp = c & 0x07; n = 3; }
        if (i + static_cast<std::size_t>(n) >= s.size() + (n == 0)) { out.push_back(c); ++i; continue; }
        for (int k = 1; k <= n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(n) + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

struct Line
{
    int start;
    int length;
};

// The floor: find every line break, as any line-by-line consumer must.
std::size_t splitLines(const std::u16string &text, std::vector<Line> &lines)
{
    lines.clear();
    const char16_t *p = text.data();
    const int n = static_cast<int>(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] == u'\n') {
            int len = i - start;
            if (len > 0 && p[i - 1] == u'\r')
                --len;
            lines.push_back({start, len});
            start = i + 1;
        }
    }
    if (start < n)
        lines.push_back({start, n - start});
    return lines.size();
}

// What an adapter's sink does per token at the least: look at it.
struct CountingSink : TokenSink
{
    long long tokens = 0;
    long long checksum = 0;
    void Token(int start, int length, int token) override
    {
        ++tokens;
        checksum += static_cast<long long>(token + 2) * length + start;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: highlight_lexbench <corpus> [repetitions] [html|js|css]\n";
        return 2;
    }
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::string bytes;
    {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    if (bytes.empty()) {
        std::cerr << "empty corpus " << argv[1] << "\n";
        return 1;
    }
    const std::u16string text = fromUtf8(bytes);
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    const std::string kind = argc > 3 ? argv[3] : "html";
    auto parser = kind == "js" ? CreateScriptParser() : kind == "css" ? CreateCssParser() : CreateHtmlParser();
    const char *parserName = kind == "js" ? "P2" : kind == "css" ? "P3" : "P1";

    std::vector<Line> lines;
    lines.reserve(text.size() / 20);
    splitLines(text, lines);
    std::vector<LineState> ends(lines.size());
    const long baseKiB = qvbench::rssKiB();

    // Warm-up: grows every reusable buffer to its final size.
    CountingSink warm;
    {
        LineState st = InitialLineState(*parser);
        for (std::size_t i = 0; i < lines.size(); ++i)
            ends[i] = st = lexLine(*parser, st, text.data() + lines[i].start, lines[i].length, warm);
    }

    const bool canReset = qvbench::resetPeak();
    std::vector<double> floorTimes, lexTimes;
    long floorPeak = 0, lexPeak = 0;
    long long allocations = 0, tokens = 0;
    std::size_t lineCount = 0;
    for (int rep = 0; rep < reps; ++rep) {
        qvbench::resetPeak();
        auto t0 = Clock::now();
        lineCount = splitLines(text, lines);
        auto t1 = Clock::now();
        floorTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        floorPeak = std::max(floorPeak, qvbench::peakKiB());

        qvbench::resetPeak();
        CountingSink sink;
        const long long a0 = gAllocations.load();
        t0 = Clock::now();
        splitLines(text, lines);
        LineState st = InitialLineState(*parser);
        for (std::size_t i = 0; i < lines.size(); ++i)
            ends[i] = st = lexLine(*parser, st, text.data() + lines[i].start, lines[i].length, sink);
        t1 = Clock::now();
        allocations = gAllocations.load() - a0;
        lexTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        lexPeak = std::max(lexPeak, qvbench::peakKiB());
        tokens = sink.tokens;
        if (sink.checksum != warm.checksum) {
            std::cerr << "lexing is not deterministic\n";
            return 1;
        }
    }
    const double floorBest = *std::min_element(floorTimes.begin(), floorTimes.end());
    const double lexBest = *std::min_element(lexTimes.begin(), lexTimes.end());

    std::printf("corpus: %s, %.2f MB (UTF-8), %zu UTF-16 units, %zu lines, %lld tokens\n", argv[1], mb, text.size(),
                lineCount, tokens);
    std::printf("repetitions: %d, one core, time from steady_clock; MB/s = corpus MB / seconds\n", reps);
    std::printf("%-34s %10s %10s %12s\n", "pass", "best MB/s", "median", "peak RSS MiB");
    std::printf("%-34s %10.1f %10.1f %12.1f\n", "floor: split into lines", mb / floorBest, mb / median(floorTimes),
                floorPeak / 1024.0);
    std::printf("%-34s %10.1f %10.1f %12.1f\n", (std::string(parserName) + " lexLine, line by line (+split)").c_str(),
                mb / lexBest, mb / median(lexTimes), lexPeak / 1024.0);
    std::printf("lexing / floor time: %.1fx; lexing alone: %.1f MB/s\n", lexBest / floorBest,
                mb / std::max(1e-9, lexBest - floorBest));
    std::printf("resident before the passes (corpus UTF-8 + UTF-16 + line table + states): %.1f MiB%s\n",
                baseKiB / 1024.0, canReset ? "" : " (peak reset unavailable: peaks are process-wide)");
    std::printf("heap allocations during one lexing pass: %lld (%.6f per token)\n", allocations,
                tokens ? static_cast<double>(allocations) / static_cast<double>(tokens) : 0.0);
    std::printf("goal: >= 50 MB/s -> %s\n", mb / lexBest >= 50.0 ? "met" : "NOT met");
    std::printf("lexing seconds, best: %.6f\n", lexBest);

    // One line of a block comment holding a long run of stars, which makes a
    // token of every two characters and once made each step rescan the run,
    // next to an ordinary comment line of the same length (one token).
    std::printf("one comment line of 100,000 characters, best of %d (MB/s, 1 MB = 10^6 characters):\n", reps);
    std::printf("%-34s %12s %12s %8s\n", "parser", "star run", "plain text", "ratio");
    struct LongLine
    {
        const char *name;
        std::unique_ptr<TEasyEditorParser> parser;
        std::u16string opening;
    };
    LongLine longLines[] = {{"P1 (after <script>)", CreateHtmlParser(), u"<script>/*"},
                            {"P2", CreateScriptParser(), u"/*"},
                            {"P3", CreateCssParser(), u"/*"}};
    double worstRatio = 0;
    for (LongLine &l : longLines) {
        const std::u16string stars = l.opening + std::u16string(100000, u'*');
        std::u16string plain = l.opening;
        while (plain.size() < stars.size())
            plain += u"an ordinary comment, words and blanks; ";
        plain.resize(stars.size());
        double best[2] = {1e9, 1e9};
        for (int rep = 0; rep < reps; ++rep) {
            for (int k = 0; k < 2; ++k) {
                const std::u16string &line = k == 0 ? stars : plain;
                CountingSink sink;
                const auto t0 = Clock::now();
                lexLine(*l.parser, LineState{0}, line.data(), static_cast<int>(line.size()), sink);
                best[k] = std::min(best[k], std::chrono::duration<double>(Clock::now() - t0).count());
            }
        }
        const double lineMb = static_cast<double>(stars.size()) / 1e6;
        std::printf("%-34s %12.1f %12.1f %7.0fx\n", l.name, lineMb / best[0], lineMb / best[1], best[0] / best[1]);
        worstRatio = std::max(worstRatio, best[0] / best[1]);
    }
    // The run makes 50,000 tokens where the plain line makes one, so some
    // hundred times the plain line's time is fair; a lexer that rescans the
    // run at every step takes ten thousand times as long and more.
    std::printf("goal: star run <= 2000x the plain line -> %s\n", worstRatio <= 2000 ? "met" : "NOT met");
    return 0;
}
