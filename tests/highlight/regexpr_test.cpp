// Conformance table for TEasyRegExpr: every operator and escape of the
// pattern syntax, anchored matches (as the rule engine uses them), searches
// (as find/replace uses them) and the invalid patterns with their message.
#include "highlight/easyregexpr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace qv::highlight;

namespace {

struct MatchCase
{
    const char *name;
    const char *pattern;
    bool caseSensitive;
    const char *text;
    int start;      // 0-based
    bool lineStart; // "^" may match at start
    bool matches;
    int length;     // when it matches (StringMatch reports at least 1)
};

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << c.name << ": \"" << c.pattern << "\" on \"" << c.text << "\"";
}

class MatcherConformance : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(MatcherConformance, AnchoredMatch)
{
    const MatchCase &c = GetParam();
    TEasyRegExpr re(c.pattern, c.caseSensitive);
    const std::string text = c.text;
    int len = -1;
    const bool ok = re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()),
                                   c.start, c.lineStart, len);
    EXPECT_EQ(ok, c.matches);
    if (ok && c.matches) {
        EXPECT_EQ(len, c.length);
    }
}

const MatchCase kMatchCases[] = {
    // ordinary characters and case rules
    {"char_matches", "a", true, "abc", 0, true, true, 1},
    {"char_fails", "a", true, "bcd", 0, true, false, 0},
    {"string_of_chars", "abc", true, "abcd", 0, true, true, 3},
    {"char_case_folded_without_case_flag", "a", false, "ABC", 0, true, true, 1},
    {"pattern_capital_matches_small_without_case_flag", "ABC", false, "abc", 0, true, true, 3},
    {"char_case_kept_with_case_flag", "a", true, "ABC", 0, true, false, 0},
    {"match_at_inner_position", "bc", true, "abcd", 1, false, true, 2},
    // any character
    {"any", ".", true, "x", 0, true, true, 1},
    {"any_in_middle", "a.c", true, "abc", 0, true, true, 3},
    {"any_at_end_of_text_consumes_nothing", "a.", true, "a", 0, true, true, 1},
    {"two_any_past_end_fail", "a..", true, "a", 0, true, false, 0},
    // sets
    {"set_member", "[abc]", true, "b", 0, true, true, 1},
    {"set_non_member", "[abc]", true, "d", 0, true, false, 0},
    {"set_range", "[a-c]", true, "c", 0, true, true, 1},
    {"set_range_reversed_adds_nothing", "[c-ax]", true, "b", 0, true, false, 0},
    {"negated_set_member", "[^a-c]", true, "d", 0, true, true, 1},
    {"negated_set_non_member", "[^a-c]", true, "b", 0, true, false, 0},
    {"set_without_case_flag_matches_capitals", "[a-z]", false, "Q", 0, true, true, 1},
    {"set_with_case_flag_rejects_capitals", "[a-z]", true, "Q", 0, true, false, 0},
    {"set_escaped_bracket", "[\\]]", true, "]", 0, true, true, 1},
    {"set_escaped_dash", "[\\-]", true, "-", 0, true, true, 1},
    {"set_escaped_backslash", "[\\\\]", true, "\\", 0, true, true, 1},
    {"set_backslash_quote_holds_backslash", "[\\\"]", true, "\\", 0, true, true, 1},
    {"set_backslash_quote_holds_quote", "[\\\"]", true, "\"", 0, true, true, 1},
    {"set_caret_after_first_is_member", "[a^]", true, "^", 0, true, true, 1},
    {"set_code", "[#65]", true, "A", 0, true, true, 1},
    {"set_code_range", "[#48-#57]+", true, "123a", 0, true, true, 3},
    {"set_range_to_code", "[0-#57]+", true, "09x", 0, true, true, 2},
    {"set_hex_without_case_flag", "0x[0-9A-F]+", false, "0X1f", 0, true, true, 4},
    {"string_body_stops_at_backslash", "[^\\']*", true, "ab\\'c", 0, true, true, 2},
    {"string_body_stops_at_quote", "[^\\']*", true, "ab'c", 0, true, true, 2},
    // character codes
    {"code", "#65", true, "A", 0, true, true, 1},
    {"code_low_8_bits", "#321", true, "A", 0, true, true, 1},
    {"code_blank_run", "#32*", true, "   x", 0, true, true, 3},
    {"code_rest_of_line", "[#1-#255]*", true, "abc def", 0, true, true, 7},
    {"code_hash_char", "#35", true, "#x", 0, true, true, 1},
    // escapes
    {"escape_dot", "\\.", true, ".", 0, true, true, 1},
    {"escape_dot_is_not_any", "\\.", true, "x", 0, true, false, 0},
    {"escape_bang", "<\\!--", true, "<!--", 0, true, true, 4},
    {"escape_hash", "\\#[0-9A-F]+", false, "#FF00FF;", 0, true, true, 7},
    {"escape_star_then_set", "\\*[^/]", true, "*a", 0, true, true, 2},
    {"escape_star_then_set_fails_on_slash", "\\*[^/]", true, "*/", 0, true, false, 0},
    {"escaped_quote", "\\\"", true, "\"x", 0, true, true, 1},
    {"escaped_equals", "\\=\\'", true, "='v'", 0, true, true, 2},
    // groups and repetition
    {"zero_or_more_group", "{ab}*c", true, "ababc", 0, true, true, 5},
    {"zero_or_more_none", "{ab}*c", true, "c", 0, true, true, 1},
    {"one_or_more_group_needs_one", "{ab}+", true, "c", 0, true, false, 0},
    {"one_or_more_group", "{ab}+", true, "abab", 0, true, true, 4},
    {"greedy_then_backtrack", "a*a", true, "aaa", 0, true, true, 3},
    {"set_star_then_char", "[a-z]*x", true, "abcx", 0, true, true, 4},
    {"one_or_more_char", "a+b", true, "aaab", 0, true, true, 4},
    {"empty_match_reports_one", "a*", true, "bbb", 0, true, true, 1},
    {"nested_repeat", "{a[0-9]*}+", true, "a1a22b", 0, true, true, 5},
    {"comment_body", "[^\\-]*", true, "abc-", 0, true, true, 3},
    {"block_comment_end", "[\\*]*/", true, "***/x", 0, true, true, 4},
    {"identifier", "[a-z_A-Z][a-z_A-Z0-9]*", false, "breakfast(", 0, true, true, 9},
    // alternation: a matching unit before "|" ends the match there
    {"alt_first_unit_ends_match", "a|b", true, "ab", 0, true, true, 1},
    {"alt_second", "a|b", true, "b", 0, true, true, 1},
    {"alt_neither", "a|b", true, "c", 0, true, false, 0},
    {"alt_binds_to_last_char", "ab|cd", true, "abd", 0, true, true, 2},
    {"alt_falls_through", "ab|cd", true, "acd", 0, true, true, 3},
    {"float_fraction", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", false, "1.5", 0, true, true, 3},
    {"float_fraction_longer", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", false, "12.25x", 0, true, true, 5},
    {"float_exponent", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", false, "1e5", 0, true, true, 3},
    {"float_signed_exponent_stops_at_sign", "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", false, "1e+5", 0, true,
     true, 3},
    // anchors
    {"line_end", "a$", true, "a", 0, true, true, 1},
    {"line_end_fails_mid_line", "a$", true, "ab", 0, true, false, 0},
    {"line_end_alone_on_empty", "$", true, "", 0, true, true, 1},
    {"line_start", "^a", true, "a", 0, true, true, 1},
    {"line_start_needs_flag", "^a", true, "a", 0, false, false, 0},
    {"line_start_only_at_start", "^b", true, "ab", 1, true, true, 1},
    // negation
    {"negation_matches_where_text_differs", "!abc", true, "abd", 0, true, true, 1},
    {"negation_fails_where_text_continues", "!abc", true, "abc", 0, true, false, 0},
    {"negation_in_group_one_element", "{!a}b", true, "xb", 0, true, true, 1},
    {"negation_in_group_matching_goes_on", "{!a}b", true, "ab", 0, true, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherConformance, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase> &info) { return std::string(info.param.name); });

// --- invalid patterns -------------------------------------------------------

struct InvalidCase
{
    const char *name;
    const char *pattern;
    int position;
};

void PrintTo(const InvalidCase &c, std::ostream *os) { *os << c.name << ": \"" << c.pattern << "\""; }

class MatcherInvalid : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(MatcherInvalid, RaisesWithMessageAndPosition)
{
    const InvalidCase &c = GetParam();
    try {
        TEasyRegExpr re(c.pattern, false);
        FAIL() << "no exception for " << c.pattern;
    } catch (const EEasyRegExprError &e) {
        EXPECT_EQ(std::string(e.what()), std::string(c.pattern) + " is invalid mask at (" + std::to_string(c.position) + ")");
        EXPECT_EQ(e.Position(), c.position);
        EXPECT_EQ(e.Pattern(), c.pattern);
    }
}

const InvalidCase kInvalidCases[] = {
    {"range_without_start", "[-a]", 2},
    {"range_end_swallows_bracket", "[a-]", 5},
    {"empty_set", "[]", 2},
    {"empty_negated_set", "[^]", 3},
    {"unclosed_set", "[abc", 5},
    {"operator_pair_has_no_operand", "**", 1},
    {"operator_on_operator", "a**", 3},
    {"operator_first", "*", 1},
    {"operator_on_line_start", "^*", 2},
    {"operator_on_line_end", "$+", 2},
    {"backslash_at_end_after_char", "a\\", 3},
    {"unclosed_group", "{a", 3},
    {"group_closed_twice", "a}", 2},
    {"hash_without_digit", "#x", 2},
    {"hash_at_end", "#", 2},
    {"backslash_at_end", "\\", 2},
    {"bang_at_end", "a!", 3},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherInvalid, ::testing::ValuesIn(kInvalidCases),
                         [](const ::testing::TestParamInfo<InvalidCase> &info) { return std::string(info.param.name); });

// --- compiled form ----------------------------------------------------------

TEST(MatcherElements, ImplicitGroupAroundRepeatedChar)
{
    TEasyRegExpr re("a*", true);
    const auto &s = re.States();
    ASSERT_EQ(s.size(), 5u); // { a } * end
    EXPECT_EQ(s[0].Kind, TEasyRegKind::GroupOpen);
    EXPECT_EQ(s[1].Kind, TEasyRegKind::Char);
    EXPECT_EQ(s[2].Kind, TEasyRegKind::GroupClose);
    EXPECT_EQ(s[3].Kind, TEasyRegKind::ZeroOrMore);
    EXPECT_EQ(s[4].Kind, TEasyRegKind::Char);
    EXPECT_EQ(s[4].Ch, 0);
    EXPECT_EQ(s[0].Link, 2);
    EXPECT_EQ(s[2].Link, 2);
    EXPECT_EQ(s[4].Link, -1);
}

TEST(MatcherElements, EscapeMakesMarkAndChar)
{
    TEasyRegExpr re("\\.", false);
    const auto &s = re.States();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Kind, TEasyRegKind::EscapeMark);
    EXPECT_EQ(s[0].Ch, '.');
    EXPECT_EQ(s[1].Kind, TEasyRegKind::Char);
    EXPECT_EQ(re.GetFirstState(), 0);
}

TEST(MatcherElements, NegationAtOutermostLevelReachesEndElement)
{
    TEasyRegExpr re("!ab", true);
    for (const auto &s : re.States())
        EXPECT_TRUE(s.Negated);
}

TEST(MatcherElements, NegationInsideGroupHoldsForOneElement)
{
    TEasyRegExpr re("{!ab}", true);
    const auto &s = re.States();
    EXPECT_FALSE(s[0].Negated); // {
    EXPECT_TRUE(s[1].Negated);  // a
    EXPECT_FALSE(s[2].Negated); // b
}

TEST(MatcherElements, NegatedGroupCoversGroupAndNextElement)
{
    TEasyRegExpr re("!{ab}cd", true);
    const auto &s = re.States();
    // { a b } c d end
    EXPECT_TRUE(s[0].Negated);
    EXPECT_TRUE(s[1].Negated);
    EXPECT_TRUE(s[2].Negated);
    EXPECT_TRUE(s[3].Negated);
    EXPECT_TRUE(s[4].Negated);  // the element right after the group
    EXPECT_FALSE(s[5].Negated);
}

TEST(MatcherElements, FirstStateOfAnchorsOnlyIsEndElement)
{
    TEasyRegExpr re("^", true);
    const auto &s = re.States();
    EXPECT_EQ(s[re.GetFirstState()].Kind, TEasyRegKind::Char);
    EXPECT_EQ(s[re.GetFirstState()].Ch, 0);
}

TEST(MatcherElements, EmptyLinePatterns)
{
    EXPECT_TRUE(TEasyRegExpr("^", true).EmptyLine());
    EXPECT_TRUE(TEasyRegExpr("$", true).EmptyLine());
    EXPECT_TRUE(TEasyRegExpr("^$", true).EmptyLine());
    EXPECT_FALSE(TEasyRegExpr("^a", true).EmptyLine());
}

// --- search -----------------------------------------------------------------

struct SearchCase
{
    const char *name;
    const char *pattern;
    bool caseSensitive;
    const char *line;
    int position; // 1-based start
    bool forward;
    bool found;
    int foundPosition;
    int foundLength;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name << ": \"" << c.pattern << "\" in \"" << c.line << "\" from " << c.position;
}

class MatcherSearch : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(MatcherSearch, FindString)
{
    const SearchCase &c = GetParam();
    TEasyRegExpr re(c.pattern, c.caseSensitive);
    int position = c.position, length = -1;
    const bool ok = re.FindString(c.line, position, c.forward, length);
    EXPECT_EQ(ok, c.found);
    if (ok) {
        EXPECT_EQ(position, c.foundPosition);
        EXPECT_EQ(length, c.foundLength);
    } else {
        EXPECT_EQ(position, 0);
        EXPECT_EQ(length, 0);
    }
}

const SearchCase kSearchCases[] = {
    {"caret_on_empty_line", "^", true, "", 1, true, true, 1, 0},
    {"dollar_forward_returns_after_end", "$", true, "abcde", 1, true, true, 6, 0},
    {"dollar_backward_from_last_char", "$", true, "abcde", 5, false, true, 6, 0},
    {"forward_first", "b", true, "abcabc", 1, true, true, 2, 1},
    {"forward_from_middle", "b", true, "abcabc", 3, true, true, 5, 1},
    {"forward_from_exact_match", "b", true, "abcabc", 2, true, true, 2, 1},
    {"forward_not_found", "x", true, "abcabc", 1, true, false, 0, 0},
    {"backward_from_match", "b", true, "abcabc", 5, false, true, 5, 1},
    {"backward_steps_down", "b", true, "abcabc", 4, false, true, 2, 1},
    {"backward_tries_down_to_column_one", "^a", true, "aaaaaa", 5, false, true, 1, 1},
    {"backward_not_found", "x", true, "abcabc", 6, false, false, 0, 0},
    {"multi_char_length", "ca", true, "abcabc", 1, true, true, 3, 2},
    {"case_folded_search", "ABC", false, "xxabc", 1, true, true, 3, 3},
    {"case_kept_search", "ABC", true, "xxabc", 1, true, false, 0, 0},
    {"negation_search_gives_empty_match", "!abc", true, "abcx", 1, true, true, 2, 0},
    {"empty_repeat_match", "x*", true, "abc", 2, true, true, 2, 0},
    {"position_clamped_to_line", "c", true, "abc", 9, false, true, 3, 1},
    {"header_macro", "\\\\\\[[a-zA-Z_0-9]+\\]", false, "Page \\[PageNum] of", 1, true, true, 6, 10},
    {"greedy_in_search", "[0-9]+", true, "ab 1234 c", 1, true, true, 4, 4},
    // A "#0" that accepts in a repetition taking nothing records an offset
    // the failed walk leaves behind; an end element tested next at another
    // place keeps it.
    {"end_code_in_empty_one_or_more_leaves_its_offset", "{.#0+}|#0", true, "bb", 1, true, true, 1, 1},
    {"end_code_in_empty_one_or_more_under_repeated_alternatives", "{{.#0+{a*}{.*}}|#0|{.*}|}*", true, "bbxabbcx", 1,
     true, true, 1, 1},
    {"end_code_in_empty_repeat_inside_one_or_more", "{{{[ab]*}+{x+}}|#0*.}+{[ab]*}|", true, "abba", 3, true, true, 3,
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherSearch, ::testing::ValuesIn(kSearchCases),
                         [](const ::testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

// A unit above U+00FF is a character of its own, never taken for "#255".
TEST(MatcherSearchUtf16, UnitsAboveLatin1AreNotFF)
{
    TEasyRegExpr re("#255x", true);
    const std::u16string line = u"a\u2192x\u00ffx";
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, line.data(), static_cast<int>(line.size()), 0, true, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 3);
    EXPECT_EQ(m.Length, 2);
}

TEST(MatcherSearchUtf16, Latin1UnitsAsTheyAre)
{
    TEasyRegExpr re("#233", true); // é
    const std::u16string line = u"caf\u00e9";
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, line.data(), static_cast<int>(line.size()), 0, true, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 3);
    EXPECT_EQ(m.Length, 1);
}

TEST(MatcherSearchUtf16, ForwardFromColumnNeverReportsEarlierMatch)
{
    TEasyRegExpr re("b", true);
    const std::u16string line = u"abcb";
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, line.data(), 4, 2, true, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 3);
    EXPECT_EQ(findInLine(re, line.data(), 4, 4, true, m), TEasySearchResult::NoMatch); // at the line end
}

TEST(MatcherSearchUtf16, DollarAtLineEnd)
{
    TEasyRegExpr re("$", true);
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, std::string_view("abc"), 3, true, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 3);
    EXPECT_EQ(m.Length, 0);
}

TEST(MatcherSearchUtf16, BackwardFromColumn)
{
    TEasyRegExpr re("ab", true);
    TEasyRegMatch m;
    ASSERT_EQ(findInLine(re, std::string_view("abxxab"), 3, false, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 0);
    EXPECT_EQ(m.Length, 2);
}

// --- costly backtracking: exact answers at once ---------------------------

// Patterns whose plain backtracking walk tries the same places over and
// over. The text is prefix + count x fill + suffix; a search runs forward
// from column 0, otherwise the match is anchored at 0.
struct CostlyCase
{
    const char *name;
    const char *pattern;
    const char *prefix;
    char fill;
    int count;
    const char *suffix;
    bool search;
    TEasySearchResult result;
    int column; // search only
    int length;
};

void PrintTo(const CostlyCase &c, std::ostream *os) { *os << c.name << ": \"" << c.pattern << "\""; }

class MatcherCost : public ::testing::TestWithParam<CostlyCase>
{
};

TEST_P(MatcherCost, ExactAnswerWithoutGivingUp)
{
    const CostlyCase &c = GetParam();
    TEasyRegExpr re(c.pattern, true);
    const std::string text = c.prefix + std::string(static_cast<std::size_t>(c.count), c.fill) + c.suffix;
    if (c.search) {
        TEasyRegMatch m;
        ASSERT_EQ(findInLine(re, text, 0, true, m), c.result);
        if (c.result == TEasySearchResult::Match) {
            EXPECT_EQ(m.Column, c.column);
            EXPECT_EQ(m.Length, c.length);
        }
        return;
    }
    int len = -1;
    const bool ok = re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()),
                                   static_cast<int>(text.size()), 0, true, len);
    EXPECT_FALSE(re.GaveUp());
    ASSERT_EQ(ok, c.result == TEasySearchResult::Match);
    if (ok) {
        EXPECT_EQ(len, c.length);
    }
}

