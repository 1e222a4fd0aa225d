// The "Editor Options" dialog driven through its controls: what Apply passes
// on and what Close leaves, Restore Defaults, the mutually exclusive boxes,
// the Colors page, missing samples, the code-template page writing its file,
// and settings files that are damaged or cannot be written.
#include "settings/frmoptions.h"

#include "editor/easyedit.h"
#include "editor/editorhighlighter.h"
#include "highlight/builtinscripts.h"
#include "highlight/easyeditorparser.h"
#include "platform/dialogservice.h"
#include "platform/inifile.h"
#include "settings/codetemplatefile.h"
#include "settings/easycolorbox.h"
#include "settings/editorsettingsreport.h"
#include "optionsdriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <ostream>

using namespace qv;

// Without this, gtest would print a failing QString as raw bytes; with it, the text shows in
// quotes.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qv {
// Code lines are joined with a literal backslash-n so each template prints on one line, for
// example {div | Division  | <div>|</div>}.
void PrintTo(const CodeTemplate &t, std::ostream *os)
{
    *os << "{" << t.Name.toStdString() << " | " << t.Desc.toStdString() << " | "
        << t.Code.join(QStringLiteral("\\n")).toStdString() << "}";
}
} // namespace qv
using namespace qv::highlight;
using namespace qv::testing;

namespace {

// What the modal dialog's user does once it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    // The zero-time timer fires only after the caller's next call has entered its modal loop.
    // whenModal must therefore be called before the click that opens the dialog, and act then
    // works on whatever is the active modal widget.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as the "<missing>" marker, so a failed comparison says so
    // instead of showing an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QStringList styleNames(const TEasyEditorParser &parser)
{
    QStringList names;
    // Names are taken in the parser's style order so they can be compared item by item with the
    // dialog's list.
    for (int i = 0; i < parser.Styles().Count(); ++i)
        names << QString::fromStdString(parser.Styles()[i]->Name());
    return names;
}

int styleIndex(const TEasyEditorParser &parser, const char *name)
{
    // The tests use this index on the sample parser and as the StyleN key number in the settings
    // file as well as on the master.
    return parser.Styles().IndexOfName(name);
}

QList<DialogRecord> messages()
{
    QList<DialogRecord> found;
    // Only records of kind "message" are kept, so answered font and colour dialogs in the log do
    // not count as messages shown.
    for (const DialogRecord &r : DialogService::log()) {
        if (r.kind == QLatin1String("message"))
            found << r;
    }
    return found;
}

// The dialog's owner as the program holds it: the shared settings, the
// template editor's display values, the master parsers and the settings file,
// with the program's save and reset (no documents are open).
class EditorOptionsTest : public ::testing::Test
{
protected:
    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir tmp;
    QString data;
    TEasyEditSettings shared;
    EditorDisplay display;
    std::unique_ptr<TEasyEditorParser> p1 = CreateHtmlParser();
    std::unique_ptr<TEasyEditorParser> p2 = CreateScriptParser();
    std::unique_ptr<TEasyEditorParser> p3 = CreateCssParser();
    std::unique_ptr<EditorSettingsFile> file;
    int saves = 0;
    int resets = 0;
    QStringList helpTopics;

    void SetUp() override
    {
        // The folder path ends in a slash, so file names are appended to it directly throughout
        // the tests.
        data = tmp.path() + QStringLiteral("/Data/");
        QDir().mkpath(data);
        // The samples are copied from the source tree, so a test that removes one changes only
        // this copy.
        for (const char *sample : {"html.xmp", "js.xmp", "css.xmp"})
            QFile::copy(QStringLiteral(QV_SOURCE_DIR "/data/Data/") + QLatin1String(sample), data + QLatin1String(sample));
        file = std::make_unique<EditorSettingsFile>(data + QStringLiteral("editor.dlb"));
        // Dialogs go through the scripted DialogService between beginScript and endScript. The
        // font test ends the script for a while to reach the real QFontDialog, then begins it
        // again so that TearDown stays balanced.
        DialogService::beginScript();
    }

    void TearDown() override { DialogService::endScript(); }

    EditorMasterParsers masters() const { return {p1.get(), p2.get(), p3.get()}; }
    // Builds the settings currently in force from the shared settings, the display values and the
    // three masters; save writes this and load starts from it.
    EditorSettings inForce() const { return editorSettingsInForce(shared, display, masters()); }

    void save()
    {
        // Every save is counted, including the one the command makes after the dialog closes; the
        // tests check this count.
        ++saves;
        reportEditorSettingsWrite(file->save(inForce()), nullptr);
    }

