// The "Color Picker" driven through its real controls: palette clicks and the
// named list give their texts in the three output styles, "Browse" runs the
// system colour dialog, and LastColor, CustomColors and ColorOutput are
// written however the dialog closes.
#include "assistants/filemgrdialogs.h"
#include "assistants/frmcolordlg.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::assistants {
namespace {

using testing::choose;
using testing::click;
using testing::whenShown;

// Section under which the picker reads and writes `LastColor`, `ColorOutput` and `CustomColors`.
const QString kSettings = QStringLiteral("Settings");

// The arguments go column first, then row, which is the reverse of `model()->index(row, column)`.
// The click lands on the viewport at the centre of the cell, as a real mouse press would. A failed
// `ASSERT` here ends only this helper, not the test.
void clickCell(QDialog *dialog, int column, int row)
{
    auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// `click()` goes through the button as a user would, so the dialog reacts to the style change. A
// missing radio stops the helper and prints its name.
void clickRadio(QDialog *dialog, const char *name)
{
    auto *radio = dialog->findChild<QRadioButton *>(QLatin1String(name));
    ASSERT_NE(radio, nullptr) << name;
    radio->click();
}

// The status labels are named `StatPanel0` to `StatPanel2`. The tests read 0 as the Hex panel, 1
// as RGB and 2 as Name.
QString panel(QDialog *dialog, int index)
{
    return dialog->findChild<QLabel *>(QStringLiteral("StatPanel%1").arg(index))->text();
}

// Returns the index of an exact, case-sensitive name in the named list, or -1 when the name is
// absent.
int namedEntry(const char *name)
{
    const auto entries = namedColorEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (std::string_view(entries[i].Name) == name)
            return int(i);
    return -1;
}

class ColorPickerDialog : public ::testing::Test
{
protected:
    // The registry file lives in a fresh temporary directory, so each test starts with no stored
    // settings. If the directory cannot be made, `SetUp` fails before anything runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DialogService::beginScript();
    }
    void TearDown() override { DialogService::endScript(); }

    // Returns the picker's text. The close cases show an empty `QString` whenever the dialog ends
    // without OK.
    QString run() { return runColorPicker(nullptr, reg, &files); }
    // The "-" default tells an absent key apart from a value that was stored empty.
    QString stored(const char *name) { return reg.ReadString(kSettings, QLatin1String(name), QStringLiteral("-")); }

    QTemporaryDir dir;
    // `dir` is declared before `reg`, so it is built first, and `filePath` already points into a
    // valid directory when `reg` is initialised.
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    testing::FakeAssistantFiles files;
};

// One row: the style radio to click, the palette cell as column and row, and the text OK should
// give.
struct CellCase
{
    const char *name;
    const char *styleButton;
    int column;
    int row;
    const char *expected;
};

// Lets gtest print a failing case by its name.
void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class ColorPickerCell : public ColorPickerDialog, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ColorPickerCell, ClickGivesTheTextOfTheChosenStyle)
{
    const CellCase &c = GetParam();
    whenShown([&c](QDialog *dialog) {
        clickRadio(dialog, c.styleButton);
        clickCell(dialog, c.column, c.row);
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QLatin1String(c.expected));
}

// Column 0, row 5 is pure red, and 17, 11 is white. Cells 17, 6 and 5, 5 hold colours with two
// keywords, and the one earlier in the list wins. Cell 6, 0 has no name, so the Named style gives
// empty text. The last lambda turns each row's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorPickerCell,
    ::testing::Values(CellCase{"TopLeftHex", "RadioHex", 0, 0, "#000000"},
                      CellCase{"RedAsRgb", "RadioRGB", 0, 5, "rgb(255,0,0)"},
                      CellCase{"BottomRightIsWhite", "RadioNamed", 17, 11, "White"},
                      CellCase{"AquaBeforeCyan", "RadioNamed", 17, 6, "Aqua"},
                      CellCase{"NamelessGivesNothing", "RadioNamed", 6, 0, ""},
                      CellCase{"GreenBlockHex", "RadioHex", 12, 6, "#00FF00"}),
    [](const auto &info) { return std::string(info.param.name); });

