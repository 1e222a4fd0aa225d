// The "Style Assistant" and the "Pseudo-Classes" dialog driven through their
// real controls, on a small property library and tag library of their own:
// the grids and their value editors, the three output modes and the selector
// check, StyleOutput / StyleTab / the window size, the pickers behind the
// ellipsis rows, and the pseudo-class rule with its "..." button.
#include "assistants/filemgrdialogs.h"
#include "assistants/frmpsuedo.h"
#include "assistants/frmstyle.h"
#include "assistants/stylepropertygrid.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::assistants {
namespace {

using testing::click;
using testing::whenShown;

// Registry section that stored() reads from. StoredOutputAndPage writes StyleOutput and StyleTab
// here before the dialog opens, and the dialog writes its OK-time mode and page back to it.
const QString kSettings = QStringLiteral("Settings");

// Written to css2.lib by SetUp. Each section's "properties" list fills one grid, and the tests
// find its rows sorted by name. A property whose own key lists blank-separated words is edited
// through a ValueList combo of those words. A ctrl_ word is edited through ValueEdit with an
// EditButton picker. A property with no key, margin, gets a plain ValueEdit. Positioning lists no
// properties, and dynamic and international have no section, so GridsFollowTheLibrary can check
// both cases.
const char *const kCssLibrary = "[colors]\r\n"
                                "properties=color border-style background-image\r\n"
                                "color=ctrl_color\r\n"
                                "border-style=none dotted solid\r\n"
                                "background-image=ctrl_image\r\n"
                                "[positioning]\r\n"
                                "properties=\r\n"
                                "[spacing]\r\n"
                                "properties=margin\r\n"
                                "[fonts]\r\n"
                                "properties=font-weight font-family\r\n"
                                "font-weight=normal bold\r\n"
                                "font-family=ctrl_font\r\n"
                                "[aural]\r\n"
                                "properties=volume\r\n"
                                "volume=silent soft loud\r\n"
                                "[lists]\r\n"
                                "properties=list-style-image cue\r\n"
                                "list-style-image=ctrl_url\r\n"
                                "cue=ctrl_file sound\r\n";

// Written to def_html.lib. Its two tags are the two ComboTags entries. Index 1 is "<p>", which
// turns into the "p" of "p.note" once its brackets are dropped.
const char *const kTagLibrary = "[<a>]\r\nattribs=href\r\n[<p>]\r\nattribs=align\r\n";

// PageControl indices, in the order of the captions checked in stylegen_test. A grid's page must
// be current before its editors count as visible in openEditor.
enum Page { Colors = 0, Positioning = 1, Spacing = 2, Content = 3, Fonts = 4, Aural = 5, International = 6, Lists = 7 };

// The miss is recorded with EXPECT, so the test goes on, and the caller then gets null.
StylePropertyGrid *gridOf(QDialog *dialog, const char *name)
{
    auto *grid = dialog->findChild<StylePropertyGrid *>(QLatin1String(name));
    EXPECT_NE(grid, nullptr) << name;
    return grid;
}

// Searches column 0 from top to bottom. It returns -1 after recording a failure when the property
// has no row.
int rowOf(QTableWidget *grid, const char *property)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0)->text() == QLatin1String(property))
            return row;
    ADD_FAILURE() << "no row " << property;
    return -1;
}

// Shows the grid's page and selects the value cell of a property, which opens
// its editor; returns the open editor's widget of type W named name.
template <typename W>
W *openEditor(QDialog *dialog, int page, const char *gridName, const char *property, const char *name)
{
    // The page is switched first because the search below only accepts a visible editor, and
    // editors on a hidden page are not visible.
    dialog->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(page);
    StylePropertyGrid *grid = gridOf(dialog, gridName);
    // Column 1 holds the value; making that cell current is what opens its editor.
    grid->setCurrentCell(rowOf(grid, property), 1);
    // Editors of the same name that are not shown, for example ones left on other rows or pages,
    // are passed over.
    for (W *editor : grid->viewport()->findChildren<W *>(QLatin1String(name)))
        if (editor->isVisible())
            return editor;
    ADD_FAILURE() << "no editor for " << property;
    return nullptr;
}

QString valueOf(QDialog *dialog, const char *gridName, const char *property)
{
    StylePropertyGrid *grid = gridOf(dialog, gridName);
    // Reads the cell's committed text rather than the editor, so it shows what the grid holds
    // after typing or a pick.
    return grid->item(rowOf(grid, property), 1)->text();
}

