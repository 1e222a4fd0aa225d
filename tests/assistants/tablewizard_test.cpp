// The table wizard driven through its pages: the defaults and the controls'
// starting state, Back / Next / Finish, the up-down controls and the painted
// preview, the pickers behind the "..." buttons, Help and Cancel.
#include "assistants/frmtableswiz.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "wizardtestlines.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace qv::assistants {
namespace {

using testing::click;
using testing::control;
using testing::whenShown;

// Reads which page the "Pages" stack shows; the tests number the wizard's pages 0 to 5.
int pageOf(QWidget *dialog)
{
    return control<QStackedWidget>(dialog, "Pages")->currentIndex();
}

// Every test runs inside a scripted dialog service that SetUp opens and TearDown closes. run()
// shows TfrmTablesWiz with the given style and the fake files, then turns the options the wizard
// returns into text through BuildTableText with the selection, style and indents. The tests get no
// value back when the wizard is cancelled or closed.
class TableWizard : public ::testing::Test
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    std::optional<QString> run(const QString &selection = QString(), const OutputStyle &style = OutputStyle{},
                               const TableIndents &indents = TableIndents{})
    {
        // The fake files go in by address, so answers set on the fixture between clicks reach the
        // wizard's pickers, and the help topics it opens are recorded there.
        const AssistantContext context{nullptr, style, &files};
        return runAssistant<TfrmTablesWiz>(context, [&](const TableWizardOptions &options) {
            return BuildTableText(options, selection, style, indents);
        });
    }

    // Holds the answers the pickers receive (image, colour) and records the help topics that were
    // asked for; tests set the answers before a click.
    testing::FakeAssistantFiles files;
};

// Clicks Next from the given page through page 5, where the button reads Finish, so that last
// click ends the wizard; from page 0 that makes six clicks.
void finishFrom(QDialog *dialog, int page)
{
    for (int p = page; p < 6; ++p)
        click(dialog, "ButtonNext");
}

TEST_F(TableWizard, DefaultsThroughEveryPageGiveTheOneCellTable)
{
    QStringList captions;
    QList<bool> backEnabled;
    // The callback runs while the wizard is shown, before run() returns.
    whenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Basic Table Wizard"));
        EXPECT_EQ(dialog->focusWidget(), control<QPushButton>(dialog, "ButtonNext"));
        EXPECT_GE(dialog->width(), 500);
        EXPECT_GE(dialog->height(), 350);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_TRUE(control<QPushButton>(dialog, "ButtonHelp")->isVisible());
        EXPECT_EQ(control<QPushButton>(dialog, "ButtonBack")->text(), QStringLiteral("Back"));
        EXPECT_EQ(control<QSpinBox>(dialog, "UpDownRows")->value(), 1);
        EXPECT_EQ(control<QSpinBox>(dialog, "UpDownCols")->value(), 1);
        EXPECT_EQ(control<QComboBox>(dialog, "ComboAlign")->currentText(), QStringLiteral("center"));
        EXPECT_EQ(control<QLineEdit>(dialog, "EditBorder")->text(), QStringLiteral("0"));
        // Index -1 means no choice, and with no choice the cells get no align or valign attribute,
        // as the expected text at the end shows.
        EXPECT_EQ(control<QComboBox>(dialog, "ComboHorz")->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>(dialog, "ComboVert")->currentIndex(), -1);
        EXPECT_EQ(control<QComboBox>(dialog, "ComboVert")->count(), 4);
        // Records the Next caption and the Back state on each of the six pages; clicking only
        // below page 5 leaves the wizard on its last page without finishing.
        for (int page = 0; page < 6; ++page) {
            EXPECT_EQ(pageOf(dialog), page);
            captions << control<QPushButton>(dialog, "ButtonNext")->text();
            backEnabled << control<QPushButton>(dialog, "ButtonBack")->isEnabled();
            if (page < 5)
                click(dialog, "ButtonNext");
        }
        // Each page hands the focus to its first control.
        EXPECT_EQ(dialog->focusWidget(), control<QComboBox>(dialog, "ComboHorz"));
        // Back from page 5 lands on page 4, whose first control is EditBorder.
        click(dialog, "ButtonBack");
        EXPECT_EQ(pageOf(dialog), 4);
        EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>(dialog, "EditBorder"));
        // Returns to page 5; the next click there is Finish.
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext"); // Finish
    });
    // One row and one column with the default align and border; crlfLines joins the lines with
    // CRLF ends.
    EXPECT_EQ(run(), crlfLines({"<table align=\"center\" border=\"0\">", "    <tr>", "        <td>Row:1 Col:1",
                                "        </td>", "    </tr>", "</table>"}));
    EXPECT_EQ(captions, QStringList({"Next", "Next", "Next", "Next", "Next", "Finish"}));
    EXPECT_EQ(backEnabled, QList<bool>({false, true, true, true, true, true}));
}

