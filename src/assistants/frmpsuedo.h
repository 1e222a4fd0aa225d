#pragma once
// "Pseudo-Classes": one rule for a pseudo-class of an element or class. Maps
// EditEle, ComboP and EditStyle onto PseudoClassOptions and back; the text is
// pseudoClassRuleText's, refused by checkPseudoClass. "..." (ButB1) builds the
// declarations with the style assistant in Inline mode.
#include "assistants/assistantdialog.h"
#include "assistants/generators/pseudoclassgen.h"

class QComboBox;
class QLineEdit;

namespace qv::assistants {

class TfrmPsuedo : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmPsuedo(const AssistantContext &context);

    void setOptions(const PseudoClassOptions &options);
    PseudoClassOptions options() const;

private:
    void ButB1Click();

    QLineEdit *m_element;
    QComboBox *m_pseudo;
    QLineEdit *m_style;
};

} // namespace qv::assistants
