// Meta elements of every type, wrapped and unwrapped, with and without the
// XHTML end, and what choosing a type does to the content controls.
#include "assistants/generators/metagen.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// One row of the element table. The type and content become the MetaOptions, the last three
// switches become the OutputStyle, and expected is the exact text the element must equal.
struct MetaCase
{
    // Printed by PrintTo and used as the generated test name. Each row therefore needs a distinct
    // name made only of letters, digits and underscores.
    const char *name;
    MetaType type;
    const char *content;
    bool xhtml;
    bool wrap;
    // Only the wrapped rows set it. It is written at the start of the second line, before
    // content=, so WrappedXhtml expects four blanks there and WrappedWithoutIndent expects none.
    const char *indent;
    const char *expected;
};

// gtest prints a failing parameter through this. Printing only the name keeps the message short
// instead of dumping the struct's bytes.
void PrintTo(const MetaCase &c, std::ostream *os) { *os << c.name; }

class MetaElementTest : public ::testing::TestWithParam<MetaCase> {};

TEST_P(MetaElementTest, WritesTheElement)
{
    const MetaCase &c = GetParam();
    // The style is brace-initialised with xhtml, wrap and indent in that order. OutputStyle must
    // take its values in that same order, or the rows test the wrong switches.
    const OutputStyle style{c.xhtml, c.wrap, QString::fromLatin1(c.indent)};
    // Comparing as std::string makes a failing row print both element texts in full.
    EXPECT_EQ(metaElement({c.type, QString::fromLatin1(c.content)}, style).toStdString(), c.expected);
}

using T = MetaType;

// The types with a name attribute write name=, the others write http-equiv=. Robots is written in
// lowercase, and CharacterSet puts its content after "text/html; charset=". A wrapped element
// breaks with CRLF after the first attribute and its blank, then writes the indent. The last two
// rows expect the content exactly as given: empty, or with quotes, ampersand and angle brackets
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, MetaElementTest,
    ::testing::Values(
        MetaCase{"Author", T::Author, "Ann", false, false, "", "<meta name=\"Author\" content=\"Ann\">"},
        MetaCase{"CharacterSet", T::CharacterSet, "utf-8", false, false, "",
                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
        MetaCase{"Copyright", T::Copyright, "(c) 2004", false, false, "",
                 "<meta name=\"Copyright\" content=\"(c) 2004\">"},
        MetaCase{"Description", T::Description, "A page", false, false, "",
                 "<meta name=\"Description\" content=\"A page\">"},
        MetaCase{"Expires", T::Expires, "0", false, false, "", "<meta http-equiv=\"Expires\" content=\"0\">"},
        MetaCase{"Keywords", T::Keywords, "news, sport", false, false, "",
                 "<meta name=\"Keywords\" content=\"news, sport\">"},
        MetaCase{"Pragma", T::Pragma, "no-cache", false, false, "",
                 "<meta http-equiv=\"Pragma\" content=\"no-cache\">"},
        MetaCase{"Robots", T::Robots, "noindex,follow", false, false, "",
                 "<meta name=\"robots\" content=\"noindex,follow\">"},
        MetaCase{"XhtmlEnd", T::Keywords, "a", true, false, "", "<meta name=\"Keywords\" content=\"a\" />"},
        // The first line keeps the blank after its attribute.
        MetaCase{"WrappedKeepsTrailingBlank", T::Author, "Ann", false, true, "  ",
                 "<meta name=\"Author\" \r\n  content=\"Ann\">"},
        MetaCase{"WrappedXhtml", T::CharacterSet, "iso-8859-1", true, true, "    ",
                 "<meta http-equiv=\"Content-Type\" \r\n    content=\"text/html; charset=iso-8859-1\" />"},
        MetaCase{"WrappedWithoutIndent", T::Expires, "x", false, true, "",
                 "<meta http-equiv=\"Expires\" \r\ncontent=\"x\">"},
        MetaCase{"EmptyContentWritten", T::Description, "", false, false, "",
                 "<meta name=\"Description\" content=\"\">"},
        MetaCase{"ValueNotEscaped", T::Description, "say \"hi\" & <go>", false, false, "",
                 "<meta name=\"Description\" content=\"say \"hi\" & <go>\">"}),
    [](const auto &info) { return std::string(info.param.name); });