    void load()
    {
        // Reads over the in-force values, then hands the result back to the shared settings, the
        // display and each master. masters() is indexed by the kind's number, so its order must
        // match Html, Script, Css.
        const EditorSettingsRead read = file->load(inForce());
        applyEditorSettings(read.Settings, shared);
        display = read.Settings.display();
        for (TEasyScriptKind kind : {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css})
            setParserStyles(*masters()[std::size_t(kind)], read.Settings.styles(kind));
    }

    void reset()
    {
        ++resets;
        // The file is reset and then loaded again, so the fixture's state follows whatever reset
        // leaves in the file.
        reportEditorSettingsWrite(file->reset(), nullptr);
        load();
    }

    EditorOptionsSetup setup()
    {
        // Shared is a pointer, so the dialog changes the shared settings in place. Display is a
        // copy that only ApplyDisplay brings back, which is why word wrap needs Apply.
        EditorOptionsSetup s;
        s.Shared = &shared;
        s.Display = display;
        s.Masters = masters();
        s.DataFolder = data;
        s.ApplyDisplay = [this](const EditorDisplay &d) { display = d; };
        s.SaveSettings = [this] { save(); };
        s.ResetSettings = [this] { reset(); };
        // Help topics are recorded instead of shown, so the help test can read them.
        s.ShowHelpTopic = [this](const QString &topic, QWidget *) { helpTopics << topic; };
        return s;
    }

