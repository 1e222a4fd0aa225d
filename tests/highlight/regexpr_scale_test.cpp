// The matcher at scale: costly patterns over long lines answer exactly and
// without giving up, forwards and backwards; patterns nested too deeply are
// refused at once; characters above U+00FF keep their own code; and the
// whole engine agrees with a plain backtracking walk written here from the
// pattern language's rules, over many generated patterns and lines.
#include "highlight/easyregexpr.h"
#include "hangbound.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

using namespace qv::highlight;

namespace {

// --- a plain walk, as the rules describe it --------------------------------

// Walks the compiled elements with one stack of resume points, trying every
// point in turn: exponential for some patterns, so only for small ones.
class ReferenceWalk
{
public:
    explicit ReferenceWalk(const TEasyRegExpr &re) : FStates(re.States()), FCase(re.CaseSensitive()) {}

    // Anchored at start; the recorded end offset (0: none) on success.
    bool Match(const std::u16string &text, int start, bool lineStart, int &endOffset)
    {
        FText = &text;
        FStart = start;
        FLineStart = lineStart;
        FEnd = 0;
        const bool ok = Walk(start);
        endOffset = FEnd;
        return ok;
    }

    // The search of a line from the 1-based position; as TEasyRegExpr::Find.
    bool Find(const std::u16string &text, bool forward, int &length, int &position)
    {
        const int n = static_cast<int>(text.size());
        length = 0;
        int candidate = std::clamp(position, 0, n);
        candidate = candidate == 0 ? 1 : candidate;
        FEnd = 0;
        for (;;) {
            int end = 0;
            FEndIn = FEnd;
            if (MatchKeepingEnd(text, candidate - 1, end)) {
                position = candidate;
                if (end > 0)
                    ++end;
                length = std::max(0, end - position);
                return true;
            }
            if (forward ? ++candidate > n : --candidate < 1)
                break;
        }
        position = 0;
        return false;
    }

private:
    enum class R { Failed, Accept, Zero, Consumed };

    int Last() const { return static_cast<int>(FStates.size()) - 1; }
    bool AtEnd(int p) const { return p >= static_cast<int>(FText->size()); }
    unsigned CodeAt(int p) const
    {
        unsigned c = AtEnd(p) ? 0u : easyCodeOf((*FText)[static_cast<std::size_t>(p)]);
        return !FCase && c >= 'a' && c <= 'z' ? c - 32 : c;
    }

    bool MatchKeepingEnd(const std::u16string &text, int start, int &endOffset)
    {
        FText = &text;
        FStart = 0;
        FLineStart = true;
        FEnd = FEndIn;
        const bool ok = Walk(start);
        endOffset = FEnd;
        return ok;
    }

    // The walk from start, going back to the places kept on the way until
    // one of them leads to a match.
    bool Walk(int start)
    {
        FStack.clear();
        int p = start;
        bool ok = Walk(p, 0, Last());
        while (!ok && !FStack.empty()) {
            const auto [pos, elem] = FStack.back();
            FStack.pop_back();
            p = pos;
            ok = Walk(p, elem, Last());
        }
        FStack.clear();
        return ok;
    }

    R Token(int p, int i)
    {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        if (s.Kind == TEasyRegKind::Char && s.Ch == 0) {
            if (FEnd == 0)
                FEnd = p - FStart;
            return R::Accept;
        }
        FEnd = 0;
        switch (s.Kind) {
        case TEasyRegKind::Char:
            return CodeAt(p) == s.Ch ? R::Consumed : R::Failed;
        case TEasyRegKind::Any:
            return R::Consumed;
        case TEasyRegKind::Set:
            return s.InSet(CodeAt(p)) != s.SetNegated ? R::Consumed : R::Failed;
        case TEasyRegKind::LineStart:
            return p == FStart && FLineStart ? R::Zero : R::Failed;
        case TEasyRegKind::LineEnd:
            return AtEnd(p) ? R::Zero : R::Failed;
        default:
            return R::Zero;
        }
    }

