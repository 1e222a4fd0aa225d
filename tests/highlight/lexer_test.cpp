// The lexer step, the source parser and the line API for adapters.
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"
#include "hangbound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

using namespace qv::highlight;

namespace {

struct Tok
{
    int start, length, token;
    friend bool operator==(const Tok &, const Tok &) = default;
};

std::ostream &operator<<(std::ostream &os, const Tok &t)
{
    return os << "(" << t.start << "," << t.length << "," << t.token << ")";
}

// Every step of a line, unmerged, from a state.
std::vector<Tok> steps(TCustomEasyParser &p, int &state, const std::string &line)
{
    std::vector<TokenRun> runs;
    state = lexLineRuns8(p, LineState{state}, line, runs, false).State;
    std::vector<Tok> out;
    for (const auto &r : runs)
        out.push_back({r.Start, r.Length, r.Token});
    return out;
}

TEST(LexerStep, LiteralMustCoverWholeWord)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=tnone", "Token=tident", "Token=tresword", "st_A 'break' st_A tresword",
                "st_A [a-z_A-Z][a-z_A-Z0-9]* st_A tident"});
    int state = 0;
    EXPECT_EQ(steps(p, state, "breakfast"), (std::vector<Tok>{{0, 9, 1}}));
    EXPECT_EQ(steps(p, state, "break("), (std::vector<Tok>{{0, 5, 2}, {5, 1, 0}}));
    EXPECT_EQ(steps(p, state, "BREAK"), (std::vector<Tok>{{0, 5, 2}}));
}

TEST(LexerStep, WordsWithBlanksCoverTheLongerText)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=tnone", "Token=tend", "Token=tendif", "st_A 'end' st_A tend",
                "st_A 'end if' st_A tendif"});
    int state = 0;
    EXPECT_EQ(steps(p, state, "end if x")[0], (Tok{0, 6, 2}));
    // "end if" would end inside the word "iffy": only "end" matches.
    EXPECT_EQ(steps(p, state, "end iffy")[0], (Tok{0, 3, 1}));
    // The line's last character is never added to the comparison.
    EXPECT_EQ(steps(p, state, "end ifx")[0], (Tok{0, 6, 2}));
    EXPECT_EQ(steps(p, state, "END IF")[0], (Tok{0, 6, 2}));
}

TEST(LexerStep, ScriptOpeningFoundBeforeLessThan)
{
    auto p = CreateHtmlParser();
    int state = 0;
    auto t = steps(*p, state, "<script>");
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0], (Tok{0, 7, p->IndexOfToken("tresword")}));
    EXPECT_EQ(state, p->IndexOfState("st_Script"));
}

TEST(LexerStep, FallbackTakesWordAndBlanks)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A \\( st_A t1"});
    int state = 0;
    EXPECT_EQ(steps(p, state, "abc   def"), (std::vector<Tok>{{0, 6, 0}, {6, 3, 0}}));
}

TEST(LexerStep, PunctuationWithoutRuleIsOneCharacter)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A \\( st_A t1"});
    int state = 0;
    EXPECT_EQ(steps(p, state, "&&("), (std::vector<Tok>{{0, 1, 0}, {1, 1, 0}, {2, 1, 1}}));
}

TEST(LexerStep, UnterminatedScriptStringEndsWithLine)
{
    auto p = CreateHtmlParser();
    int state = p->IndexOfState("st_Script");
    steps(*p, state, "x = 'abc");
    EXPECT_EQ(state, p->IndexOfState("st_Script"));
    state = p->IndexOfState("st_Script");
    steps(*p, state, "x = \"abc");
    EXPECT_EQ(state, p->IndexOfState("st_Script"));
}

TEST(LexerStep, StateBeyondCompiledStatesGivesNoStyle)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "st_A x st_B t0"});
    ASSERT_EQ(p.StateCount(), 1);
    int state = 0;
    auto t = steps(p, state, "xyz");
    EXPECT_EQ(t, (std::vector<Tok>{{0, 1, 0}, {1, 2, -1}}));
    EXPECT_EQ(state, 1);
}

TEST(LexerStep, RememberedStartState)
{
    auto p = CreateHtmlParser();
    int state = 0, pos = 1;
    p->ParseString(state, "<b>", pos);
    EXPECT_EQ(p->StartState(), 0);
    p->ParseString(state, "<b>", pos);
    EXPECT_EQ(p->StartState(), p->IndexOfState("st_HtmlTag"));
}