// Opens the row's editor and clicks its EditButton, which starts the picker for that row's ctrl_
// kind. It does nothing if no button is shown.
void pressEllipsis(QDialog *dialog, int page, const char *gridName, const char *property)
{
    if (auto *button = openEditor<QToolButton>(dialog, page, gridName, property, "EditButton"))
        button->click();
}

class StyleAssistant : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary folder with both libraries under Data/. It also starts a
    // scripted message-box session with no preset answers, so the dialog log starts empty.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dataDir());
        writeFile(dataDir() + QStringLiteral("css2.lib"), kCssLibrary);
        writeFile(dataDir() + QStringLiteral("def_html.lib"), kTagLibrary);
        DialogService::beginScript();
    }
    // Ends the scripted session. A test that calls beginScript again with answers is still closed
    // here.
    void TearDown() override { DialogService::endScript(); }

    static void writeFile(const QString &path, const char *text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString dataDir() const { return dir.path() + QStringLiteral("/Data/"); }
    // Blocks until the dialog closes. The dialog is driven meanwhile by the whenShown callback
    // that the test registers before calling this.
    QString run(StyleOutputMode mode) { return runStyleAssistant(int(mode), nullptr, reg, &files, dataDir()); }
    // A result of -1 means the value was never written.
    int stored(const char *name) { return reg.ReadInteger(kSettings, QLatin1String(name), -1); }

    QTemporaryDir dir;
    // The registry file lives in dir, which is declared before reg so that it exists when reg's
    // path is built. It therefore goes away with each test.
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    testing::FakeAssistantFiles files;
};

// The fake colour result answers the color row's ellipsis without any dialog. The other values are
// set through the combos and the line edit.
TEST_F(StyleAssistant, DeclarationFromGridValues)
{
    files.colour = QStringLiteral("#FF0000");
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Style Assistant"));
        auto *tags = dialog->findChild<QComboBox *>("ComboTags");
        // No tag is selected at first, so the selector holds only what this test picks.
        EXPECT_EQ(tags->currentIndex(), -1);
        tags->setCurrentIndex(1);
        dialog->findChild<QLineEdit *>("EditClass")->setText(QStringLiteral("note"));
        pressEllipsis(dialog, Colors, "GridColor", "color");
        // The choices are "none dotted solid"; index 2 makes the value "solid".
        if (auto *list = openEditor<QComboBox>(dialog, Colors, "GridColor", "border-style", "ValueList")) {
            EXPECT_EQ(list->count(), 3);
            list->setCurrentIndex(2);
        }
        // font-weight's combo is editable, so typing into its line edit sets the value.
        if (auto *list = openEditor<QComboBox>(dialog, Fonts, "GridFont", "font-weight", "ValueList"))
            QTest::keyClicks(list->lineEdit(), QStringLiteral("bold"));
        // Index 2 of "silent soft loud" is "loud".
        if (auto *list = openEditor<QComboBox>(dialog, Aural, "GridAural", "volume", "ValueList"))
            list->setCurrentIndex(2);
        if (auto *edit = openEditor<QLineEdit>(dialog, Spacing, "GridSpace", "margin", "ValueEdit"))
            QTest::keyClicks(edit, QStringLiteral("0 auto"));
        click(dialog, "ButtonOK");
    });
    // Declarations come grid by grid in section-name order (aural, colors, fonts, spacing), not
    // page order. Within colors they follow the sorted rows, so border-style comes before color.
    EXPECT_EQ(run(StyleOutputMode::Declaration),
              QStringLiteral("p.note{ volume:loud;border-style:solid;color:#FF0000;font-weight:bold;margin:0 auto; }"));
}