// The picker opens on white. Clicking 5, 5 updates all three panels, the name box and the
// `PExample` swatch together. The nameless cell 6, 0 shows "No Name" in the box but leaves the
// Name panel empty.
TEST_F(ColorPickerDialog, StatusPanelsAndNamedListFollowTheColour)
{
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Color Picker"));
        EXPECT_EQ(panel(dialog, 0), QStringLiteral("Hex: #FFFFFF"));
        EXPECT_EQ(panel(dialog, 2), QStringLiteral("Name: White"));
        clickCell(dialog, 5, 5);
        EXPECT_EQ(panel(dialog, 0), QStringLiteral("Hex: #FF00FF"));
        EXPECT_EQ(panel(dialog, 1), QStringLiteral("RGB: rgb(255,0,255)"));
        EXPECT_EQ(panel(dialog, 2), QStringLiteral("Name: Fuchsia"));
        EXPECT_EQ(dialog->findChild<QComboBox *>("NameBox")->currentText(), QStringLiteral("Fuchsia"));
        EXPECT_EQ(dialog->findChild<QWidget *>("PExample")->palette().color(QPalette::Window), QColor(255, 0, 255));
        clickCell(dialog, 6, 0);
        EXPECT_EQ(dialog->findChild<QComboBox *>("NameBox")->currentText(), QStringLiteral("No Name"));
        EXPECT_EQ(panel(dialog, 2), QStringLiteral("Name: "));
        click(dialog, "ButtonCancel");
    });
    EXPECT_EQ(run(), QString());
}

