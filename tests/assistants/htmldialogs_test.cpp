// The meta-tag, link, image, list and import dialogs driven through their
// real controls, as the launchers run them: what OK returns, what it refuses
// (message, caption, focus), and what the controls do to each other.
#include "assistants/filemgrdialogs.h"
#include "assistants/frmmeta.h"
#include "assistants/htmlmod.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace qv::assistants {
namespace {

using namespace qv::testing;

class HtmlDialogs : public ::testing::Test
{
protected:
    // Starts a script with no answers; tests that expect refusals start a new script with one OK
    // answer per refusal.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // OutputStyle's fields are the XHTML flag, the wrap flag and the indent; the parent is null
    // and the fake file roles answer browses and help.
    AssistantContext context(bool wrap = false, bool xhtml = false, const char *indent = "")
    {
        return {nullptr, OutputStyle{xhtml, wrap, QLatin1String(indent)}, &files};
    }
    // The one message box OK showed: its text, caption and icon.
    static void expectRefusal(const char *text, const char *caption)
    {
        // Exactly one message box must have been shown; the log is cleared so the next refusal in
        // the same dialog is checked alone.
        const QList<DialogRecord> log = DialogService::log();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.first().text.toStdString(), text);
        EXPECT_EQ(log.first().caption.toStdString(), caption);
        EXPECT_EQ(log.first().icon, MsgIcon::Information);
        DialogService::clearLog();
    }

    testing::FakeAssistantFiles files;
};

// --- meta tags

TEST_F(HtmlDialogs, MetaOkAtOnceGivesTheCharacterSetElement)
{
    // Default type is the content type, so the content is picked from a combo box and the edit box
    // stays hidden.
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Meta Tags"));
        EXPECT_EQ(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("Character Set:"));
        EXPECT_TRUE(control<QComboBox>(dialog, "ComboContent")->isVisibleTo(dialog));
        EXPECT_FALSE(control<QLineEdit>(dialog, "EditContent")->isVisibleTo(dialog));
        click(dialog, "ButtonOK");
    });
    // XHTML on, so the element ends in " />".
    EXPECT_EQ(GetMetaTag(context(false, true), false),
              QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"));
}

TEST_F(HtmlDialogs, MetaTypesSetTheirPresetAndTheWrappedContentFollowsTheIndent)
{
    whenShown([](QDialog *dialog) {
        choose(dialog, "ComboType", 6); // Pragma
        EXPECT_EQ(textOf(dialog, "EditContent"), QStringLiteral("no-cache"));
        EXPECT_EQ(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("Pragma:"));
        // Author has no preset, so the earlier content is cleared.
        choose(dialog, "ComboType", 0); // Author
        EXPECT_EQ(textOf(dialog, "EditContent"), QString());
        choose(dialog, "ComboType", 5); // Keywords
        type(dialog, "EditContent", QStringLiteral("news, sport"));
        click(dialog, "ButtonOK");
    });
    // Wrap is on, so content moves to a new line after the indent; the space before the CRLF is
    // part of the expected text.
    EXPECT_EQ(GetMetaTag(context(true, false, "  "), false),
              QStringLiteral("<meta name=\"Keywords\" \r\n  content=\"news, sport\">"));
}

