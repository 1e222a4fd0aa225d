// The per-document module: the tag at the caret, tag names, the extension
// tests, and what the module takes from the template editor and master parser.
#include "app/filemod.h"
#include "editor/easyedit.h"
#include "editor/easyeditevents.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "highlight/builtinscripts.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Members are built in order, so the template editor and master parser exist before the
// constructor body makes the module, and the module is destroyed first.
struct Module
{
    TEasyEdit templateEditor;
    std::unique_ptr<highlight::TEasyEditorParser> master = highlight::CreateHtmlParser();
    std::unique_ptr<TFileMod> mod;

    // The module gets the template editor and the master parser, and no event receiver.
    Module() { mod = std::make_unique<TFileMod>(&templateEditor, master.get(), nullptr); }
};

} // namespace

// One case of TagAtCaret: the text, the selection to set first, and the tag and selection expected
// afterwards.
struct TagCase
{
    const char *name;
    const char *text;
    int caret;          // selection start
    int selected;       // selection length before the call
    const char *tag;    // expected result
    int selStart;       // selection afterwards
    int selLength;
};

void PrintTo(const TagCase &c, std::ostream *os) { *os << c.name; }

class TagAtCaret : public ::testing::TestWithParam<TagCase> {};

// When a tag encloses the caret, the tag comes back and is selected whole. In every other case the
// result is empty and the selection is left as it was.
TEST_P(TagAtCaret, FindsTheOpeningTagAroundTheCaret)
{
    Module m;
    const TagCase &c = GetParam();
    m.mod->Src()->setText(QString::fromLatin1(c.text));
    // The selection is set before the call because TagAtCaret works from the selection start and
    // may replace the selection.
    m.mod->DocEditor()->setSelection(c.caret, c.selected);
    EXPECT_EQ(m.mod->TagAtCaret(), QString::fromLatin1(c.tag));
    EXPECT_EQ(m.mod->DocEditor()->selectionStart(), c.selStart);
    EXPECT_EQ(m.mod->DocEditor()->selectionLength(), c.selLength);
}