// An ID alone is enough of a selector for Style Tag output, which wraps the rule in a style
// element with CRLF line breaks.
TEST_F(StyleAssistant, StyleTagAndInline)
{
    whenShown([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditID")->setText(QStringLiteral("main"));
        if (auto *edit = openEditor<QLineEdit>(dialog, Spacing, "GridSpace", "margin", "ValueEdit"))
            QTest::keyClicks(edit, QStringLiteral("0"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(StyleOutputMode::StyleTag), QStringLiteral("<style>\r\n#main{ margin:0; }\r\n</style>"));

    // Inline without a value: OK succeeds with nothing to insert.
    whenShown([](QDialog *dialog) {
        // Inline mode has no selector, so its selector fields are disabled.
        EXPECT_FALSE(dialog->findChild<QLineEdit *>("EditClass")->isEnabled());
        EXPECT_FALSE(dialog->findChild<QComboBox *>("ComboTags")->isEnabled());
        click(dialog, "ButtonOK");
    });
    // No grid values means empty text. OK still closes the dialog and stores Inline as 0.
    EXPECT_EQ(run(StyleOutputMode::Inline), QString());
    EXPECT_EQ(stored("StyleOutput"), 0);
}

TEST_F(StyleAssistant, SelectorCheckKeepsTheDialogOpenUntilInline)
{
    // Two preset OK answers, one for each Syntax Error box this test provokes.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    bool stayedOpen = false;
    // The name, not the widget: the dialog and its controls are gone once run() returns.
    QString focused;
    whenShown([&](QDialog *dialog) {
        // Declaration mode with no tag, class or ID: OK shows the first message, leaves the dialog
        // open and moves focus to EditClass.
        click(dialog, "ButtonOK");
        stayedOpen = dialog->isVisible();
        if (QWidget *widget = dialog->focusWidget())
            focused = widget->objectName();
        auto *output = dialog->findChild<QComboBox *>("ComboOutput");
        // Style Tag mode with the same empty selector gives the second, mode-specific message.
        output->setCurrentIndex(2);
        click(dialog, "ButtonOK");
        // Index 0 is Inline, which disables the selector fields, so the third OK passes the check.
        output->setCurrentIndex(0);
        EXPECT_FALSE(dialog->findChild<QLineEdit *>("EditID")->isEnabled());
        click(dialog, "ButtonOK");
    });
    // OK passes in Inline mode, but no grid has a value, so the text is empty.
    EXPECT_EQ(run(StyleOutputMode::Declaration), QString());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focused, QStringLiteral("EditClass"));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].caption, QStringLiteral("Syntax Error"));
    EXPECT_EQ(log[0].icon, MsgIcon::Information);
    EXPECT_EQ(log[0].text,
              QStringLiteral("You must select a tag identifier, enter a class name or an ID for declaration output."));
    EXPECT_EQ(log[1].text, QStringLiteral("You must select a tag identifier, enter a class name or an ID for the "
                                          "declaration within the style tag."));
    EXPECT_EQ(stored("StyleOutput"), 0) << "OK stores the mode selected then";
}

// The caller's mode wins over StyleOutput; OK stores the mode and page
// selected at that moment, Cancel stores neither; the window size is stored
// at every close.
TEST_F(StyleAssistant, StoredOutputAndPage)
{
    // Stored mode 2 is Style Tag and stored page 4 is Fonts.
    reg.WriteInteger(kSettings, QStringLiteral("StyleOutput"), 2);
    reg.WriteInteger(kSettings, QStringLiteral("StyleTab"), 4);
    whenShown([](QDialog *dialog) {
        // The caller passes Inline, and the caller's mode wins over the stored 2.
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboOutput")->currentIndex(), 0);
        auto *pages = dialog->findChild<QTabWidget *>("PageControl");
        EXPECT_EQ(pages->currentIndex(), 4);
        pages->setCurrentIndex(6);
        click(dialog, "ButtonCancel");
    });
    // Cancel returns empty text and leaves both stored values untouched, yet the window height is
    // still written under TfrmStyle.
    EXPECT_EQ(run(StyleOutputMode::Inline), QString());
    EXPECT_EQ(stored("StyleOutput"), 2);
    EXPECT_EQ(stored("StyleTab"), 4);
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("TfrmStyle"), QStringLiteral("Height")));

    whenShown([](QDialog *dialog) {
        dialog->findChild<QComboBox *>("ComboOutput")->setCurrentIndex(1);
        dialog->findChild<QLineEdit *>("EditID")->setText(QStringLiteral("x"));
        dialog->findChild<QTabWidget *>("PageControl")->setCurrentIndex(6);
        click(dialog, "ButtonOK");
    });
    // The combo's mode at OK decides, here Declaration even though the caller asked for Style Tag.
    // The empty declaration list leaves two blanks between the braces.
    EXPECT_EQ(run(StyleOutputMode::StyleTag), QStringLiteral("#x{  }"));
    EXPECT_EQ(stored("StyleOutput"), 1);
    EXPECT_EQ(stored("StyleTab"), 6);
}

