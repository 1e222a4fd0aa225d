#pragma once
// The table wizard ("Basic Table Wizard") as values and text: the choices of
// its six pages, the table markup Finish produces, and the cell layout of the
// painted row/column preview. Finish checks nothing, so there is no check.
#include "assistants/generators/outputstyle.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace qv::assistants {

// Range of the "Rows:" and "Columns:" up-down controls.
inline constexpr int kTableMinCount = 1;
inline constexpr int kTableMaxCount = 100;

// Entries of the drop-down lists, in list order.
inline const QStringList kTableAlignments = {QStringLiteral("left"), QStringLiteral("center"),
                                             QStringLiteral("right")};
inline const QStringList kCellHorizontalAlignments = kTableAlignments;
inline const QStringList kCellVerticalAlignments = {QStringLiteral("top"), QStringLiteral("middle"),
                                                    QStringLiteral("bottom"), QStringLiteral("baseline")};

// The wizard's choices with their state when the wizard is built. Text fields
// left empty are not written; an empty combo value means nothing selected.
// Values are written as typed, between double quotes.
struct TableWizardOptions
{
    // Page 1: "Rows:" and "Columns:" (read-only fields with up-down controls).
    int UpDownRows = 1;
    int UpDownCols = 1;

    // Page 2.
    QString ComboAlign = QStringLiteral("center"); // "Table Alignment:"
    QString TableWidth;                            // "Table Width:"
    QString TableHeight;                           // "Table Height:"
    QString TablePadding;                          // "Table Padding:" (cellpadding)
    QString TableSpacing;                          // "Table Spacing:" (cellspacing)

    // Page 3, each field with a "..." button (image picker, colour picker).
    QString BackgroundImage; // "Background Image:"
    QString BackgroundColor; // "Background Color:"

    // Page 4; the three colour fields each with a "..." button.
    QString BorderSize = QStringLiteral("0"); // "Border Size:"
    QString BorderColor;                      // "Border Color:"
    QString LightColor;                       // "Light Color:" (bordercolorlight)
    QString DarkColor;                        // "Dark Color:" (bordercolordark)

    // Page 5: default alignment of every cell; nothing selected at first.
    QString ComboHorz; // "Cell Horizontal Alignment:"
    QString ComboVert; // "Cell Vertical Alignment:"

    friend bool operator==(const TableWizardOptions &, const TableWizardOptions &) = default;
};

// Indentation the table takes from the editor besides the output style's
// WrapAttributes and IndentText (the caret column plus the block indent).
struct TableIndents
{
    QString IndentStep;  // as many blanks as the block indent
    QString CaretIndent; // as many blanks as the caret column; indents "</table>"
};

// Finish: the table's markup with CRLF line breaks, one "Row:r Col:c"
// placeholder per cell. A non-empty selection comes first, followed by CRLF.
// Row and column counts outside the up-down range are taken at its nearest end.
QString BuildTableText(const TableWizardOptions &options, const QString &selection, const OutputStyle &style,
                       const TableIndents &indents);

// The preview `TableGrid` (300 x 180 pixels, disabled, no input). Each cell is
// painted as a rectangle with a solid grey pen one pixel wide, filled with the
// window colour.
inline constexpr int kTableGridWidth = 300;
inline constexpr int kTableGridHeight = 180;

struct TableGridPreview
{
    int Rows = 1;
    int Cols = 1;
    int RowHeight = kTableGridHeight; // 180 div rows
    int ColWidth = kTableGridWidth;   // 300 div columns

    QRect cellRect(int row, int col) const { return QRect(col * ColWidth, row * RowHeight, ColWidth, RowHeight); }
};

// The preview after an up-down click; the counts are the ones Finish uses.
TableGridPreview tableGridPreview(int rows, int cols);

} // namespace qv::assistants