    // The "Editor Options" command on kind; act works the dialog while it is
    // up, and whatever it leaves open is closed.
    void runCommand(int kind, std::function<void(TfrmOptions *)> act)
    {
        // The timer is queued before runEditorOptions so act runs inside its modal loop. A dialog
        // still visible afterwards is rejected so the command returns and the test cannot hang.
        QTimer::singleShot(0, [act] {
            auto *dialog = qobject_cast<TfrmOptions *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        // The command itself saves once after the dialog closes, which is why a plain Close leaves
        // saves at 1.
        runEditorOptions(setup(), kind, nullptr);
    }

    // A dialog shown without a modal run, active so that focus moves.
    std::unique_ptr<TfrmOptions> shown(int kind)
    {
        // Without a modal run the test drives the dialog directly; the kind is set before show so
        // the first page shows that kind.
        auto dialog = std::make_unique<TfrmOptions>(setup());
        dialog->SetCodeKind(kind);
        dialog->show();
        dialog->activateWindow();
        // The window must be active for focus to move, and the focus-leave handlers depend on
        // that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    QString option(const char *section, const char *key)
    {
        // The file is read afresh on each call, so the result is what was last written to disk.
        IniFile ini;
        EXPECT_TRUE(ini.load(file->path()));
        return ini.value(QLatin1String(section), QLatin1String(key));
    }
};

// The offscreen platform leaves no window active when a modal dialog over
// another one closes; a desktop gives the focus back to the one below.
void reactivate(QWidget *dialog)
{
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
}

void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus();
    // Ctrl+A selects the whole text first, so the typed text replaces the old value instead of
    // being added to it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

} // namespace

// --- Apply and Close ------------------------------------------------------

struct ApplyCase
{
    // Name labels the generated test; Apply says whether Apply is clicked before Close.
    const char *Name;
    bool Apply;
};

// Named, not dumped byte by byte (the padding after Apply is never set).
void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.Name; }

class ApplyOrClose : public EditorOptionsTest, public ::testing::WithParamInterface<ApplyCase>
{
};

// ChkBrck writes straight into the shared settings and survives Close. Word wrap, tab stops and
// colours reach the program only through Apply. savesWhileOpen stays -1 when Apply is never
// clicked.
TEST_P(ApplyOrClose, FlagsStayWhileWrapTabsAndColoursNeedApply)
{
    const bool apply = GetParam().Apply;
    int savesWhileOpen = -1;
    runCommand(0, [&](TfrmOptions *dialog) {
        showPage(dialog, 1);
        click(dialog, "ChkWrap");   // the sample editor's word wrap
        click(dialog, "ChkBrck");   // a flag of the shared settings
        showPage(dialog, 0);
        typeInto(child(dialog, "EditTabs"), QStringLiteral("2 4 6"));
        clickStyle(dialog, "thtmltag");
        chooseColor(dialog, "ColorBox", "Red");
        if (apply) {
            click(dialog, "ButApply");
            EXPECT_TRUE(dialog->isVisible());
            savesWhileOpen = saves;
        }
        click(dialog, "ButClose");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(savesWhileOpen, apply ? 1 : -1);
    // With Apply there are two saves, Apply's and the command's; with Close alone there is only
    // the command's.
    EXPECT_EQ(saves, apply ? 2 : 1) << "the command saves once the dialog has closed";
    EXPECT_TRUE(shared.option(TEasyEditorOption::eoHighlightBrackets));
    EXPECT_EQ(option("Options", "HighlightBrackets"), "1");

    EXPECT_EQ(display.WordWrap, apply);
    EXPECT_EQ(shared.tabStops(), apply ? "2 4 6" : "4 8 12 16 20 24 28 32");
    const TEasyParserStyle &tag = *p1->Styles()[styleIndex(*p1, "thtmltag")];
    EXPECT_EQ(tag.FontColor() == clRed, apply);
    EXPECT_EQ(option("Options", "WordWrap"), apply ? "1" : "0");
    EXPECT_EQ(option("Source", "TabStops"), apply ? "2 4 6" : "4 8 12 16 20 24 28 32");
    // A style line reads name, background, foreground, then three flag fields; only the leading
    // three fields are checked here.
    EXPECT_EQ(option("Styles", "Style2").startsWith("thtmltag,clWindow,clRed,"), apply);
}

INSTANTIATE_TEST_SUITE_P(EditorOptions, ApplyOrClose,
                         ::testing::Values(ApplyCase{"Close", false}, ApplyCase{"ApplyThenClose", true}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(EditorOptionsTest, RestoreDefaultsResetsOptionsKeepsColoursAndCloses)
{
    shared.setBlockIndent(8);
    shared.setKeyMapping(TEasyKeyMapping::kmBrief);
    shared.setOption(TEasyEditorOption::eoHighlightBrackets, true);
    display.WordWrap = true;
    p1->Styles()[styleIndex(*p1, "thtmltag")]->SetFontColor(clPurple);
    // Saving first puts non-default values into the file, so the check below shows that Restore
    // Defaults overwrote them.
    save();
    ASSERT_EQ(option("Options", "BlockIndent"), "8");

    bool closed = false;
    runCommand(0, [&](TfrmOptions *dialog) {
        // Restore Defaults closes the dialog by itself. saves is 2 at the end: the test's own save
        // plus the command's save after closing.
        click(dialog, "ButDefaults");
        closed = !dialog->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(shared.blockIndent(), 4);
    EXPECT_EQ(shared.keyMapping(), TEasyKeyMapping::kmDefault);
    EXPECT_FALSE(display.WordWrap);

    const EditorSettings defaults = EditorSettings::defaults();
    EditorSettings written = file->load(defaults).Settings;
    EXPECT_EQ(written.display(), defaults.display());
    EXPECT_EQ(written.Options, defaults.Options);
    EXPECT_EQ(written.SourceOptions, defaults.SourceOptions);
    EXPECT_EQ(written.BlockIndent, 4);
    EXPECT_EQ(option("Options", "KeyMap"), "0");
    // The reset keeps colours: Style2 still carries the purple set before the dialog opened.
    EXPECT_EQ(option("Styles", "Style2"), "thtmltag,clWindow,clPurple,0,0,0");
}

// --- Controls and the shared settings --------------------------------------

TEST_F(EditorOptionsTest, OpensOnGeneralShowingTheSettingsInForce)
{
    shared.setGutterWidth(50);
    shared.setMarginWidth(300); // beyond the up-down's range
    shared.setKeyMapping(TEasyKeyMapping::kmBrief);
    shared.setOption(TEasyEditorOption::eoHighlightBrackets, true);
    shared.setSourceOption(TEasySourceOption::srAutoIndent, false);
    display.VisibleLines = false;
    auto dialog = shown(0);

    auto *pages = child<QTabWidget>(dialog.get(), "PageControl");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(pages->widget(0)->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(dialog->windowTitle(), "Editor Options");
    EXPECT_TRUE(child<QCheckBox>(dialog.get(), "ChkBrck")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog.get(), "ChkAIndent")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dialog.get(), "ChkLnNum")->isChecked());
    EXPECT_EQ(child<QSpinBox>(dialog.get(), "UpGutter")->value(), 50);
    // A margin of 300 shows as 200, so 200 is the up-down's highest value.
    EXPECT_EQ(child<QSpinBox>(dialog.get(), "UpMargin")->value(), 200);
    // kmBrief shows as row 2 of the key list; further down, row 4 selects kmVisualStudio.
    EXPECT_EQ(child<QListWidget>(dialog.get(), "ListKeys")->currentRow(), 2);
    EXPECT_EQ(child<QLineEdit>(dialog.get(), "EditBIndent")->text(), "4");

    // The up-down's arrow goes through the setter: every editor is told.
    QSignalSpy notices(&shared, &TEasyEditSettings::changed);
    showPage(dialog.get(), 1);
    QTest::keyClick(child(dialog.get(), "UpGutter"), Qt::Key_Up);
    EXPECT_EQ(shared.gutterWidth(), 51);
    EXPECT_EQ(notices.count(), 1);
    // A flag is set without notice.
    click(dialog.get(), "ChkFormat");
    EXPECT_TRUE(shared.option(TEasyEditorOption::eoPaintFormattingMarks));
    EXPECT_EQ(notices.count(), 1);

    showPage(dialog.get(), 3);
    auto *keys = child<QListWidget>(dialog.get(), "ListKeys");
    // The click lands in the centre of row 4's rectangle, in viewport coordinates.
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, keys->visualItemRect(keys->item(4)).center());
    EXPECT_EQ(shared.keyMapping(), TEasyKeyMapping::kmVisualStudio);
}

TEST_F(EditorOptionsTest, BlockIndentIsTakenWhenTheBoxIsLeft)
{
    auto dialog = shown(0);
    auto *indent = child<QLineEdit>(dialog.get(), "EditBIndent");
    auto *tabs = child(dialog.get(), "EditTabs");
    struct Step
    {
        const char *Typed;
        const char *Shown;
        int Indent;
        bool Message;
    };
    // The rows run in order and build on each other. The rejected "1 2" and empty entries keep the
    // 7 left by the row before, and each raises one message.
    const Step steps[] = {
        {"12", "12", 12, false},
        {"20", "4", 4, false},    // above 16 turns into 4
        {"0", "0", 0, false},     // no lower bound: 0 stays 0
        {"7x", "7", 7, false},    // only digits and blanks get in
        {"1 2", "7", 7, true},    // not a whole number: the indent stays
        {"", "7", 7, true},
    };
    for (const Step &step : steps) {
        DialogService::clearLog();
        typeInto(indent, QString::fromLatin1(step.Typed));
        // Typing an empty string leaves the Ctrl+A selection in place, and Backspace then clears
        // it.
        if (!*step.Typed)
            QTest::keyClick(indent, Qt::Key_Backspace);
        // Moving the focus to the tab-stops box is what makes the block-indent box take its value.
        tabs->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(indent->text(), step.Shown) << step.Typed;
        EXPECT_EQ(shared.blockIndent(), step.Indent) << step.Typed;
        EXPECT_EQ(messages().size(), step.Message ? 1 : 0) << step.Typed;
    }
}

// --- Mutually exclusive boxes -----------------------------------------------

struct ExclusionCase
{
    // The three bools give the boxes' states before the press; ByKey presses with the space bar
    // instead of a click; Message says whether the warning is expected.
    const char *Name;
    const char *Pressed;
    bool LineNumbers, GutterLines, WrapMarks;
    bool ByKey;
    bool Message;
};

void PrintTo(const ExclusionCase &c, std::ostream *os) { *os << c.Name; }

class MutualExclusion : public EditorOptionsTest, public ::testing::WithParamInterface<ExclusionCase>
{
};

TEST_P(MutualExclusion, WrapMarksAndGutterLineNumbers)
{
    const ExclusionCase &c = GetParam();
    auto dialog = shown(0);
    showPage(dialog.get(), 1);
    auto *lineNumbers = child<QCheckBox>(dialog.get(), "ChkLnNum");
    auto *gutterLines = child<QCheckBox>(dialog.get(), "ChkGutLn");
    auto *wrapMarks = child<QCheckBox>(dialog.get(), "ChkWrapMrk");
    lineNumbers->setChecked(c.LineNumbers);
    gutterLines->setChecked(c.GutterLines);
    wrapMarks->setChecked(c.WrapMarks);
    auto *pressed = child<QCheckBox>(dialog.get(), c.Pressed);
    // Kept so the no-message cases can check that the press toggled the box.
    const bool before = pressed->isChecked();

    if (c.ByKey) {
        pressed->setFocus();
        QTest::keyClick(pressed, Qt::Key_Space);
    } else {
        click(pressed);
    }

    const QList<DialogRecord> shown = messages();
    if (c.Message) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, "Show wrap marks, and Line numbers in gutter are mutually exclusive!");
        EXPECT_EQ(shown[0].caption, "Mutually Exclusive Options!");
        EXPECT_EQ(shown[0].icon, MsgIcon::Information);
        EXPECT_EQ(shown[0].buttons, BtnOk);
        // The pressed box ends unchecked even when it started checked, as in
        // WrapMarksCheckedAlreadyByKey, where all three boxes start on.
        EXPECT_FALSE(pressed->isChecked());
    } else {
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_NE(pressed->isChecked(), before);
    }
    // Wrap marks go straight into the shared settings, while gutter lines go only into the
    // sample's display.
    EXPECT_EQ(shared.option(TEasyEditorOption::eoPaintWrapBookmark), wrapMarks->isChecked());
    EXPECT_EQ(dialog->sampleDisplay().GutterLines, gutterLines->isChecked());
}

// The warning appears only when line numbers are on and the press would leave both wrap marks and
// gutter line numbers on, or starts with both on; without line numbers or with gutter numbers off,
// the box just toggles.
INSTANTIATE_TEST_SUITE_P(
    EditorOptions, MutualExclusion,
    ::testing::Values(ExclusionCase{"WrapMarksWithGutterNumbers", "ChkWrapMrk", true, true, false, false, true},
                      ExclusionCase{"WrapMarksCheckedAlreadyByKey", "ChkWrapMrk", true, true, true, true, true},
                      ExclusionCase{"GutterNumbersWithWrapMarks", "ChkGutLn", true, false, true, false, true},
                      ExclusionCase{"BothWithoutLineNumbers", "ChkWrapMrk", false, true, false, false, false},
                      ExclusionCase{"WrapMarksWithoutGutterNumbers", "ChkWrapMrk", true, false, false, false, false}),
    [](const auto &info) { return std::string(info.param.Name); });

// --- Colors -----------------------------------------------------------------

// "Select Font" opens the font dialog on the face the text is shown in: the
// upright one of the family the editor's font resolves to.
TEST_F(EditorOptionsTest, SelectFontPreselectsTheUprightFaceOfTheEditorsFont)
{
    auto dialog = shown(0);
    showPage(dialog.get(), 1);
    ASSERT_FALSE(shared.font().italic());
    // The script is ended so that the real font dialog opens. The timer reads its preselected font
    // and rejects it, so the shared font stays as it was.
    DialogService::endScript(); // the real font dialog
    QFont preselected;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *fonts = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(fonts, nullptr);
        seen = true;
        preselected = fonts->currentFont();
        fonts->reject();
    });
    click(dialog.get(), "ButFont");
    DialogService::beginScript();
    ASSERT_TRUE(seen);
    EXPECT_EQ(preselected.style(), QFont::StyleNormal) << preselected.styleName().toStdString();
    // Families are compared through QFontInfo, which gives the family actually resolved and not
    // the one requested.
    EXPECT_EQ(QFontInfo(preselected).family(), QFontInfo(shared.font()).family());
    EXPECT_EQ(preselected.pointSize(), shared.fontSize());
}

// The font sample shows its three lines without a scroll bar at every common
// size.
TEST_F(EditorOptionsTest, FontSampleFitsItsLinesAtTheChosenSize)
{
    auto dialog = shown(0);
    showPage(dialog.get(), 1);
    auto *sample = child<TEasyEdit>(dialog.get(), "EditFont");
    for (const int points : {8, 10, 12, 14, 16}) {
        // The queued answer has the form family, comma, points, and the next font dialog consumes
        // it.
        DialogService::addAnswer(DialogAnswer::accept(shared.fontName() + QStringLiteral(",%1").arg(points)));
        click(dialog.get(), "ButFont");
        QApplication::processEvents();
        ASSERT_EQ(shared.fontSize(), points);
        // For example, at a line spacing of 19 pixels the viewport must be at least 57 pixels
        // high.
        const int lines = 3 * QFontMetrics(sample->font()).lineSpacing();
        EXPECT_GE(sample->viewport()->height(), lines) << points << " pt";
        EXPECT_FALSE(sample->verticalScrollBar()->isVisible()) << points << " pt";
    }
}

TEST_F(EditorOptionsTest, AColourReachesTheSampleAndAfterApplyTheMaster)
{
    auto dialog = shown(0);
    // Changes go to the sample parser at once; the master only changes when Apply is clicked.
    clickStyle(dialog.get(), "thtmltag");
    const int tag = styleIndex(*p1, "thtmltag");
    chooseColor(dialog.get(), "ColorBox", "Red");
    click(dialog.get(), "ChkBold");

    const TEasyParserStyle &sample = *dialog->sampleParser()->Styles()[tag];
    EXPECT_EQ(sample.FontColor(), clRed);
    EXPECT_EQ(sample.FontStyle(), fsBold);
    auto *edit = child<TEasyEdit>(dialog.get(), "Edit");
    // clRed shows in the sample editor's highlighting as pure red, 255, 0, 0.
    EXPECT_EQ(edit->highlighter()->formatOfToken(tag).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(edit->highlighter()->formatOfToken(tag).fontWeight(), QFont::Bold);
    EXPECT_NE(p1->Styles()[tag]->FontColor(), clRed) << "the master waits for Apply";

    // A style of the preset table takes its preset again: the change does not hold.
    clickStyle(dialog.get(), "tcomment");
    chooseColor(dialog.get(), "ColorBox", "Red");
    const TEasyParserStyle &comment = *dialog->sampleParser()->Styles()[styleIndex(*p1, "tcomment")];
    EXPECT_EQ(comment.FontColor(), clNavy);
    EXPECT_EQ(comment.FontStyle(), fsItalic);
    EXPECT_EQ(child<TEasyColorBox>(dialog.get(), "ColorBox")->color(), clNavy);

    // "Custom..." asks the colour dialog.
    clickStyle(dialog.get(), "thtmlatt");
    // The answer is queued before "Custom..." is chosen, so the colour dialog it opens returns
    // #123456, and the box then shows that text.
    DialogService::addAnswer(DialogAnswer::accept(QStringLiteral("#123456")));
    chooseColor(dialog.get(), "BgColorBox", "Custom...");
    EXPECT_EQ(dialog->sampleParser()->Styles()[styleIndex(*p1, "thtmlatt")]->Color(), rgbColor(0x12, 0x34, 0x56));
    EXPECT_EQ(child<TEasyColorBox>(dialog.get(), "BgColorBox")->currentText(), "#123456");

    click(dialog.get(), "ButApply");
    EXPECT_EQ(p1->Styles()[tag]->FontColor(), clRed);
    EXPECT_EQ(p1->Styles()[styleIndex(*p1, "thtmlatt")]->Color(), rgbColor(0x12, 0x34, 0x56));
    // Script style 0 still equals a freshly created script parser's, so Apply touched no other
    // kind's master.
    EXPECT_EQ(p2->Styles()[0]->FontColor(), CreateScriptParser()->Styles()[0]->FontColor());
    // The first flag field reads 1 after Bold was checked; the other flags stay 0.
    EXPECT_EQ(option("Styles", QString("Style%1").arg(tag).toLatin1().constData()), "thtmltag,clWindow,clRed,1,0,0");
}

TEST_F(EditorOptionsTest, SwitchingKindsShowsOnlyThatKindsStylesAndTemplates)
{
    // The template file is written before the dialog opens, so the HTML kind starts with one
    // template.
    writeAll(data + "html.tpl", writeCodeTemplates({{QStringLiteral("div"), QStringLiteral("Division "), {"<div>|</div>"}}}));
    auto dialog = shown(0);
    auto *list = child<QListWidget>(dialog.get(), "List");
    auto *templates = child<QTreeWidget>(dialog.get(), "ListTemp");
    EXPECT_EQ(itemsOf(list), styleNames(*p1));
    EXPECT_EQ(templates->topLevelItemCount(), 1);

    showPage(dialog.get(), 4);
    auto *kinds = child<QComboBox>(dialog.get(), "ComboCodeType");
    // Combo index 1 is kind 1, whose templates come from script.tpl in the data folder.
    kinds->setCurrentIndex(1);
    EXPECT_EQ(dialog->CodeKind(), 1);
    EXPECT_EQ(itemsOf(list), styleNames(*p2));
    EXPECT_EQ(templates->topLevelItemCount(), 0) << "script.tpl is missing: no HTML templates shown";
    EXPECT_EQ(child<QGroupBox>(dialog.get(), "TempBox")->title(), "Scripting Code Templates");
    EXPECT_EQ(dialog->TemplatePath(), data + "script.tpl");
    EXPECT_TRUE(child<TEasyEdit>(dialog.get(), "Edit")->text().contains("function"));

    kinds->setCurrentIndex(0);
    EXPECT_EQ(itemsOf(list), styleNames(*p1));
    EXPECT_EQ(templates->topLevelItemCount(), 1);
}

TEST_F(EditorOptionsTest, AMissingSampleShowsAnEmptySample)
{
    // Only the copied CSS sample is removed; kind 2 opens on it.
    QFile::remove(data + "css.xmp");
    bool opened = false;
    runCommand(2, [&](TfrmOptions *dialog) {
        opened = true;
        EXPECT_EQ(child<TEasyEdit>(dialog, "Edit")->text(), "");
        EXPECT_EQ(itemsOf(child<QListWidget>(dialog, "List")), styleNames(*p3));
        child<QComboBox>(dialog, "ComboCodeType")->setCurrentIndex(0);
        EXPECT_TRUE(child<TEasyEdit>(dialog, "Edit")->text().startsWith("<!DOCTYPE html>"));
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages().isEmpty());
    // No message and one save: the missing sample gives an empty editor and nothing else.
    EXPECT_EQ(saves, 1);
}

// --- Code templates ---------------------------------------------------------

TEST_F(EditorOptionsTest, TemplatesAddEditDeleteWriteTheFile)
{
    const QString path = data + "html.tpl";
    auto dialog = shown(0);
    showPage(dialog.get(), 4);
    auto *list = child<QTreeWidget>(dialog.get(), "ListTemp");
    auto *editor = child<TEasyEdit>(dialog.get(), "EditTemp");
    // The name dialog is scripted before ButAdd opens it. After Ok the template editor must hold
    // the focus, and clicking the list viewport then takes the focus away, which writes the file.
    const auto add = [&](const char *name, const char *desc, const char *code) {
        whenModal([=](QWidget *modal) {
            EXPECT_EQ(modal->windowTitle(), "Add Code Template");
            child<QLineEdit>(modal, "EditTmpName")->setText(QLatin1String(name));
            child<QLineEdit>(modal, "EditTmpDesc")->setText(QLatin1String(desc));
            click(modal, "ButOk");
        });
        click(dialog.get(), "ButAdd");
        reactivate(dialog.get());
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, QLatin1String(code));
        click(list->viewport()); // the editor loses the focus: the file is written
    };
    const auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    };

    // The description "  Division  " is stored as "Division ": leading blanks are dropped and one
    // trailing blank is kept, just as "Paragraph" is stored as "Paragraph ".
    add("div", "  Division  ", "<div>|</div>");
    // The file uses CRLF line ends, and each template is one item with its name, description and
    // code lines in quotes.
    EXPECT_EQ(readAll(path), QByteArray("object TEasyHolder\r\n"
                                        "  P = <\r\n"
                                        "    item\r\n"
                                        "      Name = 'div'\r\n"
                                        "      Desc = 'Division '\r\n"
                                        "      Code.Strings = (\r\n"
                                        "        '<div>|</div>')\r\n"
                                        "    end>\r\n"
                                        "end\r\n"));
    add("p", "Paragraph", "<p>|</p>");
    ASSERT_EQ(list->topLevelItemCount(), 2);

    // Edit the first row's name; the template takes it when the editor is left.
    clickRow(0);
    whenModal([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), "Edit Code Template");
        EXPECT_EQ(child<QLineEdit>(modal, "EditTmpName")->text(), "div");
        child<QLineEdit>(modal, "EditTmpName")->setText(QStringLiteral("section"));
        click(modal, "ButOk");
    });
    click(dialog.get(), "ButEdit");
    reactivate(dialog.get());
    ASSERT_TRUE(editor->hasFocus());
    // Clicking the row again takes the focus from the editor, so the new name is written.
    clickRow(0);
    CodeTemplates written;
    ASSERT_TRUE(loadCodeTemplateFile(path, written));
    EXPECT_EQ(written, (CodeTemplates{{"section", "Division ", {"<div>|</div>"}}, {"p", "Paragraph ", {"<p>|</p>"}}}));

