// The tag assistant's pure part: tag names, the grids' row names, value
// editors, and tags built from the rows in insert and edit mode.
#include "assistants/generators/taggen.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// One extractTagName case: the test's suffix, the tag text, and the name expected.
struct NameCase
{
    const char *name;
    const char *tag;
    const char *expected;
};

// Lets gtest print a failing case by its name.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class ExtractTagNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExtractTagNameTest, FindsTheName)
{
    EXPECT_EQ(extractTagName(QString::fromLatin1(GetParam().tag)).toStdString(), GetParam().expected);
}

// The name ends at a blank, tab, CR, '/', '>' or '-'. An end tag, or a hyphen first, gives "". A
// tag with no '>' and no blank gives "" too. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(Table, ExtractTagNameTest,
                         ::testing::Values(NameCase{"Section", "<a>", "a"}, NameCase{"Empty", "<br>", "br"},
                                           NameCase{"Closing", "</a>", ""},
                                           NameCase{"WithAttributes", "<a href=\"x\">", "a"},
                                           NameCase{"CaseKept", "<A HREF=x.html>", "A"},
                                           NameCase{"XhtmlEnd", "<br />", "br"},
                                           NameCase{"LineBreakEndsTheName", "<img\r\nsrc=\"a b\">", "img"},
                                           NameCase{"TabEndsTheName", "<img\tsrc=x>", "img"},
                                           NameCase{"HyphenEndsTheName", "<x-y>", "x"},
                                           NameCase{"HyphenFirst", "<-x>", ""},
                                           NameCase{"NoCloseNoBlank", "<a", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TagRowNames, LowerSortedAndEachOnce)
{
    // Names are lower-cased, sorted and de-duplicated, so "ALT" and "alt" make one row and "Width"
    // becomes "width".
    EXPECT_EQ(tagRowNames(QStringLiteral("src alt Width height ALT")),
              (QStringList{"alt", "height", "src", "width"}));
    EXPECT_EQ(tagRowNames(QString()), QStringList{});
    // A blank at the end closes the last name; two in a row make an empty one.
    EXPECT_EQ(tagRowNames(QStringLiteral("b a ")), (QStringList{"a", "b"}));
    // The empty name made by the double blank sorts first.
    EXPECT_EQ(tagRowNames(QStringLiteral("b  a")), (QStringList{"", "a", "b"}));
}

// One valueEditorFor case: the test's suffix, the attribute and library key given, and the kind,
// pick entries and filter expected.
struct EditorCase
{
    const char *name;
    const char *attribute;
    const char *key;
    ValueEditorKind kind;
    QStringList entries;
    const char *filter;
};

void PrintTo(const EditorCase &c, std::ostream *os) { *os << c.name; }

class ValueEditorTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(ValueEditorTest, ChoosesTheEditor)
{
    const EditorCase &c = GetParam();
    // The editor is chosen from the attribute's name and its library key.
    const ValueEditor editor = valueEditorFor(QString::fromLatin1(c.attribute), QString::fromLatin1(c.key));
    EXPECT_EQ(editor.Kind, c.kind);
    EXPECT_EQ(editor.Entries, c.entries);
    EXPECT_EQ(editor.Filter.toStdString(), c.filter);
}

using E = ValueEditorKind;

// An empty key gives free text. The ctrl_ words name their kinds, and the style attribute is Style
// whatever its key. ctrl_file takes everything after its first '|' as the filter. Any other key is
// split on blanks into pick-list entries, so "CTRL_URL" becomes a one-entry list.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueEditorTest,
    ::testing::Values(EditorCase{"NoKey", "title", "", E::FreeText, {}, ""},
                      EditorCase{"Url", "href", "ctrl_url", E::Url, {}, ""},
                      EditorCase{"Image", "src", "ctrl_image", E::Image, {}, ""},
                      EditorCase{"Color", "bgcolor", "ctrl_color", E::Color, {}, ""},
                      EditorCase{"Style", "x", "ctrl_style", E::Style, {}, ""},
                      EditorCase{"StyleAttributeWhateverItsKey", "style", "a b", E::Style, {}, ""},
                      EditorCase{"Data", "data", "ctrl_data", E::Data, {}, ""},
                      EditorCase{"Font", "face", "ctrl_font", E::Fonts, {}, ""},
                      EditorCase{"File", "src", "ctrl_file|Script Files (*.js)|*.js", E::File, {},
                                 "Script Files (*.js)|*.js"},
                      EditorCase{"FileWithoutFilter", "src", "ctrl_file", E::File, {}, ""},
                      EditorCase{"PickList", "align", "top middle bottom", E::PickList,
                                 {"top", "middle", "bottom"}, ""},
                      EditorCase{"OneWordPickList", "nowrap", "nowrap", E::PickList, {"nowrap"}, ""},
                      // The kinds compare with exact case.
                      EditorCase{"KindsHaveExactCase", "href", "CTRL_URL", E::PickList, {"CTRL_URL"}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The bool is the no-end flag (kImage gives NoEnd true), followed by the attribute and event
// names.
const TagDefinition kAnchor{false, {"href", "name", "target"}, {"onclick", "onmouseover"}};
const TagDefinition kImage{true, {"alt", "height", "src", "width"}, {"onclick"}};

// Builds the form for the section, then sets values on rows whose names match; names the
// definition lacks are skipped.
TagForm filled(const char *section, const TagDefinition &definition, QList<TagRow> attributes,
               QList<TagRow> events = {})
{
    TagForm form = tagFormFor(QString::fromLatin1(section), definition);
    for (const TagRow &set : attributes)
        for (TagRow &row : form.Attributes)
            if (row.Name == set.Name)
                row.Value = set.Value;
    for (const TagRow &set : events)
        for (TagRow &row : form.Events)
            if (row.Name == set.Name)
                row.Value = set.Value;
    return form;
}

// Switches the form to insert mode around the given selection.
TagForm inserting(TagForm form, const char *selection)
{
    form.InsertMode = true;
    form.Selection = QString::fromLatin1(selection);
    return form;
}

// One buildTag case: the test's suffix, the form, the XHTML and wrap flags, and the text expected.
struct BuildCase
{
    const char *name;
    TagForm form;
    bool xhtml;
    bool wrap;
    const char *expected;
};

void PrintTo(const BuildCase &c, std::ostream *os) { *os << c.name; }

class BuildTagTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildTagTest, WritesTheTag)
{
    const BuildCase &c = GetParam();
    // Wrapped pairs are indented with the four blanks given here.
    EXPECT_EQ(buildTag(c.form, {c.xhtml, c.wrap, QStringLiteral("    ")}).toStdString(), c.expected);
}

// Each pair after the first on the tag line wraps onto a CRLF line. Attributes come before events,
// and empty values are left out. Insert mode adds the selection and an end tag, except for empty
// elements, which get " />" only under XHTML. Quotes in a value are written as typed, and an
// unknown tag still wraps its selection.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildTagTest,
    ::testing::Values(
        BuildCase{"EditUnwrapped", filled("<a>", kAnchor, {{"href", "x.html"}, {"target", "_top"}}), false, false,
                  "<a href=\"x.html\" target=\"_top\">"},
        BuildCase{"EditWrapped", filled("<a>", kAnchor, {{"href", "x.html"}, {"target", "_top"}}), false, true,
                  "<a href=\"x.html\"\r\n    target=\"_top\">"},
        BuildCase{"AttributesBeforeEvents",
                  filled("<a>", kAnchor, {{"name", "n"}}, {{"onclick", "go()"}, {"onmouseover", "hi()"}}), false,
                  true, "<a name=\"n\"\r\n    onclick=\"go()\"\r\n    onmouseover=\"hi()\">"},
        BuildCase{"FirstEventStaysOnTheTagLine", filled("<a>", kAnchor, {}, {{"onclick", "go()"}}), false, true,
                  "<a onclick=\"go()\">"},
        BuildCase{"InsertAroundSelection",
                  inserting(filled("<a>", kAnchor, {{"href", "x.html"}, {"target", "_top"}}), "Home"), false,
                  false, "<a href=\"x.html\" target=\"_top\">Home</a>"},
        BuildCase{"InsertNothingSelected", inserting(filled("<a>", kAnchor, {}), ""), true, false, "<a></a>"},
        BuildCase{"InsertEmptyElementXhtml", inserting(filled("<img>", kImage, {}), ""), true, false, "<img />"},
        BuildCase{"InsertEmptyElementHtml", inserting(filled("<img>", kImage, {}), ""), false, false, "<img>"},
        BuildCase{"InsertEmptyElementKeepsSelection",
                  inserting(filled("<img>", kImage, {{"src", "a.gif"}}), "text"), true, false,
                  "<img src=\"a.gif\" />text"},
        // The XHTML end belongs to empty elements only.
        BuildCase{"XhtmlOnNonEmptyElement", filled("<a>", kAnchor, {{"href", "x"}}), true, false,
                  "<a href=\"x\">"},
        BuildCase{"QuoteTypedIntoAValueKept", filled("<a>", kAnchor, {{"name", "a\"b"}}), false, false,
                  "<a name=\"a\"b\">"},
        BuildCase{"UnknownTagInsert", inserting(tagFormFor(QStringLiteral("<blink>"), std::nullopt), "x"), true,
                  false, "<blink>x</blink>"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(TagForm, SectionGivesCaptionNameAndEmptyRows)
{
    // The caption carries the whole section text, while TagName drops the brackets.
    const TagForm form = tagFormFor(QStringLiteral("<img>"), kImage);
    EXPECT_EQ(tagAssistantCaption(form.TagSection).toStdString(), "Tag Assistant - <img>");
    EXPECT_EQ(form.TagName, QStringLiteral("img"));
    EXPECT_TRUE(form.NoEnd);
    ASSERT_EQ(form.Attributes.size(), 4);
    EXPECT_EQ(form.Attributes.at(2), (TagRow{"src", ""}));
    EXPECT_EQ(form.Events, (QList<TagRow>{{"onclick", ""}}));
    EXPECT_FALSE(form.InsertMode);

    // With no definition there are no rows, and the tag is not treated as empty.
    const TagForm unknown = tagFormFor(QStringLiteral("<blink>"), std::nullopt);
    EXPECT_TRUE(unknown.Attributes.isEmpty());
    EXPECT_TRUE(unknown.Events.isEmpty());
    EXPECT_FALSE(unknown.NoEnd);
}

TEST(TagForm, LoadingAnotherTagEmptiesRowsItDoesNotName)
{
    TagForm form = tagFormFor(QStringLiteral("<a>"), kAnchor);
    // Loading the second text empties href, which it does not name.
    loadTagText(form, QStringLiteral("<a href=\"x\" name=\"n\">"));
    loadTagText(form, QStringLiteral("<a name=\"m\">"));
    EXPECT_EQ(form.Attributes, (QList<TagRow>{{"href", ""}, {"name", "m"}, {"target", ""}}));
    // Insert mode loads a text with no values.
    loadTagText(form, QString());
    EXPECT_EQ(buildTag(form, {}), QStringLiteral("<a>"));
}

TEST(TagForm, ImagePickFillsSizeRowsAndReturnsTheFile)
{
    TagForm form = tagFormFor(QStringLiteral("<img>"), kImage);
    // The keys match in any case (WIDTH). src stays empty: the file is only returned, for the
    // caller to place.
    const QString file = applyImagePick(form.Attributes, QStringLiteral("file=images/a.png,WIDTH=20,height=30"));
    EXPECT_EQ(file, QStringLiteral("images/a.png"));
    EXPECT_EQ(form.Attributes,
              (QList<TagRow>{{"alt", ""}, {"height", "30"}, {"src", ""}, {"width", "20"}}));
    // An empty answer returns "" and leaves the size rows as they were.
    EXPECT_EQ(applyImagePick(form.Attributes, QString()), QString());
    EXPECT_EQ(form.Attributes.at(1).Value, QStringLiteral("30"));
}