TEST(LexerStep, EmptyMatchStillAdvances)
{
    // "!x" succeeds without consuming anything wherever the text is not "x".
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A !x st_A t1"});
    int state = 0;
    EXPECT_EQ(steps(p, state, "ab"), (std::vector<Tok>{{0, 1, 1}, {1, 1, 1}}));
}

TEST(LexerStep, CrossStateLoopWithoutProgressStillAdvances)
{
    // Two states that hand the line back and forth with empty matches.
    TEasyParser p;
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "st_A !x st_B t0", "st_B !y st_A t0"});
    int state = 0;
    const auto t = steps(p, state, std::string(1000, 'z'));
    ASSERT_EQ(t.size(), 1000u);
    EXPECT_EQ(state, 0);
}

TEST(LexerStep, ExpressionThatGivesUpEndsTheTokenAtTheLineEnd)
{
    TEasyParser p;
    p.SetRules({"State=st_A", "Token=t0", "Token=t1", "st_A a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab st_A t1"});
    const std::string line = "x " + std::string(50, 'a') + "c";
    int state = 0;
    // Remembering what failed, the rule is found not to match: the letters
    // fall back to token 0.
    EXPECT_EQ(steps(p, state, line), (std::vector<Tok>{{0, 2, 0}, {2, 51, 0}}));
    // Plain backtracking with a low limit cannot tell: the rest of the line
    // is one token without style, and the state stays.
    for (const auto &e : p.State(0)->Expressions()) {
        e->SetMemoMode(TEasyMemoMode::Never);
        e->SetStepLimit(10000);
    }
    EXPECT_EQ(steps(p, state, line), (std::vector<Tok>{{0, 2, 0}, {2, 51, -1}}));
    EXPECT_EQ(state, 0);
}

// A parser that breaks the contract cannot hang lexLine.
class StuckParser : public TEasyParser
{
public:
    int ParseString(int &, std::string_view, int &) override { return 0; }
};

TEST(LineApi, ParserThatDoesNotAdvanceIsForcedOn)
{
    StuckParser p;
    std::vector<TokenRun> runs;
    lexLineRuns8(p, LineState{0}, "abc", runs, false);
    EXPECT_EQ(runs.size(), 3u);
}

TEST(LineApi, TokensCoverLineInUnits)
{
    auto p = CreateHtmlParser();
    const std::u16string line = u"<p class=\"\u4e2d\">\u00e9t\u00e9 \U0001F600</p>";
    std::vector<TokenRun> runs;
    lexLineRuns(*p, LineState{0}, line.data(), static_cast<int>(line.size()), runs);
    int at = 0;
    for (const auto &r : runs) {
        EXPECT_EQ(r.Start, at);
        EXPECT_GT(r.Length, 0);
        at += r.Length;
    }
    EXPECT_EQ(at, static_cast<int>(line.size()));
}

