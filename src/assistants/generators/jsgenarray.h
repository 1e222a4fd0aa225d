#pragma once
// The array of the "Create Array" dialog (TFormCArray).
#include "assistants/generators/inputproblem.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv::assistants {

// The radio buttons RadioN "Named" and RadioI "Indexed".
enum class JsArrayKind { Named, Indexed };

// One row of the string grid `Grid`. In Indexed mode the grid shows one
// column, and its cell is Key (the value written).
struct JsArrayRow
{
    QString Key;   // first column ("Name:", or "Value:" in Indexed mode)
    QString Value; // second column ("Value:"), Named mode only

    friend bool operator==(const JsArrayRow &, const JsArrayRow &) = default;
};

inline constexpr int kJsArrayMinRows = 1;
inline constexpr int kJsArrayMaxRows = 100;
inline constexpr int kJsArrayDefaultRows = 12;

struct JsArrayOptions
{
    QString EditName;                  // "Name:"
    JsArrayKind Kind = JsArrayKind::Named;
    int Up = kJsArrayDefaultRows;      // the up-down control "Change Count": the grid's row count
    // The grid's cells, top row first. Rows from Up on are not written, as
    // when the up-down control removed them; missing rows count as empty.
    QList<JsArrayRow> Grid;

    friend bool operator==(const JsArrayOptions &, const JsArrayOptions &) = default;
};

// "var N = new Array();" and one assignment line per row whose first cell is
// not empty: Named "N[key] = "value";", Indexed "N[row] = "value";" (row
// counted from 0, empty rows keep their numbers). Every line ends in CRLF.
QString jsArrayText(const JsArrayOptions &options);

std::optional<InputProblem> checkJsArray(const JsArrayOptions &options);

// How the grid and its labels look for a kind: Named shows two columns of
// 160 pixels under "Name:" and "Value:", Indexed one column of 340 pixels
// under a label `LName` that reads "Value:" (`LValue` hidden).
struct JsArrayGridLayout
{
    int Columns;
    int ColumnWidth;
    QString LName;
    bool LValueVisible;
};
JsArrayGridLayout jsArrayGridLayout(JsArrayKind kind);

} // namespace qv::assistants
