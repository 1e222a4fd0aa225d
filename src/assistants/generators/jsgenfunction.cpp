/*
 * Writes a JavaScript function skeleton from the name and parameters as typed. An empty name is
 * refused with a problem that moves the focus to EditName.
 */
#include "assistants/generators/jsgenfunction.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

QString jsFunctionText(const JsFunctionOptions &options)
{
    return QStringLiteral("function ") + options.EditName + QLatin1Char('(') + options.EditPar
           + QStringLiteral("){") + kCrlf + kCrlf + QLatin1Char('}') + kCrlf;
}

std::optional<InputProblem> checkJsFunction(const JsFunctionOptions &options)
{
    if (!options.EditName.isEmpty())
        return std::nullopt;
    return InputProblem{QStringLiteral("You must enter at least a name for the function."), QStringLiteral("Missing Name"),
                        QStringLiteral("EditName")};
}

} // namespace qv::assistants
