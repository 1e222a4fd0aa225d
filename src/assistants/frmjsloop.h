#pragma once
// "Looping": the form (RadioFor, RadioW, RadioDo), EditVar, EditInit,
// EditCond, the counter ComboType and the code EditTrue. The memo shows
// jsLoopText after every change; leaving EditVar copies its text into
// EditCond. OK validates nothing; neither Enter nor Esc closes the dialog.
#include "assistants/generators/jsgenloop.h"
#include "assistants/scriptassistantdialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qv::assistants {

class TFormCustLoop : public ScriptAssistantDialog
{
    Q_OBJECT
public:
    explicit TFormCustLoop(const AssistantContext &context);

    void setOptions(const JsLoopOptions &options);
    JsLoopOptions options() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();

    QRadioButton *m_for;
    QRadioButton *m_while;
    QRadioButton *m_do;
    QLineEdit *m_var;
    QLineEdit *m_init;
    QLineEdit *m_cond;
    QComboBox *m_counter;
    QLineEdit *m_code;
};

} // namespace qv::assistants
