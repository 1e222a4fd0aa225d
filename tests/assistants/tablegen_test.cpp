// Table wizard: choices -> exact markup, and the preview's cell layout.
#include "assistants/generators/tablegen.h"
#include "wizardtestlines.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// One table case: wizard choices, text selected before the wizard, output style, indents and the
// expected lines.
struct TableCase
{
    const char *name;
    TableWizardOptions options;
    QString selection;
    OutputStyle style;
    TableIndents indents;
    QStringList expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.name;
}

const OutputStyle kUnwrapped;
// Caret in column 0, block indent 2.
const OutputStyle kWrapped{false, true, blanks(2)};
// The block indent step is 2, and the empty caret column places the end tag at column 0.
const TableIndents kStep2{blanks(2), QString()};

TableWizardOptions twoByThreeCentredTop()
{
    TableWizardOptions o;
    o.UpDownRows = 2;
    o.UpDownCols = 3;
    o.ComboHorz = QStringLiteral("center");
    o.ComboVert = QStringLiteral("top");
    return o;
}

TableWizardOptions everyAttribute()
{
    TableWizardOptions o;
    o.ComboAlign = QStringLiteral("right");
    o.TableWidth = QStringLiteral("80%");
    o.TableHeight = QStringLiteral("200");
    o.TablePadding = QStringLiteral("4");
    o.TableSpacing = QStringLiteral("2");
    o.BackgroundImage = QStringLiteral("images/bg.gif");
    o.BackgroundColor = QStringLiteral("#FFFFCC");
    o.BorderSize = QStringLiteral("1");
    o.BorderColor = QStringLiteral("#000000");
    o.LightColor = QStringLiteral("#C0C0C0");
    o.DarkColor = QStringLiteral("#808080");
    return o;
}

// Only the border is cleared, so the default centre alignment is still written.
TableWizardOptions allFieldsEmpty()
{
    TableWizardOptions o;
    o.BorderSize.clear();
    return o;
}

// Both alignment and border are cleared, leaving width as the only attribute.
TableWizardOptions noAlignmentOnlyWidth()
{
    TableWizardOptions o;
    o.ComboAlign.clear();
    o.BorderSize.clear();
    o.TableWidth = QStringLiteral("100");
    return o;
}

// Only valign is added to each cell; the default horizontal cell alignment writes nothing.
TableWizardOptions onlyVerticalCellAlignment()
{
    TableWizardOptions o;
    o.ComboVert = QStringLiteral("baseline");
    return o;
}

// In the wrapped cases, rows start at the attribute indent plus the block step and cells one step
// further, with the cell text one step beyond that. WrappedIndentedCaret shows this: attribute
// indent 7 and step 3 give tr at 10, td at 13 and text at 16. The end tag goes to the caret
// column, 4.
const TableCase kTableCases[] = {
    {"DefaultsUnwrapped", TableWizardOptions{}, QString(), kUnwrapped, kStep2,
     {"<table align=\"center\" border=\"0\">", "    <tr>", "        <td>Row:1 Col:1", "        </td>", "    </tr>",
      "</table>"}},
    {"DefaultsWrapped", TableWizardOptions{}, QString(), kWrapped, kStep2,
     {"<table align=\"center\"", "  border=\"0\">", "    <tr>", "      <td>", "        Row:1 Col:1", "      </td>",
      "    </tr>", "</table>"}},
    // Caret in column 4, block indent 3: attributes follow the indentation
    // column, the end tag the caret column.
    {"WrappedIndentedCaret", TableWizardOptions{}, QString(), OutputStyle{false, true, blanks(7)},
     TableIndents{blanks(3), blanks(4)},
     {"<table align=\"center\"", blanks(7) + "border=\"0\">", blanks(10) + "<tr>", blanks(13) + "<td>",
      blanks(16) + "Row:1 Col:1", blanks(13) + "</td>", blanks(10) + "</tr>", blanks(4) + "</table>"}},
    {"TwoByThreeWithCellAlignment", twoByThreeCentredTop(), QString(), kUnwrapped, kStep2,
     {"<table align=\"center\" border=\"0\">", "    <tr>",
      "        <td align=\"center\" valign=\"top\">Row:1 Col:1", "        </td>",
      "        <td align=\"center\" valign=\"top\">Row:1 Col:2", "        </td>",
      "        <td align=\"center\" valign=\"top\">Row:1 Col:3", "        </td>", "    </tr>", "    <tr>",
      "        <td align=\"center\" valign=\"top\">Row:2 Col:1", "        </td>",
      "        <td align=\"center\" valign=\"top\">Row:2 Col:2", "        </td>",
      "        <td align=\"center\" valign=\"top\">Row:2 Col:3", "        </td>", "    </tr>", "</table>"}},
    {"TwoByThreeWrapped", twoByThreeCentredTop(), QString(), kWrapped, kStep2,
     {"<table align=\"center\"", "  border=\"0\">",
      "    <tr>", "      <td align=\"center\" valign=\"top\">", "        Row:1 Col:1", "      </td>",
      "      <td align=\"center\" valign=\"top\">", "        Row:1 Col:2", "      </td>",
      "      <td align=\"center\" valign=\"top\">", "        Row:1 Col:3", "      </td>", "    </tr>",
      "    <tr>", "      <td align=\"center\" valign=\"top\">", "        Row:2 Col:1", "      </td>",
      "      <td align=\"center\" valign=\"top\">", "        Row:2 Col:2", "      </td>",
      "      <td align=\"center\" valign=\"top\">", "        Row:2 Col:3", "      </td>", "    </tr>",
      "</table>"}},
    {"EveryAttributeUnwrapped", everyAttribute(), QString(), kUnwrapped, kStep2,
     {"<table align=\"right\" background=\"images/bg.gif\" bgcolor=\"#FFFFCC\" border=\"1\" "
      "bordercolor=\"#000000\" bordercolorlight=\"#C0C0C0\" bordercolordark=\"#808080\" height=\"200\" "
      "width=\"80%\" cellpadding=\"4\" cellspacing=\"2\">",
      "    <tr>", "        <td>Row:1 Col:1", "        </td>", "    </tr>", "</table>"}},
    {"EveryAttributeWrapped", everyAttribute(), QString(), kWrapped, kStep2,
     {"<table align=\"right\"", "  background=\"images/bg.gif\"", "  bgcolor=\"#FFFFCC\"", "  border=\"1\"",
      "  bordercolor=\"#000000\"", "  bordercolorlight=\"#C0C0C0\"", "  bordercolordark=\"#808080\"",
      "  height=\"200\"", "  width=\"80%\"", "  cellpadding=\"4\"", "  cellspacing=\"2\">", "    <tr>",
      "      <td>", "        Row:1 Col:1", "      </td>", "    </tr>", "</table>"}},
    {"AllFieldsEmpty", allFieldsEmpty(), QString(), kUnwrapped, kStep2,
     {"<table align=\"center\">", "    <tr>", "        <td>Row:1 Col:1", "        </td>", "    </tr>", "</table>"}},
    // Without align the first written attribute still begins a new line.
    {"NoAlignmentWrapped", noAlignmentOnlyWidth(), QString(), kWrapped, kStep2,
     {"<table", "  width=\"100\">", "    <tr>", "      <td>", "        Row:1 Col:1", "      </td>", "    </tr>",
      "</table>"}},
    {"OnlyVerticalCellAlignment", onlyVerticalCellAlignment(), QString(), kUnwrapped, kStep2,
     {"<table align=\"center\" border=\"0\">", "    <tr>", "        <td valign=\"baseline\">Row:1 Col:1",
      "        </td>", "    </tr>", "</table>"}},
    {"SelectionComesFirst", TableWizardOptions{}, QStringLiteral("Hello"), kUnwrapped, kStep2,
     {"Hello", "<table align=\"center\" border=\"0\">", "    <tr>", "        <td>Row:1 Col:1", "        </td>",
      "    </tr>", "</table>"}},
    {"SelectionComesFirstWrapped", TableWizardOptions{}, QStringLiteral("Hello"), kWrapped, kStep2,
     {"Hello", "<table align=\"center\"", "  border=\"0\">", "    <tr>", "      <td>", "        Row:1 Col:1",
      "      </td>", "    </tr>", "</table>"}},
};

