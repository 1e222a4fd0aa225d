#pragma once
// "Meta Tags": the meta-tag dialog. Maps ComboType and the content control of
// the chosen type (EditContent or ComboContent, one of them shown) onto
// MetaOptions and back; the text is metaElement's. Choosing a type sets the
// label, the control and its preset.
#include "assistants/assistantdialog.h"
#include "assistants/generators/metagen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace qv::assistants {

class TfrmMeta : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmMeta(const AssistantContext &context);

    void setOptions(const MetaOptions &options);
    MetaOptions options() const;

    // The page wizard's use: only a character set can be chosen.
    void lockToCharacterSet();

private:
    void ComboTypeChange(int index);
    // Label, control and preset of a type, without touching the focus.
    void setUpType(MetaType type);

    QComboBox *m_type;
    QLabel *m_label;
    QLineEdit *m_editContent;
    QComboBox *m_comboContent;
};

} // namespace qv::assistants
