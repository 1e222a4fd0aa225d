// Lexing from a point inside a line: going on from any token boundary of a
// whole-line lex, with the state it had there, gives exactly that lex's
// tokens and end state, in long generated lines where comments, strings,
// scripts and style blocks open at various columns (past 131,072 too).
#include "highlight/builtinscripts.h"
#include "highlight/easyparser.h"
#include "highlight/lexline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qv::highlight;

namespace {

class Collect : public TokenSink
{
public:
    void Token(int start, int length, int token) override { runs.push_back({start, length, token}); }
    std::vector<TokenRun> runs;
};

// Markup repeated up to about size characters, with opener put in at column
// at (or where the markup has room after it) and its closer far later.
std::string page(size_t size, const std::string &opener, size_t at, const std::string &closer)
{
    static const std::string unit = "<div class=\"c\" id='i'><a href=\"http://x.org/p?q=1\">link</a>"
                                    "<b>bold &amp; text</b><!-- note --></div>";
    std::string line;
    while (line.size() < size)
        line += unit;
    line.resize(size);
    const size_t cut = line.find('<', at < line.size() ? at : line.size() - 1);
    line.insert(cut == std::string::npos ? line.size() : cut, opener);
    if (!closer.empty())
        line.insert(std::min(line.size(), cut + opener.size() + 20000), closer);
    return line;
}

struct FromCase
{
    const char *name;
    std::function<std::unique_ptr<TEasyEditorParser>()> parser;
    std::string line;
};

void PrintTo(const FromCase &c, std::ostream *os) { *os << c.name; }

class LexFrom : public ::testing::TestWithParam<FromCase>
{
};

TEST_P(LexFrom, AnyBoundaryGoesOnAsTheWholeLineDoes)
{
    const FromCase &c = GetParam();
    auto parser = c.parser();
    const std::u16string units(c.line.begin(), c.line.end());
    const LineState begin = InitialLineState(*parser);
    std::vector<TokenRun> whole;
    const LineState end = lexLineRuns(*parser, begin, units.data(), int(units.size()), whole, false);
    ASSERT_GT(whole.size(), 100u);

    // Step through the line in pieces of several sizes; every piece starts
    // at the point the one before stopped at.
    for (const int step : {1, 977, 40000}) {
        SCOPED_TRACE("step " + std::to_string(step));
        Collect pieces;
        std::vector<LinePoint> points;
        LinePoint at{0, begin};
        while (at.Column < int(units.size())) {
            points.push_back(at);
            const LinePoint next = lexLine8From(*parser, at, c.line, at.Column + step, pieces);
            ASSERT_GE(next.Column, at.Column + std::min(step, int(units.size()) - at.Column));
            at = next;
        }
        EXPECT_EQ(at.State, end);
        ASSERT_EQ(pieces.runs, whole);
        if (step != 40000)
            continue;
        // From each point straight to the end: the rest of the whole lex.
        for (const LinePoint &point : points) {
            Collect rest;
            const LinePoint last = lexLineFrom(*parser, point, units.data(), int(units.size()), int(units.size()), rest);
            EXPECT_EQ(last.State, end) << "from column " << point.Column;
            EXPECT_EQ(last.Column, int(units.size()));
            const auto first = std::find_if(whole.begin(), whole.end(),
                                            [&](const TokenRun &r) { return r.Start == point.Column; });
            ASSERT_NE(first, whole.end()) << "column " << point.Column << " is a boundary of the whole lex";
            EXPECT_TRUE(std::equal(rest.runs.begin(), rest.runs.end(), first, whole.end()))
                << "from column " << point.Column;
            EXPECT_EQ(rest.runs.size(), size_t(whole.end() - first));
        }
    }
}

const size_t Big = 300000;

INSTANTIATE_TEST_SUITE_P(
    LongLines, LexFrom,
    ::testing::Values(
        FromCase{"PlainMarkup", CreateHtmlParser, page(Big, "", 0, "")},
        FromCase{"CommentOpenedEarly", CreateHtmlParser, page(Big, "<!-- open", 1000, "-->")},
        FromCase{"CommentOpenedPast131072", CreateHtmlParser, page(Big, "<!-- open", 140000, "")},
        FromCase{"ScriptOpenedPast131072", CreateHtmlParser,
                 page(Big, "<script>var s = \"x\"; /* c", 150000, "*/ </script>")},
        FromCase{"StyleOpenedNearTheEnd", CreateHtmlParser, page(Big, "<style>p { color: red; ", Big - 5000, "")},
        FromCase{"AttributeStringLeftOpen", CreateHtmlParser, page(Big, "<a title=\"open", 200000, "")},
        FromCase{"ScriptStringsAndComments", CreateScriptParser,
                 std::string(1000, ' ') + [] {
                     std::string s;
                     while (s.size() < Big)
                         s += "var a = 'it''s', b = \"q\\\"\"; /* c */ f(a, b); ";
                     s += "// the rest is a comment";
                     return s;
                 }()},
        FromCase{"CssCommentAcrossTheMiddle", CreateCssParser,
                 [] {
                     std::string s;
                     while (s.size() < Big / 2)
                         s += "p.c > a:hover { color: #fff; margin: 0 1px } ";
                     s += "/* opened here ";
                     while (s.size() < Big)
                         s += "p { x: y } ";
                     return s;
                 }()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