class TableText : public testing::TestWithParam<TableCase>
{
};

} // namespace

TEST_P(TableText, IsExact)
{
    const TableCase &c = GetParam();
    // The expected lines are joined with CRLF before the comparison.
    EXPECT_EQ(BuildTableText(c.options, c.selection, c.style, c.indents), crlfLines(c.expected));
}

INSTANTIATE_TEST_SUITE_P(TableWizard, TableText, testing::ValuesIn(kTableCases),
                         [](const testing::TestParamInfo<TableCase> &info) { return std::string(info.param.name); });

// The width is written verbatim, quotes and "%1" included. XHTML mode with wrapping off gives the
// same first line as the default.
TEST(TableWizard, ValuesAreWrittenAsTypedAndXhtmlModeChangesNothing)
{
    TableWizardOptions o;
    o.TableWidth = QStringLiteral("50% \"wide\" %1");
    const QString text = BuildTableText(o, QString(), OutputStyle{true, false, QString()}, {});
    EXPECT_TRUE(text.startsWith(QStringLiteral("<table align=\"center\" border=\"0\" width=\"50% \"wide\" %1\">\r\n")))
        << text.toStdString();
}

// Zero rows still give one row, and 101 columns are cut to 100.
TEST(TableWizard, RowAndColumnCountsStayWithinTheUpDownRange)
{
    TableWizardOptions o;
    o.UpDownRows = 0;
    o.UpDownCols = 101;
    const QString text = BuildTableText(o, QString(), OutputStyle{}, {});
    EXPECT_EQ(text.count(QStringLiteral("<tr>")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Row:1 Col:100\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Col:101")));
}

// The preview divides a 300 by 180 grid with integer division. For 7 rows, 180/7 gives 25, and for
// 7 columns, 300/7 gives 42. Counts are first clamped to 1..100, so 0 rows act as 1 (180) and 500
// columns as 100 (3).
TEST(TableWizard, PreviewDividesTheGridAmongRowsAndColumns)
{
    const struct
    {
        int rows, cols, rowHeight, colWidth;
    } cases[] = {
        {1, 1, 180, 300}, {2, 3, 90, 100}, {7, 7, 25, 42}, {100, 100, 1, 3}, {0, 500, 180, 3},
    };
    for (const auto &c : cases) {
        const TableGridPreview grid = tableGridPreview(c.rows, c.cols);
        EXPECT_EQ(grid.RowHeight, c.rowHeight) << c.rows;
        EXPECT_EQ(grid.ColWidth, c.colWidth) << c.cols;
    }
    const TableGridPreview grid = tableGridPreview(2, 3);
    EXPECT_EQ(grid.Rows, 2);
    EXPECT_EQ(grid.Cols, 3);
    // Row and column are zero-based: row 1, column 2 starts at x = 2·100 = 200 and y = 1·90 = 90,
    // and is one cell in size.
    EXPECT_EQ(grid.cellRect(1, 2), QRect(200, 90, 100, 90));
}
