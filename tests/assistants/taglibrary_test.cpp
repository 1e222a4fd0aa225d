// The tag library read from its INI file: the tag list, each tag's rows and
// value editors, a missing file, the tag assistant's edit round trip on a
// small library of our own, and a look at the library the program ships.
#include "assistants/taglibrary.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Covers each kind of row the reader handles: ctrl_ editor kinds, a blank-separated value list
// (target), noend given as 1 and as "yes", a file filter after the first '|', and a section
// (<body>) with events but no attribs.
const char *const kFixture = R"([<a>]
attribs=href target name title style
events=onclick onmouseover
href=ctrl_url
target=_blank _self _parent _top
[<img>]
noend=1
attribs=src alt width height align
events=onclick onload
src=ctrl_image
align=top middle bottom
[<td>]
attribs=width nowrap bgcolor
bgcolor=ctrl_color
nowrap=nowrap
[<br>]
noend=yes
[<meta>]
noend=1
attribs=http-equiv name content charset
[<script>]
attribs=src language
src=ctrl_file|Script Files (*.js)|*.js
language=JavaScript VBScript
[<font>]
attribs=face size
face=ctrl_font
[<object>]
attribs=data
data=ctrl_data
[<body>]
events=onload onunload
)";

// Writes the fixture library into a fresh temporary directory and parses it, so each test starts
// from the same library.
class TagLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body instead of running
        // it on an empty library.
        ASSERT_TRUE(m_dir.isValid());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The fixture goes to disk with CRLF line breaks, so every test also checks that the
        // reader copes with Windows line endings.
        file.write(QByteArray(kFixture).replace("\n", "\r\n"));
        file.close();
        m_library = TagLibrary::fromFile(path());
    }
    // Uses the shipped library's file name inside the temporary directory.
    QString path() const { return m_dir.filePath(QStringLiteral("def_html.lib")); }

    // QTemporaryDir removes the directory and the fixture file when the test object is destroyed.
    QTemporaryDir m_dir;
    TagLibrary m_library;
};

} // namespace

// Sections come back in the order they appear in the file, not sorted.
TEST_F(TagLibraryTest, ListsTheSectionsInFileOrder)
{
    // The expected list has exactly the nine sections of kFixture.
    EXPECT_EQ(m_library.tagSections(), (QStringList{"<a>", "<img>", "<td>", "<br>", "<meta>", "<script>", "<font>",
                                                    "<object>", "<body>"}));
}

TEST_F(TagLibraryTest, ReadsRowsAndTheEmptyElementFlag)
{
    // The lookup uses "<IMG>" but the file has "<img>", so the section name is matched without
    // regard to case.
    const std::optional<TagDefinition> img = m_library.tag(QStringLiteral("<IMG>"));
    ASSERT_TRUE(img.has_value());
    EXPECT_TRUE(img->NoEnd);
    // The file lists "src alt width height align", and the result is sorted: align alt height src
    // width.
    EXPECT_EQ(img->Attributes, (QStringList{"align", "alt", "height", "src", "width"}));
    EXPECT_EQ(img->Events, (QStringList{"onclick", "onload"}));

    // Not a number counts as 0.
    EXPECT_FALSE(m_library.tag(QStringLiteral("<br>"))->NoEnd);
    // <a> has no noend key at all, so the flag defaults to false.
    EXPECT_FALSE(m_library.tag(QStringLiteral("<a>"))->NoEnd);
    // A section with events but no attribs line gives an empty attribute list, not a failure.
    EXPECT_TRUE(m_library.tag(QStringLiteral("<body>"))->Attributes.isEmpty());
    // An unknown section gives no definition instead of an empty one.
    EXPECT_FALSE(m_library.tag(QStringLiteral("<blink>")).has_value());
}

