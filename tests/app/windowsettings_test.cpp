// The main window's settings and tools on the real window: the editor
// settings file read at start and written by the options dialog and by
// closing all documents (also when it cannot be written), the preferences
// rebuilding the external programs' commands, printing, the print preview,
// the about box and the maker's site.
#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "app/windoweditorsettings.h"
#include "assistants/assistanthost.h"
#include "print/documentprinting.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "print/frmprintpreview.h"
#include "highlight/easyeditorparser.h"
#include "mainwindowparts.h"
#include "optionsdriving.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/inifile.h"
#include "settings/dataext.h"
#include "settings/frmabout.h"
#include "settings/frmoptions.h"
#include "settings/frmprefs.h"
#include "testfiles.h"
#include "urlcatcher.h"
#include "../print/pdftools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using highlight::TColor;
using testing::child;
using testing::click;

// Once the next modal dialog is up, hands it to act if it is a T; whatever
// act leaves open is closed, so a failed step never hangs the run.
template <typename T> void whenModal(std::function<void(T *)> act)
{
    // The lambda is queued with a zero delay, so it runs once the modal dialog's own event loop
    // spins. whenModal must therefore come before the trigger that opens the dialog. act may hold
    // the caller's locals by reference, because the trigger blocks until the dialog closes. A
    // failed ASSERT ends only the lambda.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
        // Closes whatever act left open, so the trigger returns.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A linear search by name that gives -1 when the name is absent. The tests use the index both as
// the highlighter's token number and in the StyleN key.
int styleIndex(const EditorStyleList &styles, const char *name)
{
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].Name == name)
            return int(i);
    return -1;
}

// Gives TColor(-1) for an unknown name, so a comparison with a real colour fails instead of
// indexing out of range.
TColor textColour(const highlight::TEasyEditorParser &parser, const char *name)
{
    const int index = parser.Styles().IndexOfName(name);
    return index < 0 ? TColor(-1) : parser.Styles()[index]->FontColor();
}

class WindowSettings : public ::testing::Test
{
protected:
    // data is read after inFolder, so it names the Data folder inside the temporary folder. The
    // empty script keeps dialogs from being shown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        parts = testing::MainWindowParts::inFolder(dir.path());
        data = AppFolders::dataDir();
        DialogService::beginScript();
    }

    // Three scripted No answers turn down any save question at the close. parts is reset after the
    // window, because the window was built on parts' services.
    void TearDown() override
    {
        if (window) {
            DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo),
                                        DialogAnswer::pressing(BtnNo)});
            window->close();
            window.reset();
        }
        DialogService::endScript();
        parts.reset();
        AppFolders::reset();
    }

    // The argument list holds only the program name, so no file is opened at start. processEvents
    // runs the queued start-up work.
    TfrmMain *start()
    {
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        window->show();
        QApplication::processEvents();
        return window.get();
    }

    // Creates the parent folders first, so nested names such as "programs/my browser" work.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        return writeTestFile(dir.filePath(name), bytes);
    }

    QAction *action(const char *name) const { return window->action(QLatin1String(name)); }

    // The "<no file>" and "<no key>" markers make a failed comparison show which part was missing.
    QString editorOption(const char *section, const char *key) const
    {
        IniFile ini;
        if (!ini.load(data + QStringLiteral("editor.dlb")))
            return QStringLiteral("<no file>");
        return ini.value(QLatin1String(section), QLatin1String(key), QStringLiteral("<no key>"));
    }

    // The built-in editor settings file with one value changed in it.
    ::testing::AssertionResult writeEditorFileWith(const QString &section, const QString &key, const QString &value) const
    {
        // The defaults are written first, so the file differs from the built-in settings in this
        // one value only. Each failing step returns its own message to ASSERT_TRUE.
        const QString file = data + QStringLiteral("editor.dlb");
        if (!EditorSettingsFile(file).save(EditorSettings::defaults()).Written)
            return ::testing::AssertionFailure() << "defaults not written";
        IniFile ini;
        if (!ini.load(file))
            return ::testing::AssertionFailure() << "written file not read back";
        ini.setValue(section, key, value);
        if (!ini.save(file))
            return ::testing::AssertionFailure() << "changed file not written";
        return ::testing::AssertionSuccess();
    }

    // Keeps only the log records whose kind is "message".
    QList<DialogRecord> messages() const
    {
        QList<DialogRecord> found;
        for (const DialogRecord &r : DialogService::log())
            if (r.kind == QLatin1String("message"))
                found << r;
        return found;
    }

    // The parser shared by the file-backed HTML documents.
    highlight::TEasyEditorParser &htmlMaster() const { return *parts->profile.masterParser(DocumentKind::Html); }

    QTemporaryDir dir;
    QString data;
    std::unique_ptr<testing::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> window;
};

