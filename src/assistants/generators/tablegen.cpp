/*
 * Builds the table wizard's markup and its preview grid. BuildTableText writes the opening table
 * tag, with align first and then the later attributes in a fixed order. It then writes rows of
 * cells that all share the attributes from cellAttributes, indented either from the editor's
 * values or with fixed blanks, depending on WrapAttributes. The text and tableGridPreview both
 * pass the counts through clampCount, so the preview and the output agree.
 */
#include "assistants/generators/tablegen.h"

#include <algorithm>

namespace qv::assistants {

namespace {

int clampCount(int count)
{
    // Example: 0 rows become 1, and 250 become 100.
    return std::clamp(count, kTableMinCount, kTableMaxCount);
}

QString quotedAttribute(const QString &name, const QString &value)
{
    return name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// The attributes after align, in the order they are written.
QList<std::pair<QString, QString>> laterTableAttributes(const TableWizardOptions &o)
{
    // Empty values stay in this list and are skipped by the caller, so the list alone fixes the
    // written order.
    return {
        {QStringLiteral("background"), o.BackgroundImage},
        {QStringLiteral("bgcolor"), o.BackgroundColor},
        {QStringLiteral("border"), o.BorderSize},
        {QStringLiteral("bordercolor"), o.BorderColor},
        {QStringLiteral("bordercolorlight"), o.LightColor},
        {QStringLiteral("bordercolordark"), o.DarkColor},
        {QStringLiteral("height"), o.TableHeight},
        {QStringLiteral("width"), o.TableWidth},
        {QStringLiteral("cellpadding"), o.TablePadding},
        {QStringLiteral("cellspacing"), o.TableSpacing},
    };
}

QString cellAttributes(const TableWizardOptions &o)
{
    QString text;
    // Cell align and valign always follow the tag name after a single blank, in wrap mode too, so
    // each td tag stays on one line.
    if (!o.ComboHorz.isEmpty())
        text += QLatin1Char(' ') + quotedAttribute(QStringLiteral("align"), o.ComboHorz);
    if (!o.ComboVert.isEmpty())
        text += QLatin1Char(' ') + quotedAttribute(QStringLiteral("valign"), o.ComboVert);
    return text;
}

QString placeholder(int row, int col)
{
    return QStringLiteral("Row:%1 Col:%2").arg(row).arg(col);
}

} // namespace

QString BuildTableText(const TableWizardOptions &options, const QString &selection, const OutputStyle &style,
                       const TableIndents &indents)
{
    QString text;
    if (!selection.isEmpty())
        text += selection + kCrlf;

    // align always stays on the tag's line, even when wrapping.
    text += QStringLiteral("<table");
    if (!options.ComboAlign.isEmpty())
        text += QLatin1Char(' ') + quotedAttribute(QStringLiteral("align"), options.ComboAlign);
    // With WrapAttributes, each later table attribute starts its own line; otherwise a blank
    // separates them.
    const QString separator = attributeSeparator(style);
    for (const auto &[name, value] : laterTableAttributes(options)) {
        if (!value.isEmpty())
            text += separator + quotedAttribute(name, value);
    }
    text += QLatin1Char('>') + kCrlf;

    const QString cellAttrs = cellAttributes(options);
    const int rows = clampCount(options.UpDownRows);
    const int cols = clampCount(options.UpDownCols);
    if (style.WrapAttributes) {
        // Each level adds one IndentStep. With an IndentText of two blanks and an IndentStep of
        // two, rows sit at four blanks, cells at six and placeholders at eight.
        const QString rowIndent = style.IndentText + indents.IndentStep;
        const QString cellIndent = rowIndent + indents.IndentStep;
        const QString contentIndent = cellIndent + indents.IndentStep;
        for (int r = 1; r <= rows; ++r) {
            text += rowIndent + QStringLiteral("<tr>") + kCrlf;
            for (int c = 1; c <= cols; ++c) {
                text += cellIndent + QStringLiteral("<td") + cellAttrs + QLatin1Char('>') + kCrlf;
                text += contentIndent + placeholder(r, c) + kCrlf;
                text += cellIndent + QStringLiteral("</td>") + kCrlf;
            }
            text += rowIndent + QStringLiteral("</tr>") + kCrlf;
        }
        // The closing tag is indented to the caret column, not to IndentText plus steps.
        text += indents.CaretIndent + QStringLiteral("</table>") + kCrlf;
    } else {
        // Fixed indentation; the placeholder stands on its td tag's line.
        for (int r = 1; r <= rows; ++r) {
            text += QStringLiteral("    <tr>") + kCrlf;
            for (int c = 1; c <= cols; ++c) {
                // Example: with ComboHorz "left", the first cell line is eight blanks followed by
                // <td align="left">Row:1 Col:1.
                text += QStringLiteral("        <td") + cellAttrs + QLatin1Char('>') + placeholder(r, c) + kCrlf;
                text += QStringLiteral("        </td>") + kCrlf;
            }
            text += QStringLiteral("    </tr>") + kCrlf;
        }
        text += QStringLiteral("</table>") + kCrlf;
    }
    return text;
}

TableGridPreview tableGridPreview(int rows, int cols)
{
    TableGridPreview grid;
    grid.Rows = clampCount(rows);
    grid.Cols = clampCount(cols);
    // Integer division: 7 rows give a row height of 25 (180/7) and 7 columns a width of 42
    // (300/7), so the cells can cover slightly less than 300 by 180.
    grid.RowHeight = kTableGridHeight / grid.Rows;
    grid.ColWidth = kTableGridWidth / grid.Cols;
    return grid;
}

} // namespace qv::assistants
