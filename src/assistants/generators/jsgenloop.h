#pragma once
// The for, while and do-while loops of the "Looping" dialog (TFormCustLoop).
#include <QString>
#include <QStringList>

namespace qv::assistants {

// The radio buttons of the group "Loop".
enum class JsLoopForm {
    For,     // RadioFor "for..."
    While,   // RadioW "while..."
    DoWhile, // RadioDo "do...while"
};

// The items of ComboType ("Counter:"): "increment", "decrement".
const QStringList &jsLoopCounters();

struct JsLoopOptions
{
    JsLoopForm Form = JsLoopForm::For;
    QString EditVar;   // "Variable:"; leaving it copies its text into EditCond
    QString EditInit;  // "Initial Expression:"
    QString EditCond;  // "Condition:"
    int ComboType = 0; // "Counter:": 0 increment (++), else decrement (--)
    QString EditTrue = QStringLiteral("code statements"); // "Code:"

    friend bool operator==(const JsLoopOptions &, const JsLoopOptions &) = default;
};

// The loop the memo shows and OK returns, unindented, every line ending in
// CRLF. As with the other script dialogs the memo stays empty until the first
// change, and OK validates nothing.
QString jsLoopText(const JsLoopOptions &options);

} // namespace qv::assistants