// At the dialog's own size every page caption shows whole, none scrolled out
// of sight, and each one brings up its page.
TEST_F(StyleAssistant, EveryPageCaptionShowsWholeAndOpensItsPage)
{
    // Captions are shown on PageTab buttons instead of the tab bar, which is hidden.
    whenShown([](QDialog *dialog) {
        auto *pages = dialog->findChild<QTabWidget *>("PageControl");
        ASSERT_EQ(pages->count(), 8);
        EXPECT_FALSE(pages->tabBar()->isVisible()) << "a single row of tabs would scroll";
        for (int i = 0; i < pages->count(); ++i) {
            auto *tab = dialog->findChild<QToolButton *>(QStringLiteral("PageTab%1").arg(i));
            ASSERT_NE(tab, nullptr) << i;
            EXPECT_TRUE(tab->isVisible()) << i;
            EXPECT_EQ(tab->text(), pages->tabText(i));
            // Each button is at least as wide as its caption's text advance, so no caption is cut.
            EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text())) << tab->text().toStdString();
            // The whole button lies inside the dialog's rectangle.
            EXPECT_TRUE(dialog->rect().contains(QRect(tab->mapTo(dialog, QPoint(0, 0)), tab->size()))) << i;
            QTest::mouseClick(tab, Qt::LeftButton);
            EXPECT_EQ(pages->currentIndex(), i);
            EXPECT_TRUE(tab->isChecked());
        }
        // Changing the page in code also checks the matching button, so the buttons follow the
        // page as well as drive it.
        pages->setCurrentIndex(Content);
        EXPECT_TRUE(dialog->findChild<QToolButton *>(QStringLiteral("PageTab%1").arg(int(Content)))->isChecked());
        click(dialog, "ButtonCancel");
    });
    EXPECT_EQ(run(StyleOutputMode::Inline), QString());
}

TEST_F(StyleAssistant, GridsFollowTheLibrary)
{
    whenShown([](QDialog *dialog) {
        StylePropertyGrid *colors = gridOf(dialog, "GridColor");
        QStringList names;
        for (int row = 0; row < colors->rowCount(); ++row)
            names << colors->item(row, 0)->text();
        // The library lists color, border-style, background-image; the grid shows them sorted by
        // name.
        EXPECT_EQ(names, (QStringList{"background-image", "border-style", "color"}));
        EXPECT_EQ(colors->horizontalHeaderItem(0)->text(), QStringLiteral("Properties"));
        EXPECT_EQ(colors->horizontalHeaderItem(1)->text(), QStringLiteral("Values"));
        // A section whose properties list is empty hides its grid. A section that is absent leaves
        // an empty grid shown.
        EXPECT_TRUE(gridOf(dialog, "GridPos")->isHidden()) << "empty properties";
        EXPECT_FALSE(gridOf(dialog, "GridContent")->isHidden()) << "missing section";
        EXPECT_EQ(gridOf(dialog, "GridContent")->rowCount(), 0);
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboTags")->count(), 2);

        // A name cell is never selected: the value cell of its row is.
        dialog->findChild<QTabWidget *>("PageControl")->setCurrentIndex(Colors);
        // Asking for a name cell moves the selection to the value cell of the same row.
        colors->setCurrentCell(1, 0);
        EXPECT_EQ(colors->currentColumn(), 1);

        // Each screen font once, also when the row is entered again.
        for (int pass = 0; pass < 2; ++pass) {
            openEditor<QLineEdit>(dialog, Spacing, "GridSpace", "margin", "ValueEdit");
            if (auto *fonts = openEditor<QComboBox>(dialog, Fonts, "GridFont", "font-family", "ValueList")) {
                QStringList items;
                for (int i = 0; i < fonts->count(); ++i)
                    items << fonts->itemText(i);
                EXPECT_EQ(items.size(), QSet<QString>(items.begin(), items.end()).size());
            }
        }
        click(dialog, "ButtonCancel");
    });
    // Only what happens inside the dialog matters here, so the result is ignored.
    run(StyleOutputMode::Inline);
}

