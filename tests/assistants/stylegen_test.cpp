// The style assistant's text in its three output modes, its selector check,
// and the pseudo-class rule.
#include "assistants/generators/pseudoclassgen.h"
#include "assistants/generators/stylegen.h"

#include "textcase.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Comparing std::string makes gtest print differing text in a readable form.
std::string s(const QString &text) { return text.toStdString(); }

// The value defaults to empty, and rows without a value produce no declaration.
StyleRow row(const char *name, const char *value = "")
{
    return {QString::fromLatin1(name), QString::fromLatin1(value)};
}

// Sets only the mode and the three selector fields; every grid stays empty.
StyleOptions options(StyleOutputMode mode, const char *element, const char *cls, const char *id)
{
    StyleOptions o;
    o.ComboOutput = mode;
    o.ComboTags = QString::fromLatin1(element);
    o.EditClass = QString::fromLatin1(cls);
    o.EditID = QString::fromLatin1(id);
    return o;
}

TEST(StyleDeclarations, GridsInSectionNameOrderRowsTopToBottom)
{
    // With otherwise default options, styleText gives only the bare declarations.
    StyleOptions o;
    // background-color has no value, so only color:red comes from this grid.
    o.GridColor = {row("color", "red"), row("background-color")};
    o.GridFont = {row("font-weight", "bold")};
    EXPECT_EQ(s(styleText(o)), "color:red;font-weight:bold;");

    // One value in every grid: aural, colors, dynamic, fonts, international,
    // lists, positioning, spacing.
    o.GridAural = {row("volume", "loud")};
    o.GridContent = {row("cursor", "help")};
    o.GridInt = {row("direction", "rtl")};
    o.GridLists = {row("list-style-type", "disc")};
    o.GridPos = {row("float", "left"), row("clear", "both")};
    o.GridSpace = {row("margin", "0")};
    // The grids are taken in section-name order (aural, colors, dynamic, fonts, international,
    // lists, positioning, spacing), so GridContent and GridInt sit where their dynamic and
    // international sections sort. Within a grid, rows keep their given order, which is why float
    // comes before clear.
    EXPECT_EQ(s(styleDeclarations(o)), "volume:loud;color:red;cursor:help;font-weight:bold;direction:rtl;"
                                       "list-style-type:disc;float:left;clear:both;margin:0;");
}

TEST(StyleDeclarations, NoValuesGiveNothing)
{
    StyleOptions o;
    o.GridColor = {row("color"), row("border")};
    // When every row is empty, the result is empty text, not a separator.
    EXPECT_EQ(styleText(o), QString());
    // The value is copied as typed, blanks and all.
    o.GridColor = {row("font-family", " Arial, \"Times New Roman\" ")};
    EXPECT_EQ(s(styleText(o)), "font-family: Arial, \"Times New Roman\" ;");
}

using StyleCase = TextCase<StyleOptions>;

// Each case pairs options with the exact text that styleText must return; TextCaseName names the
// cases.
class StyleTextModes : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleTextModes, IsExact)
{
    EXPECT_EQ(s(styleText(GetParam().options)), GetParam().expected);
}

StyleOptions withColorRed(StyleOptions o)
{
    o.GridColor = {row("color", "red")};
    return o;
}

StyleOptions withMargin(StyleOptions o)
{
    o.GridSpace = {row("margin", "0")};
    return o;
}

