#pragma once
// "Basic Form Wizard": five pages over FormWizardOptions: the check list of
// fields in their fixed order, "Action:" (required), "Method:" and
// "Encryption Type:". The text is BuildFormText's; Finish refuses an empty
// action with CheckFormFields and returns to its page.
#include "assistants/assistantdialog.h"
#include "assistants/generators/formgen.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace qv::assistants {

class TfrmWizForms : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmWizForms(const AssistantContext &context);

    void setOptions(const FormWizardOptions &options);
    FormWizardOptions options() const;

private:
    QListWidget *m_fields;
    QLineEdit *m_action;
    QComboBox *m_method;
    QComboBox *m_encoding;
};

} // namespace qv::assistants