TEST_F(StyleAssistant, EllipsisRowsRunTheirPickers)
{
    TfrmStyle *style = nullptr;
    whenShown([this, &style](QDialog *dialog) {
        style = qobject_cast<TfrmStyle *>(dialog);
        // "keep" is typed first so that the cancelled pick below can be seen to leave the value
        // alone.
        if (auto *edit = openEditor<QLineEdit>(dialog, Colors, "GridColor", "background-image", "ValueEdit"))
            QTest::keyClicks(edit, QStringLiteral("keep"));
        EXPECT_EQ(style->EditorKind(), CssValueEditor::Image);
        pressEllipsis(dialog, Colors, "GridColor", "background-image");
        EXPECT_EQ(valueOf(dialog, "GridColor", "background-image"), QStringLiteral("keep")) << "cancelled pick";
        // The image picker's answer carries file, width and height; only the file goes into the
        // row, wrapped in url().
        files.image = QStringLiteral("file=img/a.png,width=4,height=2");
        pressEllipsis(dialog, Colors, "GridColor", "background-image");
        EXPECT_EQ(valueOf(dialog, "GridColor", "background-image"), QStringLiteral("url(img/a.png)"));

        // The opened page path ends up in list-style-image as pages/a.html, as the expected text
        // at the end shows.
        files.openFile = QStringLiteral("/site/pages/a.html");
        pressEllipsis(dialog, Lists, "GridLists", "list-style-image");
        EXPECT_EQ(style->EditorKind(), CssValueEditor::Url);
        // The data-file pick goes into cue exactly as returned.
        files.dataFile = QStringLiteral("snd/x.wav");
        pressEllipsis(dialog, Lists, "GridLists", "cue");
        EXPECT_EQ(style->EditorKind(), CssValueEditor::File);
        pressEllipsis(dialog, Colors, "GridColor", "color");
        EXPECT_EQ(style->EditorKind(), CssValueEditor::Color);
        EXPECT_EQ(valueOf(dialog, "GridColor", "color"), QString()) << "no colour picked";
        click(dialog, "ButtonOK");
    });
    // Colors rows come before lists rows, and within lists cue sorts before list-style-image. The
    // empty color row is left out.
    EXPECT_EQ(run(StyleOutputMode::Inline),
              QStringLiteral("background-image:url(img/a.png);cue:snd/x.wav;list-style-image:pages/a.html;"));
}

TEST_F(StyleAssistant, HelpShowsItsTopic)
{
    whenShown([](QDialog *dialog) {
        click(dialog, "ButtonHelp");
        click(dialog, "ButtonCancel");
    });
    run(StyleOutputMode::Inline);
    // The help button records one topic path through the file services.
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/cssassist.html")});
}

// A colour row asks the file services, which open the colour picker over the
// style assistant: the picker is owned by it, and its colour fills the row.
TEST_F(StyleAssistant, ColourPickerOpensOverTheStyleAssistant)
{
    // Routes PickColor to a real FileMgrDialogs, so a real colour picker opens and its parent can
    // be checked.
    struct PickingFiles : testing::FakeAssistantFiles
    {
        FileMgrDialogs *dialogs = nullptr;
        QString PickColor() override { return dialogs->PickColor(nullptr); }
    } pickingFiles;
    FileMgrDialogs dialogs(pickingFiles, reg);
    pickingFiles.dialogs = &dialogs;
    // Points the application folders at the temporary folder for FileMgrDialogs; reset() restores
    // them after the run.
    AppFolders::overrideRoot(dir.path());

    QWidget *pickerOwner = nullptr;
    QWidget *styleDialog = nullptr;
    whenShown([&](QDialog *dialog) {
        styleDialog = dialog;
        // Registered before the ellipsis press so it handles the picker. Escape cancels the first
        // picker. The callback it registers handles the second picker, where OK returns #FFFFFF.
        whenShown([&](QDialog *picker) {
            pickerOwner = picker->parentWidget();
            QTest::keyClick(picker, Qt::Key_Escape);
            whenShown([](QDialog *again) { click(again, "ButtonOK"); });
        });
        pressEllipsis(dialog, Colors, "GridColor", "color");
        EXPECT_EQ(valueOf(dialog, "GridColor", "color"), QString()) << "cancelled picker";
        pressEllipsis(dialog, Colors, "GridColor", "color");
        click(dialog, "ButtonOK");
    });
    // Mode 0 is Inline, so the picked colour comes back as a bare declaration.
    EXPECT_EQ(dialogs.RunStyleAssistant(0, nullptr), QStringLiteral("color:#FFFFFF;"));
    AppFolders::reset();
    // The picker's parent was captured while both dialogs were open; only the pointers are
    // compared now.
    EXPECT_EQ(pickerOwner, styleDialog);
}

