// The sample documents of the colour settings (Data/*.xmp) show every token
// kind that their script's rules can give, so each style can be seen while it
// is edited.
#include "highlight/builtinscripts.h"
#include "highlight/lexline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace qv::highlight;
namespace fs = std::filesystem;

namespace {

std::set<std::string> tokenNamesOf(TEasyScriptKind kind, const std::string &sample)
{
    const fs::path path = fs::path(QV_SOURCE_DIR) / "data" / "Data" / sample;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    auto parser = CreateBuiltinParser(kind);
    std::set<std::string> names;
    std::vector<TokenRun> runs;
    LineState state = InitialLineState(*parser);
    std::string line;
    while (std::getline(in, line)) {
        state = lexLineRuns8(*parser, state, line, runs);
        for (const TokenRun &run : runs)
            names.insert(run.Token < 0 ? std::string("(none)") : parser->Styles()[run.Token]->Name());
    }
    return names;
}

// The lexer never gives turl (the editor marks addresses itself); the CSS
// script reads numbers as plain text or values, never as tinteger or tfloat.
TEST(ColorSamples, EveryTokenKindOfTheScriptAppears)
{
    EXPECT_EQ(tokenNamesOf(TEasyScriptKind::Html, "html.xmp"),
              (std::set<std::string>{"tnone", "thtmltag", "thtmlatt", "tcomment", "tinteger", "tfloat", "tcssValue",
                                     "tcssword", "tcsstext", "tresword", "tjtext", "tjstring"}));
    EXPECT_EQ(tokenNamesOf(TEasyScriptKind::Script, "js.xmp"),
              (std::set<std::string>{"Default", "Comments", "Integers", "Floats", "Reserved Words", "Literal Strings"}));
    EXPECT_EQ(tokenNamesOf(TEasyScriptKind::Css, "css.xmp"),
              (std::set<std::string>{"Default", "Comments", "Style Values", "Style Symbols"}));
}

} // namespace