// The selector is built as element, then ".class", then "#id", with the tag's brackets dropped. An
// empty declaration list still yields "{  }", with two blanks. Inline ignores all three selector
// fields.
INSTANTIATE_TEST_SUITE_P(
    Table, StyleTextModes,
    ::testing::Values(
        StyleCase{"InlineIgnoresTheSelector", withColorRed(options(StyleOutputMode::Inline, "<p>", "note", "x")),
                 "color:red;"},
        StyleCase{"DeclarationElementAndClass", withColorRed(options(StyleOutputMode::Declaration, "<p>", "note", "")),
                 "p.note{ color:red; }"},
        StyleCase{"DeclarationWithoutValues", options(StyleOutputMode::Declaration, "<p>", "note", ""), "p.note{  }"},
        StyleCase{"DeclarationElementOnly", withColorRed(options(StyleOutputMode::Declaration, "<a>", "", "")),
                 "a{ color:red; }"},
        StyleCase{"DeclarationClassOnly", withColorRed(options(StyleOutputMode::Declaration, "", "note", "")),
                 ".note{ color:red; }"},
        StyleCase{"DeclarationIdOnly", withColorRed(options(StyleOutputMode::Declaration, "", "", "main")),
                 "#main{ color:red; }"},
        StyleCase{"DeclarationElementAndId", withColorRed(options(StyleOutputMode::Declaration, "<div>", "", "main")),
                 "div#main{ color:red; }"},
        StyleCase{"DeclarationClassAndId", withColorRed(options(StyleOutputMode::Declaration, "", "note", "main")),
                 ".note#main{ color:red; }"},
        StyleCase{"DeclarationAllThree", withColorRed(options(StyleOutputMode::Declaration, "<h1>", "note", "main")),
                 "h1.note#main{ color:red; }"},
        StyleCase{"StyleTagIdOnly", withMargin(options(StyleOutputMode::StyleTag, "", "", "main")),
                 "<style>\r\n#main{ margin:0; }\r\n</style>"},
        StyleCase{"StyleTagAllThree", withMargin(options(StyleOutputMode::StyleTag, "<p>", "a", "b")),
                 "<style>\r\np.a#b{ margin:0; }\r\n</style>"}),
    TextCaseName());

// The brackets are not checked for: the first and last characters are simply cut. "<>" leaves
// nothing before ".c", and the single "x" leaves nothing at all.
TEST(StyleSelector, ElementLosesItsFirstAndLastCharacter)
{
    EXPECT_EQ(s(styleSelectorText(options(StyleOutputMode::Declaration, "<blockquote>", "", ""))), "blockquote");
    EXPECT_EQ(s(styleSelectorText(options(StyleOutputMode::Declaration, "<>", "c", ""))), ".c");
    EXPECT_EQ(s(styleSelectorText(options(StyleOutputMode::Declaration, "x", "", ""))), "");
}

// Each problem carries its text, caption and the field to focus. Both modes name EditClass.
TEST(StyleSelector, CheckByMode)
{
    const QString declaration =
        QStringLiteral("You must select a tag identifier, enter a class name or an ID for declaration output.");
    const QString styleTag = QStringLiteral(
        "You must select a tag identifier, enter a class name or an ID for the declaration within the style tag.");
    EXPECT_EQ(checkStyleSelector(options(StyleOutputMode::Declaration, "", "", "")),
              (InputProblem{declaration, QStringLiteral("Syntax Error"), QStringLiteral("EditClass")}));
    EXPECT_EQ(checkStyleSelector(options(StyleOutputMode::StyleTag, "", "", "")),
              (InputProblem{styleTag, QStringLiteral("Syntax Error"), QStringLiteral("EditClass")}));
    // Switching to Inline lets OK pass.
    EXPECT_FALSE(checkStyleSelector(options(StyleOutputMode::Inline, "", "", "")));
    // Any one of tag, class or ID is enough in both selector modes.
    for (const auto mode : {StyleOutputMode::Declaration, StyleOutputMode::StyleTag}) {
        EXPECT_FALSE(checkStyleSelector(options(mode, "<p>", "", "")));
        EXPECT_FALSE(checkStyleSelector(options(mode, "", "c", "")));
        EXPECT_FALSE(checkStyleSelector(options(mode, "", "", "i")));
    }
}