    // Deleting the first row while its code is in the editor leaves the next
    // template's code as it was.
    clickRow(0);
    click(dialog.get(), "ButDelete");
    ASSERT_TRUE(loadCodeTemplateFile(path, written));
    EXPECT_EQ(written, (CodeTemplates{{"p", "Paragraph ", {"<p>|</p>"}}}));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(editor->text(), "<p>|</p>");

    clickRow(0);
    click(dialog.get(), "ButDelete");
    // With no templates left, the list still appears in the file as an empty "P = <>".
    EXPECT_EQ(readAll(path), QByteArray("object TEasyHolder\r\n  P = <>\r\nend\r\n"));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorOptionsTest, CodeBeingTypedIsStoredWhenTheDialogCloses)
{
    const QString path = data + "css.tpl";
    writeAll(path, writeCodeTemplates({{QStringLiteral("b"), QStringLiteral("Bold "), {"font-weight: bold;"}}}));
    runCommand(2, [&](TfrmOptions *dialog) {
        showPage(dialog, 4);
        auto *editor = child<TEasyEdit>(dialog, "EditTemp");
        click(editor);
        // Ctrl+End puts the cursor at the end of the code, so the typed text goes onto the last
        // line, and Escape then closes the dialog.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral(" /* x */"));
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    CodeTemplates written;
    ASSERT_TRUE(loadCodeTemplateFile(path, written));
    EXPECT_EQ(written, (CodeTemplates{{"b", "Bold ", {"font-weight: bold; /* x */"}}}));
}

// Whether the dialog got the keyboard back after the name dialog or not (the
// offscreen platform, like a desktop without a window manager, leaves it
// inactive, so the template editor never "loses" the focus), a template added
// and typed is stored when the dialog closes.
TEST_F(EditorOptionsTest, AnAddedTemplateIsStoredOnClosingEvenWithoutTheFocusBack)
{
    const QString path = data + "html.tpl";
    runCommand(0, [&](TfrmOptions *dialog) {
        showPage(dialog, 4);
        whenModal([](QWidget *modal) {
            child<QLineEdit>(modal, "EditTmpName")->setText(QStringLiteral("b"));
            child<QLineEdit>(modal, "EditTmpDesc")->setText(QStringLiteral("Bold"));
            click(modal, "ButOk");
        });
        click(dialog, "ButAdd");
        auto *editor = child<TEasyEdit>(dialog, "EditTemp");
        // The keys are sent straight to the editor, since the dialog may not have the keyboard
        // back after the name dialog.
        QTest::keyClicks(editor, QStringLiteral("<b>|</b>"));
        click(dialog, "ButClose");
    });
    CodeTemplates written;
    ASSERT_TRUE(loadCodeTemplateFile(path, written));
    EXPECT_EQ(written, (CodeTemplates{{"b", "Bold ", {"<b>|</b>"}}}));
}

TEST_F(EditorOptionsTest, ADamagedTemplateFileIsReportedAndLeftAlone)
{
    const QString path = data + "html.tpl";
    // The file stops inside an unterminated name string.
    const QByteArray damaged("object TEasyHolder\r\n  P = <\r\n    item\r\n      Name = 'div\r\n");
    writeAll(path, damaged);
    runCommand(0, [&](TfrmOptions *dialog) {
        showPage(dialog, 4);
        EXPECT_EQ(child<QTreeWidget>(dialog, "ListTemp")->topLevelItemCount(), 0);
        // With the damaged file loaded, the list is empty and adding is disabled; typing in the
        // editor and leaving it must still not rewrite the file.
        EXPECT_FALSE(child(dialog, "ButAdd")->isEnabled());
        auto *editor = child<TEasyEdit>(dialog, "EditTemp");
        click(editor);
        QTest::keyClicks(editor, QStringLiteral("typed"));
        click(child<QTreeWidget>(dialog, "ListTemp")->viewport());
    });
    const QList<DialogRecord> shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(path));
    EXPECT_EQ(shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(readAll(path), damaged);
}

// --- The settings file ------------------------------------------------------

TEST_F(EditorOptionsTest, ADamagedStyleLineIsSurvivedWhenTheDialogOpens)
{
    IniFile ini;
    // A complete HTML Styles section is written from the defaults, so only the two lines changed
    // below differ from them.
    const EditorStyleList builtin = EditorSettings::defaults().styles(TEasyScriptKind::Html);
    for (std::size_t i = 0; i < builtin.size(); ++i)
        ini.setValue("Styles", QString("Style%1").arg(i), styleLine(builtin[i]));
    // Style0 is changed to maroon but stays whole; Style2 is cut down to two fields, which is the
    // one damaged line counted below.
    ini.setValue("Styles", "Style0", "tnone,clWindow,clMaroon,0,0,0");
    ini.setValue("Styles", "Style2", "thtmltag,clWindow");
    ASSERT_TRUE(ini.save(file->path()));
    EXPECT_EQ(file->load(inForce()).Damaged.size(), 1);
    load();

    runCommand(0, [&](TfrmOptions *dialog) {
        EXPECT_EQ(itemsOf(child<QListWidget>(dialog, "List")), styleNames(*CreateHtmlParser()));
        click(dialog, "ButApply");
    });
    // After Apply the damaged Style2 is written back as the built-in line, while Style0 keeps its
    // maroon.
    EXPECT_EQ(option("Styles", "Style2"), styleLine(builtin[2]));
    EXPECT_EQ(option("Styles", "Style0"), "tnone,clWindow,clMaroon,0,0,0");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorOptionsTest, AnUnwritableSettingsFileIsToldOnceAndTheDialogStillCloses)
{
    // A plain file stands where a folder is expected, so the settings path under it cannot be
    // written.
    const QString blocker = tmp.path() + "/not-a-folder";
    writeAll(blocker, "x");
    file = std::make_unique<EditorSettingsFile>(blocker + "/editor.dlb");
    bool closed = false;
    runCommand(0, [&](TfrmOptions *dialog) {
        click(dialog, "ButApply");
        click(dialog, "ButApply");
        click(dialog, "ButClose");
        closed = !dialog->isVisible();
    });
    EXPECT_TRUE(closed);
    // Three saves, two from Apply and one after closing, give only one message.
    EXPECT_EQ(saves, 3);
    const QList<DialogRecord> shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith("Unable to write to " + blocker + "/editor.dlb"));
    EXPECT_EQ(shown[0].icon, MsgIcon::Error);
}

TEST_F(EditorOptionsTest, HelpShowsTheDialogsTopic)
{
    auto dialog = shown(0);
    click(dialog.get(), "ButHelp");
    // ShowHelpTopic receives the topic, and the dialog stays open after Help.
    EXPECT_EQ(helpTopics, QStringList{"root/editopts.html"});
    EXPECT_TRUE(dialog->isVisible());
}