const CostlyCase kCostlyCases[] = {
    // The block-comment end over a long run of stars.
    {"star_run_without_slash", "[\\*]*/", "", '*', 100000, "", false, TEasySearchResult::NoMatch, 0, 0},
    {"star_run_closed_by_slash", "[\\*]*/", "", '*', 100000, "/", false, TEasySearchResult::Match, 0, 100001},
    // Six stars share 50 letters before the 30 the pattern asks for; a step
    // limit per start position used to answer "no match" here.
    {"six_stars_then_thirty_letters", "a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "", 'a', 50, "b", false,
     TEasySearchResult::Match, 0, 51},
    {"six_stars_then_thirty_letters_found", "a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "xy", 'a', 50, "b", true,
     TEasySearchResult::Match, 2, 51},
    // Find over a line of letters that never ends in "b": every start
    // position fails the same way.
    {"three_stars_without_b", "a*a*a*b", "", 'a', 1000, "", true, TEasySearchResult::NoMatch, 0, 0},
    {"three_stars_without_b_long_line", "a*a*a*b", "", 'a', 100000, "", true, TEasySearchResult::NoMatch, 0, 0},
    {"three_stars_with_b", "a*a*a*b", "x", 'a', 1000, "b", true, TEasySearchResult::Match, 1, 1001},
    {"nested_stars_without_b", "{{a*}*}*b", "", 'a', 10000, "", true, TEasySearchResult::NoMatch, 0, 0},
    {"nested_stars_with_b", "{{a*}*}*b", "", 'a', 10000, "b", false, TEasySearchResult::Match, 0, 10001},
    {"group_star_without_end", "{ab}*c", "", 'x', 0, "", true, TEasySearchResult::NoMatch, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherCost, ::testing::ValuesIn(kCostlyCases),
                         [](const ::testing::TestParamInfo<CostlyCase> &info) { return std::string(info.param.name); });

// A line of "ab" pairs with no "c": every start position would walk the
// pairs to the end again.
TEST(MatcherCost, RepeatedGroupOverLongLineFindsNothing)
{
    TEasyRegExpr re("{ab}*c", true);
    std::string line;
    for (int i = 0; i < 50000; ++i)
        line += "ab";
    TEasyRegMatch m;
    EXPECT_EQ(findInLine(re, line, 0, true, m), TEasySearchResult::NoMatch);
    EXPECT_EQ(findInLine(re, line + "c", 0, true, m), TEasySearchResult::Match);
    EXPECT_EQ(m.Column, 0);
    EXPECT_EQ(m.Length, 100001);
    EXPECT_EQ(findInLine(re, line, static_cast<int>(line.size()) - 1, false, m), TEasySearchResult::NoMatch);
}

// Reaching the step limit is never "no match": the search says it gave up.
TEST(MatcherSafety, StepLimitReportsGivingUp)
{
    TEasyRegExpr re("a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true);
    re.SetMemoMode(TEasyMemoMode::Never);
    re.SetStepLimit(10000);
    const std::string text = std::string(50, 'a') + "b";
    int len = 0;
    EXPECT_FALSE(re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()), 51, 0, true, len));
    EXPECT_TRUE(re.GaveUp());
    TEasyRegMatch m;
    EXPECT_EQ(findInLine(re, text, 0, true, m), TEasySearchResult::GaveUp);
    int position = 1, length = 0;
    EXPECT_FALSE(re.FindString(text, position, true, length));
    EXPECT_TRUE(re.GaveUp());

    // Remembering what failed, the same limit is more than enough.
    re.SetMemoMode(TEasyMemoMode::Auto);
    EXPECT_EQ(findInLine(re, text, 0, true, m), TEasySearchResult::Match);
    EXPECT_FALSE(re.GaveUp());
    EXPECT_EQ(m.Length, 51);
}

