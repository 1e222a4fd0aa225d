#include "assistants/generators/jsgenfunction.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

QString jsFunctionText(const JsFunctionOptions &options)
{
    return QStringLiteral("function ") + options.EditName + QLatin1Char('(') + options.EditPar
           + QStringLiteral("){") + kCrlf + kCrlf + QLatin1Char('}') + kCrlf;
}

std::optional<InputMessage> checkJsFunction(const JsFunctionOptions &options)
{
    if (!options.EditName.isEmpty())
        return std::nullopt;
    return InputMessage{QStringLiteral("Missing Name"), QStringLiteral("You must enter at least a name for the function."),
                        QStringLiteral("EditName")};
}

} // namespace qv::assistants
