/*
 * Builds the text of the conditional-statement dialog and works out which of its edits are
 * enabled. ComboType is read as an index into jsConditionOperators. Indexes 0 and 1 make the test
 * the bare condition or its negation; any other index makes it a comparison of the condition with
 * the evaluation. testText builds that test, and jsConditionText wraps it in an if, an if-else or
 * a ternary assignment. jsConditionEnabled uses the same classification to enable EditEval.
 */
#include "assistants/generators/jsgencondition.h"

#include "assistants/generators/outputstyle.h"

namespace qv::assistants {

namespace {

enum class OperatorKind { True, False, Comparison };

// Every index other than 0 and 1 counts as a comparison, including negative and out-of-range ones.
OperatorKind operatorKind(int index)
{
    if (index == 0)
        return OperatorKind::True;
    if (index == 1)
        return OperatorKind::False;
    return OperatorKind::Comparison;
}

QString operatorText(int index)
{
    const QStringList &ops = jsConditionOperators();
    // An index outside the list gives an empty operator, so index 9 yields the condition directly
    // followed by the evaluation.
    return index >= 0 && index < ops.size() ? ops.at(index) : QString();
}

// The test inside the parentheses: C, !C or C O E.
QString testText(const JsConditionOptions &o)
{
    switch (operatorKind(o.ComboType)) {
    case OperatorKind::True: return o.EditCond;
    case OperatorKind::False: return QLatin1Char('!') + o.EditCond;
    case OperatorKind::Comparison: break;
    }
    // Example: EditCond "a", ComboType 4 and EditEval "5" give "a>5".
    return o.EditCond + operatorText(o.ComboType) + o.EditEval;
}

} // namespace

const QStringList &jsConditionOperators()
{
    // The list is built once and returned by reference. operatorKind depends on "true" and "false"
    // staying at positions 0 and 1.
    static const QStringList operators{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("=="),
                                       QStringLiteral("!="),   QStringLiteral(">"),     QStringLiteral("<"),
                                       QStringLiteral(">="),   QStringLiteral("<=")};
    return operators;
}

QString jsConditionText(const JsConditionOptions &o)
{
    const QString &i = o.IndentText;
    if (o.Form == JsConditionForm::Expression) {
        // Example: EditVar "x", condition "a", operator "true", EditTrue "1" and EditFalse "0"
        // give "var x = (a) ? 1 : 0;" followed by CRLF.
        return QStringLiteral("var ") + o.EditVar + QStringLiteral(" = (") + testText(o) + QStringLiteral(") ? ")
               + o.EditTrue + QStringLiteral(" : ") + o.EditFalse + QLatin1Char(';') + kCrlf;
    }
    // The if-else form with "true" begins with a tab, not the indentation;
    // its later lines are indented like every other form's.
    const bool tabFirst = o.Form == JsConditionForm::IfElse && operatorKind(o.ComboType) == OperatorKind::True;
    QString text = (tabFirst ? QStringLiteral("\t") : i) + QStringLiteral("if(") + testText(o) + QStringLiteral("){")
                   + kCrlf + i + o.EditTrue + QLatin1Char(';') + kCrlf;
    if (o.Form == JsConditionForm::IfElse)
        text += i + QStringLiteral("}else{") + kCrlf + i + o.EditFalse + QLatin1Char(';') + kCrlf;
    // Both if forms end with the closing brace line, which comes after the else branch when there
    // is one.
    return text + i + QLatin1Char('}') + kCrlf;
}

JsConditionEnabled jsConditionEnabled(const JsConditionOptions &o, const JsConditionEnabled &before)
{
    JsConditionEnabled e;
    switch (o.Form) {
    case JsConditionForm::If:
        e.EditVar = false;
        e.EditFalse = false;
        break;
    case JsConditionForm::IfElse:
        // Because "if...else" keeps the previous state of EditVar, switching from Expression
        // leaves it enabled and switching from If leaves it disabled.
        e.EditVar = before.EditVar;
        e.EditFalse = true;
        break;
    case JsConditionForm::Expression:
        e.EditVar = true;
        e.EditFalse = true;
        break;
    }
    e.EditEval = operatorKind(o.ComboType) == OperatorKind::Comparison;
    return e;
}

} // namespace qv::assistants