// The state the meta dialog should reach once a type is chosen: its label text, whether content is
// picked from a list, the preset content, and whether the content control takes focus.
struct SetupCase
{
    const char *name;
    MetaType type;
    const char *label;
    bool list;
    const char *content; // the options right after choosing the type
    bool focus;
};

void PrintTo(const SetupCase &c, std::ostream *os) { *os << c.name; }

class MetaSetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(MetaSetupTest, SetsLabelControlAndPreset)
{
    const SetupCase &c = GetParam();
    // metaTypeSetup describes the controls and metaForType gives the preset options. Both are
    // checked for the same type, so they must agree.
    const MetaTypeSetup setup = metaTypeSetup(c.type);
    EXPECT_EQ(setup.Label.toStdString(), c.label);
    EXPECT_EQ(setup.usesList(), c.list);
    EXPECT_EQ(setup.FocusContent, c.focus);
    EXPECT_EQ(metaForType(c.type).Content.toStdString(), c.content);
    EXPECT_EQ(metaForType(c.type).Type, c.type);
}

INSTANTIATE_TEST_SUITE_P(Table, MetaSetupTest,
                         ::testing::Values(SetupCase{"Author", T::Author, "Author:", false, "", true},
                                           SetupCase{"CharacterSet", T::CharacterSet, "Character Set:", true,
                                                     "iso-8859-1", false},
                                           SetupCase{"Copyright", T::Copyright, "Copyright:", false, "", true},
                                           SetupCase{"Description", T::Description, "Description:", false, "",
                                                     true},
                                           SetupCase{"Expires", T::Expires, "Expires:", false, "", true},
                                           SetupCase{"Keywords", T::Keywords, "Keywords:", false, "", true},
                                           SetupCase{"Pragma", T::Pragma, "Pragma:", false, "no-cache", false},
                                           SetupCase{"Robots", T::Robots, "Directive:", true, "index,follow",
                                                     false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Default options and style give the Content-Type element with iso-8859-1 and no " />". So the
// default type writes a character set, its content is the first entry of metaCharacterSets, and
// the default style is not XHTML.
TEST(Meta, OkAtOnceGivesTheIso88591ContentType)
{
    EXPECT_EQ(metaElement(MetaOptions{}, OutputStyle{}).toStdString(),
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
}

TEST(Meta, ListsInComboOrder)
{
    EXPECT_EQ(metaTypeNames(), (QStringList{"Author", "Character Set", "Copyright", "Description", "Expires",
                                            "Keywords", "Pragma", "Robots"}));
    // The names follow the enum's order, so a combo index maps straight onto MetaType. For
    // example, "Robots" is eighth in the list, at index 7, which must equal int(T::Robots).
    EXPECT_EQ(metaTypeNames().indexOf(QStringLiteral("Robots")), int(T::Robots));
    EXPECT_EQ(metaCharacterSets(),
              (QStringList{"iso-8859-1", "iso-8859-2", "iso-8859-3", "iso-8859-5", "iso-8859-6", "iso-8859-7",
                           "iso-8859-8", "iso-8859-9", "iso-8859-13", "iso-8859-15", "US-ASCII", "utf-7", "utf-8"}));
    EXPECT_EQ(metaRobotsDirectives(), (QStringList{"index,follow", "noindex,follow", "index,nofollow",
                                                   "noindex,nofollow", "all", "none"}));
    // The list types show exactly the shared lists, which keeps their presets equal to each list's
    // first entry.
    EXPECT_EQ(metaTypeSetup(T::CharacterSet).Entries, metaCharacterSets());
    EXPECT_EQ(metaTypeSetup(T::Robots).Entries, metaRobotsDirectives());
}