// --- the editor settings file ----------------------------------------------

TEST_F(WindowSettings, StartReadsTheStylesAndDisplayOfTheFileIntoWhatDocumentsShow)
{
    // The file is saved before start(), so the values can only reach the documents through the
    // start-up read.
    EditorSettings settings = EditorSettings::defaults();
    EditorStyleList &html = settings.styles(TEasyScriptKind::Html);
    const int tag = styleIndex(html, "thtmltag");
    ASSERT_GE(tag, 0);
    html[tag].FontColor = highlight::clRed;
    settings.styles(TEasyScriptKind::Css).front().FontColor = highlight::clBlue;
    settings.WordWrap = true;
    settings.BlockIndent = 7;
    ASSERT_TRUE(EditorSettingsFile(data + QStringLiteral("editor.dlb")).save(settings).Written);

    start();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    TEasyEdit *editor = window->documents().CurrentEditor();
    // The document uses the master parser itself, so the colour checked on the master is what it
    // shows.
    ASSERT_EQ(editor->parser(), &htmlMaster());
    EXPECT_EQ(textColour(htmlMaster(), "thtmltag"), highlight::clRed);
    // The style's index doubles as the highlighter's token number.
    EXPECT_EQ(editor->highlighter()->formatOfToken(tag).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(editor->wordWrap());
    EXPECT_TRUE(window->EasyMdi()->wordWrap());
    EXPECT_EQ(editor->blockIndent(), 7);
    EXPECT_EQ(parts->profile.masterParser(DocumentKind::Css)->Styles()[0]->FontColor(), highlight::clBlue);
    EXPECT_TRUE(window->editorSettings().readNotice().isEmpty());
}

// A damaged style line never stops the start: the built-in style stays in
// its place, and the start-up has a notice to show.
TEST_F(WindowSettings, DamagedStyleLineKeepsTheBuiltInStyleAndIsTold)
{
    // The damaged line keeps the name and a colour but drops the rest of the fields.
    const EditorSettings defaults = EditorSettings::defaults();
    const int tag = styleIndex(defaults.styles(TEasyScriptKind::Html), "thtmltag");
    const QString key = QStringLiteral("Style%1").arg(tag);
    ASSERT_TRUE(writeEditorFileWith(QStringLiteral("Styles"), key, QStringLiteral("thtmltag,clRed")));

    start();
    EXPECT_EQ(textColour(htmlMaster(), "thtmltag"), defaults.styles(TEasyScriptKind::Html)[tag].FontColor);
    const QString notice = window->editorSettings().readNotice();
    // The notice quotes the whole key=value line, so the user can find it.
    EXPECT_TRUE(notice.contains(key + QStringLiteral("=thtmltag,clRed"))) << notice.toStdString();
}

// Values of the file that the program takes as they stand come back
// unchanged from the save at the close.
struct KeptValueCase
{
    // One value written into the editor file. It must come back from the save at the close exactly
    // as written.
    const char *name;
    const char *section;
    const char *key;
    const char *value;
};
void PrintTo(const KeptValueCase &c, std::ostream *os) { *os << c.name; }

class KeptEditorValue : public WindowSettings, public ::testing::WithParamInterface<KeptValueCase>
{
};

// The scripted No answers any question the close asks, so the close does not wait on a dialog.
TEST_P(KeptEditorValue, ComesBackFromTheSaveAtTheClose)
{
    const KeptValueCase &c = GetParam();
    ASSERT_TRUE(writeEditorFileWith(QLatin1String(c.section), QLatin1String(c.key), QLatin1String(c.value)));

    start();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    ASSERT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(editorOption(c.section, c.key), QLatin1String(c.value));
}

// The hexadecimal colour values must come back as written and not be turned into other colours on
// the save.
INSTANTIATE_TEST_SUITE_P(
    EditorFile, KeptEditorValue,
    ::testing::Values(KeptValueCase{"BlockIndentZero", "Options", "BlockIndent", "0"},
                      KeptValueCase{"GutterBelowTheDialogsRange", "Options", "GutterWidth", "2"},
                      KeptValueCase{"MarginAboveTheDialogsRange", "Options", "MarginWidth", "250"},
                      KeptValueCase{"DefaultColour", "JSStyles", "Style0", "plain,$20000000,clNavy,0,0,0"},
                      KeptValueCase{"NoneColour", "CSSStyles", "Style0", "plain,clWindow,$1FFFFFFF,0,1,0"}),
    [](const auto &info) { return std::string(info.param.name); });

// A block indent of 0 typed into the options reaches the documents and the
// file as 0: the block commands then move no line.
TEST_F(WindowSettings, BlockIndentZeroTypedInTheOptionsIsKept)
{
    // The two lines start with two spaces and a tab, so any indent or outdent would show in the
    // text.
    start();
    window->documents().OpenDocument(writeFile("a.html", "  <p>one</p>\n\t<p>two</p>\n"));
    TEasyEdit *editor = window->documents().CurrentEditor();
    whenModal<TfrmOptions>([](TfrmOptions *dialog) {
        // Active, so that leaving the box is a change of focus.
        dialog->activateWindow();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *indent = child<QLineEdit>(dialog, "EditBIndent");
        // Ctrl+A selects the box's current text, so the typed 0 replaces it instead of being added
        // to it.
        indent->setFocus(Qt::TabFocusReason);
        QTest::keyClick(indent, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(indent, QStringLiteral("0"));
        ASSERT_EQ(indent->text(), QStringLiteral("0"));
        // Moves the focus out of the indent box before the dialog closes.
        child(dialog, "EditTabs")->setFocus(Qt::TabFocusReason);
        click(dialog, "ButClose");
    });
    action("ActionEditorOptions")->trigger();

    EXPECT_EQ(editor->blockIndent(), 0);
    EXPECT_EQ(editorOption("Options", "BlockIndent"), "0");
    // Selects every line, so the block commands have text to act on.
    editor->setSelection(0, editor->textLength());
    QApplication::processEvents();
    // Each command must be enabled and must leave the text identical, since an indent of 0 moves
    // nothing.
    for (const char *command : {"ActionIndent", "ActionOutdent"}) {
        ASSERT_TRUE(action(command)->isEnabled()) << command;
        action(command)->trigger();
        EXPECT_EQ(editor->text(), QStringLiteral("  <p>one</p>\n\t<p>two</p>\n")) << command;
    }
}

struct OptionsCase
{
    const char *name;
    bool apply;
};
void PrintTo(const OptionsCase &c, std::ostream *os) { *os << c.name; }

class EditorOptionsCommand : public WindowSettings, public ::testing::WithParamInterface<OptionsCase>
{
};

// Colours and word wrap reach the documents and the file through Apply; a
// flag reaches them through the save that follows the dialog in any case.
TEST_P(EditorOptionsCommand, ReachesOpenDocumentsAndTheFile)
{
    const bool apply = GetParam().apply;
    start();
    // The untitled document is made first, so both an untitled and a file-backed document are
    // checked.
    window->documents().NewBlankDocument();
    TFileMod *untitled = window->documents().CurrentDocument();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    TEasyEdit *opened = window->documents().CurrentEditor();
    ASSERT_FALSE(opened->wordWrap());
    int kind = -1;
    whenModal<TfrmOptions>([&](TfrmOptions *dialog) {
        // Records the kind the dialog was opened for, that of the current a.html.
        kind = dialog->CodeKind();
        testing::showPage(dialog, 1);
        click(dialog, "ChkWrap");
        click(dialog, "ChkBrck");
        testing::clickStyle(dialog, "thtmltag");
        testing::chooseColor(dialog, "ColorBox", "Red");
        if (apply)
            click(dialog, "ButApply");
        click(dialog, "ButClose");
    });
    action("ActionEditorOptions")->trigger();

    EXPECT_EQ(kind, int(DocumentKind::Html));
    EXPECT_EQ(textColour(htmlMaster(), "thtmltag") == highlight::clRed, apply);
    // The untitled document has a parser of its own, so the colour must reach it separately.
    EXPECT_EQ(textColour(*untitled->P1(), "thtmltag") == highlight::clRed, apply) << "the untitled document's own parser";
    EXPECT_EQ(opened->wordWrap(), apply);
    EXPECT_EQ(untitled->DocEditor()->wordWrap(), apply);
    // WordWrap is saved as "1" only when Apply was pressed; HighlightBrackets is "1" in both
    // cases.
    EXPECT_EQ(editorOption("Options", "WordWrap"), apply ? "1" : "0");
    EXPECT_EQ(editorOption("Options", "HighlightBrackets"), "1");
    const int tag = styleIndex(EditorSettings::defaults().styles(TEasyScriptKind::Html), "thtmltag");
    // The style line begins with its name, background and foreground.
    EXPECT_EQ(editorOption("Styles", QStringLiteral("Style%1").arg(tag).toLatin1().constData())
                  .startsWith("thtmltag,clWindow,clRed,"),
              apply);
    // Neither path may show a message.
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ApplyOrClose, EditorOptionsCommand,
                         ::testing::Values(OptionsCase{"Close", false}, OptionsCase{"ApplyThenClose", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// "Show gutter", "Line numbers in gutter" and the right margin change what
// every document shows, and what a document opened later shows.
TEST_F(WindowSettings, GutterLineNumbersAndMarginReachTheDocuments)
{
    start();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    TEasyEdit *opened = window->documents().CurrentEditor();
    // All three are on by default; the test turns two of them off.
    ASSERT_TRUE(opened->paintGutter());
    ASSERT_TRUE(opened->lineNumbersOnGutter());
    ASSERT_TRUE(opened->paintMargin());
    whenModal<TfrmOptions>([&](TfrmOptions *dialog) {
        testing::showPage(dialog, 1);
        click(dialog, "ChkGutter");
        click(dialog, "ChkGutLn");
        // One step down, which the checks below expect to give 79.
        child<QSpinBox>(dialog, "UpMargin")->stepDown();
        click(dialog, "ButApply");
        click(dialog, "ButClose");
    });
    action("ActionEditorOptions")->trigger();

    // A document opened after the dialog must take the new values too.
    window->documents().OpenDocument(writeFile("b.html", "<p>more</p>\n"));
    for (TEasyEdit *editor : {opened, window->documents().CurrentEditor()}) {
        EXPECT_FALSE(editor->paintGutter());
        EXPECT_FALSE(editor->lineNumbersOnGutter());
        EXPECT_TRUE(editor->paintMargin());
        EXPECT_EQ(editor->marginColumn(), 79);
    }
    EXPECT_EQ(editorOption("Options", "PaintGutter"), "0");
    EXPECT_EQ(editorOption("Options", "GutterLines"), "0");
    EXPECT_EQ(editorOption("Options", "MarginWidth"), "79");
}

TEST_F(WindowSettings, RestoreDefaultsTakesTheTemplateEditorBackToItsDefaults)
{
    EditorSettings settings = EditorSettings::defaults();
    settings.WordWrap = true;
    settings.VisibleLines = false;
    // The file starts away from the defaults, so the restore can be seen.
    ASSERT_TRUE(EditorSettingsFile(data + QStringLiteral("editor.dlb")).save(settings).Written);
    start();
    ASSERT_TRUE(window->EasyMdi()->wordWrap());
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    // Only ButDefaults is pressed; whenModal's reject then closes the dialog.
    whenModal<TfrmOptions>([](TfrmOptions *dialog) { click(dialog, "ButDefaults"); });
    action("ActionEditorOptions")->trigger();
    EXPECT_FALSE(window->EasyMdi()->wordWrap());
    EXPECT_TRUE(window->EasyMdi()->lineNumbersVisible());
    EXPECT_FALSE(window->documents().CurrentEditor()->wordWrap());
    EXPECT_EQ(editorOption("Options", "WordWrap"), "0");
    EXPECT_EQ(editorOption("Options", "VisibleLines"), "1");
}

// The code templates the pop-up offers are read again once the settings were
// saved with documents open: a template written by the options dialog is
// offered after it has closed.
TEST_F(WindowSettings, SaveWithDocumentsOpenReadsTheCodeTemplatesAgain)
{
    start();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    // No HTML templates exist before the file is written.
    ASSERT_TRUE(parts->profile.templates(DocumentKind::Html).isEmpty());
    const CodeTemplates html{{QStringLiteral("div"), QStringLiteral("Division "), {QStringLiteral("<div>|</div>")}}};
    ASSERT_TRUE(saveCodeTemplateFile(data + QStringLiteral("html.tpl"), html));
    // Saving with a document open reads the template files again from data.
    window->editorSettings().SaveEditorSettings();
    EXPECT_EQ(parts->profile.templates(DocumentKind::Html), html);
}

// --- a settings file that cannot be written ------------------------------

enum class Closing { Exit, CloseAll, OpenProject };

struct UnwritableCase
{
    const char *name;
    Closing closing;
    bool appliedFirst; // a failed Apply in the options came before
};
void PrintTo(const UnwritableCase &c, std::ostream *os) { *os << c.name; }

class UnwritableEditorSettings : public WindowSettings, public ::testing::WithParamInterface<UnwritableCase>
{
protected:
    // The override's second argument puts the per-user folder under a regular file. data is read
    // again afterwards, because the base SetUp read it before the override.
    void SetUp() override
    {
        WindowSettings::SetUp();
        // The per-user Data folder under a regular file: nothing can be
        // written there, whoever runs the test.
        const QString blocker = writeFile("blocker", "a file, not a folder");
        AppFolders::overrideRoot(dir.filePath(QStringLiteral("program")), blocker + QStringLiteral("/user"));
        data = AppFolders::dataDir();
    }
};

TEST_P(UnwritableEditorSettings, AreToldOnceAndDoNotStopTheClosing)
{
    const UnwritableCase &c = GetParam();
    start();
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    // When Apply comes first, the write fails during Apply, and that message takes the OK queued
    // here.
    if (c.appliedFirst) {
        DialogService::addAnswer(DialogAnswer::pressing(BtnOk)); // the message
        whenModal<TfrmOptions>([](TfrmOptions *dialog) {
            click(dialog, "ButApply");
            click(dialog, "ButClose");
        });
        action("ActionEditorOptions")->trigger();
    }
    // The OK is queued once in either case, since only one message is expected in all.
    if (!c.appliedFirst)
        DialogService::addAnswer(DialogAnswer::pressing(BtnOk)); // the message
    // Only the OpenProject closing asks for a project; Cancel ends that dialog after the documents
    // are closed.
    DialogService::addAnswer(DialogAnswer::cancel());            // the project's open dialog
    switch (c.closing) {
    case Closing::Exit:
        EXPECT_TRUE(window->close()) << "the exit goes on";
        window.reset();
        break;
    case Closing::CloseAll:
        action("ActionCloseAll")->trigger();
        EXPECT_EQ(window->documents().DocumentCount(), 0);
        break;
    case Closing::OpenProject:
        action("ActionOpenProject")->trigger();
        EXPECT_EQ(window->documents().DocumentCount(), 0);
        ASSERT_FALSE(DialogService::log().isEmpty());
        EXPECT_EQ(DialogService::log().last().kind, QStringLiteral("open")) << "the project is asked for";
        break;
    }
    const QList<DialogRecord> told = messages();
    // Exactly one message across the failed Apply and the closing.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().text.startsWith(QStringLiteral("Unable to write to ") + data +
                                             QStringLiteral("editor.dlb")))
        << told.first().text.toStdString();
    // The failed write left no file behind.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("editor.dlb")));
}

INSTANTIATE_TEST_SUITE_P(
    Closings, UnwritableEditorSettings,
    ::testing::Values(UnwritableCase{"Exit", Closing::Exit, false}, UnwritableCase{"CloseAll", Closing::CloseAll, false},
                      UnwritableCase{"OpenProject", Closing::OpenProject, false},
                      UnwritableCase{"ExitAfterAFailedApply", Closing::Exit, true}),
    [](const auto &info) { return std::string(info.param.name); });

// --- preferences and the external programs -------------------------------

QList<QAction *> browsersOf(QMenu *popPreview)
{
    // Every action after the first separator is a browser; with no separator the list is empty.
    QList<QAction *> browsers;
    bool afterSeparator = false;
    for (QAction *a : popPreview->actions()) {
        if (afterSeparator)
            browsers << a;
        afterSeparator = afterSeparator || a->isSeparator();
    }
    return browsers;
}

TEST_F(WindowSettings, PreferencesOkPutsABrowserOnThePreviewMenuAndSetsTheOutputOptions)
{
    const QString browser = writeFile("programs/my browser", "#!/bin/sh\n");
    start();
    QMenu *popPreview = window->commands().registry().menu(QStringLiteral("PopPreview"));
    const QList<QAction *> browsers = browsersOf(popPreview);
    // One action for each browser slot, hidden while its program is unset.
    ASSERT_EQ(browsers.size(), TDataExt::BrowserCount);
    EXPECT_FALSE(browsers.first()->isVisible());
    ASSERT_TRUE(window->assistantHost().UseXhtmlEnds());

    whenModal<TfrmPrefs>([&](TfrmPrefs *dialog) {
        child<QLineEdit>(dialog, "EditB1")->setText(browser);
        child<QCheckBox>(dialog, "Checkxhtml")->setChecked(false);
        // OK takes both the browser path and the XHTML setting.
        child<QPushButton>(dialog, "ButOK")->click();
    });
    action("ActionPreferences")->trigger();

    EXPECT_TRUE(browsers.first()->isVisible());
    EXPECT_EQ(browsers.first()->text(), QStringLiteral("my browser"));
    EXPECT_EQ(browsers.first()->toolTip(), browser);
    EXPECT_FALSE(browsers.first()->isEnabled()) << "no document is open";
    EXPECT_FALSE(browsers.at(1)->isVisible());
    EXPECT_FALSE(window->assistantHost().UseXhtmlEnds());
    // The stored value is read with a fallback of true, so false shows that it was written.
    EXPECT_FALSE(parts->settings.ReadBool(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), true));

    // Enabled like the HTML previews.
    window->documents().OpenDocument(writeFile("a.html", "<p>text</p>\n"));
    EXPECT_TRUE(browsers.first()->isEnabled());
    window->documents().OpenDocument(writeFile("s.css", "p {}\n"));
    EXPECT_FALSE(browsers.first()->isEnabled());
}

TEST_F(WindowSettings, ExternalApplicationsMenuHoldsTheFileManagerAndOpensTheDocumentsFolder)
{
    start();
    QMenu *popupExes = window->commands().registry().menu(QStringLiteral("PopupExes"));
    // Three actions, with the file manager first.
    ASSERT_EQ(popupExes->actions().size(), 3);
    EXPECT_EQ(popupExes->actions().first(), window->dataExt().ActionExplorer());
    const QString page = writeFile("site/a b/index.html", "<p>x</p>\n");
    window->documents().OpenDocument(page);
    // Catches "file" URLs instead of opening them. The folder name has a space and gets a trailing
    // slash.
    UrlCatcher opened(QStringLiteral("file"));
    window->dataExt().ActionExplorer()->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl::fromLocalFile(QFileInfo(page).absolutePath() + QLatin1Char('/')));
}

// --- printing, about box, the maker's site -------------------------------

QByteArray numberedLines(int count)
{
    // 150 numbered lines, enough for at least two pages, with a last line that can be searched
    // for.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "<p>line " + QByteArray::number(i) + "</p>\n";
    return text;
}

TEST_F(WindowSettings, PrintWritesTheCurrentDocumentAfterThePrintDialog)
{
    start();
    window->documents().OpenDocument(writeFile("long.html", numberedLines(150)));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // Prints to a PDF at a known path, so the page count and text can be checked.
    setUpPdfPrinter(window->printing().Printer(), pdf);
    bool asked = false;
    // Accepting the dialog lets the printing go on.
    whenModal<QPrintDialog>([&](QPrintDialog *dialog) {
        asked = true;
        dialog->accept();
    });
    action("ActionPrint")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_GE(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("line 150")));
}

