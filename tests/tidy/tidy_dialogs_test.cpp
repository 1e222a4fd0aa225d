// The options dialog and the output-name dialog, driven through their buttons.
#include "faketidyhost.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"
#include "tidy/frmtidyconfig.h"
#include "tidy/frmtidyfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace qv;
using namespace qv::tidy;

// Each test gets its own temporary folder holding the program folder, the user folder and
// registry.ini, plus a scripted DialogService, so stored options start empty and file dialogs are
// answered from the queue the test fills with addAnswer.
class TidyDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppFolders::overrideRoot(dir.filePath("prog"), dir.filePath("user"));
        reg = std::make_unique<TReg>(QStringLiteral("Quorvane"), dir.filePath("registry.ini"));
        // Paired with endScript in TearDown, so each test's queued answers and logged dialogs
        // belong to that test alone.
        DialogService::beginScript();
    }
    void TearDown() override
    {
        DialogService::endScript();
    }

    // Reads the stored value names of reg's base key plus TidyConfig back from registry.ini
    // through a separate Registry reader.
    QStringList storedNames() const
    {
        return Registry(dir.filePath("registry.ini")).valueNames(reg->BaseKey() + "TidyConfig");
    }
    // True while the TidyConfig key is present; Restore defaults is expected to remove the key
    // entirely, not just empty it.
    bool sectionExists() const
    {
        return Registry(dir.filePath("registry.ini")).keyExists(reg->BaseKey() + "TidyConfig");
    }

    // Looks a control up by object name anywhere under the dialog. EXPECT_NE is used instead of
    // ASSERT_NE because gtest's ASSERT macros only work in functions returning void; a missing
    // control is reported with its name, and null is returned.
    template <typename T>
    static T *control(QWidget *dialog, const char *name)
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // QPushButton::click emits clicked at once, so the dialog's handler has already run when this
    // returns.
    static void click(QWidget *dialog, const char *button)
    {
        control<QPushButton>(dialog, button)->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<TReg> reg;
};

// LoadOptions with no TidyConfig section must show each option's default: among the 53 check boxes
// exactly the fifteen names in ticked are checked, each list shows its default text and each edit
// is empty.
TEST_F(TidyDialogs, EmptySectionShowsEveryDefault)
{
    TfrmTidyConfig dialog(*reg, nullptr);
    dialog.LoadOptions();
    const QStringList ticked = {"drop_empty_paras", "fix_bad_comments", "fix_uri", "lower_literals", "ncr",
                                "quote_ampersand", "show_warnings", "wrap_asp", "wrap_jste", "wrap_php",
                                "wrap_sections", "ascii_chars", "fix_backslash", "keep_time", "tidy_mark"};
    int checkBoxes = 0;
    for (const TidyOption &option : TidyOptionTable()) {
        if (option.kind != TidyControlKind::Check)
            continue;
        ++checkBoxes;
        auto *check = control<QCheckBox>(&dialog, option.control);
        // Ticked state is matched on option.valueName, the control is found by option.control, and
        // its label must equal option.tidyName, so each table row carries all three names.
        EXPECT_EQ(check->isChecked(), ticked.contains(QLatin1String(option.valueName))) << option.control;
        EXPECT_EQ(check->text(), QLatin1String(option.tidyName));
    }
    // Only Check rows are counted; 53 of them plus the 12 lists and 5 edits below make the 70
    // values that Apply writes.
    EXPECT_EQ(checkBoxes, 53);
    const struct { const char *combo; const char *text; } combos[] = {
        {"Combo_show_errors", "6"}, {"Combo_accessibility_check", "0"}, {"Combo_indent_spaces", "2"},
        {"Combo_tab_size", "8"}, {"Combo_wrap", "68"}, {"Combo_repeated_attributes", "keep-last"},
        {"Combo_doctype", "auto"}, {"Combo_input_encoding", "latin1"}, {"Combo_char_encoding", "ascii"},
        {"Combo_output_encoding", "ascii"}, {"Combo_output_bom", "auto"}, {"Combo_newline", "CRLF"}};
    for (const auto &c : combos)
        EXPECT_EQ(control<QComboBox>(&dialog, c.combo)->currentText(), QLatin1String(c.text)) << c.combo;
    for (const char *edit : {"Edit_alt_text", "Edit_new_blocklevel_tags", "Edit_new_empty_tags",
                             "Edit_new_inline_tags", "Edit_new_pre_tags"})
        EXPECT_TRUE(control<QLineEdit>(&dialog, edit)->text().isEmpty()) << edit;
}

