#pragma once
// "Insert a Link or Anchor": the link dialog. Maps RadioLink / RadioAnchor,
// EditHref, EditName, EditAnchor and ComboTarget onto LinkOptions and back;
// the text is linkText's, around the selection the command puts into the
// options. The kind chosen enables its fields (UpdateLinkControls).
#include "assistants/assistantdialog.h"
#include "assistants/generators/linkgen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::assistants {

class TfrmLinkDlg : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmLinkDlg(const AssistantContext &context);

    void setOptions(const LinkOptions &options);
    // Selection stays empty: the command adds it.
    LinkOptions options() const;

private:
    void UpdateLinkControls();
    void ButBrowseClick();

    QRadioButton *m_radioLink;
    QRadioButton *m_radioAnchor;
    QLineEdit *m_href;
    QPushButton *m_browse;
    QLineEdit *m_name;
    QLineEdit *m_anchor;
    QComboBox *m_target;
};

} // namespace qv::assistants
