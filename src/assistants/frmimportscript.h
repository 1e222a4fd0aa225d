#pragma once
// "Import Script": picks a script file and its language. Maps the browsed
// file and ComboLang onto ImportScriptOptions; it generates no text: the file
// services copy the file and the command builds the script tag. Only a file
// chosen with Button3 counts, so EditFile only shows it.
#include "assistants/assistantdialog.h"
#include "assistants/generators/importtags.h"

class QComboBox;
class QLineEdit;

namespace qv::assistants {

class TfrmImportScript : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmImportScript(const AssistantContext &context);

    void setOptions(const ImportScriptOptions &options);
    ImportScriptOptions options() const;

private:
    void Button3Click();

    QLineEdit *m_file;
    QComboBox *m_language;
    QString m_scriptFile;
};

} // namespace qv::assistants
