// The rule-script compiler: line classification, states, tokens, buckets,
// end-of-line rules, and the built-in scripts compiling without a dropped rule.
#include "highlight/builtinscripts.h"
#include "highlight/easyparser.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qv::highlight;

namespace {

// Each line is classified by a fresh parser, and all the out values are dropped.
TEasyRuleState kindOf(const std::string &line)
{
    TEasyParser p;
    int s, t, n;
    bool cs;
    std::string v;
    return p.ParseRule(line, s, cs, v, t, n);
}

// Only the value ParseRule hands back is kept, whatever kind the line is.
std::string valueOf(const std::string &line)
{
    TEasyParser p;
    int s, t, n;
    bool cs;
    std::string v;
    p.ParseRule(line, s, cs, v, t, n);
    return v;
}

TEST(RuleLines, Classification)
{
    // Leading blanks and blanks around "=" still make a State line.
    EXPECT_EQ(kindOf("State=st_Default"), TEasyRuleState::rsState);
    EXPECT_EQ(kindOf("  state = st_X"), TEasyRuleState::rsState);
    EXPECT_EQ(kindOf("Token=tnone"), TEasyRuleState::rsToken);
    EXPECT_EQ(kindOf("Delimiters=;.,"), TEasyRuleState::rsDelimiter);
    EXPECT_EQ(kindOf("CaseSensitive"), TEasyRuleState::rsCaseSensitive);
    EXPECT_EQ(kindOf("//Language: HTML,Scripting and CSS"), TEasyRuleState::rsLanguage);
    EXPECT_EQ(kindOf("// Copyright (c) somebody"), TEasyRuleState::rsCopyright);
    EXPECT_EQ(kindOf("// www.example.org"), TEasyRuleState::rsWWW);
    EXPECT_EQ(kindOf("//HTTP://example.org"), TEasyRuleState::rsWWW);
    EXPECT_EQ(kindOf("// someone@example.org"), TEasyRuleState::rsEMail);
    EXPECT_EQ(kindOf("// mailto:x"), TEasyRuleState::rsEMail);
    EXPECT_EQ(kindOf("// two@at@signs.org"), TEasyRuleState::rsUnknown);
    EXPECT_EQ(kindOf("// numbers"), TEasyRuleState::rsUnknown);
    EXPECT_EQ(kindOf("st_Default <a st_Default tnone"), TEasyRuleState::rsRule);
    // The text before "=" is no key: still a rule line.
    EXPECT_EQ(kindOf("st_HtmlTag \\= st_Attribute thtmlatt"), TEasyRuleState::rsRule);
    // An empty line counts as a rule line.
    EXPECT_EQ(kindOf(""), TEasyRuleState::rsRule);
}

TEST(RuleLines, HeaderValues)
{
    EXPECT_EQ(valueOf("//Language: HTML,Scripting and CSS"), "HTML,Scripting and CSS");
    EXPECT_EQ(valueOf("// Copyright (c) somebody"), "(c) somebody");
    EXPECT_EQ(valueOf("// www.example.org "), "www.example.org");
    EXPECT_EQ(valueOf("State= st_X , CaseSensitive"), "st_X");
}

TEST(RuleLines, StateCaseFlag)
{
    TEasyParser p;
    int s, t, n;
    bool cs;
    std::string v;
    // The flag is set only when the field after the comma is CaseSensitive. "Other" leaves it
    // clear.
    p.ParseRule("State=st_X,CaseSensitive", s, cs, v, t, n);
    EXPECT_TRUE(cs);
    p.ParseRule("State=st_X", s, cs, v, t, n);
    EXPECT_FALSE(cs);
    p.ParseRule("State=st_X,Other", s, cs, v, t, n);
    EXPECT_FALSE(cs);
}

TEST(RuleLines, FieldsAndQuotedLiteral)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "Token=t1"});
    int s, t, n;
    bool cs;
    std::string v;
    // s is st_B's index 1. The literal keeps its quotes. "ST_A" matches st_A regardless of case,
    // so n is 0. t is t1's index.
    EXPECT_EQ(p.ParseRule("st_B 'a b' ST_A t1", s, cs, v, t, n), TEasyRuleState::rsRule);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, "'a b'");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t, 1);
    // An undeclared state gives -1.
    p.ParseRule("st_Q x st_A t1", s, cs, v, t, n);
    EXPECT_EQ(s, -1);
    p.ParseRule(" st_A x st_A t1", s, cs, v, t, n); // leading blank: empty state name
    EXPECT_EQ(s, -1);
}