    bool Once(int &p, int first, int last)
    {
        const int saved = p;
        if (Walk(p, first, last) && p != saved)
            return true;
        p = saved;
        return false;
    }

    bool Walk(int &p, int i, int last)
    {
        bool n = false, e = false, alt = false;
        while (i <= last) {
            const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
            if (s.Link != -1 && s.Link != last) {
                const TEasyRegKind op = FStates[static_cast<std::size_t>(s.Link) + 1].Kind;
                if (AtEnd(p)) {
                    if (op == TEasyRegKind::OneOrMore)
                        return false;
                } else {
                    if (op == TEasyRegKind::OneOrMore && !Once(p, i, s.Link))
                        return false;
                    FStack.emplace_back(p, s.Link + 2);
                    while (Once(p, i, s.Link)) {
                        alt = op == TEasyRegKind::Alternative;
                        if (AtEnd(p))
                            break;
                        FStack.emplace_back(p, s.Link + 2);
                        if (alt)
                            break;
                    }
                }
                i = s.Link + 2;
                if (alt) {
                    FEnd = p - FStart;
                    return !n;
                }
                if (i > last)
                    break;
                n = s.Negated;
            } else {
                n = s.Negated;
            }
            switch (Token(p, i)) {
            case R::Failed:
                if (!n)
                    return false;
                if (!AtEnd(p))
                    ++p;
                return true;
            case R::Accept:
                return !n;
            case R::Zero:
                ++i;
                break;
            case R::Consumed:
                ++i;
                if (e)
                    return false;
                if (AtEnd(p))
                    e = true;
                else
                    ++p;
                break;
            }
        }
        return !n;
    }

    const std::vector<TEasyRegState> &FStates;
    bool FCase;
    const std::u16string *FText = nullptr;
    int FStart = 0;
    bool FLineStart = false;
    int FEnd = 0;
    int FEndIn = 0;
    std::vector<std::pair<int, int>> FStack;
};

std::string generatedPattern(std::mt19937 &rng, int depth)
{
    static const char *atoms[] = {"a", "b", "c", ".", "[ab]", "[^a]", "[a-c]", "#97", "\\.", "^", "$", "ab",
                                  "#0",  "x", "[b-]"};
    std::string p;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
        const unsigned r = rng() % 24;
        if (r == 0)
            p += "!";
        if (r < 5 && depth < 3)
            p += "{" + generatedPattern(rng, depth + 1) + "}";
        else
            p += atoms[rng() % (sizeof atoms / sizeof atoms[0])];
        const unsigned op = rng() % 5;
        if (op == 0)
            p += "*";
        else if (op == 1)
            p += "+";
        else if (op == 2)
            p += "|";
    }
    return p;
}

// The engine against the plain walk on one text: anchored at every position
// (the calls of one line key), and searched both ways from every fromStep-th
// column; counts the comparisons.
void compareWithReference(TEasyRegExpr &re, ReferenceWalk &reference, const std::string &pattern,
                          const std::string &text, std::uint64_t lineKey, int fromStep, int &compared)
{
    const int len = static_cast<int>(text.size());
    const std::u16string units(text.begin(), text.end());
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const std::string where = "\"" + pattern + "\" on \"" + text + "\"";
    for (int start = 0; start <= len; ++start) {
        int expected = 0, length = -1;
        const bool want = reference.Match(units, start, start == 0, expected);
        const bool got = re.StringMatch(data, len, start, start == 0, length, lineKey);
        ASSERT_FALSE(re.GaveUp()) << where;
        ASSERT_EQ(got, want) << where << " at " << start;
        if (want) {
            ASSERT_EQ(length, expected > 0 ? expected : 1) << where << " at " << start;
        }
        ++compared;
    }
    if (pattern == "$")
        return; // the search's own answer for "$" alone
    for (int from = 0; from <= len + 1; from += fromStep) {
        for (bool forward : {true, false}) {
            int p0 = from, n0 = -1, p1 = from, n1 = -1;
            const bool want = reference.Find(units, forward, n0, p0);
            const bool got = re.Find(units.data(), len, forward, n1, p1);
            const std::string search =
                "search " + where + " from " + std::to_string(from) + (forward ? " forward" : " backward");
            ASSERT_FALSE(re.GaveUp()) << search;
            ASSERT_EQ(got, want) << search;
            ASSERT_EQ(p1, p0) << search;
            ASSERT_EQ(n1, n0) << search;
            ++compared;
        }
    }
}

