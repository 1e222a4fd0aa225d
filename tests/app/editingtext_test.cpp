// The texts of the editing commands without an editor: template insertion
// and its caret, the pop-up's lines, the character list, the typed line
// number and the scroll hint.
#include "app/editingtext.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace qv;

namespace {

// One case of templateInsertion: the template's lines, the text expected to go into the page, and
// the caret offset within that text; the name becomes the test's suffix and its printed form.
struct TemplateCase
{
    const char *name;
    QStringList code;
    QString text;
    int caret;
};

// Makes a failing case print as its name alone instead of its fields.
void PrintTo(const TemplateCase &c, std::ostream *os) { *os << c.name; }

class TemplateInsertionTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateInsertionTest, TextAndCaret)
{
    // The caret is checked apart from the text, so a case can fail on either alone, as when two
    // markers are both removed but the caret must sit at the first.
    const TemplateInsertion insertion = templateInsertion(GetParam().code);
    EXPECT_EQ(insertion.text, GetParam().text);
    EXPECT_EQ(insertion.caretOffset, GetParam().caret);
}

// Offsets count a line break as one character, as the document does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateInsertionTest,
    ::testing::Values(
        TemplateCase{"MarkerBetweenTags", {"<b>|</b>"}, "<b></b>\r\n", 3},
        TemplateCase{"NoMarkerPutsCaretOnTheNextLine", {"<hr>"}, "<hr>\r\n", 5},
        TemplateCase{"TwoMarkersBothGoCaretAtFirst", {"<a href=\"|\">|</a>"}, "<a href=\"\"></a>\r\n", 9},
        TemplateCase{"MarkerOnALaterLineCountsEachBreakOnce",
                     {"<ul>", "  <li>|</li>", "</ul>"}, "<ul>\r\n  <li></li>\r\n</ul>\r\n", 11},
        TemplateCase{"NoMarkerAfterSeveralLines", {"a", "b"}, "a\r\nb\r\n", 4},
        TemplateCase{"MarkerAtTheVeryStart", {"|x"}, "x\r\n", 0},
        TemplateCase{"EmptyCodeInsertsNothing", {}, "", 0},
        TemplateCase{"EmptyLineKeepsItsBreak", {"", "|"}, "\r\n\r\n", 1}),
    [](const ::testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

TEST(TemplatePopupLines, NamesPaddedToTheLongestThenTheDescription)
{
    // "table" is the longest name (5), so each name is padded to 5 plus two blanks: "b" gets six
    // blanks before "Bold"; the trailing blank of a description is dropped, and an empty
    // description leaves the bare name with no padding.
    const CodeTemplates templates = {{"b", "Bold ", {"<b>|</b>"}}, {"table", "Table ", {}}, {"x", "", {}}};
    EXPECT_EQ(templatePopupLines(templates), (QStringList{"b      Bold", "table  Table", "x"}));
    // No templates give no lines rather than a blank one.
    EXPECT_TRUE(templatePopupLines({}).isEmpty());
}

TEST(SpecialCharacters, NinetyEightEntriesFromTheNamedOnesToCode255)
{
    const QList<SpecialCharacter> &list = specialCharacters();
    // 98 is the three named entities plus the 95 codes from 161 to 255.
    ASSERT_EQ(list.size(), 98);
    EXPECT_EQ(list.at(0).shown, "&amp");
    EXPECT_EQ(list.at(0).inserted, "&amp;");
    EXPECT_EQ(list.at(1).shown, "&nbsp");
    EXPECT_EQ(list.at(1).inserted, "&nbsp;");
    EXPECT_EQ(list.at(2).inserted, "&quot;");
    // From index 3 on, the shown text is the character itself while the inserted text is its
    // numeric reference.
    EXPECT_EQ(list.at(3).shown, QString(QChar(0xA1)));
    EXPECT_EQ(list.at(3).inserted, "&#161;");
    EXPECT_EQ(list.at(97).shown, QString(QChar(0xFF)));
    EXPECT_EQ(list.at(97).inserted, "&#255;");
    // Entry i holds code i + 158: index 3 gives 161, index 97 gives 255, so the run has no gap.
    for (int i = 3; i < list.size(); ++i)
        EXPECT_EQ(list.at(i).inserted, QStringLiteral("&#%1;").arg(i + 158));
}

TEST(ParseLineNumber, DigitsWithSignAndBlanksOthersRefused)
{
    // Each typed text with the line number expected, or nullopt where it is refused; too many
    // digits clamp, to 2147483647 and to -2147483647.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"0", 0},
        {"12", 12},
        {" 7 ", 7},
        {"+3", 3},
        {"-5", -5},
        {"12a", std::nullopt},
        {"a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic three is no decimal digit here
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647},
    };
    // Streaming the typed text names the failing input in the message.
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(parseLineNumber(QString::fromUtf8(typed)), expected) << typed;
}

TEST(ScrollHint, LineAndItsNumber)
{
    // Zero still gets its hint; no thousands separator is added.
    EXPECT_EQ(scrollHintText(0), "Line: 0");
    EXPECT_EQ(scrollHintText(1234), "Line: 1234");
}

} // namespace