// A pathological pattern ends within the limit (here with the right
// answer, as what failed is remembered), instead of running for ever.
TEST(MatcherSafety, NestedRepetitionGivesUpWithinLimit)
{
    TEasyRegExpr re("{{a*}*}*b", true);
    re.SetStepLimit(200000);
    const std::string text(40, 'a');
    int len = 0;
    EXPECT_FALSE(re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()), 40, 0, true, len));
}

// The limit is for runaway backtracking, not for long lines: a plain run
// costs one test however long it is.
TEST(MatcherSafety, LongPlainRunIsNotCutShortByStepLimit)
{
    TEasyRegExpr re("[^\\-]*", true);
    re.SetStepLimit(100);
    const std::string text(100000, 'x');
    int len = 0;
    ASSERT_TRUE(re.StringMatch(reinterpret_cast<const unsigned char *>(text.data()), 100000, 0, true, len));
    EXPECT_EQ(len, 100000);
}

} // namespace

namespace {

// Random patterns.
// Per element: r = rng() % roll; "!" before it when r == 0 and negation is
// allowed, a group of its own when r < groups; then "*", "+" or (with three
// operators) "|" one time in six each.
struct PatternShape
{
    std::vector<const char *> atoms;
    unsigned roll;
    bool negation;
    unsigned groups;
    int maxDepth;
    unsigned operators;
};

const PatternShape kWholeSyntax = {
    {"a", "b", "c", ".", "[ab]", "[^a]", "[a-c]", "#97", "\\.", "\\a", "^", "$", "#32", "ab", "\\.a", "#0"},
    20, true, 3, 2, 3};

std::string randomPattern(std::mt19937 &rng, const PatternShape &shape, int depth = 0)
{
    std::string p;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
        const unsigned r = rng() % shape.roll;
        if (r == 0 && shape.negation)
            p += "!";
        if (r < shape.groups && depth < shape.maxDepth)
            p += "{" + randomPattern(rng, shape, depth + 1) + "}";
        else
            p += shape.atoms[rng() % shape.atoms.size()];
        const unsigned op = rng() % 6;
        if (op < shape.operators)
            p += "*+|"[op];
    }
    return p;
}

