/*
 * Builds the Insert a Link or Anchor dialog and maps it onto LinkOptions. The two radios decide
 * which fields apply: a link enables Href, its browse button, Anchor and Target, while an anchor
 * enables only Name and empties the target. setOptions checks the radio for the kind, loads the
 * fields and reapplies this enabling. options() reads every field, whatever the mode.
 */
#include "assistants/frmlinkdlg.h"

#include "assistants/assistantfiles.h"
#include "assistants/dialogparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qv::assistants {

TfrmLinkDlg::TfrmLinkDlg(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Insert a Link or Anchor"), QStringLiteral("root/linkdlg.html"))
{
    setObjectName(QStringLiteral("frmLinkDlg"));
    QLabel *explanation = createExplanation(QStringLiteral("Select to Insert a Link or an Anchor. Then fill in as "
                                                           "many fields as needed for the link or anchor you want."),
                                            this);
    m_radioLink = new QRadioButton(QStringLiteral("Insert Link"), this);
    m_radioLink->setObjectName(QStringLiteral("RadioLink"));
    m_radioAnchor = new QRadioButton(QStringLiteral("Insert Anchor"), this);
    m_radioAnchor->setObjectName(QStringLiteral("RadioAnchor"));
    m_href = new QLineEdit(this);
    m_href->setObjectName(QStringLiteral("EditHref"));
    m_href->setMinimumWidth(260);
    m_browse = createBrowseButton(QStringLiteral("ButBrowse"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_anchor = new QLineEdit(this);
    m_anchor->setObjectName(QStringLiteral("EditAnchor"));
    m_target = createTargetCombo(this);

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_radioLink);
    kinds->addWidget(m_radioAnchor);
    kinds->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Href:"), fieldWithButton(m_href, m_browse));
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Anchor:"), m_anchor);
    form->addRow(QStringLiteral("Target:"), m_target);
    body()->addWidget(explanation);
    body()->addLayout(kinds);
    body()->addLayout(form);

    connect(m_radioLink, &QRadioButton::clicked, this, &TfrmLinkDlg::UpdateLinkControls);
    connect(m_radioAnchor, &QRadioButton::clicked, this, &TfrmLinkDlg::UpdateLinkControls);
    connect(m_browse, &QPushButton::clicked, this, &TfrmLinkDlg::ButBrowseClick);
    // Loading the defaults runs UpdateLinkControls, so the enabled fields match the default kind
    // from the start.
    setOptions(LinkOptions{});
    m_href->setFocus();
}

void TfrmLinkDlg::setOptions(const LinkOptions &options)
{
    (options.Kind == LinkKind::Anchor ? m_radioAnchor : m_radioLink)->setChecked(true);
    m_href->setText(options.Href);
    m_name->setText(options.Name);
    m_anchor->setText(options.Anchor);
    // The selection is cleared first, so the target shown is exactly options.Target and not an
    // item selected earlier.
    m_target->setCurrentIndex(-1);
    m_target->setEditText(options.Target);
    // Runs last: for an anchor it clears the target just set, so an anchor loaded with a Target
    // comes back with an empty one.
    UpdateLinkControls();
}

LinkOptions TfrmLinkDlg::options() const
{
    LinkOptions options;
    options.Kind = m_radioAnchor->isChecked() ? LinkKind::Anchor : LinkKind::Link;
    options.Href = m_href->text();
    // A name typed while "Insert Anchor" was chosen counts for a link too.
    options.Name = m_name->text();
    // Anchor and Target are read even when disabled. For an anchor, Target is empty because
    // UpdateLinkControls cleared it.
    options.Anchor = m_anchor->text();
    options.Target = m_target->currentText();
    return options;
}

void TfrmLinkDlg::UpdateLinkControls()
{
    // One flag drives both sides: Name is enabled exactly when the link fields are not.
    const bool link = m_radioLink->isChecked();
    m_href->setEnabled(link);
    m_browse->setEnabled(link);
    m_anchor->setEnabled(link);
    if (!link) {
        // Both the selected index and the typed text are cleared, so the disabled combo gives an
        // empty Target.
        m_target->setCurrentIndex(-1);
        m_target->clearEditText();
    }
    m_target->setEnabled(link);
    m_name->setEnabled(!link);
}

void TfrmLinkDlg::ButBrowseClick()
{
    // A cancelled file dialog empties the field.
    m_href->setText(context().files ? context().files->OpenHtmlFile(false) : QString());
}

} // namespace qv::assistants