TEST(LineApi, TrailingCarriageReturnIgnored)
{
    auto p = CreateHtmlParser();
    std::vector<TokenRun> a, b;
    const std::u16string lf = u"<a href=x>";
    const std::u16string crlf = u"<a href=x>\r";
    const LineState sa = lexLineRuns(*p, LineState{0}, lf.data(), static_cast<int>(lf.size()), a);
    const LineState sb = lexLineRuns(*p, LineState{0}, crlf.data(), static_cast<int>(crlf.size()), b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(sa, sb);
}

TEST(LineApi, EmptyLineKeepsState)
{
    auto p = CreateHtmlParser();
    struct Sink : TokenSink
    {
        int n = 0;
        void Token(int, int, int) override { ++n; }
    } sink;
    const LineState s = lexLine(*p, LineState{3}, u"", 0, sink);
    EXPECT_EQ(s, LineState{3});
    EXPECT_EQ(sink.n, 0);
}

TEST(LineApi, MergedRunsJoinEqualTokens)
{
    auto p = CreateHtmlParser();
    std::vector<TokenRun> runs;
    lexLineRuns8(*p, LineState{0}, "abc   def", runs, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (TokenRun{0, 9, 0}));
}

TEST(LineApi, InitialState)
{
    auto p = CreateHtmlParser();
    EXPECT_EQ(InitialLineState(*p), LineState{0});
    p->SetInitialState(2);
    EXPECT_EQ(InitialLineState(*p), LineState{2});
}

// --- source parser ----------------------------------------------------------

TEST(SourceParser, ResetWithoutSourceRaises)
{
    TEasySourceParser p;
    try {
        p.Reset();
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Strings can't be nil");
    }
}

TEST(SourceParser, WalksLinesAndSkipsEmptyOnes)
{
    auto p = CreateScriptParser();
    const std::vector<std::string> lines = {"var a", "", "'x", "", "b"};
    p->SetSource(&lines);
    p->Reset();
    std::vector<std::pair<int, std::string>> got;
    while (!p->EndOfSource()) {
        const int t = p->NextToken();
        if (t < 0)
            break;
        got.emplace_back(t, p->TokenString());
    }
    const int tres = p->IndexOfToken("tresword"), tstr = p->IndexOfToken("tjstring");
    const std::vector<std::pair<int, std::string>> expected = {
        {tres, "var"}, {0, " "}, {0, "a"}, {tstr, "'"}, {tstr, "x"}, {0, "b"}};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(p->EndOfSource());
}

TEST(SourceParser, PeekTokenRestoresEverythingAcrossLineChange)
{
    auto p = CreateScriptParser();
    const std::vector<std::string> lines = {"a /*", "", "x */ b"};
    p->SetSource(&lines);
    p->Reset();
    p->NextToken(); // a
    p->NextToken(); // blank
    p->NextToken(); // /*  -> block comment state at line end
    const int line = p->GetLineIndex(), pos = p->Position(), state = p->CurrentState(),
              last = p->LastToken();
    std::string text;
    const int peeked = p->PeekToken(text);
    EXPECT_EQ(text, "x ");
    EXPECT_EQ(peeked, p->IndexOfToken("tcomment"));
    EXPECT_EQ(p->GetLineIndex(), line);
    EXPECT_EQ(p->Position(), pos);
    EXPECT_EQ(p->CurrentState(), state);
    EXPECT_EQ(p->LastToken(), last);
    EXPECT_EQ(p->CurrentLine(), "a /*");
    EXPECT_EQ(p->SavedStateCount(), 0u);
    EXPECT_EQ(p->NextToken(), peeked);
    EXPECT_EQ(p->TokenString(), "x ");
}

TEST(SourceParser, EmptyLinesGetNoEndOfLineRule)
{
    // A state whose "$" rule would move on: an empty line must not trigger it.
    TEasySourceParser p;
    p.SetRules({"State=st_A", "State=st_B", "Token=t0", "Token=t1", "st_A a st_B t0", "st_B $ st_A t1",
                "st_B b st_B t0"});
    const std::vector<std::string> lines = {"", "a", "", "b"};
    p.SetSource(&lines);
    p.Reset();
    EXPECT_EQ(p.NextToken(), 1); // "a" at a line end: the "$" rule's token, state back to st_A
    EXPECT_EQ(p.CurrentState(), 0);
    EXPECT_EQ(p.NextToken(), 0); // "b" in st_A: fallback
    EXPECT_EQ(p.NextToken(), -1);
    EXPECT_TRUE(p.EndOfSource());
}

TEST(SourceParser, ResetExAndSaveRestore)
{
    auto p = CreateHtmlParser();
    const std::vector<std::string> lines = {"<a>", "<b>"};
    p->SetSource(&lines);
    p->ResetEx(1, 2, p->IndexOfState("st_HtmlTag"));
    EXPECT_EQ(p->CurrentLine(), "<b>");
    p->SaveState();
    p->NextToken();
    p->NextToken();
    p->RestoreState();
    EXPECT_EQ(p->Position(), 2);
    EXPECT_EQ(p->CurrentState(), p->IndexOfState("st_HtmlTag"));
    p->RestoreState(); // empty stack: nothing
    EXPECT_EQ(p->Position(), 2);
}

void setMemoMode(TEasyParser &parser, TEasyMemoMode mode)
{
    for (int i = 0; i < parser.StateCount(); ++i)
        for (const auto &e : parser.State(i)->Expressions())
            e->SetMemoMode(mode);
}

// What the matcher keeps between the steps of a line changes no token:
// every state of the three scripts, lines of characters that their rules
// care about, lexed through lexLine (one session per line) by a parser whose
// expressions remember failures from the first step, and step by step
// through ParseString (no session) by one whose expressions never do.
TEST(LineApi, LineSessionsChangeNoToken)
{
    std::mt19937 rng(77);
    const std::string alphabet = "*/-<>=\"'\\.:;{}#0123456789aeEx +_!$(]";
    const TEasyScriptKind kinds[] = {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css};
    for (TEasyScriptKind kind : kinds) {
        auto remembering = CreateBuiltinParser(kind);
        auto plain = CreateBuiltinParser(kind);
        setMemoMode(*remembering, TEasyMemoMode::Always);
        setMemoMode(*plain, TEasyMemoMode::Never);
        for (int begin = 0; begin < plain->StateCount(); ++begin) {
            for (int round = 0; round < 40; ++round) {
                std::string line;
                const int length = 1 + static_cast<int>(rng() % 160);
                const std::string pieces = alphabet.substr(rng() % (alphabet.size() - 4), 4);
                for (int i = 0; i < length; ++i)
                    line += pieces[rng() % pieces.size()];
                int state = begin;
                const std::vector<Tok> withSession = steps(*remembering, state, line);
                std::vector<Tok> stepwise;
                int plainState = begin, position = 1;
                while (position <= length) {
                    const int start = position;
                    const int token = plain->ParseString(plainState, line, position);
                    stepwise.push_back({start - 1, position - start, token});
                }
                ASSERT_EQ(withSession, stepwise) << "state " << begin << " line " << line;
                ASSERT_EQ(state, plainState);
            }
        }
    }
}

// ParseString in a plain loop, with no line session, over a block comment
// of stars: the calls over one buffer share what the matcher learnt, so the
// star run is not scanned again from every star (that took 16 s at 50,000).
TEST(LexerStep, StarRunWithoutSessionIsNotRescanned)
{
    auto p = CreateCssParser();
    const std::string line = "/*" + std::string(100000, '*') + " x";
    const qv::testing::HangBound clock(1); // the one bounded check of this program
    std::vector<Tok> stepwise;
    int state = 0, position = 1;
    const int length = static_cast<int>(line.size());
    while (position <= length) {
        const int start = position;
        const int token = p->ParseString(state, line, position);
        stepwise.push_back({start - 1, position - start, token});
    }
    EXPECT_TRUE(clock.didNotHang());
    auto fresh = CreateCssParser();
    int lexState = 0;
    EXPECT_EQ(stepwise, steps(*fresh, lexState, line));
    EXPECT_EQ(state, lexState);
}

// The source parser keeps a line's session while it walks the line, also
// across PeekToken, and gives the tokens of lexLine.
TEST(SourceParser, WalksALineAsLexLineDoes)
{
    auto p = CreateCssParser();
    const std::vector<std::string> lines = {"/*" + std::string(3000, '*') + "x*/ a { color: red }", "b:1;/***/"};
    p->SetSource(&lines);
    p->Reset();
    std::vector<Tok> walked;
    std::string peeked;
    while (true) {
        const int peek = p->PeekToken(peeked);
        const int token = p->NextToken();
        if (token == -1 && p->EndOfSource())
            break;
        ASSERT_EQ(token, peek);
        ASSERT_EQ(p->TokenString(), peeked);
        if (p->GetLineIndex() == 0)
            walked.push_back({p->TokenStart() - 1, p->Position() - p->TokenStart(), token});
    }
    auto fresh = CreateCssParser();
    int state = 0;
    EXPECT_EQ(walked, steps(*fresh, state, lines[0]));
}

// A run of stars in a block comment: each step takes a star and the
// character after it, and the rule for the comment's end must not scan the
// rest of the run again at every step (that took seconds per line). The
// lexer keeps the comment open through the run and closes it at the "/"
// after it. What the run costs next to an ordinary comment line of the same
// length is measured in bench/highlight (a rescanning lexer takes ten
// thousand times as long and more).
TEST(LexerLongLines, StarRunInBlockCommentStaysACommentToItsEnd)
{
    struct Script
    {
        std::unique_ptr<TEasyEditorParser> parser;
        std::string opening;
        const char *commentState;
    };
    Script scripts[] = {{CreateHtmlParser(), "<script>/*", "st_jsComment2"},
                        {CreateScriptParser(), "/*", "st_jsComment2"},
                        {CreateCssParser(), "/*", "st_Comment2"}};
    for (Script &s : scripts) {
        const std::string stars = s.opening + std::string(100000, '*');
        std::string plain = s.opening;
        while (plain.size() < stars.size())
            plain += "an ordinary comment, words and blanks; ";
        plain.resize(stars.size());

        std::vector<TokenRun> runs;
        const int comment = s.parser->IndexOfState(s.commentState);
        ASSERT_EQ(lexLineRuns8(*s.parser, LineState{0}, stars, runs).State, comment);
        ASSERT_EQ(lexLineRuns8(*s.parser, LineState{0}, plain, runs).State, comment);
        ASSERT_EQ(lexLineRuns8(*s.parser, LineState{0}, stars + "/", runs).State,
                  s.parser->IndexOfState(s.opening.size() > 2 ? "st_Script" : "st_Default"));

    }
}

} // namespace