// --- the pseudo-class dialog

class PseudoClassDialog : public ::testing::Test
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // Runs the real pseudo-class dialog with the generator and check from pseudoclassgen. An empty
    // optional means the dialog was cancelled or closed.
    std::optional<QString> run()
    {
        return runAssistant<TfrmPsuedo>(AssistantContext{nullptr, OutputStyle{}, &files}, pseudoClassRuleText,
                                        checkPseudoClass);
    }

    testing::FakeAssistantFiles files;
};

TEST_F(PseudoClassDialog, DefaultsWithDeclarations)
{
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pseudo-Classes"));
        EXPECT_EQ(dialog->findChild<QLineEdit *>("EditEle")->text(), QStringLiteral("a"));
        // The defaults are element "a" and ":hover".
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboP")->currentText(), QStringLiteral(":hover"));
        dialog->findChild<QLineEdit *>("EditStyle")->setText(QStringLiteral("color:red;"));
        click(dialog, "ButtonOK");
    });
    // The rule ends with CRLF.
    EXPECT_EQ(run(), QStringLiteral("a:hover{ color:red; }\r\n"));

    whenShown([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditEle")->setText(QStringLiteral(".nav"));
        // Index 3 of ":active :hover :link :visited" is ":visited".
        dialog->findChild<QComboBox *>("ComboP")->setCurrentIndex(3);
        dialog->findChild<QLineEdit *>("EditStyle")->setText(QStringLiteral("text-decoration:none;"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral(".nav:visited{ text-decoration:none; }\r\n"));
}

TEST_F(PseudoClassDialog, ElementFirstThenDeclarations)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    QStringList focused;
    whenShown([&focused](QDialog *dialog) {
        // Clearing the element leaves both fields empty, so the first OK fails on the element.
        dialog->findChild<QLineEdit *>("EditEle")->clear();
        const auto noteFocus = [&focused, dialog] {
            QWidget *widget = dialog->focusWidget();
            focused << (widget ? widget->objectName() : QStringLiteral("(none)"));
        };
        // The element is checked first, and focus goes to EditEle.
        click(dialog, "ButtonOK");
        noteFocus();
        dialog->findChild<QLineEdit *>("EditEle")->setText(QStringLiteral("a"));
        // With the element filled, the missing declarations are reported next and focus moves to
        // EditStyle.
        click(dialog, "ButtonOK");
        noteFocus();
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_EQ(focused, (QStringList{"EditEle", "EditStyle"}));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].caption, QStringLiteral("Missing Element"));
    EXPECT_EQ(log[0].text, QStringLiteral("Please enter the element or class to apply the psuedo class to."));
    EXPECT_EQ(log[1].caption, QStringLiteral("Missing Style Property"));
    EXPECT_EQ(log[1].text, QStringLiteral("Please enter the style properties to apply to this pseudo class."));
}

// "..." runs the style assistant in Inline mode; its text replaces the
// field, also an empty one from a cancelled assistant.
TEST_F(PseudoClassDialog, EllipsisRunsTheStyleAssistantInline)
{
    QStringList texts;
    whenShown([this, &texts](QDialog *dialog) {
        auto *style = dialog->findChild<QLineEdit *>("EditStyle");
        files.style = QStringLiteral("color:red;");
        // ButB1 asks the file services for a style. The fake returns files.style and records the
        // mode it was asked for.
        click(dialog, "ButB1");
        texts << style->text();
        files.style.clear();
        // The empty answer still replaces the field.
        click(dialog, "ButB1");
        texts << style->text();
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_EQ(texts, (QStringList{"color:red;", ""}));
    // Mode 0 is Inline.
    EXPECT_EQ(files.styleMode, 0);
}

TEST_F(PseudoClassDialog, HelpAndNoDialogLeftBehind)
{
    // Counting top-level widgets before and after shows that each run disposes of its dialog.
    const qsizetype before = QApplication::topLevelWidgets().size();
    for (int i = 0; i < 3; ++i) {
        whenShown([](QDialog *dialog) {
            click(dialog, "ButtonHelp");
            // Closing the window counts as a cancel, so no rule is returned.
            dialog->close();
        });
        EXPECT_FALSE(run().has_value());
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(files.helpTopics.size(), 3);
    EXPECT_EQ(files.helpTopics.first(), QStringLiteral("root/psuedo.html"));
}

} // namespace
} // namespace qv::assistants