// Maps each attribute to the editor kind the tag assistant offers for its value.
TEST_F(TagLibraryTest, ChoosesEachAttributesEditor)
{
    const auto kind = [&](const char *section, const char *attribute) {
        return m_library.valueEditor(QString::fromLatin1(section), QString::fromLatin1(attribute)).Kind;
    };
    EXPECT_EQ(kind("<a>", "href"), ValueEditorKind::Url);
    // <a> has no style row, yet style gets the Style editor, so that kind is chosen by the
    // attribute's name.
    EXPECT_EQ(kind("<a>", "style"), ValueEditorKind::Style);
    // title has no row and no special name, so it falls back to free text.
    EXPECT_EQ(kind("<a>", "title"), ValueEditorKind::FreeText);
    EXPECT_EQ(kind("<img>", "src"), ValueEditorKind::Image);
    EXPECT_EQ(kind("<td>", "bgcolor"), ValueEditorKind::Color);
    EXPECT_EQ(kind("<font>", "face"), ValueEditorKind::Fonts);
    EXPECT_EQ(kind("<object>", "data"), ValueEditorKind::Data);
    // A row that is not a ctrl_ kind is split at blanks into dropdown entries and keeps file
    // order.
    EXPECT_EQ(m_library.valueEditor(QStringLiteral("<a>"), QStringLiteral("target")).Entries,
              (QStringList{"_blank", "_self", "_parent", "_top"}));
    // "ctrl_file|Script Files (*.js)|*.js" splits at the first '|' only; everything after it,
    // inner '|' included, is the filter.
    const ValueEditor file = m_library.valueEditor(QStringLiteral("<script>"), QStringLiteral("src"));
    EXPECT_EQ(file.Kind, ValueEditorKind::File);
    EXPECT_EQ(file.Filter, QStringLiteral("Script Files (*.js)|*.js"));
    EXPECT_TRUE(file.hasButton());
    // An unknown section still answers, with the free-text editor.
    EXPECT_EQ(m_library.valueEditor(QStringLiteral("<blink>"), QStringLiteral("x")).Kind, ValueEditorKind::FreeText);
}

// A library file that does not exist must not stop the assistant; it simply offers nothing.
TEST(TagLibrary, MissingFileGivesEmptyLists)
{
    QTemporaryDir dir;
    const TagLibrary library = TagLibrary::fromFile(dir.filePath(QStringLiteral("none.lib")));
    EXPECT_TRUE(library.isEmpty());
    EXPECT_TRUE(library.tagSections().isEmpty());
    // A form for any section can still be built from the empty library.
    TagForm form = library.form(QStringLiteral("<a>"));
    EXPECT_TRUE(form.Attributes.isEmpty());
    EXPECT_TRUE(form.Events.isEmpty());
    // In insert mode the selected text goes between a start tag and an end tag, giving <a>Home</a>
    // with default output options.
    form.InsertMode = true;
    form.Selection = QStringLiteral("Home");
    EXPECT_EQ(buildTag(form, {}), QStringLiteral("<a>Home</a>"));
}

namespace {

// One edit-mode case: the tag text read at the caret, the two output switches and the exact
// rebuilt text.
struct RoundTripCase
{
    const char *name;
    const char *tag; // the tag at the caret
    bool xhtml;
    bool wrap;
    const char *expected;
};

// Makes gtest print the case's name instead of a raw byte dump of the struct.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

// Derives from the fixture, so every round-trip case reads the kFixture library.
class TagRoundTripTest : public TagLibraryTest, public ::testing::WithParamInterface<RoundTripCase> {};

} // namespace

// Edit mode: the section is the tag's own name in angle brackets, the rows
// take the tag's values, OK rebuilds the start tag.
TEST_P(TagRoundTripTest, RebuildsTheTag)
{
    const RoundTripCase &c = GetParam();
    const QString tag = QString::fromLatin1(c.tag);
    // The section is rebuilt from the tag's name, so "<A HREF=x.html>" looks up "<A>", which the
    // case-insensitive lookup resolves to <a>.
    TagForm form = m_library.form(QLatin1Char('<') + extractTagName(tag) + QLatin1Char('>'));
    loadTagText(form, tag);
    // The options are xhtml, wrap and a four-blank indent; the Wrapped case shows each later
    // attribute on a new CRLF line starting with that indent.
    EXPECT_EQ(buildTag(form, {c.xhtml, c.wrap, QStringLiteral("    ")}).toStdString(), c.expected);
}

