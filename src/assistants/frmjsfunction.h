#pragma once
// "Create Basic JavaScript Function": EditName and EditPar; the memo shows
// jsFunctionText as they change; OK needs a name.
#include "assistants/generators/jsgenfunction.h"
#include "assistants/scriptassistantdialog.h"

class QLineEdit;

namespace qv::assistants {

class TFormCfunction : public ScriptAssistantDialog
{
    Q_OBJECT
public:
    explicit TFormCfunction(const AssistantContext &context);

    void setOptions(const JsFunctionOptions &options);
    JsFunctionOptions options() const;

private:
    QLineEdit *m_name;
    QLineEdit *m_parameters;
};

} // namespace qv::assistants
