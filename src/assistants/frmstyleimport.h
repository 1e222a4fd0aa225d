#pragma once
// "Import Style Sheet": picks a style-sheet file. It generates no text: the
// file services copy the file and the command builds the link tag. Only a
// file chosen with Button3 counts, so EditFile only shows it.
#include "assistants/assistantdialog.h"
#include "assistants/generators/importtags.h"

class QLineEdit;

namespace qv::assistants {

class TfrmStyleImport : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmStyleImport(const AssistantContext &context);

    void setOptions(const ImportStyleSheetOptions &options);
    ImportStyleSheetOptions options() const;

private:
    void Button3Click();

    QLineEdit *m_file;
    QString m_styleSheetFile;
};

} // namespace qv::assistants
