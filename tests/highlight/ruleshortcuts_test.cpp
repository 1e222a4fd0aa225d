// The lexer step's shortcut (expressions whose second character cannot
// match are passed over) gives the tokens the plain bucket walk gives: over
// the benchmark corpora and the sample documents with every built-in script,
// over random lines with small scripts made to stress it, and, one level
// down, a pattern never matches where the character after its first lies
// outside its SecondCharacters.
#include "corpus.h"
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace qv::highlight;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lexes the lines with the shortcut on and off (two parsers of one script)
// and reports the first line whose token runs or end state differ.
void expectSameTokens(TEasyParser &fast, TEasyParser &plain, const std::vector<std::string> &lines,
                      const std::string &what)
{
    fast.SetRuleShortcuts(true);
    plain.SetRuleShortcuts(false);
    LineState a = InitialLineState(fast), b = InitialLineState(plain);
    std::vector<TokenRun> runsA, runsB;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        a = lexLineRuns8(fast, a, lines[i], runsA, false);
        b = lexLineRuns8(plain, b, lines[i], runsB, false);
        if (runsA != runsB || a != b) {
            ADD_FAILURE() << what << ": line " << i + 1 << " \"" << lines[i] << "\" lexes differently with the shortcut";
            return;
        }
    }
}