TEST_F(HtmlDialogs, MetaRobotsOffersTheDirectives)
{
    whenShown([](QDialog *dialog) {
        // Robots relabels the field as a directive, and content index 3 gives "noindex,nofollow".
        choose(dialog, "ComboType", 7);
        EXPECT_EQ(control<QLabel>(dialog, "Label2")->text(), QStringLiteral("Directive:"));
        choose(dialog, "ComboContent", 3);
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(GetMetaTag(context(), false), QStringLiteral("<meta name=\"robots\" content=\"noindex,nofollow\">"));
}

// True for the second argument disables the type combo, so only the character set can change.
TEST_F(HtmlDialogs, MetaForTheWizardLocksTheType)
{
    whenShown([](QDialog *dialog) {
        EXPECT_FALSE(control<QComboBox>(dialog, "ComboType")->isEnabled());
        choose(dialog, "ComboContent", 12); // utf-8
        click(dialog, "ButtonOK");
    });
    // Content index 12 is utf-8; XHTML is off here, so no " />".
    EXPECT_EQ(GetMetaTag(context(), true),
              QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
}

TEST_F(HtmlDialogs, MetaKeepsItsSizeAsTheTypeChanges)
{
    whenShown([](QDialog *dialog) {
        // Lets pending layout events run before the size is read, so the baseline is the settled
        // size.
        QApplication::processEvents();
        const QSize opened = dialog->size();
        // Types that switch between the combo box and the edit box must not resize the dialog.
        for (int type : {6, 0, 7, 3, 1}) {
            choose(dialog, "ComboType", type);
            QApplication::processEvents();
            EXPECT_EQ(dialog->size(), opened) << "type " << type;
        }
        click(dialog, "ButtonCancel");
    });
    GetMetaTag(context(), false);
}

TEST_F(HtmlDialogs, CancelledDialogsGiveNothing)
{
    // Cancel and closing the window both give an empty string, whatever was selected.
    whenShown([](QDialog *dialog) { click(dialog, "ButtonCancel"); });
    EXPECT_EQ(GetMetaTag(context(), false), QString());
    whenShown([](QDialog *dialog) { dialog->close(); });
    EXPECT_EQ(GetLinkTag(context(), QStringLiteral("x")), QString());
    whenShown([](QDialog *dialog) { click(dialog, "ButtonCancel"); });
    EXPECT_EQ(GetListCode(context(), QStringLiteral("abc")), QString());
}

TEST_F(HtmlDialogs, EachDialogShowsItsHelpTopic)
{
    // Each dialog gets its own run: Help, then Cancel.
    for (const auto &run : std::initializer_list<std::function<void()>>{
             [this] { GetMetaTag(context(), false); }, [this] { GetLinkTag(context(), QString()); },
             [this] { GetImageTag(context(), QString(), QString()); }, [this] { GetListCode(context(), QString()); }}) {
        whenShown([](QDialog *dialog) {
            click(dialog, "ButtonHelp");
            // Help leaves the dialog open.
            EXPECT_TRUE(dialog->isVisible());
            click(dialog, "ButtonCancel");
        });
        run();
    }
    // One topic per dialog, in the order they were run.
    EXPECT_EQ(files.helpTopics, (QStringList{"root/metatags.html", "root/linkdlg.html", "root/imgdlg.html",
                                             "root/listdlg.html"}));
}

// --- link or anchor

TEST_F(HtmlDialogs, LinkRefusesAMissingHrefThenWrapsTheSelection)
{
    // One OK answer for the refusal the first OK click brings.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert a Link or Anchor"));
        EXPECT_FALSE(control<QLineEdit>(dialog, "EditName")->isEnabled());
        // An anchor alone is not enough for a link; it is appended after '#' to the href.
        type(dialog, "EditAnchor", QStringLiteral("top"));
        click(dialog, "ButtonOK");
        expectRefusal("You must provide at least a URL for the href attribute of a link.", "Missing Field");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "EditHref", QStringLiteral("page.html"));
        // The target combo is editable, so a typed frame name is used.
        control<QComboBox>(dialog, "ComboTarget")->setEditText(QStringLiteral("main"));
        click(dialog, "ButtonOK");
    });
    // Wrap with a four-space indent puts target on its own line; the selected text becomes the
    // link text.
    EXPECT_EQ(GetLinkTag(context(true, false, "    "), QStringLiteral("Home")),
              QStringLiteral("<a href=\"page.html#top\"\r\n    target=\"main\">Home</a>"));
}

