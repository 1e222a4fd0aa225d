#pragma once
// "Document Type": the DOCTYPE dialog. Maps ComboVersion, ComboDTD and
// EditURI onto DocTypeOptions and back; the text is docTypeLine's. Choosing a
// version or a definition sets the matching system identifier, over whatever
// was typed.
#include "assistants/assistantdialog.h"
#include "assistants/generators/doctypegen.h"

class QComboBox;
class QLineEdit;

namespace qv::assistants {

class TfrmDocType : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmDocType(const AssistantContext &context);

    void setOptions(const DocTypeOptions &options);
    DocTypeOptions options() const;

private:
    void ComboVersionChange(int index);
    void ComboDTDChange(int index);

    QComboBox *m_version;
    QComboBox *m_definition;
    QLineEdit *m_uri;
};

} // namespace qv::assistants