struct TextCase
{
    const char *name;
    // The text, made or read when the case runs.
    std::string (*text)();
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

std::string sample(const char *relative) { return readFile(fs::path(QV_SOURCE_DIR) / relative); }

const TextCase kTexts[] = {
    {"HtmlCorpus", [] { return qvbench::makeHtmlCorpus(400000); }},
    {"ScriptCorpus", [] { return qvbench::makeScriptCorpus(400000); }},
    {"StyleCorpus", [] { return qvbench::makeStyleCorpus(400000); }},
    {"HtmlColourSample", [] { return sample("data/Data/html.xmp"); }},
    {"ScriptColourSample", [] { return sample("data/Data/js.xmp"); }},
    {"StyleColourSample", [] { return sample("data/Data/css.xmp"); }},
    {"HtmlEdgeCases", [] { return sample("tests/highlight/data/p1_edge_cases.html"); }},
    {"ScriptEdgeCases", [] { return sample("tests/highlight/data/p2_edge_cases.js"); }},
    {"StyleEdgeCases", [] { return sample("tests/highlight/data/p3_edge_cases.css"); }},
    {"Page", [] { return sample("tests/highlight/data/page.html"); }},
    {"Script", [] { return sample("tests/highlight/data/app.js"); }},
    {"StyleSheet", [] { return sample("tests/highlight/data/site.css"); }},
};

class ShortcutOverTexts : public ::testing::TestWithParam<TextCase>
{
};

// Every text through every built-in script: a page's text in the style
// sheet's states reaches buckets its own script never does.
TEST_P(ShortcutOverTexts, EveryScriptGivesTheSameTokens)
{
    const std::vector<std::string> lines = splitLines(GetParam().text());
    ASSERT_FALSE(lines.empty());
    for (TEasyScriptKind kind : {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css}) {
        auto fast = CreateBuiltinParser(kind);
        auto plain = CreateBuiltinParser(kind);
        expectSameTokens(*fast, *plain, lines, "script " + std::to_string(static_cast<int>(kind)));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutOverTexts, ::testing::ValuesIn(kTexts),
                         [](const auto &info) { return std::string(info.param.name); });

struct ScriptCase
{
    const char *name;
    std::vector<std::string> rules;
};

void PrintTo(const ScriptCase &c, std::ostream *os) { *os << c.name; }

std::vector<std::string> script(std::initializer_list<std::string> rules, bool caseSensitive = false)
{
    std::vector<std::string> lines = {caseSensitive ? "State=st_A, CaseSensitive" : "State=st_A", "State=st_B",
                                      "Token=tnone", "Token=t1", "Token=t2", "Token=t3", "Token=t4"};
    lines.insert(lines.end(), rules);
    return lines;
}

// Scripts whose expressions end, repeat, branch or look at the line's ends
// right after their first character: where a wrong second-character set
// would pass over the one that matches.
const ScriptCase kScripts[] = {
    {"NumberRules",
     script({"st_A [0-9][0-9]* st_A t1", "st_A 0x[0-9A-F]+ st_A t2", "st_A [1-9][0-9]*\\.[0-9]* st_A t3",
             "st_A [1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+ st_A t4"})},
    {"LiteralsIgnoringCase", script({"st_A ab st_A t1", "st_A aB+ st_A t2", "st_A a st_B t3", "st_B b st_A t4"})},
    {"LiteralsWithCase", script({"st_A ab st_A t1", "st_A aB st_A t2", "st_A Ab st_A t3"}, true)},
    {"RunFirst", script({"st_A [ab]+x st_A t1", "st_A a+ st_A t2", "st_A b*a st_A t3", "st_A [ab]+$ st_A t4"})},
    {"AlternativesAfterFirst",
     script({"st_A a{b}|{x}|e st_A t1", "st_A a{bb}|e*x st_A t2", "st_A a{b+}|. st_A t3"})},
    {"LineEnds", script({"st_A ^ab st_A t1", "st_A a$ st_A t2", "st_A ab$ st_A t3", "st_A a. st_A t4"})},
    {"AnyAndNegation",
     script({"st_A .b st_A t1", "st_A a[^b] st_A t2", "st_A !a st_B t3", "st_A a!b st_A t4", "st_B [^x]* st_A t1"})},
    {"EndElementAndCodes", script({"st_A a#0 st_A t1", "st_A a#98 st_A t2", "st_A #97\\e st_A t3"})},
    {"WordsBesideExpressions", script({"st_A 'ab' st_A t1", "st_A 'a b' st_A t2", "st_A a[a-z]* st_A t3"})},
};

class ShortcutOverScripts : public ::testing::TestWithParam<ScriptCase>
{
};

// Two parsers of one small script, with the shortcut and without.
void expectSameTokensOfScript(const std::vector<std::string> &rules, const std::vector<std::string> &lines,
                              const std::string &what)
{
    TEasyParser fast, plain;
    fast.SetRules(rules);
    plain.SetRules(rules);
    ASSERT_EQ(fast.RulesDropped(), 0) << what;
    expectSameTokens(fast, plain, lines, what);
}

TEST_P(ShortcutOverScripts, RandomLinesGiveTheSameTokens)
{
    const std::string alphabet = "aAbBeEx019.+- \t\x01\xff";
    std::mt19937 rng(40);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        std::string line(static_cast<std::size_t>(rng() % 9), ' ');
        for (char &c : line)
            c = alphabet[rng() % alphabet.size()];
        lines.push_back(line);
    }
    expectSameTokensOfScript(GetParam().rules, lines, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutOverScripts, ::testing::ValuesIn(kScripts),
                         [](const auto &info) { return std::string(info.param.name); });

// Literal rules are compared in the step's own table: at the line's end,
// in either case, past the room the table keeps for one (the matcher then
// compares), written with escapes and codes. Run rules take their short
// matches there: runs up to, at and past the length the table scans (the
// matcher then takes the run), empty runs, runs to the line's end.
struct StepTableCase
{
    const char *name;
    std::vector<std::string> rules;
    std::vector<std::string> lines;
};

void PrintTo(const StepTableCase &c, std::ostream *os) { *os << c.name; }

// Lines for runs no rule starts: a word and its blanks ended by each
// character at the edges of the word and blank ranges (and either case's
// letters with bit 5 set or cleared), at and around 16 characters in, and
// random lines of those characters, up to three times 16 long.
std::vector<std::string> noRuleLines()
{
    static const char kEdges[] = "\x00\x01\x1f \x21/09:@AZ[^_`az{\x7f\x80\x9a\xa0\xc0\xda\xdf\xe0\xfa\xff\t";
    const std::string edges(kEdges, sizeof kEdges - 1);
    std::vector<std::string> lines;
    for (char edge : edges) {
        for (int at : {0, 1, 5, 15, 16, 17, 20, 31, 32, 33}) {
            lines.push_back(std::string(static_cast<std::size_t>(at), 'w') + edge + "x y+" + std::string(40, 'q'));
            lines.push_back("wo" + std::string(static_cast<std::size_t>(at), ' ') + edge + std::string(30, 'z'));
        }
    }
    std::mt19937 rng(16);
    for (int i = 0; i < 2000; ++i) {
        std::string line(static_cast<std::size_t>(rng() % 49), ' ');
        for (char &c : line)
            c = edges[rng() % edges.size()];
        lines.push_back(line);
    }
    return lines;
}

const StepTableCase kStepTableCases[] = {
    {"LongerThanTheRestOfTheLine", script({"st_A abc st_A t1", "st_A a st_A t2"}), {"ab", "xab", "abc", "aabcab", "a"}},
    {"LettersOfEitherCase", script({"st_A aBc st_A t1", "st_A Ab st_B t2", "st_B c st_A t3"}),
     {"abc", "ABC", "aBC", "abC x ABc", "AbC", "aB"}},
    {"CaseKept", script({"st_A aBc st_A t1", "st_A Ab st_A t2"}, true), {"abc", "aBc", "ABC", "Abc", "aBcAb"}},
    {"PastTheRoomOfTheTable",
     script({"st_A abcdefghijklmn st_A t1", "st_A abcdefghijklmno st_A t2", "st_A abcdefghijklmnopqrstu st_A t3"}),
     {"abcdefghijklmn", "abcdefghijklmno", "ABCDEFGHIJKLMNOPQRSTU", "abcdefghijklmnopqrst", "abcdefghijklm"}},
    {"EscapesAndCodes", script({"st_A \\{ st_A t1", "st_A <\\!-- st_B t2", "st_A #97#98 st_A t3", "st_B --> st_A t4"}),
     {"{<!--x-->", "ab{", "<!-", "AB", "<!---->ab"}},
    {"LatinOneLetters", script({"st_A \xe9\xe9 st_A t1"}), {"\xe9\xe9", "\xc9\xc9", "\xe9", "\xe9\xc9\xe9\xe9"}},
    {"RunsOfEveryLength", script({"st_A #32* st_A t1", "st_A [a-z][a-z0-9]* st_B t2", "st_B [^x]* st_A t3"}),
     {std::string(31, ' ') + "ab", std::string(32, ' ') + "ab", std::string(33, ' ') + "ab", std::string(100, ' '),
      "q" + std::string(31, 'a') + "x", "q" + std::string(32, 'a') + " " + std::string(40, 'b') + "x",
      "Q" + std::string(60, '9'), "a" + std::string(33, 'b')}},
    {"OneOrMoreRuns", script({"st_A x st_A t3", "st_A [ab]+ st_A t1", "st_A x[0-9]+ st_A t2"}),
     {"x", "xa", "x1", "x" + std::string(32, '1'), std::string(40, 'a') + "x" + std::string(33, '2') + "x",
      "abAB" + std::string(30, 'b')}},
    {"RunsWithCase", script({"st_A [a-z]+ st_A t1", "st_A B[a-z]* st_A t2"}, true),
     {"abC", "Bab", "BAB", "B" + std::string(35, 'z') + "Z"}},
    // A first character with words and no expression, one with neither
    // (the step goes straight to the fallback run), in a state that has
    // expressions elsewhere.
    {"WordsWithoutExpressions",
     script({"st_A 'if' st_B t1", "st_A 'is' st_A t2", "st_A x+ st_A t3", "st_B 'i' st_A t4"}),
     {"if is", "IF x it", "iffy if", "i", "q if", "is\tif", "xxif iF", "zz  if", "if"}},
    // Runs without a rule, which the step scans 16 characters at a time.
    {"RunsWithoutARule", script({"st_A ~ st_B t1", "st_B ~ st_A t2"}), noRuleLines()},
};

class ShortcutOverStepTable : public ::testing::TestWithParam<StepTableCase>
{
};

TEST_P(ShortcutOverStepTable, LinesGiveTheSameTokens)
{
    expectSameTokensOfScript(GetParam().rules, GetParam().lines, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortcutOverStepTable, ::testing::ValuesIn(kStepTableCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The promise itself, pattern by pattern over every two-character start.
TEST(SecondCharacters, NoMatchStartsWithACharacterPairOutsideTheSet)
{
    const char *patterns[] = {"ab", "a[0-9]+", "[1-9][0-9]*\\.[0-9]*", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+",
                              "a+b", "a{b}|c", "^ab", "ab$", "a.", "a#0", "\\*[^/]", "[\\*]*/", "a*b", "a$",
                              "0x[0-9A-F]+"};
    for (const char *pattern : patterns) {
        for (bool caseSensitive : {false, true}) {
            TEasyRegExpr re(pattern, caseSensitive);
            std::uint64_t set[4];
            re.SecondCharacters(set);
            for (int first = 1; first < 256; ++first) {
                for (int second = 1; second < 256; ++second) {
                    if ((set[second >> 6] >> (second & 63)) & 1u)
                        continue;
                    for (const char *tail : {"", "9", ".5"}) {
                        std::string text{static_cast<char>(first), static_cast<char>(second)};
                        text += tail;
                        int length = 0;
                        const bool matched = re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()),
                                                            static_cast<int>(text.size()), 0, true, length);
                        ASSERT_FALSE(matched) << pattern << " matches \"" << text << "\" (case "
                                              << caseSensitive << ")";
                        ASSERT_FALSE(re.GaveUp()) << pattern;
                    }
                }
            }
        }
    }
}

} // namespace
