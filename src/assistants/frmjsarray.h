#pragma once
// "Create Array": EditName, the kind (RadioN "Named", RadioI "Indexed"), the
// row count `Up` and the string grid `Grid` of keys and values. The memo shows
// jsArrayText after every change; OK needs a name. Neither Enter nor Esc
// closes the dialog.
#include "assistants/generators/jsgenarray.h"
#include "assistants/scriptassistantdialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace qv::assistants {

class TFormCArray : public ScriptAssistantDialog
{
    Q_OBJECT
public:
    explicit TFormCArray(const AssistantContext &context);

    void setOptions(const JsArrayOptions &options);
    JsArrayOptions options() const;

private:
    void RadioClick();
    void UpClick(int rows);
    void showGridLayout(JsArrayKind kind);
    void rebuild();

    QLineEdit *m_name;
    QRadioButton *m_named;
    QRadioButton *m_indexed;
    QSpinBox *m_up;
    QLabel *m_nameLabel;
    QLabel *m_valueLabel;
    QTableWidget *m_grid;
};

} // namespace qv::assistants