// The engine (remembering, with its fast paths) against the plain walk:
// anchored matches at every position and searches both ways from several.
TEST(MatcherReference, AgreesWithPlainWalkOnGeneratedPatterns)
{
    std::mt19937 rng(20240528);
    int compared = 0;
    for (int k = 0; k < 2500; ++k) {
        const std::string pattern = generatedPattern(rng, 0);
        const bool cs = rng() % 2;
        std::unique_ptr<TEasyRegExpr> re;
        try {
            re = std::make_unique<TEasyRegExpr>(pattern, cs);
        } catch (const EEasyRegExprError &) {
            continue;
        }
        ReferenceWalk reference(*re);
        for (int t = 0; t < 4; ++t) {
            const int len = static_cast<int>(rng() % (t == 3 ? 40 : 12));
            const char *alphabet = rng() % 2 ? "abcA.x" : "aab";
            std::string text;
            for (int i = 0; i < len; ++i)
                text += alphabet[rng() % std::char_traits<char>::length(alphabet)];
            compareWithReference(*re, reference, pattern, text, 1000 + k * 8 + t, 1 + len / 6, compared);
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_GT(compared, 40000);
}

// A pattern of one to four atoms or (rarely, to a depth of two) groups of
// such patterns, each then "*", "+" or "|" three times in five.
template <std::size_t N>
std::string atomPattern(std::mt19937 &rng, int depth, const char *const (&atoms)[N],
                        std::string (*group)(std::mt19937 &, int))
{
    std::string p;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
        if (rng() % 6 == 0 && depth < 2)
            p += "{" + group(rng, depth + 1) + "}";
        else
            p += atoms[rng() % N];
        const unsigned op = rng() % 5;
        if (op < 3)
            p += "*+|"[op];
    }
    return p;
}

// Patterns rich in what lets a search skip work: groups of one negated
// element repeated ("{!a}*"), "!" elsewhere, an element every match needs,
// "|" and "#0" before it. The engine against the plain walk, anchored at
// every position and searched both ways from several.
std::string negatedGroupPattern(std::mt19937 &rng, int depth)
{
    static const char *atoms[] = {"{!a}", "{!b}", "{![ab]}", "{!.}", "{!ab}", "{a!b}", "{!a$}", "a", "b", "c",
                                  ".",    "[ab]", "[^a]",    "#0",   "x",     "!a",    "$",     "^"};
    return atomPattern(rng, depth, atoms, negatedGroupPattern);
}

// Patterns from generate against the plain walk, with and without case,
// over short texts of two alphabets and a longer one.
void compareGeneratedPatterns(unsigned seed, int patterns, std::string (*generate)(std::mt19937 &, int),
                              std::uint64_t keyBase, int &compared)
{
    std::mt19937 rng(seed);
    for (int k = 0; k < patterns; ++k) {
        const std::string pattern = generate(rng, 0);
        std::unique_ptr<TEasyRegExpr> re;
        try {
            re = std::make_unique<TEasyRegExpr>(pattern, rng() % 2 == 0);
        } catch (const EEasyRegExprError &) {
            continue;
        }
        ReferenceWalk reference(*re);
        for (int t = 0; t < 3; ++t) {
            const int len = static_cast<int>(rng() % (t == 2 ? 50 : 10));
            const char *alphabet = t == 1 ? "aab" : "abcx";
            std::string text;
            for (int i = 0; i < len; ++i)
                text += alphabet[rng() % std::char_traits<char>::length(alphabet)];
            compareWithReference(*re, reference, pattern, text, keyBase + k * 4 + t, 1 + len / 5, compared);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(MatcherReference, NegatedGroupsAndRequiredElementsAgreeWithPlainWalk)
{
    int compared = 0;
    compareGeneratedPatterns(20250115, 3000, negatedGroupPattern, 500000, compared);
    if (HasFatalFailure())
        return;
    EXPECT_GT(compared, 10000);
}

// Groups that hold one repeated plain element ("{a*}", "{[ab]+}") are
// repeated without walking their insides: repeated, nested, before "|",
// with and without an element every match needs, and "#0" among them.
std::string runGroupPattern(std::mt19937 &rng, int depth)
{
    static const char *atoms[] = {"{a*}", "{a+}", "{[ab]*}", "{[^a]+}", "{.*}", "{x+}", "{b*}", "a",
                                  "b",    "x",    ".",       "$",       "^",    "[ab]", "#0"};
    return atomPattern(rng, depth, atoms, runGroupPattern);
}

TEST(MatcherReference, RepeatedRunGroupsAgreeWithPlainWalk)
{
    int compared = 0;
    compareGeneratedPatterns(20261215, 3000, runGroupPattern, 900000, compared);
}

// A search skips the starts at which the loop of a leading "*" unit is
// already known to have failed: patterns that open with such a unit (of
// alternatives, runs, nested repeats, "^", "$" or "#0") and go on with more,
// searched both ways over lines where most starts fail.
std::string leadingLoopPart(std::mt19937 &rng, int depth)
{
    static const char *atoms[] = {"{a*}", "{aa|a}", "b|",  "a*", "{!b}", "{!bc}", "a",  "b",
                                  "x",    "c",      "[ab]", "$",  "^",    "#0",    "{.*a}"};
    return atomPattern(rng, depth, atoms, leadingLoopPart);
}

std::string leadingLoopPattern(std::mt19937 &rng, int depth)
{
    return "{" + leadingLoopPart(rng, depth + 1) + "}*" + leadingLoopPart(rng, depth + 1);
}

TEST(MatcherReference, SearchesAfterLeadingLoopsAgreeWithPlainWalk)
{
    int compared = 0;
    compareGeneratedPatterns(20261216, 3000, leadingLoopPattern, 1300000, compared);
}

// Loops of units with no unit inside them ("{!bc}*", "{ab}+") are unfolded
// along their chain at once, and a point that resumes at a group's end or
// at an element that does not take the character there is passed over:
// such units and groups nested so that their ends meet, followed by
// elements that take a character, anchors and further units.
std::string chainPart(std::mt19937 &rng, int depth)
{
    static const char *atoms[] = {"{!bc}", "{ab}", "{a!b}", "{a$}", "{!a}", "{b|a*}", "{aa|a}", "{a*}",
                                  "a",     "b",    "c",     "[ab]", "$",    "^",      "x",      "#0"};
    return atomPattern(rng, depth, atoms, chainPart);
}

std::string chainPattern(std::mt19937 &rng, int depth)
{
    switch (rng() % 3) {
    case 0:
        return "{" + chainPart(rng, depth + 1) + "}*" + chainPart(rng, depth + 1);
    case 1:
        return "{{" + chainPart(rng, depth + 2) + "}" + "*+|"[rng() % 3] + "}" + "*+|"[rng() % 3]
               + chainPart(rng, depth + 1);
    default:
        return chainPart(rng, depth);
    }
}

TEST(MatcherReference, LoopChainsAndGroupEndsAgreeWithPlainWalk)
{
    int compared = 0;
    for (unsigned seed : {20261217u, 20261218u, 20261219u})
        compareGeneratedPatterns(seed, 2000, chainPattern, 1700000 + seed % 10 * 10000, compared);
}

// --- costly patterns over long lines -------------------------------------

struct LongLineCase
{
    const char *name;
    const char *pattern;
    const char *unit; // the line repeats it
    int length;
    const char *tail; // then this
    TEasySearchResult forward;
    int forwardColumn, forwardLength;
    TEasySearchResult backward; // from the last character
    int backwardColumn, backwardLength;
};

void PrintTo(const LongLineCase &c, std::ostream *os) { *os << c.name << ": \"" << c.pattern << "\""; }

class MatcherLongLine : public ::testing::TestWithParam<LongLineCase>
{
};

constexpr TEasySearchResult kNone = TEasySearchResult::NoMatch;
constexpr TEasySearchResult kMatch = TEasySearchResult::Match;

const LongLineCase kLongLineCases[] = {
    {"eight_stars_no_b", "a*a*a*a*a*a*a*a*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"eight_stars_b_at_end", "a*a*a*a*a*a*a*a*b", "a", 200000, "b", kMatch, 0, 200001, kMatch, 200000, 1},
    {"three_stars_no_b", "a*a*a*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"star_b_backward_no_b", "a*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"any_run_x_backward", ".*x", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"set_run_1_backward", "[a-z]*1", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"set_run_1_found", "[a-z]*1", "a", 200000, "1", kMatch, 0, 200001, kMatch, 200000, 1},
    {"a_or_aa_star_b", "{a|aa}*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"a_or_b_star_c", "{a|b}*c", "ab", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"a_or_b_star_c_found", "{a|b}*c", "ab", 200000, "c", kMatch, 0, 200001, kMatch, 200000, 1},
    // These two gave up on 5,000 characters under a step limit per line.
    {"nested_a_or_b_5000", "{{a|b}*}*c", "ab", 5000, "", kNone, 0, 0, kNone, 0, 0},
    {"nested_a_or_b_5000_found", "{{a|b}*}*c", "ab", 5000, "c", kMatch, 0, 5001, kMatch, 5000, 1},
    {"x_or_a_run_5000", "{x|a*}*b", "a", 5000, "", kNone, 0, 0, kNone, 0, 0},
    {"x_or_a_run_5000_found", "{x|a*}*b", "a", 5000, "b", kMatch, 0, 5001, kMatch, 5000, 1},
    {"nested_stars_long", "{{a*}*}*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    // Find shapes that once cost quadratic time forward, or trailed backward.
    {"negated_star_no_c", "{!b}*c", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"negated_plus_no_c", "{!b}+c", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"negated_pair_no_d", "{!bc}*d", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"b_or_a_run_no_c", "{b|a*}*c", "ab", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"any_run_a_no_b", "{.*a}*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"aa_or_a_no_b", "{aa|a}*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    {"a_run_repeated_no_b", "{a*}*b", "a", 200000, "", kNone, 0, 0, kNone, 0, 0},
    // The same with the character every match needs present but out of
    // reach behind an "x": every start is walked and fails.
    {"negated_star_c_at_end", "{!b}*c", "a", 200000, "xc", kMatch, 0, 200002, kMatch, 200001, 1},
    {"negated_pair_d_at_end", "{!bc}*d", "a", 200000, "xd", kMatch, 0, 200002, kMatch, 200001, 1},
    {"b_or_a_run_c_behind_x", "{b|a*}*c", "ab", 200000, "xc", kMatch, 200001, 1, kMatch, 200001, 1},
    // A point inside the unit resumed at the "b" takes it: a match from 0.
    {"any_run_a_b_at_end", "{.*a}*b", "a", 200000, "xb", kMatch, 0, 200002, kMatch, 200001, 1},
    {"aa_or_a_b_behind_x", "{aa|a}*b", "a", 200000, "xb", kMatch, 200001, 1, kMatch, 200001, 1},
    {"a_run_repeated_b_behind_x", "{a*}*b", "a", 200000, "xb", kMatch, 200001, 1, kMatch, 200001, 1},
};

// The program's "it did not hang" checks: one a long line, three nesting
// depths refused, one stopped search.
const int BoundedChecks = int(std::size(kLongLineCases)) + 3 + 1;

// The case's line: its unit repeated to its length, then its tail.
std::u16string lineOf(const LongLineCase &c)
{
    std::u16string line;
    const std::string unit = c.unit;
    while (static_cast<int>(line.size()) < c.length)
        line.append(unit.begin(), unit.end());
    line.resize(static_cast<std::size_t>(c.length));
    return line + std::u16string(c.tail, c.tail + std::char_traits<char>::length(c.tail));
}

TEST_P(MatcherLongLine, ExactForwardAndBackward)
{
    const LongLineCase &c = GetParam();
    const std::u16string line = lineOf(c);
    const int n = static_cast<int>(line.size());
    TEasyRegExpr re(std::string_view(c.pattern), true);
    const qv::testing::HangBound clock(BoundedChecks);
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, line.data(), n, 0, true, m), c.forward);
    if (c.forward == kMatch) {
        EXPECT_EQ(m.Column, c.forwardColumn);
        EXPECT_EQ(m.Length, c.forwardLength);
    }
    ASSERT_EQ(findInLine(re, line.data(), n, n - 1, false, m), c.backward);
    if (c.backward == kMatch) {
        EXPECT_EQ(m.Column, c.backwardColumn);
        EXPECT_EQ(m.Length, c.backwardLength);
    }
    // Only "it did not hang": the figures are the benchmark's.
    EXPECT_TRUE(clock.didNotHang());
}

INSTANTIATE_TEST_SUITE_P(Table, MatcherLongLine, ::testing::ValuesIn(kLongLineCases),
                         [](const ::testing::TestParamInfo<LongLineCase> &info) { return std::string(info.param.name); });

// A line without the character every match needs is answered without
// walking a start: so a step limit far below the line's length is never
// reached, whatever "|", "!" or nesting the pattern holds.
class MatcherRequiredCharacter : public ::testing::TestWithParam<LongLineCase>
{
};

TEST_P(MatcherRequiredCharacter, LineWithoutItTakesNoWalk)
{
    const LongLineCase &c = GetParam();
    const std::u16string line = lineOf(c);
    const int n = static_cast<int>(line.size());
    TEasyRegExpr re(std::string_view(c.pattern), false);
    re.SetStepLimit(1000);
    TEasyRegMatch m;
    EXPECT_EQ(findInLine(re, line.data(), n, 0, true, m), kNone);
    EXPECT_EQ(findInLine(re, line.data(), n, n - 1, false, m), kNone);
}

const LongLineCase kWithoutRequiredCases[] = {
    {"negated_star", "{!b}*c", "a", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"negated_pair", "{!bc}*d", "a", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"b_or_a_run", "{b|a*}*c", "ab", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"aa_or_a", "{aa|a}*b", "a", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"any_run_a", "{.*a}*b", "a", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"nested_a_or_b", "{{a|b}*}*c", "ab", 100000, "", kNone, 0, 0, kNone, 0, 0},
    {"eight_stars", "a*a*a*a*a*a*a*a*b", "a", 100000, "", kNone, 0, 0, kNone, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherRequiredCharacter, ::testing::ValuesIn(kWithoutRequiredCases),
                         [](const ::testing::TestParamInfo<LongLineCase> &info) { return std::string(info.param.name); });

// --- patterns too deep or too large ---------------------------------------

std::string nested(int levels, const char *inner)
{
    std::string p(static_cast<std::size_t>(levels), '{');
    p += inner;
    for (int i = 0; i < levels; ++i)
        p += "}*";
    return p;
}

TEST(MatcherLimits, DeepNestingIsRefusedAtOnce)
{
    for (int levels : {100000, 50000, kEasyRegMaxDepth + 1}) {
        const std::string pattern = nested(levels, "a");
        const qv::testing::HangBound clock(BoundedChecks);
        try {
            TEasyRegExpr re(pattern, true);
            ADD_FAILURE() << levels << " levels compiled";
        } catch (const EEasyRegExprError &e) {
            EXPECT_TRUE(e.TooComplex());
            EXPECT_EQ(e.Position(), kEasyRegMaxDepth + 1);
            EXPECT_NE(std::string(e.what()).find("nests groups too deeply"), std::string::npos);
        }
        EXPECT_TRUE(clock.didNotHang()) << levels << " levels";
    }
}

// The deepest pattern that compiles is matched without recursion.
TEST(MatcherLimits, DeepestAllowedNestingMatches)
{
    TEasyRegExpr re(nested(kEasyRegMaxDepth, "a") + "b", true);
    const std::u16string line = std::u16string(3000, u'a') + u"b";
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, line.data(), static_cast<int>(line.size()), 0, true, m), kMatch);
    EXPECT_EQ(m.Column, 0);
    EXPECT_EQ(m.Length, 3001);
    const int n = static_cast<int>(line.size());
    ASSERT_EQ(findInLine(re, line.data(), n, n - 1, false, m), kMatch);
    EXPECT_EQ(m.Column, n - 1);
    EXPECT_EQ(m.Length, 1);
    EXPECT_EQ(findInLine(re, line.data(), n - 1, n - 2, false, m), kNone);
}

TEST(MatcherLimits, TooManyElementsIsRefused)
{
    const std::string pattern(kEasyRegMaxElements + 1, 'a');
    try {
        TEasyRegExpr re(pattern, true);
        ADD_FAILURE() << "compiled";
    } catch (const EEasyRegExprError &e) {
        EXPECT_TRUE(e.TooComplex());
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos);
    }
}

// --- characters ------------------------------------------------------------

struct CharCase
{
    const char *name;
    const char16_t *pattern;
    bool caseSensitive;
    const char16_t *line;
    int column; // -1: not found
    int length;
};

void PrintTo(const CharCase &c, std::ostream *os) { *os << c.name; }

class MatcherCharacters : public ::testing::TestWithParam<CharCase>
{
};

TEST_P(MatcherCharacters, SearchOfUtf16Line)
{
    const CharCase &c = GetParam();
    TEasyRegExpr re(std::u16string_view(c.pattern), c.caseSensitive);
    const std::u16string line = c.line;
    TEasyRegMatch m;
    const TEasySearchResult r = findInLine(re, line.data(), static_cast<int>(line.size()), 0, true, m);
    if (c.column < 0) {
        EXPECT_EQ(r, kNone);
        return;
    }
    ASSERT_EQ(r, kMatch);
    EXPECT_EQ(m.Column, c.column);
    EXPECT_EQ(m.Length, c.length);
}

const CharCase kCharCases[] = {
    {"cjk_is_not_another_cjk", u"中", true, u"文", -1, 0},
    {"cjk_finds_itself", u"中", true, u"文中", 1, 1},
    {"y_diaeresis_is_not_euro", u"ÿ", true, u"€", -1, 0},
    {"euro_is_not_y_diaeresis", u"€", true, u"ÿ", -1, 0},
    {"code_128_is_euro", u"#128", true, u"a€", 1, 1},
    {"code_128_is_not_u0080", u"#128", true, u"a\u0080", -1, 0},
    {"code_130_is_low_quote", u"#130", true, u"x‚", 1, 1},
    {"code_159_is_y_diaeresis_capital", u"#159", false, u"Ÿ", 0, 1},
    {"code_255_is_y_diaeresis", u"#255", true, u"→ÿ", 1, 1},
    {"code_range_with_euro", u"[#128-#159]+", true, u"ab€‰c", 2, 2},
    {"set_of_cjk", u"[中文]+", true, u"x文中y", 1, 2},
    {"negated_set_takes_cjk", u"[^a]", true, u"a中", 1, 1},
    {"byte_range_leaves_cjk_out", u"[#1-#255]*", true, u"ab中", 0, 2},
    {"any_takes_cjk", u"a.c", true, u"a中c", 0, 3},
    {"case_rules_stay_ascii", u"é", false, u"É", -1, 0},
    {"case_folds_ascii", u"abc", false, u"xABC", 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherCharacters, ::testing::ValuesIn(kCharCases),
                         [](const ::testing::TestParamInfo<CharCase> &info) { return std::string(info.param.name); });

// --- being stopped --------------------------------------------------------

// A pattern that costs exponential time on the plain walk, stopped from
// inside the one line it searches.
TEST(MatcherPoll, StopsInsideOneLine)
{
    TEasyRegExpr re("{{a*}*}*b", true);
    re.SetMemoMode(TEasyMemoMode::Never);
    re.SetStepLimit(0);
    int asked = 0;
    re.SetPoll([&] { return ++asked == 3; });
    const std::u16string line(2000, u'a');
    TEasyRegMatch m;
    const qv::testing::HangBound clock(BoundedChecks);
    EXPECT_EQ(findInLine(re, line.data(), static_cast<int>(line.size()), 0, true, m), TEasySearchResult::GaveUp);
    EXPECT_TRUE(re.Stopped());
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(clock.didNotHang());
}

// Matchers hand their work lists' room on to later ones on the same thread:
// a matcher made, used and ended while another one walks (here from its
// poll) must leave the walking one's lists, and both answers, as they were.
struct NestedMatchersCase
{
    const char *name;
    LongLineCase outer, inner; // forward answers only
};

void PrintTo(const NestedMatchersCase &c, std::ostream *os) { *os << c.name; }

class MatcherWorkLists : public ::testing::TestWithParam<NestedMatchersCase>
{
};

const NestedMatchersCase kNestedCases[] = {
    {"alternative_loops",
     {"outer", "{b|a*}*c", "ab", 20000, "xc", kMatch, 20001, 1, kMatch, 20001, 1},
     {"inner", "{aa|a}*b", "a", 5000, "xb", kMatch, 5001, 1, kMatch, 5001, 1}},
    // Both follow the chain of the same loop from 0, the inner one while the
    // outer one follows it: the outer's unfolding must walk its own chain,
    // not reuse the places the inner one passed.
    {"same_loop_followed_inside_a_follow",
     {"outer", "{!bc}*d", "a", 20000, "xd", kMatch, 0, 20002, kMatch, 20001, 1},
     {"inner", "{!bc}*d", "a", 100, "xd", kMatch, 0, 102, kMatch, 101, 1}},
};

TEST_P(MatcherWorkLists, MatcherEndedInsideAnotherWalkLeavesBothAnswers)
{
    const LongLineCase &outerCase = GetParam().outer;
    const LongLineCase &innerCase = GetParam().inner;
    const std::u16string outerLine = lineOf(outerCase);
    const std::u16string innerLine = lineOf(innerCase);
    TEasyRegExpr outer(std::string_view(outerCase.pattern), true);
    int inside = 0;
    outer.SetPoll([&] {
        TEasyRegExpr inner(std::string_view(innerCase.pattern), true);
        TEasyRegMatch m;
        EXPECT_EQ(findInLine(inner, innerLine.data(), static_cast<int>(innerLine.size()), 0, true, m), kMatch);
        EXPECT_EQ(m.Column, innerCase.forwardColumn);
        EXPECT_EQ(m.Length, innerCase.forwardLength);
        ++inside;
        return false;
    });
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(outer, outerLine.data(), static_cast<int>(outerLine.size()), 0, true, m), kMatch);
    EXPECT_EQ(m.Column, outerCase.forwardColumn);
    EXPECT_EQ(m.Length, outerCase.forwardLength);
    EXPECT_GT(inside, 0) << "the poll was never asked: the inner matcher never ran";
}

INSTANTIATE_TEST_SUITE_P(Table, MatcherWorkLists, ::testing::ValuesIn(kNestedCases),
                         [](const ::testing::TestParamInfo<NestedMatchersCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
