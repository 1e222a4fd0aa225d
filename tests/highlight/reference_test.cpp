// Reference files: every sample under data/ (.html, .css, .js) is lexed by the
// master parser of its kind through the line API an editor adapter uses, and
// compared with its styled twin (<sample>.styled), which names the token of
// each run: "{tcomment}<!-- x -->". A "{" of the text is written "{{".
// On a mismatch the test writes <sample>.styled.new beside the twin and
// prints the differing lines; review it and rename it to promote it
// (QV_UPDATE_REFERENCES=1 writes the twins directly).
//
// With every sample the test also checks, for free:
// - lexing from the top and re-lexing after edits from the saved line states
//   (stopping as soon as a line ends in the state it ended in before) agree;
// - CRLF text styles exactly like LF text;
// - the source parser's walk over the whole text gives the same tokens as
//   the line-by-line lexing;
// - each line lexed alone from its saved begin state gives the same tokens.
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qv::highlight;
namespace fs = std::filesystem;

namespace {

const fs::path kDataDir = fs::path(QV_SOURCE_DIR) / "tests" / "highlight" / "data";

// Binary mode keeps every byte, CRs included, so the text reaches fromUtf8 and splitLines
// unchanged.
std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path &p, const std::string &text)
{
    // Binary mode keeps the "\n" that render writes from becoming CRLF, so a twin written here
    // reads back byte for byte.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// UTF-8 to UTF-16 (invalid bytes are taken as Latin-1, as a codec falling
// back to an 8-bit code page would).
std::u16string fromUtf8(const std::string &s)
{
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the count of continuation bytes the lead byte announces: 0xxxxxxx gives 0, 110xxxxx
        // gives 1, 1110xxxx gives 2, 11110xxx gives 3, and any other byte gives -1. For example,
        // 0xC3 >> 5 is 6, so n is 1.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        // This checks that all n continuation bytes lie inside the string. For n == 0 the added 1
        // makes it always true. For "é" (C3 A9) at i = 0 in a 2-byte string, 0 + 1 < 2 holds.
        bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size() + (n == 0 ? 1 : 0);
        for (int k = 1; ok && k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (d & 0x3F);
        }
        // A bad or cut-short sequence gives up only its lead byte, as the code unit of the same
        // value, and decoding resumes at the next byte, so the ASCII after it is kept.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(n) + 1;
        // Code points from 0x10000 up become a surrogate pair. For U+1F600, cp - 0x10000 is
        // 0xF600, giving the high unit 0xD800 + 0x3D = 0xD83D and the low unit 0xDC00 + 0x200 =
        // 0xDE00.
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

std::string toUtf8(const std::u16string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate with a unit after it is joined with that unit into one code point,
        // reversing the pair built by fromUtf8. A high surrogate at the end of the string is
        // encoded on its own.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        // The byte count follows the code point's range: below 0x80 one byte, below 0x800 two,
        // below 0x10000 three, otherwise four.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Splits at LF; a CR before the LF stays with the line when keepCr is set.
std::vector<std::u16string> splitLines(const std::u16string &text, bool keepCr)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // The loop runs up to i == size so that a last line without an LF is flushed too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            std::u16string line = text.substr(start, i - start);
            // Only a CR that ends a piece is dropped, whether it stood before an LF or at the very
            // end of the text.
            if (!keepCr && !line.empty() && line.back() == u'\r')
                line.pop_back();
            // The empty piece after a final LF is dropped, so "a\nb\n" gives two lines, "a\n\nb"
            // gives three and an empty text gives none.
            if (i < text.size() || !line.empty())
                lines.push_back(std::move(line));
            start = i + 1;
        }
    }
    return lines;
}

std::unique_ptr<TEasyEditorParser> parserFor(const fs::path &sample)
{
    // The extension is compared in lower case. Anything that is not .js or .css, .html and .htm
    // included, gets the HTML parser.
    std::string ext = sample.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".js")
        return CreateScriptParser();
    if (ext == ".css")
        return CreateCssParser();
    return CreateHtmlParser();
}

// runs[i] and ends[i] belong to input line i. ends[i] is the state after that line, which is the
// begin state of line i + 1.
struct Lexed
{
    std::vector<std::vector<TokenRun>> runs; // merged runs per line
    std::vector<LineState> ends;
};