// A name typed for an anchor stays in the disabled field and goes into the link.
TEST_F(HtmlDialogs, AnchorNameStaysForTheLinkAndTheAnchorClearsTheTarget)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    whenShown([](QDialog *dialog) {
        // A target chosen first, to show that switching to an anchor clears it.
        choose(dialog, "ComboTarget", 3);
        click(dialog, "RadioAnchor");
        EXPECT_FALSE(control<QLineEdit>(dialog, "EditHref")->isEnabled());
        EXPECT_FALSE(control<QComboBox>(dialog, "ComboTarget")->isEnabled());
        EXPECT_EQ(control<QComboBox>(dialog, "ComboTarget")->currentText(), QString());
        click(dialog, "ButtonOK");
        expectRefusal("You must provide a name for the Anchor.", "Missing Field");
        // The name is typed while the anchor is chosen, and it is kept after switching back.
        type(dialog, "EditName", QStringLiteral("sec"));
        click(dialog, "RadioLink");
        EXPECT_FALSE(control<QLineEdit>(dialog, "EditName")->isEnabled());
        type(dialog, "EditHref", QStringLiteral("a.html"));
        // The link carries both href and the kept name.
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(GetLinkTag(context(), QStringLiteral("x")), QStringLiteral("<a href=\"a.html\" name=\"sec\">x</a>"));
}

TEST_F(HtmlDialogs, LinkBrowseAsksForAnAddressAndACancelEmptiesTheField)
{
    files.htmlFile = QStringLiteral("docs/page.html");
    whenShown([this](QDialog *dialog) {
        click(dialog, "ButBrowse");
        EXPECT_EQ(textOf(dialog, "EditHref"), QStringLiteral("docs/page.html"));
        // An empty answer acts as a cancelled browse and empties the field.
        files.htmlFile.clear();
        click(dialog, "ButBrowse");
        EXPECT_EQ(textOf(dialog, "EditHref"), QString());
        click(dialog, "ButtonCancel");
    });
    GetLinkTag(context(), QString());
    // Each browse passed false for the full-path flag, so the field gets the address as answered.
    EXPECT_EQ(files.htmlFullPaths, (QList<bool>{false, false}));
}

// --- image

TEST_F(HtmlDialogs, ImagePickFillsNameAndSizeWhichATypedNameKeeps)
{
    // The fake picker's answer: a file name plus width and height.
    files.image = QStringLiteral("file=images/a.gif,width=20,height=30");
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert Image"));
        click(dialog, "Button3");
        EXPECT_EQ(textOf(dialog, "EditImg"), QStringLiteral("images/a.gif"));
        // A typed name replaces the picked path, but the picked width and height stay.
        type(dialog, "EditImg", QStringLiteral("b.gif"));
        type(dialog, "EditAlt", QStringLiteral("Logo"));
        click(dialog, "ButtonOK");
    });
    // The second argument follows the tag as text; XHTML on gives " />", with border="0" added.
    EXPECT_EQ(GetImageTag(context(false, true), QStringLiteral("!"), QString()),
              QStringLiteral("<img src=\"b.gif\" alt=\"Logo\" height=\"30\" width=\"20\" border=\"0\" />!"));
}

TEST_F(HtmlDialogs, ImageRefusesMissingFieldsAndWrapsALink)
{
    // Two OK answers, one for each refusal below.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    whenShown([](QDialog *dialog) {
        const auto *href = control<QLineEdit>(dialog, "EditHref");
        EXPECT_FALSE(href->isEnabled());
        click(dialog, "ButtonOK");
        expectRefusal("You must provide an image file name.", "Missing Field");
        type(dialog, "EditImg", QStringLiteral("a.gif"));
        // Checking the link box enables the href and target fields.
        click(dialog, "CheckLink");
        EXPECT_TRUE(href->isEnabled());
        EXPECT_TRUE(control<QComboBox>(dialog, "ComboTarget")->isEnabled());
        click(dialog, "ButtonOK");
        expectRefusal("You must provide a URL for the link.", "Missing Field");
        type(dialog, "EditHref", QStringLiteral("big.html"));
        click(dialog, "ButtonOK");
    });
    // Wrap with a four-space indent splits the img tag; the third argument's two spaces come
    // before the closing </a>.
    EXPECT_EQ(GetImageTag(context(true, false, "    "), QString(), QStringLiteral("  ")),
              QStringLiteral("<a href=\"big.html\">\r\n    <img src=\"a.gif\"\r\n    border=\"0\">\r\n  </a>"));
}

TEST_F(HtmlDialogs, ClearingTheLinkBoxDisablesItsFieldsAndClearsTheTarget)
{
    whenShown([](QDialog *dialog) {
        // Check, pick a target, uncheck: unchecking must disable the link fields and clear the
        // target.
        click(dialog, "CheckLink");
        choose(dialog, "ComboTarget", 0);
        click(dialog, "CheckLink");
        EXPECT_FALSE(control<QLineEdit>(dialog, "EditAnchor")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(dialog, "ButBrowse")->isEnabled());
        EXPECT_EQ(control<QComboBox>(dialog, "ComboTarget")->currentText(), QString());
        click(dialog, "ButtonCancel");
    });
    GetImageTag(context(), QString(), QString());
}

// --- lists