// Each control named in the table must sit under the tab its page field selects. The page value is
// cast straight to a tab index, so page values must follow the four tabs' order, 0 to 3. Rows of
// kind None have no control and are skipped.
TEST_F(TidyDialogs, EveryControlStandsOnItsPage)
{
    TfrmTidyConfig dialog(*reg, nullptr);
    auto *pages = control<QTabWidget>(&dialog, "PageTidy");
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(0), "Input Options");
    EXPECT_EQ(pages->tabText(1), "Output Options");
    EXPECT_EQ(pages->tabText(2), "Pretty Print Options");
    EXPECT_EQ(pages->tabText(3), "Miscellaneous");
    for (const TidyOption &option : TidyOptionTable()) {
        if (option.kind == TidyControlKind::None)
            continue;
        QWidget *page = pages->widget(static_cast<int>(option.page));
        EXPECT_NE(page->findChild<QWidget *>(QLatin1String(option.control)), nullptr) << option.control;
    }
}

// singleShot(0) fires once exec's event loop is running, so the edits and the click on Button1
// happen while the dialog is modal, and exec returns once Button1 closes it. Afterwards exactly 70
// names are stored, none of them output_file or error_file in any letter case. Check boxes are
// stored as 1 or 0, the list's typed edit text is stored as it is, and the module's OptionValues
// already hold the new values.
TEST_F(TidyDialogs, ApplyWritesSeventyValuesAndTheModuleReadsThem)
{
    qv::testing::FakeTidyHost main;
    QTreeWidget list;
    TDataTidy module(main, *reg, &list);
    TfrmTidyConfig dialog(*reg, &module);
    dialog.LoadOptions();
    QTimer::singleShot(0, &dialog, [&] {
        control<QCheckBox>(&dialog, "Check_clean")->setChecked(true);
        control<QComboBox>(&dialog, "Combo_wrap")->setEditText("80");
        click(&dialog, "Button1");
    });
    dialog.exec();

    const QStringList names = storedNames();
    EXPECT_EQ(names.size(), 70);
    EXPECT_FALSE(names.contains("output_file", Qt::CaseInsensitive));
    EXPECT_FALSE(names.contains("error_file", Qt::CaseInsensitive));
    EXPECT_EQ(reg->ReadString("TidyConfig", "clean", "?"), "1");
    EXPECT_EQ(reg->ReadString("TidyConfig", "ncr", "?"), "1");
    EXPECT_EQ(reg->ReadString("TidyConfig", "add_xml_decl", "?"), "0");
    EXPECT_EQ(reg->ReadString("TidyConfig", "wrap", "?"), "80");
    // Using ? as the ReadString default tells a missing value from a stored empty one: the empty
    // alt_text edit must be stored as an empty string.
    EXPECT_EQ(reg->ReadString("TidyConfig", "alt_text", "?"), "");
    EXPECT_EQ(module.OptionValues()[tidyOptionIndex("clean")], "1");
    EXPECT_EQ(module.OptionValues()[OptWrap], "80");
}

// Button3 removes the TidyConfig section at once and reloads the defaults into the controls while
// the dialog stays open; Button2 then cancels without writing anything back, so the section stays
// gone. Storing ncr as 0 and wrap as 80 beforehand makes both changes visible: ncr becomes ticked
// and wrap shows 68.
TEST_F(TidyDialogs, RestoreDefaultsRemovesTheSectionAndCancelKeepsItRemoved)
{
    reg->WriteString("TidyConfig", "ncr", "0");
    reg->WriteString("TidyConfig", "wrap", "80");
    qv::testing::FakeTidyHost main;
    QTreeWidget list;
    TDataTidy module(main, *reg, &list);
    TfrmTidyConfig dialog(*reg, &module);
    dialog.LoadOptions();
    EXPECT_FALSE(control<QCheckBox>(&dialog, "Check_ncr")->isChecked());

    // These start opposite to the expected results, so the checks below fail if the timer lambda
    // never ran.
    bool sectionAfterRestore = true;
    bool ncrTicked = false;
    QString wrap;
    QTimer::singleShot(0, &dialog, [&] {
        click(&dialog, "Button3");
        sectionAfterRestore = sectionExists();
        ncrTicked = control<QCheckBox>(&dialog, "Check_ncr")->isChecked();
        wrap = control<QComboBox>(&dialog, "Combo_wrap")->currentText();
        EXPECT_TRUE(dialog.isVisible());
        click(&dialog, "Button2");
    });
    dialog.exec();

    EXPECT_FALSE(sectionAfterRestore);
    EXPECT_TRUE(ncrTicked);
    EXPECT_EQ(wrap, "68");
    EXPECT_FALSE(sectionExists());
    // The module keeps what it loaded until the next Apply or start.
    EXPECT_EQ(module.OptionValues()[OptWrap], "80");
}