// Example: in ValueCutAtBlankBeforeLaterEquals, content="text/html; charset=iso-8859-1" is cut at
// the blank before the next '=', so charset becomes its own attribute and content keeps only
// "text/html;". The lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, TagRoundTripTest,
    ::testing::Values(
        RoundTripCase{"LibraryOrderAndQuotes", "<a target=_top href=\"x.html\">", false, false,
                      "<a href=\"x.html\" target=\"_top\">"},
        RoundTripCase{"Wrapped", "<a target=_top href=\"x.html\">", false, true,
                      "<a href=\"x.html\"\r\n    target=\"_top\">"},
        RoundTripCase{"OwnWrappedOutputReadBack", "<a href=\"x.html\"\r\n    target=\"_top\">", false, true,
                      "<a href=\"x.html\"\r\n    target=\"_top\">"},
        RoundTripCase{"UpperCaseTagKeepsItsName", "<A HREF=x.html>", false, false, "<A href=\"x.html\">"},
        RoundTripCase{"AttributeMissingFromLibraryDropped", "<a href=\"x.html\" rel=\"next\">", false, false,
                      "<a href=\"x.html\">"},
        RoundTripCase{"AttributeWithoutValueDropped", "<td nowrap width=\"5\">", false, false,
                      "<td width=\"5\">"},
        RoundTripCase{"XhtmlEndIgnored", "<img src=\"a.gif\" />", true, false, "<img src=\"a.gif\" />"},
        RoundTripCase{"XhtmlEndDroppedInHtmlMode", "<img src=\"a.gif\" />", false, false, "<img src=\"a.gif\">"},
        RoundTripCase{"SlashWithoutBlankStaysInValue", "<img src=\"a.gif\"/>", false, false,
                      "<img src=\"a.gif/\">"},
        RoundTripCase{"BlanksAroundEqualsLeaveTheRowEmpty", "<a href = x>", false, false, "<a>"},
        RoundTripCase{"ValueCutAtBlankBeforeLaterEquals",
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", false, false,
                      "<meta charset=\"iso-8859-1\" content=\"text/html;\" http-equiv=\"Content-Type\">"},
        RoundTripCase{"ValueWithBlanksKept", "<img alt=\"Our logo\" src=\"a.gif\">", false, false,
                      "<img alt=\"Our logo\" src=\"a.gif\">"},
        RoundTripCase{"EventsKept", "<a onclick=\"go()\" href=\"x\">", false, false,
                      "<a href=\"x\" onclick=\"go()\">"},
        RoundTripCase{"EventOnlyTagWrapped", "<body onload=\"init()\" onunload=\"done()\">", false, true,
                      "<body onload=\"init()\"\r\n    onunload=\"done()\">"},
        // Attributes on lines of their own, as pages written by hand have them,
        // are read, not lost.
        RoundTripCase{"AttributesOnLinesOfTheirOwn", "<img\nsrc=\"a.gif\"\nalt=\"Logo\">", false, false,
                      "<img alt=\"Logo\" src=\"a.gif\">"},
        RoundTripCase{"IndentedLinesWithBlankInAValue", "<img\r\n  alt=\"Our logo\"\r\n  src=\"a.gif\">", false,
                      false, "<img alt=\"Our logo\" src=\"a.gif\">"},
        RoundTripCase{"TabsSeparateLikeBlanks", "<img\tsrc=\"a.gif\"\talt=\"x\">", false, false,
                      "<img alt=\"x\" src=\"a.gif\">"},
        RoundTripCase{"TagWithoutSection", "<blink class=\"x\">", false, false, "<blink>"}),
    [](const auto &info) { return std::string(info.param.name); });

