/*
 * Writes the JavaScript loop text of the looping dialog for the chosen form. The step expression
 * and the body are built once and shared by all forms. The for form puts the step in its header.
 * The while and do-while forms declare the variable first and put the step as the body's last
 * statement.
 */
#include "assistants/generators/jsgenloop.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

const QStringList &jsLoopCounters()
{
    static const QStringList counters{QStringLiteral("increment"), QStringLiteral("decrement")};
    return counters;
}

QString jsLoopText(const JsLoopOptions &o)
{
    // Only index 0 increments; every other index, including out-of-range ones, decrements.
    const QString step = o.EditVar + (o.ComboType == 0 ? QStringLiteral("++") : QStringLiteral("--"));
    // The code line sits between two empty lines: after "){" and its CRLF come CRLF, "code;", CRLF
    // and CRLF.
    const QString body = kCrlf + o.EditTrue + QLatin1Char(';') + kCrlf + kCrlf;
    if (o.Form == JsLoopForm::For) {
        return QStringLiteral("for(var ") + o.EditVar + QStringLiteral(" = ") + o.EditInit + QStringLiteral("; ")
               + o.EditCond + QStringLiteral("; ") + step + QStringLiteral("){") + kCrlf + body + QLatin1Char('}')
               + kCrlf;
    }
    const QString declaration = QStringLiteral("var ") + o.EditVar + QStringLiteral(" = ") + o.EditInit
                                + QLatin1Char(';') + kCrlf;
    if (o.Form == JsLoopForm::While) {
        return declaration + QStringLiteral("while(") + o.EditCond + QStringLiteral("){") + kCrlf + body + step
               + QLatin1Char(';') + kCrlf + QLatin1Char('}') + kCrlf;
    }
    return declaration + QStringLiteral("do{") + kCrlf + body + step + QLatin1Char(';') + kCrlf
           + QStringLiteral("}while(") + o.EditCond + QStringLiteral(");") + kCrlf;
}

} // namespace qv::assistants