TEST(StyleAssistant, PagesAndStoredValues)
{
    const auto &pages = stylePages();
    const char *captions[] = {"Borders/Colors", "Positioning", "Margins/Padding", "Content/Scollbars",
                              "Fonts/Text",     "Aural",       "International",   "Lists/Tables"};
    const char *sections[] = {"colors", "positioning", "spacing", "dynamic", "fonts", "aural", "international", "lists"};
    // Indices run 0 to 7, and the section names give the grid order used in styleDeclarations.
    for (int i = 0; i < kStylePageCount; ++i) {
        EXPECT_EQ(pages[i].Index, i);
        EXPECT_STREQ(pages[i].Caption, captions[i]);
        EXPECT_STREQ(pages[i].Section, sections[i]);
    }
    EXPECT_EQ(styleOutputItems(), (QStringList{"Inline", "Declaration", "Style Tag"}));
    EXPECT_FALSE(styleSelectorFieldsEnabled(StyleOutputMode::Inline));
    EXPECT_TRUE(styleSelectorFieldsEnabled(StyleOutputMode::Declaration));
    EXPECT_TRUE(styleSelectorFieldsEnabled(StyleOutputMode::StyleTag));
    // Only 1 and 2 map to Declaration and Style Tag; 3 and -1 fall back to Inline.
    EXPECT_EQ(styleOutputFromStored(2), StyleOutputMode::StyleTag);
    EXPECT_EQ(styleOutputFromStored(1), StyleOutputMode::Declaration);
    EXPECT_EQ(styleOutputFromStored(3), StyleOutputMode::Inline);
    EXPECT_EQ(styleOutputFromStored(-1), StyleOutputMode::Inline);
    // Pages 0 to 7 are kept, and values outside that range, as with 8 or -2, fall back to page 0.
    EXPECT_EQ(styleTabFromStored(7), 7);
    EXPECT_EQ(styleTabFromStored(8), 0);
    EXPECT_EQ(styleTabFromStored(-2), 0);
}

TEST(PseudoClass, RuleText)
{
    // A default PseudoClassOptions has element "a" and index 1, which is ":hover".
    PseudoClassOptions defaults;
    defaults.EditStyle = QStringLiteral("color:red;");
    EXPECT_EQ(s(pseudoClassRuleText(defaults)), "a:hover{ color:red; }\r\n");

    const PseudoClassOptions visited{QStringLiteral(".nav"), 3, QStringLiteral("text-decoration:none;")};
    EXPECT_EQ(s(pseudoClassRuleText(visited)), ".nav:visited{ text-decoration:none; }\r\n");

    // Taken as typed, without trimming.
    const PseudoClassOptions untrimmed{QStringLiteral(" li "), 0, QStringLiteral(" x:y; ")};
    // Blanks in both fields are kept, so the braces get two blanks on each side.
    EXPECT_EQ(s(pseudoClassRuleText(untrimmed)), " li :active{  x:y;  }\r\n");
    EXPECT_EQ(pseudoClasses(), (QStringList{":active", ":hover", ":link", ":visited"}));
}

TEST(PseudoClass, ElementIsCheckedBeforeTheDeclarations)
{
    const InputProblem missingElement{QStringLiteral("Please enter the element or class to apply the psuedo class to."),
                                      QStringLiteral("Missing Element"),
                                      QStringLiteral("EditEle")};
    const InputProblem missingStyle{QStringLiteral("Please enter the style properties to apply to this pseudo class."),
                                    QStringLiteral("Missing Style Property"),
                                    QStringLiteral("EditStyle")};
    // The element is checked first, so an empty element is reported whatever the style holds.
    EXPECT_EQ(checkPseudoClass({QString(), 1, QString()}), missingElement);
    EXPECT_EQ(checkPseudoClass({QString(), 1, QStringLiteral("color:red;")}), missingElement);
    // The defaults fill the element, leaving only the empty declarations to report.
    EXPECT_EQ(checkPseudoClass(PseudoClassOptions{}), missingStyle);
    EXPECT_FALSE(checkPseudoClass({QStringLiteral("a"), 1, QStringLiteral("color:red;")}));
}

} // namespace