TEST_F(WindowSettings, PrintPreviewShowsTheCurrentDocument)
{
    start();
    const QString page = writeFile("long.html", numberedLines(150));
    window->documents().OpenDocument(page);
    QString caption;
    int pages = 0;
    whenModal<TfrmPrintPreview>([&](TfrmPrintPreview *preview) {
        caption = preview->windowTitle();
        pages = preview->PageCount();
    });
    action("ActionPrintPreview")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Print Preview - ") + page);
    EXPECT_GE(pages, 2);
}

TEST_F(WindowSettings, AboutBoxShowsTitleAndVersion)
{
    // The program's title, as the start-up sets it.
    const QString testTitle = QApplication::applicationDisplayName();
    // The display name is shared by the whole test process, so it is put back after the trigger.
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    start();
    QString caption, version;
    whenModal<TfrmAbout>([&](TfrmAbout *about) {
        caption = about->windowTitle();
        version = child<QLabel>(about, "LabVersion")->text();
        child<QPushButton>(about, "Button1")->click();
    });
    action("ActionAbout")->trigger();
    QApplication::setApplicationDisplayName(testTitle);
    EXPECT_EQ(caption, QStringLiteral("About Quorvane"));
    EXPECT_EQ(version, QStringLiteral("Version: 1.0  Release 1  Build (3)"));
}

TEST_F(WindowSettings, MakersSiteOpensTheAddressOfTheSetting)
{
    // Written before start(), so the window reads the address from the settings.
    parts->settings.WriteString(QStringLiteral("Settings"), QStringLiteral("MakerSite"),
                                QStringLiteral("https://maker.example/site"));
    start();
    UrlCatcher opened(QStringLiteral("https"));
    action("ActionOXOnline")->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl(QStringLiteral("https://maker.example/site")));
}

} // namespace
} // namespace qv