// Compiles the pattern into each matcher; false when it is invalid.
bool compileAll(const std::string &pattern, bool cs, std::initializer_list<std::unique_ptr<TEasyRegExpr> *> matchers)
{
    try {
        for (std::unique_ptr<TEasyRegExpr> *m : matchers)
            *m = std::make_unique<TEasyRegExpr>(pattern, cs);
    } catch (const EEasyRegExprError &) {
        return false;
    }
    return true;
}

std::string randomText(std::mt19937 &rng, int length, const char *alphabet)
{
    const std::size_t letters = std::char_traits<char>::length(alphabet);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[rng() % letters];
    return text;
}

// The fast paths (tight loop for one-element units, direct comparison of
// plain-character patterns) must give exactly what the general walk gives:
// random patterns of the whole syntax over random short texts.
TEST(MatcherDifferential, FastPathsMatchGeneralWalk)
{
    std::mt19937 rng(12345);
    int compared = 0;
    for (int k = 0; k < 3000; ++k) {
        const std::string pattern = randomPattern(rng, kWholeSyntax);
        const bool cs = rng() % 2;
        std::unique_ptr<TEasyRegExpr> fast, slow;
        if (!compileAll(pattern, cs, {&fast, &slow}))
            continue;
        slow->SetFastPaths(false);
        for (int t = 0; t < 6; ++t) {
            const int len = static_cast<int>(rng() % 9);
            const std::string text = randomText(rng, len, "abcA. ");
            const auto *data = reinterpret_cast<const unsigned char *>(text.data());
            for (int start = 0; start <= len; ++start) {
                int l1 = -1, l2 = -1;
                const bool m1 = fast->StringMatch(data, len, start, start == 0, l1);
                const bool m2 = slow->StringMatch(data, len, start, start == 0, l2);
                ASSERT_EQ(m1, m2) << "\"" << pattern << "\" on \"" << text << "\" at " << start;
                ASSERT_EQ(l1, l2) << "\"" << pattern << "\" on \"" << text << "\" at " << start;
                for (bool forward : {true, false}) {
                    int p1 = start + 1, p2 = start + 1, n1 = -1, n2 = -1;
                    const bool f1 = fast->FindString(text, p1, forward, n1);
                    const bool f2 = slow->FindString(text, p2, forward, n2);
                    ASSERT_EQ(f1, f2) << "search \"" << pattern << "\" in \"" << text << "\"";
                    ASSERT_EQ(p1, p2) << "search \"" << pattern << "\" in \"" << text << "\"";
                    ASSERT_EQ(n1, n2) << "search \"" << pattern << "\" in \"" << text << "\"";
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

// Runs of one-element units are scanned by tables read off the element once.
// Over UTF-16 lines they must take what the general walk takes: units whose
// 8-bit code is not their value (the euro sign, U+0080), Latin-1 letters,
// characters above U+00FF, letters of either case, searched both ways.
TEST(MatcherDifferential, FastPathsMatchGeneralWalkOnUtf16Lines)
{
    const PatternShape shape = {{"a", "A", "\xe9", "#128", "#233", ".", "[a\xe9]", "[^a]", "[#128-#255]", "[^#128]",
                                 "\\.", "b"},
                                6, true, 2, 2, 2};
    const std::u16string alphabet = u"aA\u00e9\u20ac\u0080\u00c9\u4e2d.b";
    std::mt19937 rng(777);
    for (int k = 0; k < 2000; ++k) {
        const std::string pattern = randomPattern(rng, shape);
        const bool cs = rng() % 2;
        std::unique_ptr<TEasyRegExpr> fast, slow;
        if (!compileAll(pattern, cs, {&fast, &slow}))
            continue;
        slow->SetFastPaths(false);
        for (int t = 0; t < 4; ++t) {
            std::u16string text;
            const int len = static_cast<int>(rng() % 14);
            for (int i = 0; i < len; ++i)
                text += alphabet[rng() % alphabet.size()];
            for (int from = 0; from <= len; ++from) {
                for (bool forward : {true, false}) {
                    TEasyRegMatch r1, r2;
                    const TEasySearchResult f1 = findInLine(*fast, text.data(), len, from, forward, r1);
                    const TEasySearchResult f2 = findInLine(*slow, text.data(), len, from, forward, r2);
                    const std::string where = "\"" + pattern + "\" case " + std::to_string(cs) + " line " + std::to_string(k)
                                              + "." + std::to_string(t) + " from " + std::to_string(from);
                    ASSERT_EQ(f1, f2) << where;
                    if (f1 == TEasySearchResult::Match) {
                        ASSERT_EQ(r1.Column, r2.Column) << where;
                        ASSERT_EQ(r1.Length, r2.Length) << where;
                    }
                }
            }
        }
    }
}

// Remembering the places that failed must change no answer: the plain walk
// against the remembering one (with and without the fast paths), both for
// searches and for anchored matches at every position of a line in turn, as
// the lexer makes them (one line key: what failed at one position is kept
// for the later ones), and against the automatic switch, which starts plain
// and turns to remembering half-way through a costly match. Texts of a small
// alphabet and some long ones make backtracking costly enough for that.
TEST(MatcherDifferential, MemoisedWalkMatchesPlainWalk)
{
    std::mt19937 rng(4242);
    int compared = 0;
    for (int k = 0; k < 1200; ++k) {
        const std::string pattern = randomPattern(rng, kWholeSyntax);
        const bool cs = rng() % 2;
        std::unique_ptr<TEasyRegExpr> plain, memo, memoGeneral, automatic;
        if (!compileAll(pattern, cs, {&plain, &memo, &memoGeneral, &automatic}))
            continue;
        plain->SetMemoMode(TEasyMemoMode::Never);
        plain->SetStepLimit(1000000);
        memo->SetMemoMode(TEasyMemoMode::Always);
        memoGeneral->SetMemoMode(TEasyMemoMode::Always);
        memoGeneral->SetFastPaths(false);
        for (int t = 0; t < 4; ++t) {
            const int len = static_cast<int>(rng() % (t == 3 ? 400 : 30));
            const std::string text = randomText(rng, len, rng() % 2 ? "abcA. " : "aab");
            const auto *data = reinterpret_cast<const unsigned char *>(text.data());
            const std::uint64_t lineKey = k * 8 + t + 1;
            const std::string where = "\"" + pattern + "\" on \"" + text + "\"";
            for (int start = 0; start <= len; ++start) {
                int l0 = -1, l1 = -1, l2 = -1, l3 = -1;
                const bool m0 = plain->StringMatch(data, len, start, start == 0, l0);
                const bool m1 = memo->StringMatch(data, len, start, start == 0, l1, lineKey);
                const bool m2 = memoGeneral->StringMatch(data, len, start, start == 0, l2, lineKey);
                const bool m3 = automatic->StringMatch(data, len, start, start == 0, l3, lineKey);
                ASSERT_FALSE(memo->GaveUp() || memoGeneral->GaveUp() || automatic->GaveUp()) << where;
                if (plain->GaveUp())
                    continue;
                ASSERT_EQ(m1, m0) << where << " at " << start;
                ASSERT_EQ(m2, m0) << where << " at " << start;
                ASSERT_EQ(m3, m0) << where << " at " << start;
                ASSERT_EQ(l1, l0) << where << " at " << start;
                ASSERT_EQ(l2, l0) << where << " at " << start;
                ASSERT_EQ(l3, l0) << where << " at " << start;
                ++compared;
            }
            for (int start = 0; start <= len; start += 1 + len / 12) {
                for (bool forward : {true, false}) {
                    TEasyRegMatch r0, r1, r2, r3;
                    const TEasySearchResult f0 = findInLine(*plain, text, start, forward, r0);
                    if (f0 == TEasySearchResult::GaveUp)
                        continue;
                    const std::string search = "search " + where + " from " + std::to_string(start);
                    ASSERT_EQ(findInLine(*memo, text, start, forward, r1), f0) << search;
                    ASSERT_EQ(findInLine(*memoGeneral, text, start, forward, r2), f0) << search;
                    ASSERT_EQ(findInLine(*automatic, text, start, forward, r3), f0) << search;
                    if (f0 == TEasySearchResult::Match) {
                        for (const TEasyRegMatch *r : {&r1, &r2, &r3}) {
                            ASSERT_EQ(r->Column, r0.Column) << search;
                            ASSERT_EQ(r->Length, r0.Length) << search;
                        }
                    }
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 20000);
}

// The one-pass walk of patterns that never need a shorter repetition must
// answer as the general walk does: patterns of plain elements, units of one
// element and units before "|" (the shapes the rule scripts use, with the
// neighbours that decide whether a run may be cut short), matched at every
// position of a line in a random order under one line key, so that the runs
// remembered from one position are used at others, and searched both ways.
const PatternShape kOnePassShapes = {{"a", "b", "x", ".", "[ab]", "[^a]", "[a-c]", "#97", "#32", "\\.", "\\*",
                                     "[\\*]", "[^/]", "/", "^", "$", "[#1-#255]", "#0"},
                                    8, false, 1, 1, 3};

TEST(MatcherDifferential, OnePassMatchesGeneralWalk)
{
    std::mt19937 rng(777);
    int onePass = 0, compared = 0;
    for (int k = 0; k < 8000; ++k) {
        const std::string pattern = randomPattern(rng, kOnePassShapes);
        const bool cs = rng() % 2;
        std::unique_ptr<TEasyRegExpr> fast, general;
        if (!compileAll(pattern, cs, {&fast, &general}))
            continue;
        general->SetFastPaths(false);
        if (!fast->IsOnePass())
            continue;
        ++onePass;
        for (int t = 0; t < 4; ++t) {
            const int len = static_cast<int>(rng() % (t == 3 ? 60 : 12));
            std::string text = randomText(rng, len, rng() % 2 ? "abxA. " : "a*/b");
            if (t == 2 && len > 0)
                text[rng() % len] = '\0';
            std::vector<int> starts(static_cast<std::size_t>(len) + 1);
            for (int i = 0; i <= len; ++i)
                starts[static_cast<std::size_t>(i)] = i;
            std::shuffle(starts.begin(), starts.end(), rng);
            const auto *data = reinterpret_cast<const unsigned char *>(text.data());
            const std::uint64_t lineKey = k * 8 + t + 1;
            for (int start : starts) {
                int l1 = -1, l2 = -1;
                const bool lineStart = start == 0 || rng() % 4 == 0;
                const bool m1 = fast->StringMatch(data, len, start, lineStart, l1, lineKey);
                const bool m2 = general->StringMatch(data, len, start, lineStart, l2);
                const std::string where = "\"" + pattern + "\" on \"" + text + "\" at " + std::to_string(start);
                ASSERT_EQ(m1, m2) << where;
                ASSERT_EQ(l1, l2) << where;
                ASSERT_FALSE(fast->GaveUp()) << where;
                for (bool forward : {true, false}) {
                    int p1 = start + 1, p2 = start + 1, n1 = -1, n2 = -1;
                    const bool f1 = fast->FindString(text, p1, forward, n1);
                    const bool f2 = general->FindString(text, p2, forward, n2);
                    ASSERT_EQ(f1, f2) << "search " << where;
                    ASSERT_EQ(p1, p2) << "search " << where;
                    ASSERT_EQ(n1, n2) << "search " << where;
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(onePass, 2500);
    EXPECT_GT(compared, 80000);
}

// A repetition of a unit whose inner units are loops of one plain element or
// of plain units ("{b|a*}", "{x{ab}*y}") is walked in place, and the items it
// leaves are those inner loops' alone. Each row a path of that walk, every
// search (both ways, from every column) and anchored match (every start,
// under one line key) against the plain walk.
struct InPlaceCase
{
    const char *name;
    const char *pattern;
    const char *line;
    bool caseSensitive = true;
};

void PrintTo(const InPlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class MatcherInPlaceRepetition : public ::testing::TestWithParam<InPlaceCase>
{};

// Compares a remembering matcher with the plain walk over one line: searches
// from every column both ways and anchored matches at every start.
void expectSameAsPlainWalk(const std::string &pattern, const std::string &text, std::uint64_t lineKey,
                           bool caseSensitive = true)
{
    std::unique_ptr<TEasyRegExpr> plain, memo;
    if (!compileAll(pattern, caseSensitive, {&plain, &memo}))
        return;
    plain->SetMemoMode(TEasyMemoMode::Never);
    plain->SetStepLimit(0);
    memo->SetMemoMode(TEasyMemoMode::Always);
    const int len = static_cast<int>(text.size());
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const std::string where = "\"" + pattern + "\" on \"" + text + "\"";
    // The anchored matches first, one after another as the lexer makes them,
    // so that what one start learnt serves the later ones; a search between
    // them would begin a line of its own.
    for (int start = 0; start <= len; ++start) {
        int l0 = -1, l1 = -1;
        const bool m0 = plain->StringMatch(data, len, start, start == 0, l0);
        const bool m1 = memo->StringMatch(data, len, start, start == 0, l1, lineKey);
        ASSERT_FALSE(memo->GaveUp()) << where;
        ASSERT_EQ(m1, m0) << where << " at " << start;
        ASSERT_EQ(l1, l0) << where << " at " << start;
    }
    for (int start = 0; start <= len; ++start) {
        for (bool forward : {true, false}) {
            TEasyRegMatch r0, r1;
            const TEasySearchResult f0 = findInLine(*plain, text, start, forward, r0);
            const std::string search = "search " + where + (forward ? " forward" : " backward") + " from "
                                       + std::to_string(start);
            ASSERT_EQ(findInLine(*memo, text, start, forward, r1), f0) << search;
            if (f0 == TEasySearchResult::Match) {
                ASSERT_EQ(r1.Column, r0.Column) << search;
                ASSERT_EQ(r1.Length, r0.Length) << search;
            }
        }
    }
}

TEST_P(MatcherInPlaceRepetition, AnswersAsThePlainWalk)
{
    expectSameAsPlainWalk(GetParam().pattern, GetParam().line, 1, GetParam().caseSensitive);
}

const InPlaceCase kInPlaceCases[] = {
    {"inner_alternative_ends_the_repetition", "{b|a*}*c", "ababxabcab"},
    {"inner_alternative_of_a_plain_unit", "{{ab}|c*}*d", "abccabxdabcd"},
    {"inner_one_or_more_needs_its_first", "{a+b}*c", "abaabxbabcab"},
    {"inner_plain_loop_followed_to_a_known_end", "{x{ab}*y}*z", "xababyxyzxabazxy"},
    {"inner_plain_loop_once_or_more", "{x{ab}+y}*z", "xabyxyzxababyzxy"},
    {"inner_plain_loop_over_a_long_run", "{x{ab}*y}*z", "xabababababababyxabababyzxab"},
    {"inner_loop_given_back_after_the_repetition", "{b|a*}*ab", "aababxaab"},
    {"run_then_element_repeated", "{[ab]*a}*c", "abacabbacx"},
    {"any_run_then_element_repeated", "{.*a}*b", "xaabxab"},
    {"repetition_once_or_more", "{b|a*}+c", "cabcxbbc"},
    {"repetition_as_alternative", "{b|a*}|c", "xcab"},
    {"inner_plain_loop_end_noted_at_each_place", "{{[^a][ab]}*[^a]*}+b.", "cbccbbcxbx"},
    {"known_loop_end_of_an_alternative", "{b|a*}*c", "ababcxab"},
    // Alternatives of literals: the repetition pushes the two points of the
    // branch under "|" itself, and the loop's item unfolds as one chain.
    {"alternative_of_literals_repeated", "{aa|a}*b", "aaabaaxaab"},
    {"alternative_points_after_the_taken_branch", "{aa|a}*ab", "aaaabxaaab"},
    {"overlapping_alternatives_repeated", "{a|aa|aab}*b", "aabaaabxaabb"},
    {"alternative_with_an_empty_branch", "{a|}*b", "aabxab"},
    {"alternative_of_literals_once_or_more", "{ab|a}+c", "abacxaabcab"},
    {"alternative_of_literals_regardless_of_case", "{aA|a}*B", "AaAbaAxab", false},
    {"chain_of_repetitions_after_a_known_end", "{ab|a}*{ab|a}*c", "abaabacxababc"},
    {"negated_set_tested_past_the_line_end", "[^a]{ab|a}*", "abab"},
    {"repetition_items_before_the_point_after_the_unit", "{aab|ba|ab}*b", "aababaabb"},
    {"chain_walked_on_past_a_known_loop_end", "{a|A|ba}*[ab]", "ababa"},
    // A unit led by a negated element: a character the element does not
    // take is one repetition on its own; one it takes walks the unit.
    {"negated_lead_repeated", "{!bc}*d", "aabcbxdabcdb"},
    {"negated_lead_once_or_more", "{!bc}+d", "dbcadbxdabd"},
    {"negated_set_lead", "{![ab]c}*d", "xacbcayd[cd"},
    {"negated_lead_regardless_of_case", "{!bc}*d", "aBcbCxDabD", false},
    {"negated_lead_then_more_elements", "{!a.b}*c", "xxaxbaybcaxc"},
    {"lead_not_negated_walks_the_unit", "{bc}*d", "bcbcxdbcdbd"},
    {"negated_element_after_the_lead_walks_the_unit", "{a!bc}*d", "axaybcaxdxd"},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherInPlaceRepetition, ::testing::ValuesIn(kInPlaceCases),
                         [](const ::testing::TestParamInfo<InPlaceCase> &info) { return std::string(info.param.name); });

// Random units of that shape: loops of one element or of a plain group,
// with plain elements between, repeated, inside a pattern with elements
// around it; over random lines, short and long, of a small alphabet.
std::string randomInPlacePattern(std::mt19937 &rng)
{
    static const char *const atoms[] = {"a", "b", "c", ".", "[ab]", "[^a]", "x"};
    const auto atom = [&] { return std::string(atoms[rng() % std::size(atoms)]); };
    const auto op = [&] { return std::string(1, "*+|"[rng() % 3]); };
    std::string unit;
    const int parts = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < parts; ++i) {
        switch (rng() % 3) {
        case 0:
            unit += atom();
            break;
        case 1:
            unit += atom() + op();
            break;
        default:
            unit += "{" + atom() + atom() + "}" + op();
            break;
        }
    }
    std::string pattern = rng() % 3 == 0 ? atom() : "";
    pattern += "{" + unit + "}" + op();
    const int after = static_cast<int>(rng() % 3);
    for (int i = 0; i < after; ++i)
        pattern += atom();
    return pattern;
}

// A point whose walk would only test an element that does not take the
// character at its place is passed over, the test read off a table of the
// element: it must take what the element takes, on 8-bit and UTF-16 lines,
// past the line's end too. Each row against the walk without fast paths.
struct PointTestCase
{
    const char *name;
    const char16_t *pattern;
    const char16_t *line;
    bool caseSensitive;
};

void PrintTo(const PointTestCase &c, std::ostream *os)
{
    *os << c.name;
}

class MatcherPointTest : public ::testing::TestWithParam<PointTestCase>
{};

TEST_P(MatcherPointTest, AnswersAsTheGeneralWalk)
{
    const PointTestCase &c = GetParam();
    TEasyRegExpr fast(std::u16string_view(c.pattern), c.caseSensitive);
    TEasyRegExpr general(std::u16string_view(c.pattern), c.caseSensitive);
    general.SetFastPaths(false);
    const std::u16string line = c.line;
    const int len = static_cast<int>(line.size());
    const std::string narrow = toEasy8Bit(line);
    const auto *data = reinterpret_cast<const unsigned char *>(narrow.data());
    for (int start = 0; start <= len; ++start) {
        int l0 = -1, l1 = -1;
        const bool m0 = general.StringMatch(data, len, start, start == 0, l0);
        const bool m1 = fast.StringMatch(data, len, start, start == 0, l1);
        ASSERT_EQ(m1, m0) << "anchored at " << start;
        ASSERT_EQ(l1, l0) << "anchored at " << start;
        for (bool forward : {true, false}) {
            TEasyRegMatch r0, r1;
            const TEasySearchResult f0 = findInLine(general, line.data(), len, start, forward, r0);
            ASSERT_EQ(findInLine(fast, line.data(), len, start, forward, r1), f0) << "search from " << start;
            if (f0 == TEasySearchResult::Match) {
                ASSERT_EQ(r1.Column, r0.Column) << "search from " << start;
                ASSERT_EQ(r1.Length, r0.Length) << "search from " << start;
            }
        }
    }
}

const PointTestCase kPointTestCases[] = {
    {"negated_set_past_the_line_end", u"[^a]^", u"", true},
    {"unit_whose_8bit_code_is_another", u".*[^#128]x", u"\u0080x\u20acx", true},
    {"character_above_latin1", u".*[^b]x", u"\u4e2dx", true},
    {"letter_of_either_case", u".*[b]x", u"Bxbx", false},
};

INSTANTIATE_TEST_SUITE_P(Table, MatcherPointTest, ::testing::ValuesIn(kPointTestCases),
                         [](const ::testing::TestParamInfo<PointTestCase> &info) {
                             return std::string(info.param.name);
                         });

// Repeated alternatives of literals of different lengths, prefixes of one
// another, empty, in either case, inside a pattern with elements around.
std::string randomAlternativePattern(std::mt19937 &rng)
{
    static const char *const literals[] = {"a", "aa", "aab", "ab", "b", "", "A", "aA", "ba"};
    static const char *const atoms[] = {"a", "b", "c", "[ab]", "[^a]", "x"};
    const auto literal = [&] { return std::string(literals[rng() % std::size(literals)]); };
    std::string unit = literal();
    const int branches = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < branches; ++i)
        unit += "|" + literal();
    std::string pattern = rng() % 4 == 0 ? atoms[rng() % std::size(atoms)] : "";
    pattern += "{" + unit + "}" + "*+|"[rng() % 3];
    const int after = static_cast<int>(rng() % 3);
    for (int i = 0; i < after; ++i)
        pattern += atoms[rng() % std::size(atoms)];
    return pattern;
}

TEST(MatcherDifferential, RepeatedAlternativesOfLiteralsMatchPlainWalk)
{
    for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u}) {
        std::mt19937 rng(seed);
        for (int k = 0; k < 120; ++k) {
            const std::string pattern = randomAlternativePattern(rng);
            const bool cs = rng() % 2;
            for (int t = 0; t < 3; ++t) {
                const int len = static_cast<int>(rng() % (t == 2 ? 120 : 16));
                const std::string text = randomText(rng, len, rng() % 2 ? "aabAx" : "aaab");
                expectSameAsPlainWalk(pattern, text, seed * 10000 + k * 4 + t + 1, cs);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST(MatcherDifferential, InPlaceRepetitionsMatchPlainWalk)
{
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 rng(seed);
        for (int k = 0; k < 150; ++k) {
            const std::string pattern = randomInPlacePattern(rng);
            for (int t = 0; t < 3; ++t) {
                const int len = static_cast<int>(rng() % (t == 2 ? 120 : 16));
                const std::string text = randomText(rng, len, rng() % 2 ? "abcx" : "aab");
                expectSameAsPlainWalk(pattern, text, seed * 10000 + k * 4 + t + 1);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

} // namespace
