// The CSS property library: its sections, property lists and value editors,
// read from small fixtures, and the library the program ships.
#include "assistants/csslibrary.h"
#include "assistants/generators/stylegen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Parses the text as library bytes and returns the library by value.
CssPropertyLibrary libraryOf(const char *text)
{
    CssPropertyLibrary library;
    library.parse(QByteArray(text));
    return library;
}

// Names are sorted without regard to case but keep their own case. The duplicate "color" is kept.
TEST(CssPropertyLibrary, PropertiesSplitAtBlanksSortedWithoutLowerCasing)
{
    const CssPropertyLibrary library = libraryOf("[colors]\r\n"
                                                 "properties=color Border-Style background-image border-color color\r\n");
    const CssPropertyGrid grid = library.propertyGrid(QStringLiteral("colors"));
    EXPECT_TRUE(grid.Visible);
    EXPECT_EQ(grid.Names, (QStringList{"background-image", "border-color", "Border-Style", "color", "color"}));
}

// Only a single space splits. A double space yields an empty name, a trailing space adds nothing,
// a leading space gives an empty first name, and a tab stays inside the name.
TEST(CssPropertyLibrary, EveryBlankEndsAName)
{
    EXPECT_EQ(splitAtBlanks(QStringLiteral("a  b")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitAtBlanks(QStringLiteral("a b ")), (QStringList{"a", "b"}));
    EXPECT_EQ(splitAtBlanks(QStringLiteral(" a")), (QStringList{"", "a"}));
    EXPECT_EQ(splitAtBlanks(QString()), QStringList());
    EXPECT_EQ(splitAtBlanks(QStringLiteral("a\tb")), QStringList{"a\tb"});
}

// A section with an empty or missing `properties` key hides its grid. An absent section stays
// visible with no names. Section names are matched without regard to case.
TEST(CssPropertyLibrary, MissingSectionStaysVisibleEmptyListHides)
{
    const CssPropertyLibrary library = libraryOf("[fonts]\nproperties=\n[aural]\nvolume=soft\n");
    EXPECT_EQ(library.propertyGrid(QStringLiteral("fonts")), (CssPropertyGrid{false, {}}));
    EXPECT_EQ(library.propertyGrid(QStringLiteral("aural")), (CssPropertyGrid{false, {}})) << "no properties key";
    EXPECT_EQ(library.propertyGrid(QStringLiteral("lists")), (CssPropertyGrid{true, {}}));
    EXPECT_EQ(library.propertyGrid(QStringLiteral("FONTS")), (CssPropertyGrid{false, {}})) << "names without case";
}

struct EditorCase
{
    const char *name;
    const char *keyValue;
    CssValueEditor kind;
    QStringList choices;
};

void PrintTo(const EditorCase &c, std::ostream *os) { *os << c.name; }

class ValueEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(ValueEditor, ChosenByTheKey)
{
    const EditorCase &c = GetParam();
    EXPECT_EQ(cssValueEditorOf(QString::fromLatin1(c.keyValue)), (CssValueEditorSetup{c.kind, c.choices}));
}

// `ctrl_` words are recognised only in lowercase and only as the whole value, except `ctrl_file`,
// whose following words are ignored. Any other value is split at spaces into List choices, and an
// empty value gives Text.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueEditor,
    ::testing::Values(EditorCase{"Url", "ctrl_url", CssValueEditor::Url, {}},
                      EditorCase{"Image", "ctrl_image", CssValueEditor::Image, {}},
                      EditorCase{"Color", "ctrl_color", CssValueEditor::Color, {}},
                      EditorCase{"File", "ctrl_file", CssValueEditor::File, {}},
                      EditorCase{"FilePrefixRestUnused", "ctrl_file sound", CssValueEditor::File, {}},
                      EditorCase{"Font", "ctrl_font", CssValueEditor::Font, {}},
                      EditorCase{"Empty", "", CssValueEditor::Text, {}},
                      EditorCase{"Words", "none dotted solid", CssValueEditor::List, {"none", "dotted", "solid"}},
                      EditorCase{"OneWord", "auto", CssValueEditor::List, {"auto"}},
                      EditorCase{"CaseCounts", "CTRL_COLOR", CssValueEditor::List, {"CTRL_COLOR"}},
                      EditorCase{"WordAfterCtrlWord", "ctrl_color red", CssValueEditor::List, {"ctrl_color", "red"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CssPropertyLibrary, ValueEditorOfAProperty)
{
    // The ';' line is skipped. The key "Color" is found for the property "color". `border` has no
    // key, and `fonts` has no section, so both fall back to Text.
    const CssPropertyLibrary library = libraryOf("; comment line\r\n"
                                                 "[colors]\r\n"
                                                 "properties=color border-style border\r\n"
                                                 "Color=ctrl_color\r\n"
                                                 "border-style=none solid\r\n");
    const QString colors = QStringLiteral("colors");
    EXPECT_EQ(library.valueEditor(colors, QStringLiteral("color")).Kind, CssValueEditor::Color);
    EXPECT_EQ(library.valueEditor(colors, QStringLiteral("border-style")),
              (CssValueEditorSetup{CssValueEditor::List, {"none", "solid"}}));
    EXPECT_EQ(library.valueEditor(colors, QStringLiteral("border")).Kind, CssValueEditor::Text);
    EXPECT_EQ(library.valueEditor(QStringLiteral("fonts"), QStringLiteral("color")).Kind, CssValueEditor::Text);
}

TEST(CssPropertyLibrary, MissingFileReadsEmpty)
{
    QTemporaryDir dir;
    CssPropertyLibrary library;
    // `load` returns false for a missing file, and every page's section then reads as absent:
    // visible, with no names.
    EXPECT_FALSE(library.load(dir.filePath(QStringLiteral("css2.lib"))));
    for (const StylePage &page : stylePages())
        EXPECT_EQ(library.propertyGrid(QString::fromLatin1(page.Section)), (CssPropertyGrid{true, {}}));
}

TEST(CssPropertyLibrary, ShippedLibraryFillsEveryPage)
{
    CssPropertyLibrary library;
    // `QV_SOURCE_DIR` leads to the library the program ships. Every page must find a visible,
    // non-empty list of lowercase names, and each name may appear only once across all pages.
    ASSERT_TRUE(library.load(QStringLiteral(QV_SOURCE_DIR "/data/Data/css2.lib")));
    QStringList all;
    for (const StylePage &page : stylePages()) {
        const QString section = QString::fromLatin1(page.Section);
        const CssPropertyGrid grid = library.propertyGrid(section);
        EXPECT_TRUE(grid.Visible) << page.Section;
        EXPECT_FALSE(grid.Names.isEmpty()) << page.Section;
        for (const QString &name : grid.Names) {
            EXPECT_FALSE(name.isEmpty()) << page.Section;
            EXPECT_EQ(name, name.toLower()) << name.toStdString();
            EXPECT_FALSE(all.contains(name)) << name.toStdString() << " appears twice";
            all << name;
            const CssValueEditorSetup editor = library.valueEditor(section, name);
            if (editor.Kind == CssValueEditor::List) {
                // A double space in a value would produce an empty choice under single-space
                // splitting, so every list editor is checked for one.
                EXPECT_FALSE(editor.Choices.contains(QString())) << name.toStdString();
            }
        }
    }
    EXPECT_EQ(library.valueEditor(QStringLiteral("colors"), QStringLiteral("color")).Kind, CssValueEditor::Color);
    EXPECT_EQ(library.valueEditor(QStringLiteral("colors"), QStringLiteral("background-image")).Kind,
              CssValueEditor::Image);
    EXPECT_EQ(library.valueEditor(QStringLiteral("fonts"), QStringLiteral("font-family")).Kind, CssValueEditor::Font);
    EXPECT_TRUE(library.valueEditor(QStringLiteral("fonts"), QStringLiteral("font-weight")).Choices.contains("bold"));
    EXPECT_TRUE(all.contains(QStringLiteral("margin-left")));
    EXPECT_TRUE(all.contains(QStringLiteral("volume")));
}

} // namespace