TEST(Compiler, CaseSensitiveState)
{
    TEasyParser p;
    // With st_A case-sensitive, the parser reports case sensitivity. With no such state, as in q,
    // it does not.
    p.SetRules({"State=st_A,CaseSensitive", "State=st_B", "Token=t0", "st_A x st_A t0", "st_B x st_B t0"});
    ASSERT_EQ(p.StateCount(), 2);
    EXPECT_TRUE(p.State(0)->CaseSensitive());
    EXPECT_FALSE(p.State(1)->CaseSensitive());
    EXPECT_TRUE(p.CaseSensitive());

    TEasyParser q;
    q.SetRules({"State=st_A", "Token=t0", "st_A x st_A t0"});
    EXPECT_FALSE(q.CaseSensitive());
}

TEST(Compiler, RuleNamingUndeclaredStateIsDropped)
{
    TEasyParser p;
    // One rule uses only declared names and is added. The others name an undeclared state on
    // either side, or the undeclared token t_none, and are dropped. st_Nowhere is not created.
    p.SetRules({"State=st_A", "Token=t0", "st_A x st_A t0", "st_A y st_Nowhere t0", "st_Nowhere z st_A t0",
                "st_A w st_A t_none"});
    EXPECT_EQ(p.RulesAdded(), 1);
    EXPECT_EQ(p.RulesDropped(), 3);
    EXPECT_EQ(p.StateCount(), 1);
}

TEST(Compiler, LaterLiteralWins)
{
    TEasyParser p;
    // States are not case-sensitive, so 'word' and 'WORD' share bucket W as one entry, and the
    // later rule's next state and token replace the earlier.
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "Token=t1", "st_A 'word' st_A t0", "st_A 'WORD' st_B t1"});
    const TEasyParserRule *b = p.State(0)->Bucket('W');
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Words().size(), 1u);
    EXPECT_EQ(b->Words()[0].Rule.NextState, 1);
    EXPECT_EQ(b->Words()[0].Rule.Token, 1);
}

TEST(Compiler, QuotedFieldWithBlankIsOneWord)
{
    TEasyParser p;
    // The quoted literal, blank included, is filed under its first letter, and the bucket records
    // that it holds a blank.
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A 'end if' st_A t1"});
    const TEasyParserRule *b = p.State(0)->Bucket('E');
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Words().size(), 1u);
    EXPECT_EQ(b->Words()[0].Text, "end if");
    EXPECT_TRUE(b->HasBlank());
}

TEST(Compiler, TwoEndOfLineRulesBothFiledLastUsed)
{
    TEasyParser p;
    // Both "$" rules go to the end-of-line list, not to the expressions. Parsing "abc" from
    // position 1 gives the later rule's token 2 and state 1.
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "Token=t1", "Token=t2", "st_A $ st_A t1",
                "st_A $ st_B t2", "st_B x st_B t0"});
    ASSERT_EQ(p.State(0)->EndOfLineRules().size(), 2u);
    EXPECT_TRUE(p.State(0)->Expressions().empty());
    int state = 0, pos = 1;
    EXPECT_EQ(p.ParseString(state, "abc", pos), 2);
    EXPECT_EQ(state, 1);
}