// Caret in column 0 and a block indent of 2.
TEST_F(TableWizard, WrappedDefaultsWithASelectionBeforeTheTable)
{
    whenShown([](QDialog *dialog) { finishFrom(dialog, 0); });
    // With wrapping, border moves to its own line under two blanks, and the cell text goes on its
    // own line between <td> and </td>; the selection comes first, on its own line.
    const OutputStyle wrapped{false, true, blanks(2)};
    EXPECT_EQ(run(QStringLiteral("Hello"), wrapped, TableIndents{blanks(2), QString()}),
              crlfLines({"Hello", "<table align=\"center\"", "  border=\"0\">", "    <tr>", "      <td>",
                         "        Row:1 Col:1", "      </td>", "    </tr>", "</table>"}));
}

// One Up on rows (1 to 2) and two on columns (1 to 3) split the 300 by 180 preview into rows 180 /
// 2 = 90 high and columns 300 / 3 = 100 wide.
TEST_F(TableWizard, UpDownsRedrawThePreviewAndSetTheCells)
{
    QImage painted;
    whenShown([&painted](QDialog *dialog) {
        click(dialog, "ButtonNext");
        auto *rows = control<QSpinBox>(dialog, "UpDownRows");
        auto *cols = control<QSpinBox>(dialog, "UpDownCols");
        QTest::keyClick(rows, Qt::Key_Up);
        QTest::keyClick(cols, Qt::Key_Up);
        QTest::keyClick(cols, Qt::Key_Up);
        auto *grid = control<TableGridView>(dialog, "TableGrid");
        // The grid only shows the layout; it takes no input.
        EXPECT_FALSE(grid->isEnabled());
        EXPECT_EQ(grid->size(), QSize(300, 180));
        EXPECT_EQ(grid->preview().RowHeight, 90);
        EXPECT_EQ(grid->preview().ColWidth, 100);
        // The image is captured now, before the later pages, and checked after run() returns.
        painted = grid->grab().toImage();
        // Typing does not change a count.
        QTest::keyClicks(rows, QStringLiteral("7"));
        // The value stays at 2 from the Up press.
        EXPECT_EQ(rows->value(), 2);

        // Three clicks reach page 3; clearing EditBorder there drops the border attribute, so the
        // table line below keeps only align.
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
        control<QLineEdit>(dialog, "EditBorder")->clear();
        click(dialog, "ButtonNext");
        // Index 1 of ComboHorz and index 0 of ComboVert give every cell align="center"
        // valign="top".
        control<QComboBox>(dialog, "ComboHorz")->setCurrentIndex(1);
        control<QComboBox>(dialog, "ComboVert")->setCurrentIndex(0);
        click(dialog, "ButtonNext");
    });
    // Builds the expected text for 2 rows of 3 cells, each cell named by its row and column.
    QStringList lines = {"<table align=\"center\">"};
    for (int r = 1; r <= 2; ++r) {
        lines << "    <tr>";
        for (int c = 1; c <= 3; ++c)
            lines << QStringLiteral("        <td align=\"center\" valign=\"top\">Row:%1 Col:%2").arg(r).arg(c)
                  << "        </td>";
        lines << "    </tr>";
    }
    lines << "</table>";
    EXPECT_EQ(run(), crlfLines(lines));

    ASSERT_EQ(painted.size(), QSize(300, 180));
    const QColor grey(Qt::gray);
    // (50, 45) is the middle of the first cell: half of 100 across and half of 90 down.
    const QColor inside = painted.pixelColor(50, 45);
    EXPECT_NE(inside, grey);
    // The cells' edges: the first cell ends at x 99 and y 89, the next begins
    // at x 100 and y 90.
    for (const QPoint edge : {QPoint(99, 45), QPoint(100, 45), QPoint(50, 89), QPoint(50, 90), QPoint(299, 100),
                              QPoint(0, 10)})
        EXPECT_EQ(painted.pixelColor(edge), grey) << edge.x() << "," << edge.y();
    // (150, 135) is the middle of the cell in row 2, column 2 (100 + 50, 90 + 45), and it is
    // painted like the first cell.
    EXPECT_EQ(painted.pixelColor(150, 135), inside);
}