// The state is threaded from InitialLineState through every line, so each line begins where the
// one before it ended. merge goes to lexLineRuns; WholeTextWalkAgreesWithLines passes false so
// that each token stays a run of its own.
Lexed lexAll(TEasyEditorParser &p, const std::vector<std::u16string> &lines, bool merge = true)
{
    Lexed out;
    LineState state = InitialLineState(p);
    for (const auto &line : lines) {
        std::vector<TokenRun> runs;
        state = lexLineRuns(p, state, line.data(), static_cast<int>(line.size()), runs, merge);
        out.runs.push_back(std::move(runs));
        out.ends.push_back(state);
    }
    return out;
}

std::string tokenName(const TEasyEditorParser &p, int token)
{
    // A token index outside the name table is printed as a number, so it still shows in the twin.
    if (token < 0 || token >= static_cast<int>(p.TokenNames().size()))
        return std::to_string(token);
    return p.TokenNames()[static_cast<std::size_t>(token)];
}

// Each run becomes "{name}" followed by its text, with every "{" of the text doubled so it cannot
// read as a tag. A run named tcomment over "{a" gives "{tcomment}{{a". Every line, the last one
// too, ends in "\n". Start and Length count UTF-16 units of the line.
std::string render(const TEasyEditorParser &p, const std::vector<std::u16string> &lines, const Lexed &lexed)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const auto &r : lexed.runs[i]) {
            out += "{" + tokenName(p, r.Token) + "}";
            std::string text = toUtf8(lines[i].substr(static_cast<std::size_t>(r.Start), static_cast<std::size_t>(r.Length)));
            for (char c : text) {
                if (c == '{')
                    out += "{{";
                else
                    out += c;
            }
        }
        out += "\n";
    }
    return out;
}