TEST(Compiler, DescriptionsAndBlockNumbers)
{
    TEasyParser p;
    // "// numbers" starts block 0, and "#35" stays in it. Rules after "// reswords" get -1, and no
    // description is added for it. "// Numbers" matches "numbers" and returns to block 0.
    p.SetRules({"State=st_A", "Token=t0", "// numbers", "st_A [0-9]+ st_A t0", "st_A #35 st_A t0", "// reswords",
                "st_A [a-z]+ st_A t0", "// Numbers", "st_A x st_A t0"});
    const auto &e = p.State(0)->Expressions();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]->BlockNumber, 0);
    EXPECT_EQ(e[1]->BlockNumber, 0);
    EXPECT_EQ(e[2]->BlockNumber, -1);
    EXPECT_EQ(e[3]->BlockNumber, 0); // compared without regard to case
    ASSERT_EQ(p.State(0)->Descriptions().size(), 1u);
    EXPECT_EQ(p.State(0)->Descriptions()[0], "numbers");
}

TEST(Compiler, EmptyScript)
{
    TEasyParser p;
    // With no rules there are no states or styles. ParseString gives -1 and moves the 1-based
    // position past all five letters, to 6.
    p.SetRules({});
    EXPECT_EQ(p.StateCount(), 0);
    EXPECT_EQ(p.GetStyleCount(), 0);
    int state = 0, pos = 1;
    EXPECT_EQ(p.ParseString(state, "hello", pos), -1);
    EXPECT_EQ(pos, 6);
}

TEST(Compiler, StatesCreatedUpToHighestRuleState)
{
    TEasyParser p;
    // States are created up to st_C, the highest one a rule starts from, so the count is 3. st_D,
    // used only as a target, is not created.
    p.SetRules({"State=st_A", "State=st_B", "State=st_C", "State=st_D", "Token=t0", "st_C x st_D t0"});
    EXPECT_EQ(p.StateCount(), 3); // st_A and st_B exist empty; st_D does not
    EXPECT_EQ(p.State(0)->Expressions().size(), 0u);
}

TEST(Compiler, InvalidExpressionStopsCompilation)
{
    TEasyParser p;
    try {
        // "[]" throws partway through: "a" is compiled and "b" never is.
        p.SetRules({"State=st_A", "Token=t0", "st_A a st_A t0", "st_A [] st_A t0", "st_A b st_A t0"});
        FAIL() << "no exception";
    } catch (const EEasyRegExprError &e) {
        EXPECT_STREQ(e.what(), "[] is invalid mask at (2)");
    }
    ASSERT_EQ(p.StateCount(), 1);
    EXPECT_EQ(p.State(0)->Expressions().size(), 1u); // "a" stays, "b" never compiled
}

TEST(Compiler, Buckets)
{
    TEasyParser p;
    // Expressions are numbered in order: 0 "ab", 1 "[x-z]q", 2 ".a", 3 "[^b]c", 4 "!k", 5 "\=", 6
    // "^".
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A ab st_A t0", "st_A [x-z]q st_A t0", "st_A .a st_A t0",
                "st_A [^b]c st_A t0", "st_A !k st_A t1", "st_A \\= st_A t0", "st_A ^ st_A t0"});
    TEasyParserState *s = p.State(0);
    // "ab" upper-cased into bucket A
    ASSERT_NE(s->Bucket('A'), nullptr);
    // "!k" is at the front, so "ab" comes second in bucket A.
    EXPECT_EQ(s->Bucket('A')->Expressions[1], s->Expressions()[0].get()); // after "!k" at the front
    // the set goes to X, Y, Z
    for (unsigned char c : {'X', 'Y', 'Z'}) {
        ASSERT_NE(s->Bucket(c), nullptr);
        EXPECT_NE(std::find(s->Bucket(c)->Expressions.begin(), s->Bucket(c)->Expressions.end(),
                            s->Expressions()[1].get()),
                  s->Bucket(c)->Expressions.end());
    }
    // "." everywhere, "[^b]" everywhere but B, "!k" in front of every bucket
    for (int c = 0; c < 256; ++c) {
        const TEasyParserRule *b = s->Bucket(static_cast<unsigned char>(c));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Expressions.front(), s->Expressions()[4].get()) << c;
        const bool hasNotB = std::find(b->Expressions.begin(), b->Expressions.end(), s->Expressions()[3].get())
                             != b->Expressions.end();
        EXPECT_EQ(hasNotB, c != 'B') << c;
    }
    // an escape is filed under its character
    const auto &eq = s->Bucket('=')->Expressions;
    // The escaped "=" is filed under '='.
    EXPECT_EQ(eq.back(), s->Expressions()[5].get());
    // anchors only: bucket 0
    const auto &zero = s->Bucket(0)->Expressions;
    // "^" has no first character to go by, so it is last in bucket 0.
    EXPECT_EQ(zero.back(), s->Expressions()[6].get());
}

