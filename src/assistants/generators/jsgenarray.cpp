/*
 * Writes the JavaScript array declaration of the array dialog from its name, kind and grid. It
 * also checks that a name was given and gives the grid's column layout for each kind. jsArrayText
 * walks the rows up to the row count and emits one assignment for each non-empty first cell.
 */
#include "assistants/generators/jsgenarray.h"

#include "assistants/generators/outputstyle.h"

#include <algorithm>

namespace qv::assistants {

QString jsArrayText(const JsArrayOptions &options)
{
    const QString &name = options.EditName;
    QString text = QStringLiteral("var ") + name + QStringLiteral(" = new Array();") + kCrlf;
    // The row count is bounded both by Up and by the rows present. A negative Up counts as 0, and
    // Up 12 with 5 grid rows writes at most 5 rows.
    const qsizetype rows = std::min<qsizetype>(std::max(options.Up, 0), options.Grid.size());
    for (qsizetype r = 0; r < rows; ++r) {
        const JsArrayRow &row = options.Grid.at(r);
        if (row.Key.isEmpty())
            continue;
        const bool named = options.Kind == JsArrayKind::Named;
        // Indexed mode uses the row position, not a running count, so first cells "a", "" and "c"
        // give N[0] and N[2].
        const QString index = named ? row.Key : QString::number(r);
        const QString &value = named ? row.Value : row.Key;
        // Values go between double quotes exactly as typed.
        text += name + QLatin1Char('[') + index + QStringLiteral("] = \"") + value + QStringLiteral("\";") + kCrlf;
    }
    return text;
}

std::optional<InputProblem> checkJsArray(const JsArrayOptions &options)
{
    if (!options.EditName.isEmpty())
        return std::nullopt;
    return InputProblem{QStringLiteral("You must enter at least a name for the array."), QStringLiteral("Missing Name"),
                        QStringLiteral("EditName")};
}

JsArrayGridLayout jsArrayGridLayout(JsArrayKind kind)
{
    if (kind == JsArrayKind::Named)
        return {2, 160, QStringLiteral("Name:"), true};
    return {1, 340, QStringLiteral("Value:"), false};
}

} // namespace qv::assistants
