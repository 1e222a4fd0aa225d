#pragma once
// "Conditional Statements": the form (RadioIf, RadioElse, RadioE), EditVar,
// EditCond, the operator ComboType, EditEval, and the code EditTrue and
// EditFalse. The memo shows jsConditionText after every change, indented by
// the indentation read when the dialog was built; OK validates nothing.
// Neither Enter nor Esc closes the dialog.
#include "assistants/generators/jsgencondition.h"
#include "assistants/scriptassistantdialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qv::assistants {

class TFormCConditional : public ScriptAssistantDialog
{
    Q_OBJECT
public:
    explicit TFormCConditional(const AssistantContext &context);

    void setOptions(const JsConditionOptions &options);
    JsConditionOptions options() const;

private:
    // A radio button was clicked or the operator changed.
    void updateEnabling();
    void applyEnabling(const JsConditionEnabled &enabled);
    void rebuild();

    QString m_indentText;
    JsConditionEnabled m_enabled;
    QRadioButton *m_if;
    QRadioButton *m_else;
    QRadioButton *m_expression;
    QLineEdit *m_var;
    QLineEdit *m_cond;
    QLineEdit *m_eval;
    QComboBox *m_operator;
    QLineEdit *m_true;
    QLineEdit *m_false;
};

} // namespace qv::assistants