TEST(Compiler, ListOperations)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A 'if' st_A t1", "st_A 'else' st_A t1",
                "st_A [0-9]+ st_A t0", "st_A $ st_A t0"});
    std::vector<std::pair<std::string, TEasyRule>> words;
    // Words come back sorted, so "else" comes before "if". Expressions, "$" included, keep script
    // order.
    EXPECT_EQ(p.State(0)->GetResWords(words), 2);
    EXPECT_EQ(words[0].first, "else");
    EXPECT_EQ(words[1].first, "if");
    std::vector<std::pair<std::string, const TEasyParserRegExpr *>> exprs;
    EXPECT_EQ(p.State(0)->GetExpressions(exprs), 2);
    EXPECT_EQ(exprs[0].first, "[0-9]+");
    EXPECT_EQ(exprs[1].first, "$");

    int changes = 0;
    p.AddChangeListener([&] { ++changes; });
    // Assigning words replaces the old ones, skips the empty entry and notifies the listener once.
    p.State(0)->AssignResWords({"while", "", "for"}, 0, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.State(0)->GetResWords(words), 2);
    EXPECT_EQ(words[0].first, "for");
    EXPECT_EQ(words[1].first, "while");
}

TEST(Compiler, RecompileStartsFromScratch)
{
    TEasyParser p;
    // Compiling again drops the language, delimiters, states and tokens of the earlier script.
    p.SetRules({"//Language: X", "State=st_A", "Token=t0", "Delimiters=;", "st_A a st_A t0"});
    EXPECT_EQ(p.Language(), "X");
    EXPECT_EQ(p.Delimiters(), ";");
    p.SetRules({"State=st_B", "State=st_C", "Token=u0", "Token=u1", "st_C b st_B u1"});
    EXPECT_EQ(p.Language(), "");
    EXPECT_EQ(p.StateNames(), (std::vector<std::string>{"st_B", "st_C"}));
    EXPECT_EQ(p.TokenNames(), (std::vector<std::string>{"u0", "u1"}));
    EXPECT_EQ(p.StateCount(), 2);
    // Style names are matched regardless of case. t0 belongs to the old script, so it gives -1.
    EXPECT_EQ(p.GetStyleByName("U1"), 1);
    EXPECT_EQ(p.GetStyleByName("t0"), -1);
}

// --- the built-in scripts ---------------------------------------------------

struct BuiltinExpectation
{
    // The script's kind, its expected language header, its rule-line count, and its state and
    // token names in declared order.
    TEasyScriptKind kind;
    const char *language;
    int rules;
    std::vector<std::string> states;
    std::vector<std::string> tokens;
};

