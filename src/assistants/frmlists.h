#pragma once
// "Bullet Lists": the list dialog. Maps RadioO / RadioU, ComboB and the item
// count onto ListOptions and back; the text is buildList's. Choosing a kind
// refills the bullet types and selects the first (FillBulletTypes).
#include "assistants/assistantdialog.h"
#include "assistants/generators/listgen.h"

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace qv::assistants {

class TfrmLists : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmLists(const AssistantContext &context);

    void setOptions(const ListOptions &options);
    ListOptions options() const;

private:
    void FillBulletTypes();

    QRadioButton *m_ordered;
    QRadioButton *m_unordered;
    QComboBox *m_bullets;
    // The item count's field and its spin control (EditCount with UpDown1) in one.
    QSpinBox *m_count;
};

} // namespace qv::assistants