std::vector<std::string> splitText(const std::string &s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string line;
    // getline yields no extra empty entry after a trailing newline.
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

// Lines are paired by index, with no alignment, so one inserted line shows every later line as
// changed. At most 40 differing lines are reported, and a line past the shorter side shows only
// its "-" or its "+".
std::string lineDiff(const std::string &expected, const std::string &actual)
{
    const auto e = splitText(expected), a = splitText(actual);
    std::ostringstream os;
    const std::size_t n = std::max(e.size(), a.size());
    int shown = 0;
    for (std::size_t i = 0; i < n && shown < 40; ++i) {
        const std::string *x = i < e.size() ? &e[i] : nullptr;
        const std::string *y = i < a.size() ? &a[i] : nullptr;
        if (x && y && *x == *y)
            continue;
        ++shown;
        os << "@@ line " << (i + 1) << "\n";
        if (x)
            os << "- " << *x << "\n";
        if (y)
            os << "+ " << *y << "\n";
    }
    return os.str();
}

std::vector<fs::path> samples()
{
    std::vector<fs::path> out;
    // A missing directory gives no samples. SamplesExist then fails instead of the suite passing
    // with nothing in it.
    if (!fs::exists(kDataDir))
        return out;
    for (const auto &entry : fs::directory_iterator(kDataDir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".html" || ext == ".htm" || ext == ".css" || ext == ".js")
            out.push_back(entry.path());
    }
    // Sorting gives a stable order for the test instances.
    std::sort(out.begin(), out.end());
    return out;
}

class Reference : public ::testing::TestWithParam<fs::path>
{
protected:
    void SetUp() override
    {
        parser = parserFor(GetParam());
        text = fromUtf8(readFile(GetParam()));
        // The lines are split with their CRs removed, so a sample stored with CRLF is lexed like
        // its LF form.
        lines = splitLines(text, false);
    }
    std::unique_ptr<TEasyEditorParser> parser;
    std::u16string text;
    std::vector<std::u16string> lines;
};

TEST_P(Reference, MatchesStyledTwin)
{
    const std::string actual = render(*parser, lines, lexAll(*parser, lines));
    const fs::path twin = fs::path(GetParam().string() + ".styled");
    const fs::path fresh = fs::path(twin.string() + ".new");
    const char *update = std::getenv("QV_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites the twin. The stale .new is removed as well, and the test
    // passes without comparing.
    if (update && std::string(update) == "1") {
        writeFile(twin, actual);
        fs::remove(fresh);
        return;
    }
    // A missing twin counts as empty, so a new sample fails once and leaves a .styled.new to
    // review.
    const std::string expected = fs::exists(twin) ? readFile(twin) : std::string();
    if (expected == actual) {
        // On a match, a .new left by an earlier failing run is removed.
        fs::remove(fresh);
        return;
    }
    writeFile(fresh, actual);
    ADD_FAILURE() << "styled twin differs: " << twin << "\nwrote " << fresh << "\n"
                  << lineDiff(expected, actual);
}

// The adapter's model: runs and end state per line, re-lexed after an edit
// from the first changed line until a line ends in its former state.
struct Model
{
    std::vector<std::u16string> lines;
    std::vector<std::vector<TokenRun>> runs;
    std::vector<LineState> ends;
    int lexedLines = 0;

    void lexFrom(TEasyEditorParser &p, std::size_t first, std::size_t lastChanged)
    {
        for (std::size_t i = first; i < lines.size(); ++i) {
            const LineState begin = i == 0 ? InitialLineState(p) : ends[i - 1];
            const LineState before = ends[i];
            ends[i] = lexLineRuns(p, begin, lines[i].data(), static_cast<int>(lines[i].size()), runs[i]);
            ++lexedLines;
            if (i >= lastChanged && ends[i] == before)
                break;
        }
    }
    // Replaces removed lines at first by the inserted ones.
    void edit(TEasyEditorParser &p, std::size_t first, std::size_t removed, const std::vector<std::u16string> &inserted)
    {
        // The three parallel vectors are cut and filled at the same place so that their indices
        // stay in step.
        lines.erase(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(first + removed));
        runs.erase(runs.begin() + static_cast<long>(first), runs.begin() + static_cast<long>(first + removed));
        ends.erase(ends.begin() + static_cast<long>(first), ends.begin() + static_cast<long>(first + removed));
        lines.insert(lines.begin() + static_cast<long>(first), inserted.begin(), inserted.end());
        runs.insert(runs.begin() + static_cast<long>(first), inserted.size(), {});
        // An inserted line has no former end state. This value is what lexFrom compares at the
        // last inserted line.
        ends.insert(ends.begin() + static_cast<long>(first), inserted.size(), LineState{-12345});
        if (lines.empty())
            return;
        const std::size_t start = std::min(first, lines.size() - 1);
        // After inserting k lines at first, the last new line, first + k - 1, is the last line
        // that must be lexed in any case.
        const std::size_t lastChanged = inserted.empty() ? start : first + inserted.size() - 1;
        lexFrom(p, start, lastChanged);
    }
};

TEST_P(Reference, IncrementalRelexAgreesWithFullLex)
{
    const std::u16string opener = GetParam().extension() == ".html" ? u"<!-- " : u"/* ";
    const std::vector<std::u16string> fragments = {opener, u"'", u"\"", u"<script>", u"</style>", u"-->", u"*/",
                                                   u"x"};
    const std::size_t n = lines.size();
    ASSERT_GT(n, 0u);
    int edits = 0;
    for (std::size_t at = 0; at < n; at += std::max<std::size_t>(1, n / 7)) {
        for (std::size_t f = 0; f < fragments.size(); ++f) {
            for (int kind = 0; kind < 4; ++kind) {
                Model m;
                m.lines = lines;
                // Each edit starts from a fresh full lex, so edits never pile up.
                const Lexed full = lexAll(*parser, m.lines);
                m.runs = full.runs;
                m.ends = full.ends;
                switch (kind) {
                case 0: { // type a fragment into the line
                    std::u16string changed = m.lines[at];
                    // The column f * 3, clamped to the line's length, puts each fragment at a
                    // different place.
                    changed.insert(std::min(changed.size(), f * 3), fragments[f]);
                    m.edit(*parser, at, 1, {changed});
                    break;
                }
                case 1: // delete the line
                    m.edit(*parser, at, 1, {});
                    break;
                case 2: // insert a line made of the fragment
                    m.edit(*parser, at, 0, {fragments[f]});
                    break;
                case 3: // split the line in two
                {
                    const std::u16string &l = m.lines[at];
                    // A cut at 0 or at the line's end gives an empty line before or after the
                    // rest.
                    const std::size_t cut = std::min(l.size(), f * 5);
                    m.edit(*parser, at, 1, {l.substr(0, cut), l.substr(cut)});
                    break;
                }
                }
                const Lexed fresh = lexAll(*parser, m.lines);
                // The incremental model must equal a full lex of the edited text, in end states
                // first and then in runs.
                ASSERT_EQ(m.ends, fresh.ends) << "edit " << kind << " at line " << at << " fragment " << f;
                ASSERT_EQ(m.runs, fresh.runs) << "edit " << kind << " at line " << at << " fragment " << f;
                ++edits;
            }
        }
    }
    EXPECT_GT(edits, 0);
}

TEST_P(Reference, CrlfStylesLikeLf)
{
    std::u16string crlf;
    // Every line, the last one included, gets "\r\n". splitLines with keepCr leaves each CR at the
    // end of its line's text.
    for (const auto &l : lines)
        crlf += l + u"\r\n";
    const auto withCr = splitLines(crlf, true);
    // The final CRLF leaves an empty piece that splitLines drops, so the line counts match.
    ASSERT_EQ(withCr.size(), lines.size());
    const Lexed lf = lexAll(*parser, lines);
    const Lexed cr = lexAll(*parser, withCr);
    EXPECT_EQ(lf.runs, cr.runs);
    EXPECT_EQ(lf.ends, cr.ends);
    EXPECT_EQ(render(*parser, lines, lf), render(*parser, withCr, cr));
}

TEST_P(Reference, WholeTextWalkAgreesWithLines)
{
    std::vector<std::string> lines8;
    for (const auto &l : lines)
        lines8.push_back(toEasy8Bit(l));
    // Runs are left unmerged because the walk reports one entry per token.
    const Lexed byLine = lexAll(*parser, lines, false);

    std::vector<std::tuple<int, int, int, int>> expected; // line, start, length, token
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const auto &r : byLine.runs[i])
            expected.emplace_back(static_cast<int>(i), r.Start, r.Length, r.Token);

    parser->SetSource(&lines8);
    parser->Reset();
    std::vector<std::tuple<int, int, int, int>> walked;
    while (!parser->EndOfSource()) {
        const int t = parser->NextToken();
        // The -1 returned when the source ends is not recorded.
        if (t == -1 && parser->EndOfSource())
            break;
        // TokenStart is one more than the run's 0-based Start, hence the shift down. The length is
        // the distance from TokenStart to Position.
        walked.emplace_back(parser->GetLineIndex(), parser->TokenStart() - 1,
                            parser->Position() - parser->TokenStart(), t);
    }
    EXPECT_EQ(walked, expected);
    // The source is cleared because lines8 is a local that ends with this test.
    parser->SetSource(nullptr);
}

TEST_P(Reference, EachLineAloneFromItsSavedState)
{
    const Lexed all = lexAll(*parser, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line is lexed alone from its saved begin state, so a parser that keeps anything
        // other than the LineState across lines shows a difference.
        const LineState begin = i == 0 ? InitialLineState(*parser) : all.ends[i - 1];
        std::vector<TokenRun> runs;
        const LineState end = lexLineRuns(*parser, begin, lines[i].data(), static_cast<int>(lines[i].size()), runs);
        EXPECT_EQ(runs, all.runs[i]) << "line " << i;
        EXPECT_EQ(end, all.ends[i]) << "line " << i;
    }
}

std::string sampleName(const ::testing::TestParamInfo<fs::path> &info)
{
    // Every character that is not a letter or digit becomes "_", so "a-b.html" is named
    // "a_b_html".
    std::string s = info.param.filename().string();
    for (char &c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// samples() runs when the suite is instantiated, so an empty data directory yields no instances.
INSTANTIATE_TEST_SUITE_P(Samples, Reference, ::testing::ValuesIn(samples()), sampleName);

TEST(ReferenceSamples, SamplesExist)
{
    // kDataDir is printed with the failure so that a wrong path shows.
    EXPECT_GE(samples().size(), 6u) << kDataDir;
}

} // namespace