TEST_F(HtmlDialogs, ListKindRefillsTheBulletTypesAndTheSelectionComesFirst)
{
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bullet Lists"));
        // Unordered is the default, with circle as its preselected bullet.
        auto *bullets = control<QComboBox>(dialog, "ComboB");
        EXPECT_TRUE(control<QRadioButton>(dialog, "RadioU")->isChecked());
        EXPECT_EQ(bullets->currentText(), QStringLiteral("circle (Hollow Circle)"));
        // Ordered refills the combo with five numbering types and preselects the lowercase
        // letters.
        click(dialog, "RadioO");
        EXPECT_EQ(bullets->count(), 5);
        EXPECT_EQ(bullets->currentText(), QStringLiteral("a (Lowercase Letters)"));
        // Index 4 gives type "1" in the output.
        choose(dialog, "ComboB", 4);
        auto *count = control<QSpinBox>(dialog, "EditCount");
        // The spin box clamps to the range 1 to 100.
        count->setValue(0);
        EXPECT_EQ(count->value(), 1);
        count->setValue(101);
        EXPECT_EQ(count->value(), 100);
        count->setValue(2);
        click(dialog, "ButtonOK");
    });
    // The selection comes first, followed by CRLF, then the list with each item indented by the
    // given two spaces.
    EXPECT_EQ(GetListCode(context(false, false, "  "), QStringLiteral("abc")),
              QStringLiteral("abc\r\n<ol type=\"1\">\r\n  <li>List Item 1</li>\r\n  <li>List Item 2</li>\r\n</ol>\r\n"));
}

TEST_F(HtmlDialogs, ListWithNothingSelectedBeginsWithALineBreak)
{
    whenShown([](QDialog *dialog) { click(dialog, "ButtonOK"); });
    // With no selection the code begins with a CRLF; one item by default, no indent.
    EXPECT_EQ(GetListCode(context(), QString()),
              QStringLiteral("\r\n<ul type=\"circle\">\r\n<li>List Item 1</li>\r\n</ul>\r\n"));
}

// --- the import dialogs, as the file services open them

class ImportDialogs : public HtmlDialogs
{
protected:
    // Declared before settings, so the folder exists before the settings file path is taken from
    // it.
    QTemporaryDir dir;
    // Settings stored in an ini file inside the temporary folder, not in the user's real settings.
    TReg settings{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    // Built after files and settings, which it is given.
    FileMgrDialogs dialogs{files, settings};
};

TEST_F(ImportDialogs, ScriptNeedsABrowsedFileAndHandsBackFileAndLanguage)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    files.openFile = QStringLiteral("/src/run.js");
    whenShown([this](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Script"));
        EXPECT_EQ(control<QComboBox>(dialog, "ComboLang")->currentText(), QStringLiteral("JavaScript"));
        // Typed text does not count as a chosen file; OK is still refused below.
        type(dialog, "EditFile", QStringLiteral("typed.js")); // counts for nothing
        click(dialog, "ButtonOK");
        expectRefusal("You must select a script file to be imported.", "Select Script File");
        // A real browse with an answer sets the file.
        click(dialog, "Button3");
        files.openFile.clear();
        click(dialog, "Button3"); // cancelled: the first choice stays
        EXPECT_EQ(textOf(dialog, "EditFile"), QStringLiteral("/src/run.js"));
        // Language index 8 is VBScript, the value handed back.
        choose(dialog, "ComboLang", 8);
        click(dialog, "ButtonOK");
    });
    const std::optional<projects::AssistantDialogs::ScriptChoice> choice = dialogs.ImportScript(nullptr);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->file, QStringLiteral("/src/run.js"));
    EXPECT_EQ(choice->language, QStringLiteral("VBScript"));
    // Each browse prompt asks for any kind of file.
    EXPECT_EQ(files.openKinds, (QList<FileDialogKind>{FileDialogKind::Any, FileDialogKind::Any}));
}

TEST_F(ImportDialogs, StyleSheetOffersStyleSheetsAndCancelGivesNothing)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    files.openFile = QStringLiteral("/src/site.css");
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Style Sheet"));
        click(dialog, "ButtonOK");
        // The style sheet dialog uses its own message and caption.
        expectRefusal("You must select a style sheet file to be imported.", "Select Style Sheet File");
        click(dialog, "Button3");
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(dialogs.ImportStyleSheet(nullptr), QStringLiteral("/src/site.css"));
    // One prompt, for CSS files.
    EXPECT_EQ(files.openKinds, QList<FileDialogKind>{FileDialogKind::Css});

    whenShown([](QDialog *dialog) {
        // Cancel after a browse still gives no value.
        click(dialog, "Button3");
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(dialogs.ImportStyleSheet(nullptr).has_value());
    whenShown([](QDialog *dialog) {
        // Help alone records the script dialog's topic and returns nothing.
        click(dialog, "ButtonHelp");
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(dialogs.ImportScript(nullptr).has_value());
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/impscript.html")});
}

// The colour picker and the style assistant are not built yet: they answer
// as if cancelled.
} // namespace
} // namespace qv::assistants