// For example, in "ab <div>" caret 4 lies between the '<' at 3 and the name, so "<div>" is
// selected from 3 with length 5. In "<b>x" caret 3 is just past '>' and finds nothing. A tag over
// two lines is selected with its line break, giving length 12.
INSTANTIATE_TEST_SUITE_P(Table, TagAtCaret, ::testing::Values(
    TagCase{"InsideOpeningTagWithAttributes", "<p class=\"x\">text</p>", 5, 0, "<p class=\"x\">", 0, 13},
    TagCase{"BetweenLessThanAndName", "ab <div>", 4, 0, "<div>", 3, 5},
    TagCase{"AtTheClosingBracket", "<b>", 2, 0, "<b>", 0, 3},
    TagCase{"JustAfterTheTag", "<b>x", 3, 0, "", 3, 0},
    TagCase{"JustBeforeTheTag", "x<b>", 1, 0, "", 1, 0},
    TagCase{"FirstCharacterOfText", "<img src=\"a.gif\">", 1, 0, "<img src=\"a.gif\">", 0, 17},
    TagCase{"InsideClosingTag", "<p>x</p>", 6, 0, "", 6, 0},
    TagCase{"InsideClosingTagKeepsSelection", "<p>x</p>", 5, 2, "", 5, 2},
    TagCase{"UnfinishedTag", "text <p class", 9, 0, "", 9, 0},
    TagCase{"TwoOpenersWithoutClose", "<a <b>", 2, 0, "", 2, 0},
    TagCase{"OutsideAnyTag", "<p>text</p>", 5, 0, "", 5, 0},
    TagCase{"TagOverTwoLines", "<a\nhref=\"x\">", 4, 0, "<a\nhref=\"x\">", 0, 12},
    TagCase{"EmptyText", "", 0, 0, "", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct NameCase
{
    const char *name;
    const char *tag;
    const char *expected;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class TagNameOf : public ::testing::TestWithParam<NameCase> {};

// Each case passes the whole tag text and compares the returned name with the table.
TEST_P(TagNameOf, TakesTheNameAfterTheLessThan)
{
    EXPECT_EQ(TFileMod::TagNameOf(QString::fromLatin1(GetParam().tag)), QString::fromLatin1(GetParam().expected));
}

// The table fixes the current results: '/' does not end a name ("br/"), a closing tag gives empty,
// and "<!-- x-->" gives "!--" while "<!--x-->" gives "!".
INSTANTIATE_TEST_SUITE_P(Table, TagNameOf, ::testing::Values(
    NameCase{"WithAttributes", "<p class=\"x\">", "p"},
    NameCase{"WithoutAttributes", "<div>", "div"},
    NameCase{"CutAtDash", "<my-tag>", "my"},
    NameCase{"CommentOpener", "<!-- x-->", "!--"},
    NameCase{"CommentOpenerWithoutBlank", "<!--x-->", "!"},
    NameCase{"SelfClosingWithoutBlank", "<br/>", "br/"},
    NameCase{"SelfClosingWithBlank", "<br />", "br"},
    NameCase{"ClosingTag", "</p>", ""},
    NameCase{"Empty", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct KindCase
{
    const char *name;
    const char *fileName;
    bool html, css, script;
};

void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

class DocumentKindTests : public ::testing::TestWithParam<KindCase> {};

// Only the file name's suffix counts: "/site.html/readme" has none and is none of the three kinds,
// and "Untitled (1)" has none either.
TEST_P(DocumentKindTests, ByExtensionWithoutRegardToCase)
{
    Module m;
    m.mod->Src()->setFileName(QString::fromLatin1(GetParam().fileName));
    EXPECT_EQ(m.mod->IsHtmlDocument(), GetParam().html);
    EXPECT_EQ(m.mod->IsCssDocument(), GetParam().css);
    EXPECT_EQ(m.mod->IsScriptDocument(), GetParam().script);
}

// .htm, .shtml, .xhtml and .asp count as HTML too, and the case of the suffix does not matter.
INSTANTIATE_TEST_SUITE_P(Table, DocumentKindTests, ::testing::Values(
    KindCase{"UpperHtml", "/site/INDEX.HTML", true, false, false},
    KindCase{"MixedHtml", "/site/a.Html", true, false, false},
    KindCase{"Htm", "/site/a.htm", true, false, false},
    KindCase{"Shtml", "/site/a.shtml", true, false, false},
    KindCase{"Xhtml", "/site/a.xhtml", true, false, false},
    KindCase{"Asp", "/site/a.asp", true, false, false},
    KindCase{"Css", "/site/s.CSS", false, true, false},
    KindCase{"Js", "/site/s.js", false, false, true},
    KindCase{"Txt", "/site/readme.txt", false, false, false},
    KindCase{"Untitled", "Untitled (1)", false, false, false},
    KindCase{"DotInFolderOnly", "/site.html/readme", false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The module's editor takes word wrap, line numbers, tab handling and the scroll bar policy from
// the template. It does not take the line number start, which is 1 on the template but 0 on the
// copy, and it uses the global settings, so its block indent equals a default EasyEditSettings.
TEST(FileMod, CopiesTheTemplateEditorsDisplaySettings)
{
    TEasyEdit templateEditor;
    templateEditor.setWordWrap(true);
    templateEditor.setLineNumbersVisible(false);
    templateEditor.setWantTabs(true);
    templateEditor.setLineNumberStart(1);
    templateEditor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto master = highlight::CreateHtmlParser();
    TFileMod mod(&templateEditor, master.get(), nullptr);
    TEasyEdit *editor = mod.DocEditor();
    EXPECT_TRUE(editor->wordWrap());
    EXPECT_FALSE(editor->lineNumbersVisible());
    EXPECT_TRUE(editor->wantTabs());
    EXPECT_TRUE(editor->useGlobalSettings());
    EXPECT_EQ(editor->blockIndent(), EasyEditSettings().blockIndent());
    EXPECT_EQ(editor->lineNumberStart(), 0);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The editor is made with no parent, and it is wired to the module's own source and parser.
    EXPECT_EQ(editor->parentWidget(), nullptr);
    EXPECT_EQ(editor->source(), mod.Src());
    EXPECT_EQ(editor->parser(), mod.P1());
}

TEST(FileMod, ParserIsACopyOfTheMaster)
{
    auto master = highlight::CreateCssParser();
    // A null template editor is accepted. The module's parser is a separate object whose rules
    // equal the master's.
    TFileMod mod(nullptr, master.get(), nullptr);
    ASSERT_NE(mod.P1(), master.get());
    EXPECT_EQ(mod.P1()->Rules(), master->Rules());
    ASSERT_EQ(mod.P1()->Styles().Count(), master->Styles().Count());
    // A later change of the master does not reach the copy.
    master->Styles()[0]->SetFontColor(highlight::clRed);
    EXPECT_NE(mod.P1()->Styles()[0]->FontColor(), highlight::clRed);
}

namespace {
// Counts the source-changed notices that the module's editor sends to its receiver.
struct Receiver : TEasyEditEvents
{
    int changes = 0;
    void EasyMdiSourceChanged(TEasyEdit *) override { ++changes; }
};
} // namespace

TEST(FileMod, EditorEventsReachTheReceiver)
{
    Receiver receiver;
    TFileMod mod(nullptr, nullptr, &receiver);
    // Replacing the empty selection changes the text. The test checks for at least one notice, not
    // an exact count.
    mod.DocEditor()->replaceSelection("x");
    EXPECT_GE(receiver.changes, 1);
}

// The QPointer turns null once the editor is deleted. Moving the editor under a panel that
// outlives the module does not keep it alive.
TEST(FileMod, EditorGoesWithTheModuleEvenWhenParented)
{
    QWidget panel;
    QPointer<TEasyEdit> editor;
    {
        TFileMod mod(nullptr, nullptr, nullptr);
        editor = mod.DocEditor();
        editor->setParent(&panel);
    }
    EXPECT_TRUE(editor.isNull());
}
