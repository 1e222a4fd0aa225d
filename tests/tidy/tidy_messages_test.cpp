/*
 * Table-driven checks of the helpers that read HTML Tidy's text output. ParseTidyLine turns a line
 * of the form line N column M - text into its message, keeping the blank after the dash, and makes
 * the line and column zero-based. isTidyMessageLine tells such lines from the rest. TidyOutputName
 * puts -tidy before the last dot of the file name, or at its end when it has none.
 * EditorColumnOfTidyColumn turns Tidy's tab-expanded column into a character index. Each
 * parameterised suite names its cases through PrintTo and the name field.
 */
#include "tidy/tidymessages.h"

#include <gtest/gtest.h>

using namespace qv::tidy;

// When parsed is false, ParseTidyLine must return no value, and message, lineNumber and column are
// then not checked.
struct ParseCase
{
    const char *name;
    const char *line;
    bool parsed;
    const char *message;
    int lineNumber;
    int column;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.name; }

class TidyParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TidyParseCases, Parse)
{
    const ParseCase &c = GetParam();
    const auto result = ParseTidyLine(QString::fromUtf8(c.line));
    ASSERT_EQ(result.has_value(), c.parsed);
    if (!c.parsed)
        return;
    EXPECT_EQ(result->message.toStdString(), c.message);
    EXPECT_EQ(result->line, c.lineNumber);
    EXPECT_EQ(result->column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Cases, TidyParseCases, ::testing::Values(
    ParseCase{"WarningCountsFromZero", "line 3 column 10 - Warning: text", true, " Warning: text", 2, 9},
    ParseCase{"MessageKeepsItsBlanks", "line 12 column 5 - Error: <foo> is not recognized!", true,
              " Error: <foo> is not recognized!", 11, 4},
    ParseCase{"FirstPlace", "line 1 column 1 - Warning: missing <!DOCTYPE> declaration", true,
              " Warning: missing <!DOCTYPE> declaration", 0, 0},
    ParseCase{"WordLinesHasNoNumbers", "lines were skipped", false, "", 0, 0},
    ParseCase{"MissingColumn", "line 4", false, "", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the lowercase line prefix is accepted: both a line starting with Line and an Info line are
// rejected.
TEST(TidyMessageLine, OnlyLinesBeginningWithLineAreRead)
{
    EXPECT_TRUE(isTidyMessageLine("line 1 column 1 - Warning: x"));
    EXPECT_FALSE(isTidyMessageLine("Info: Document content looks like HTML5"));
    EXPECT_FALSE(isTidyMessageLine("Line 1 column 1"));
}

struct NameCase
{
    const char *name;
    const char *file;
    const char *expected;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class TidyOutputNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TidyOutputNames, Name)
{
    EXPECT_EQ(TidyOutputName(QString::fromUtf8(GetParam().file)).toStdString(), GetParam().expected);
}

// Only a dot in the final name counts: the dot in my.site belongs to a folder, and backslashes are
// treated as folder separators as well.
INSTANTIATE_TEST_SUITE_P(Cases, TidyOutputNames, ::testing::Values(
    NameCase{"BeforeTheExtension", "/home/u/site/index.html", "/home/u/site/index-tidy.html"},
    NameCase{"DotInFolderOnly", "/home/u/my.site/readme", "/home/u/my.site/readme-tidy"},
    NameCase{"LastDotCounts", "/srv/a.b.htm", "/srv/a.b-tidy.htm"},
    NameCase{"BackslashFolders", "C:\\my.site\\readme", "C:\\my.site\\readme-tidy"}),
    [](const auto &info) { return std::string(info.param.name); });

// Tidy's column has its tabs expanded to tab stops; the editor's counts
// characters. Places past the line's end keep their distance from it.
TEST(TidyColumns, TidyColumnToEditorColumn)
{
    struct Case
    {
        const char *line;
        int tidyColumn, tabSize, editorColumn;
    };
    // Worked case: for \tab\tc<p> with tabs of 8, a sits at 8, b at 9, the second tab runs to 16,
    // c sits at 16 and < at 17, which is character 5; with tabs of 4, < sits at 9, also character
    // 5. With tab size 0 a tab counts as one column. For \t at 9 with tabs of 8, the line ends at
    // 8, so 9 is one past the end and becomes character 2.
    const Case cases[] = {
        {"<p>", 0, 8, 0},          {"  <p>", 2, 8, 2},       {"\t\t<p>", 16, 8, 2},
        {"\t\t<p>", 8, 4, 2},     {"\tab\tc<p>", 17, 8, 5}, {"\tab\tc<p>", 9, 4, 5},
        {"a\tb", 8, 8, 2},         {"\t", 9, 8, 2},          {"x", 0, 0, 0},
        {"\t<p>", 1, 0, 1},        {"", 3, 8, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditorColumnOfTidyColumn(QString::fromUtf8(c.line), c.tidyColumn, c.tabSize), c.editorColumn)
            << c.line << " at " << c.tidyColumn << " with tabs of " << c.tabSize;
}