// Check box values are read as numbers; text that is no number falls back to the default, which is
// on for ncr and off for clean.
TEST_F(TidyDialogs, CheckBoxValueThatIsNoNumberShowsTheDefault)
{
    reg->WriteString("TidyConfig", "ncr", "yes");
    reg->WriteString("TidyConfig", "clean", "abc");
    TfrmTidyConfig dialog(*reg, nullptr);
    dialog.LoadOptions();
    EXPECT_TRUE(control<QCheckBox>(&dialog, "Check_ncr")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(&dialog, "Check_clean")->isChecked());
}

// A stored list value is matched to the offered items ignoring case. KEEP-FIRST selects keep-first
// and shows the list's spelling. LFCR matches nothing and leaves index -1, and SaveOptions then
// writes an empty string for it.
TEST_F(TidyDialogs, ListValueNotOfferedSelectsNothingAndIsStoredEmpty)
{
    reg->WriteString("TidyConfig", "newline", "LFCR");
    reg->WriteString("TidyConfig", "repeated_attributes", "KEEP-FIRST");
    TfrmTidyConfig dialog(*reg, nullptr);
    dialog.LoadOptions();
    EXPECT_EQ(control<QComboBox>(&dialog, "Combo_newline")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(&dialog, "Combo_repeated_attributes")->currentText(), "keep-first");
    dialog.SaveOptions();
    EXPECT_EQ(reg->ReadString("TidyConfig", "newline", "?"), "");
}

// ---- output-name dialog

TEST_F(TidyDialogs, OkWithoutBrowsingReturnsTheProposedName)
{
    // OK (Button1), pressed without touching Browse, gives back the proposed name unchanged and
    // leaves Cancelled false.
    TfrmTidyFile dialog;
    EXPECT_EQ(dialog.windowTitle(), "Tidy Output Filename?");
    dialog.setProposedName("/site/index-tidy.html");
    QTimer::singleShot(0, &dialog, [&] { click(&dialog, "Button1"); });
    dialog.exec();
    EXPECT_FALSE(dialog.Cancelled());
    EXPECT_EQ(dialog.OutputFileName(), "/site/index-tidy.html");
}

// The dialog is never shown here: Browse works on the hidden dialog, and each click takes the next
// queued answer. The edit is read-only, so the user cannot type a name. A cancelled save dialog
// keeps the old text and an accepted one puts its path in, and both are logged as save dialogs
// captioned Output As?.
TEST_F(TidyDialogs, BrowsingCancelledKeepsTheNameAndAcceptedReplacesIt)
{
    TfrmTidyFile dialog;
    dialog.setProposedName("/site/index-tidy.html");
    auto *edit = control<QLineEdit>(&dialog, "EditFilename");
    EXPECT_TRUE(edit->isReadOnly());

    DialogService::addAnswer(DialogAnswer::cancel());
    click(&dialog, "ButBrowse");
    EXPECT_EQ(edit->text(), "/site/index-tidy.html");

    DialogService::addAnswer(DialogAnswer::accept("/site/pretty.html"));
    click(&dialog, "ButBrowse");
    EXPECT_EQ(edit->text(), "/site/pretty.html");
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].kind, "save");
    EXPECT_EQ(log[0].caption, "Output As?");
}

// Cancel (Button2) marks the dialog cancelled and empties OutputFileName, even though a name was
// proposed.
TEST_F(TidyDialogs, CancelLeavesTheDialogCancelled)
{
    TfrmTidyFile dialog;
    dialog.setProposedName("/site/index-tidy.html");
    QTimer::singleShot(0, &dialog, [&] { click(&dialog, "Button2"); });
    dialog.exec();
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_TRUE(dialog.OutputFileName().isEmpty());
}
