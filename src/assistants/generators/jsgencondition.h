#pragma once
// The if, if-else and conditional-expression statements of the "Conditional
// Statements" dialog (TFormCConditional).
#include <QString>
#include <QStringList>

namespace qv::assistants {

// The radio buttons of the group "Type".
enum class JsConditionForm {
    If,         // RadioIf "if..."
    IfElse,     // RadioElse "if...else"
    Expression, // RadioE "Expression"
};

// The items of ComboType ("Operator:"): "true", "false", then the six
// comparisons.
const QStringList &jsConditionOperators();

struct JsConditionOptions
{
    JsConditionForm Form = JsConditionForm::If;
    QString EditVar;  // "Variable:"
    QString EditCond; // "Condition:"
    int ComboType = 0; // "Operator:", an index into jsConditionOperators()
    QString EditEval; // "Evaluation:"
    QString EditTrue = QStringLiteral("true statements");   // "Code if true:"
    QString EditFalse = QStringLiteral("false statements"); // "Code if false:"
    // As many blanks as the indentation column when the dialog was built.
    QString IndentText;

    friend bool operator==(const JsConditionOptions &, const JsConditionOptions &) = default;
};

// The statement the memo shows and OK returns, every line ending in CRLF.
// The if forms indent every line by IndentText, except that the if-else form
// with the operator "true" begins its first line with a tab; the expression
// form is one unindented line. Comparisons stand without blanks ("a>5").
// The dialog's memo stays empty until the first change of an input, so OK
// before any change returns an empty text.
QString jsConditionText(const JsConditionOptions &options);

// Which edits are enabled, worked out on a click of a radio button or a
// change of the operator (a change of an edit leaves them). "if...else"
// keeps EditVar as it was, so the state before the change goes in. Enabled
// edits get the window colour, disabled ones the button face.
struct JsConditionEnabled
{
    bool EditVar = false;
    bool EditFalse = false;
    bool EditEval = false;

    friend bool operator==(const JsConditionEnabled &, const JsConditionEnabled &) = default;
};
JsConditionEnabled jsConditionEnabled(const JsConditionOptions &options, const JsConditionEnabled &before);

} // namespace qv::assistants