TEST(BuiltinScripts, CompileWithNoRuleDropped)
{
    const std::vector<BuiltinExpectation> expected = {
        {TEasyScriptKind::Html,
         "HTML,Scripting and CSS",
         132,
         {"st_Default", "st_Comment", "st_HtmlTag", "st_Attribute", "st_AttString", "st_AttStrings", "st_Css",
          "st_CssString", "st_CssStrings", "st_CssValue", "st_Script", "st_JsString", "st_JsStrings", "st_jsComment1",
          "st_jsComment2"},
         {"tnone", "turl", "thtmltag", "thtmlatt", "tcomment", "tinteger", "tfloat", "tcssValue", "tcssword",
          "tcsstext", "tresword", "tjtext", "tjstring"}},
        {TEasyScriptKind::Script,
         "Scripting",
         70,
         {"st_Default", "st_Comment", "st_JsString", "st_JsStrings", "st_jsComment1", "st_jsComment2"},
         {"tnone", "turl", "tcomment", "tinteger", "tfloat", "tresword", "tjstring"}},
        {TEasyScriptKind::Css,
         "CSS",
         58,
         {"st_Default", "st_Comment", "st_CssString", "st_CssStrings", "st_CssValue", "st_Comment1", "st_Comment2"},
         {"tnone", "turl", "tcomment", "tinteger", "tfloat", "tcssValue", "tcssword"}},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.language);
        // Each built-in script must compile to its expected header, names and rule count with
        // nothing dropped. It must also have the shared 27 delimiters and no case-sensitive state.
        auto p = CreateBuiltinParser(e.kind);
        EXPECT_EQ(p->Language(), e.language);
        EXPECT_EQ(BuiltinRuleLineCount(e.kind), e.rules);
        EXPECT_EQ(p->RulesAdded(), e.rules);
        EXPECT_EQ(p->RulesDropped(), 0);
        EXPECT_EQ(p->StateNames(), e.states);
        EXPECT_EQ(p->TokenNames(), e.tokens);
        EXPECT_EQ(p->StateCount(), static_cast<int>(e.states.size())); // every state has rules
        EXPECT_EQ(p->Delimiters(), ";.,:'\"{}[]()?!@#$%^&*-+=|\\/");
        EXPECT_EQ(p->Delimiters().size(), 27u);
        EXPECT_FALSE(p->CaseSensitive());
        EXPECT_EQ(p->Rules().front().rfind("//Language: ", 0), 0u);
        // every compiled expression and literal word together is every rule
        int filed = 0;
        // Reserved words and expressions are counted over every state.
        for (int i = 0; i < p->StateCount(); ++i) {
            std::vector<std::pair<std::string, TEasyRule>> words;
            std::vector<std::pair<std::string, const TEasyParserRegExpr *>> exprs;
            filed += p->State(i)->GetResWords(words);
            filed += p->State(i)->GetExpressions(exprs);
        }
        EXPECT_EQ(filed, e.rules);
    }
}

TEST(BuiltinScripts, ReservedWordsInScriptState)
{
    // Reserved words are checked in the HTML parser's st_Script state.
    auto p = CreateHtmlParser();
    const int script = p->IndexOfState("st_Script");
    std::vector<std::pair<std::string, TEasyRule>> words;
    // Each of the 35 words gives tresword and stays in st_Script.
    EXPECT_EQ(p->State(script)->GetResWords(words), 35);
    for (const auto &w : words) {
        EXPECT_EQ(w.second.Token, p->IndexOfToken("tresword")) << w.first;
        EXPECT_EQ(w.second.NextState, script) << w.first;
    }
}

TEST(BuiltinScripts, TagOpeningsTriedBeforeLessThan)
{
    // In the HTML parser's first state, the '<' bucket holds four expressions, with plain "<"
    // first and "<script" last.
    auto p = CreateHtmlParser();
    const auto &lt = p->State(0)->Bucket('<')->Expressions;
    ASSERT_EQ(lt.size(), 4u);
    EXPECT_EQ(lt[0]->Expression(), "<");
    EXPECT_EQ(lt[3]->Expression(), "<script");
}

} // namespace