// From 99 the first Up reaches 100 and the second does nothing, so 100 is the top; 180 pixels over
// 100 rows, truncated, leaves each row 1 pixel high.
TEST_F(TableWizard, AHundredRowsAtMostEachOnePixelHigh)
{
    whenShown([](QDialog *dialog) {
        auto *rows = control<QSpinBox>(dialog, "UpDownRows");
        rows->setValue(99);
        QTest::keyClick(rows, Qt::Key_Up);
        QTest::keyClick(rows, Qt::Key_Up);
        EXPECT_EQ(rows->value(), 100);
        EXPECT_EQ(control<TableGridView>(dialog, "TableGrid")->preview().RowHeight, 1);
        // Cancel makes run() return no value.
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
}

TEST_F(TableWizard, EveryAttributeTypedOrPicked)
{
    // The image answer is comma-separated pairs; its file pair becomes the background attribute.
    files.image = QStringLiteral("file=images/bg.gif,width=20,height=30");
    files.colour = QStringLiteral("#FFFFCC");
    whenShown([this](QDialog *dialog) {
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
        // Index 2 of ComboAlign gives align="right" in the output.
        control<QComboBox>(dialog, "ComboAlign")->setCurrentIndex(2);
        control<QLineEdit>(dialog, "EditWidth")->setText("80%");
        control<QLineEdit>(dialog, "EditHeight")->setText("200");
        control<QLineEdit>(dialog, "EditPadding")->setText("4");
        control<QLineEdit>(dialog, "EditSpacing")->setText("2");
        click(dialog, "ButtonNext");
        click(dialog, "ButBgImage");
        click(dialog, "ButBgColor");
        click(dialog, "ButtonNext");
        control<QLineEdit>(dialog, "EditBorder")->setText("1");
        // Sets the fake's colour answer before each click, so each of the three buttons receives
        // its own colour.
        for (const auto &[button, colour] : {std::pair{"ButBorderColor", "#000000"}, std::pair{"ButLightColor", "#C0C0C0"},
                                             std::pair{"ButDarkColor", "#808080"}}) {
            files.colour = QLatin1String(colour);
            click(dialog, button);
        }
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
    });
    // The attributes come out in a fixed order (align, background, bgcolor, the border group,
    // height, width, cellpadding, cellspacing), not in the order they were entered.
    EXPECT_EQ(run(), crlfLines({"<table align=\"right\" background=\"images/bg.gif\" bgcolor=\"#FFFFCC\" border=\"1\" "
                                "bordercolor=\"#000000\" bordercolorlight=\"#C0C0C0\" bordercolordark=\"#808080\" "
                                "height=\"200\" width=\"80%\" cellpadding=\"4\" cellspacing=\"2\">",
                                "    <tr>", "        <td>Row:1 Col:1", "        </td>", "    </tr>", "</table>"}));
}

// A cancelled picker answers "": the field keeps what it held.
TEST_F(TableWizard, CancelledPickersLeaveTheFieldsAlone)
{
    whenShown([](QDialog *dialog) {
        // The fields sit on later pages but are set while page 0 shows; the stack keeps every
        // page's controls alive.
        control<QLineEdit>(dialog, "EditBgImage")->setText("old.gif");
        control<QLineEdit>(dialog, "EditBorderColor")->setText("red");
        // No answers are set on the fake here, so both pickers answer "".
        click(dialog, "ButBgImage");
        click(dialog, "ButBorderColor");
        EXPECT_EQ(control<QLineEdit>(dialog, "EditBgImage")->text(), QStringLiteral("old.gif"));
        EXPECT_EQ(control<QLineEdit>(dialog, "EditBorderColor")->text(), QStringLiteral("red"));
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());

    // An answer without a file pair leaves the image field alone too.
    files.image = QStringLiteral("width=20,height=30");
    whenShown([](QDialog *dialog) {
        control<QLineEdit>(dialog, "EditBgImage")->setText("old.gif");
        click(dialog, "ButBgImage");
        EXPECT_EQ(control<QLineEdit>(dialog, "EditBgImage")->text(), QStringLiteral("old.gif"));
        // Closing the window gives no result, just as Cancel does.
        dialog->close();
    });
    EXPECT_FALSE(run().has_value());
}

TEST_F(TableWizard, HelpShowsItsTopicAndEscapeCancels)
{
    // Records whether Help left the wizard open.
    bool stillOpen = false;
    whenShown([&stillOpen](QDialog *dialog) {
        click(dialog, "ButtonHelp");
        stillOpen = dialog->isVisible();
        // Escape cancels the wizard, so run() returns no value.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_TRUE(stillOpen);
    // Help asked for exactly one topic, by the path shown.
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/tablewiz.html")});
}

} // namespace
} // namespace qv::assistants