// The same entry gives its keyword under Named and an `rgb()` text under RGB. The second run opens
// a fresh dialog on the same `reg`.
TEST_F(ColorPickerDialog, NamedListGivesNameOrRgb)
{
    whenShown([](QDialog *dialog) {
        clickRadio(dialog, "RadioNamed");
        choose(dialog, "NameBox", namedEntry("Blue"));
        EXPECT_EQ(panel(dialog, 2), QStringLiteral("Name: Blue"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("Blue"));
    whenShown([](QDialog *dialog) {
        clickRadio(dialog, "RadioRGB");
        choose(dialog, "NameBox", namedEntry("Blue"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("rgb(0,0,255)"));
}

// The stored style is selected, but the text formed when the picker opened
// stays hexadecimal; a style chosen later applies to later colours only.
TEST_F(ColorPickerDialog, StoredNamedStyleStillOpensWithTheLastColourInHex)
{
    // These are stored forms. `ColorOutput` 2 is Named, so the Named radio starts checked. Even
    // so, the text formed on opening is "#000080", not "Navy".
    reg.WriteString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clNavy"));
    reg.WriteInteger(kSettings, QStringLiteral("ColorOutput"), 2);
    whenShown([](QDialog *dialog) {
        EXPECT_TRUE(dialog->findChild<QRadioButton *>("RadioNamed")->isChecked());
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("#000080"));

    // In the second run, clicking 0, 5 happens while Named is still selected, so it forms "Red".
    // Switching to RGB afterwards leaves that text as it is.
    whenShown([](QDialog *dialog) {
        clickCell(dialog, 0, 5);
        clickRadio(dialog, "RadioRGB");
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("Red")) << "formed while Named was selected";
}

TEST_F(ColorPickerDialog, UnreadableLastColorOpensOnWhite)
{
    // "#12345" cannot be read as a `LastColor` and 5 is outside the three styles. The picker falls
    // back to white and Hex, then writes `clWhite` back when it closes.
    reg.WriteString(kSettings, QStringLiteral("LastColor"), QStringLiteral("#12345"));
    reg.WriteInteger(kSettings, QStringLiteral("ColorOutput"), 5);
    whenShown([](QDialog *dialog) {
        EXPECT_TRUE(dialog->findChild<QRadioButton *>("RadioHex")->isChecked());
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(stored("LastColor"), QStringLiteral("clWhite"));
}

// Browse starts at the colour it gave last (black at first), never at the
// current colour; its custom colours are stored as the colour dialog keeps them.
TEST_F(ColorPickerDialog, BrowseRunsTheSystemColourDialog)
{
    reg.WriteString(kSettings, QStringLiteral("CustomColors"), QStringLiteral("ColorA=563412\r\n"));
    // Answers are used in order. The first Browse accepts #123456 and the second is cancelled.
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("#123456")), DialogAnswer::cancel()});
    whenShown([](QDialog *dialog) {
        // Red is current at this point, yet the first Browse starts at black (`log[0]`). The
        // second starts at #123456, and cancelling it keeps #123456 current.
        clickCell(dialog, 0, 5);
        click(dialog, "ButtonBrowse");
        EXPECT_EQ(panel(dialog, 0), QStringLiteral("Hex: #123456"));
        click(dialog, "ButtonBrowse");
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("#123456"));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].kind, QStringLiteral("color"));
    EXPECT_EQ(log[0].text, QStringLiteral("#000000"));
    EXPECT_EQ(log[1].text, QStringLiteral("#123456"));
    // #123456 is stored as $00 followed by the bytes in blue, green, red order: 56 34 12.
    EXPECT_EQ(stored("LastColor"), QStringLiteral("$00563412"));
    const QString custom = stored("CustomColors");
    // ColorA was stored and ColorB was not, so ColorB comes back white. There is one CRLF-ended
    // line per custom colour.
    EXPECT_TRUE(custom.startsWith(QStringLiteral("ColorA=563412\r\nColorB=FFFFFF\r\n"))) << custom.toStdString();
    EXPECT_EQ(custom.count(QStringLiteral("\r\n")), kCustomColorCount);
}

// Every way of closing writes the three values; only OK gives a text.
struct CloseCase
{
    const char *name;
    std::function<void(QDialog *)> close;
    const char *expected;
};

void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

class ColorPickerClose : public ColorPickerDialog, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ColorPickerClose, WritesTheSettings)
{
    // This value has an unreadable line. No Browse runs in these cases, and it must come back byte
    // for byte.
    reg.WriteString(kSettings, QStringLiteral("CustomColors"), QStringLiteral("ColorB=0000FF\r\nunreadable\r\n"));
    const CloseCase &c = GetParam();
    whenShown([&c](QDialog *dialog) {
        clickRadio(dialog, "RadioRGB");
        clickCell(dialog, 0, 5);
        c.close(dialog);
    });
    EXPECT_EQ(run(), QLatin1String(c.expected));
    // Red chosen under RGB is stored as `clRed` and `ColorOutput` 1. This holds in each of the
    // four ways of closing.
    EXPECT_EQ(stored("LastColor"), QStringLiteral("clRed"));
    EXPECT_EQ(stored("ColorOutput"), QStringLiteral("1"));
    EXPECT_EQ(stored("CustomColors"), QStringLiteral("ColorB=0000FF\r\nunreadable\r\n"))
        << "written back as read when the colour dialog did not run";
}

// Escape and the close box behave exactly like Cancel: empty text, settings still written.
INSTANTIATE_TEST_SUITE_P(
    Table, ColorPickerClose,
    ::testing::Values(CloseCase{"Ok", [](QDialog *d) { click(d, "ButtonOK"); }, "rgb(255,0,0)"},
                      CloseCase{"Cancel", [](QDialog *d) { click(d, "ButtonCancel"); }, ""},
                      CloseCase{"Escape", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }, ""},
                      CloseCase{"CloseBox", [](QDialog *d) { d->close(); }, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ColorPickerDialog, HelpShowsItsTopic)
{
    whenShown([](QDialog *dialog) {
        click(dialog, "ButtonHelp");
        click(dialog, "ButtonCancel");
    });
    run();
    // Help for this picker records the colors topic as a path, the same way the DOCTYPE dialog
    // does.
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/colors.html")});
}

// The file services' PickColor reaches the picker through the program's
// AssistantDialogs implementation.
TEST_F(ColorPickerDialog, FileServicesPickColorRunsThePicker)
{
    // `FileMgrDialogs` runs over the same fake files and `reg`. `PickColor` must show a
    // `TfrmColorDlg` and return its text, here black from cell 0, 0.
    FileMgrDialogs dialogs(files, reg);
    whenShown([](QDialog *dialog) {
        EXPECT_NE(qobject_cast<TfrmColorDlg *>(dialog), nullptr);
        clickCell(dialog, 0, 0);
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(dialogs.PickColor(nullptr), QStringLiteral("#000000"));
}

} // namespace
} // namespace qv::assistants