// The library the program ships: it parses, lists the common tags with the
// editors a user expects, and every ctrl_ kind is one the assistant knows.
TEST(ShippedTagLibrary, ParsesWithSensibleEditors)
{
    // QV_SOURCE_DIR must be defined by the build so the test can read the data file from the
    // source tree.
    const QString path = QStringLiteral(QV_SOURCE_DIR "/data/Data/def_html.lib");
    const TagLibrary library = TagLibrary::fromFile(path);
    const QStringList sections = library.tagSections();
    // Streaming the tag into the failure message names whichever common tag is missing.
    for (const char *tag : {"<a>", "<img>", "<table>", "<td>", "<br>", "<body>", "<form>", "<input>"})
        EXPECT_TRUE(sections.contains(QString::fromLatin1(tag))) << tag;
    // Edit mode builds "<name>" before lookup, so any section not written in angle brackets could
    // never be found.
    for (const QString &section : sections)
        EXPECT_TRUE(section.startsWith(QLatin1Char('<')) && section.endsWith(QLatin1Char('>'))) << section.toStdString();

    EXPECT_EQ(library.valueEditor(QStringLiteral("<a>"), QStringLiteral("href")).Kind, ValueEditorKind::Url);
    EXPECT_EQ(library.valueEditor(QStringLiteral("<img>"), QStringLiteral("src")).Kind, ValueEditorKind::Image);
    EXPECT_EQ(library.valueEditor(QStringLiteral("<table>"), QStringLiteral("bgcolor")).Kind,
              ValueEditorKind::Color);
    EXPECT_EQ(library.valueEditor(QStringLiteral("<font>"), QStringLiteral("face")).Kind, ValueEditorKind::Fonts);
    EXPECT_TRUE(library.valueEditor(QStringLiteral("<a>"), QStringLiteral("target")).Entries.contains("_blank"));
    const std::optional<TagDefinition> img = library.tag(QStringLiteral("<img>"));
    ASSERT_TRUE(img.has_value());
    EXPECT_TRUE(img->NoEnd);
    EXPECT_TRUE(img->Attributes.contains(QStringLiteral("alt")));
    EXPECT_TRUE(img->Events.contains(QStringLiteral("onclick")));
    // <table> needs an end tag, unlike <img>.
    EXPECT_FALSE(library.tag(QStringLiteral("<table>"))->NoEnd);

    // Reads the raw INI as well, because the parsed library does not list the keys that each
    // section holds.
    qv::IniFile ini;
    ASSERT_TRUE(ini.load(path));
    const QStringList known{"ctrl_url", "ctrl_image", "ctrl_color", "ctrl_style", "ctrl_data", "ctrl_font"};
    for (const QString &section : sections) {
        const QStringList attributes = library.tag(section)->Attributes;
        // An empty entry in the list means the attribs line has two blanks in a row.
        EXPECT_FALSE(attributes.contains(QString())) << section.toStdString() << ": two blanks in attribs";
        EXPECT_FALSE(library.tag(section)->Events.contains(QString())) << section.toStdString();
        for (const QString &key : ini.keys(section)) {
            // These three keys describe the tag itself; every other key is an editor row for one
            // attribute.
            if (key == QLatin1String("noend") || key == QLatin1String("attribs") || key == QLatin1String("events"))
                continue;
            // An editor for an attribute the tag does not list is never used.
            EXPECT_TRUE(attributes.contains(key)) << section.toStdString() << " " << key.toStdString();
            const QString value = ini.value(section, key);
            // Plain dropdown lists are not checked; only ctrl_ values must name one of the six
            // known kinds or a ctrl_file with its filter.
            if (value.startsWith(QLatin1String("ctrl_"))) {
                EXPECT_TRUE(known.contains(value) || value.startsWith(QLatin1String("ctrl_file|")))
                    << section.toStdString() << " " << key.toStdString() << "=" << value.toStdString();
            }
        }
    }
}
