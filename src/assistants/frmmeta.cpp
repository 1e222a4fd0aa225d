/*
 * Builds the meta-tag dialog, where the chosen type decides which content control is shown and
 * what it holds. setUpType is the one place that applies a type's setup (label, list entries or
 * preset, visibility); setOptions goes through it and then puts in the stored content, while
 * ComboTypeChange goes through it and then may move the focus. options turns the combo's index
 * back into the type and takes the content from the control that type uses.
 */
#include "assistants/frmmeta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace qv::assistants {

TfrmMeta::TfrmMeta(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Meta Tags"), QStringLiteral("root/metatags.html"))
{
    setObjectName(QStringLiteral("frmMeta"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboType"));
    // The entries must follow MetaType's order: int(type) and MetaType(index) convert between the
    // two directly.
    m_type->addItems(metaTypeNames());
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label2"));
    m_editContent = new QLineEdit(this);
    m_editContent->setObjectName(QStringLiteral("EditContent"));
    m_editContent->setMinimumWidth(280);
    m_comboContent = new QComboBox(this);
    m_comboContent->setObjectName(QStringLiteral("ComboContent"));
    // One width for both, so the dialog keeps its size as the type changes.
    m_comboContent->setMinimumWidth(280);

    auto *content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_editContent, 1);
    content->addWidget(m_comboContent, 1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Type:"), m_type);
    form->addRow(m_label, content);
    body()->addLayout(form);

    // activated fires only on the user's choice, not on setCurrentIndex, so setOptions never runs
    // ComboTypeChange and never moves the focus.
    connect(m_type, &QComboBox::activated, this, &TfrmMeta::ComboTypeChange);
    setOptions(metaForType(MetaType::CharacterSet));
}

void TfrmMeta::setUpType(MetaType type)
{
    const MetaTypeSetup setup = metaTypeSetup(type);
    // Keeps the index change below from sending signals while the rest of the setup is still
    // unfinished.
    const QSignalBlocker blocker(m_type);
    m_type->setCurrentIndex(int(type));
    m_label->setText(setup.Label);
    // Both controls are emptied so the one about to be hidden keeps nothing from an earlier type.
    m_comboContent->clear();
    m_editContent->clear();
    if (setup.usesList()) {
        m_comboContent->addItems(setup.Entries);
        m_comboContent->setCurrentIndex(0);
    } else {
        m_editContent->setText(setup.Preset);
    }
    // Hide one before showing the other: while both are shown the window's
    // minimum width is theirs together, and it would grow to it for good.
    QWidget *shown = setup.usesList() ? static_cast<QWidget *>(m_comboContent) : m_editContent;
    QWidget *hidden = setup.usesList() ? static_cast<QWidget *>(m_editContent) : m_comboContent;
    hidden->hide();
    shown->show();
}

void TfrmMeta::setOptions(const MetaOptions &options)
{
    setUpType(options.Type);
    // On a list that cannot be edited, setCurrentText only selects a matching entry; content
    // matching none leaves the first entry chosen above.
    if (metaTypeSetup(options.Type).usesList())
        m_comboContent->setCurrentText(options.Content);
    else
        m_editContent->setText(options.Content);
}

MetaOptions TfrmMeta::options() const
{
    // Read from the combo rather than stored, so it is the type last applied by setUpType.
    const auto type = MetaType(m_type->currentIndex());
    return {type, metaTypeSetup(type).usesList() ? m_comboContent->currentText() : m_editContent->text()};
}

void TfrmMeta::lockToCharacterSet()
{
    // The content goes back to the character-set preset before the type combo is disabled, so the
    // user cannot reach any other type.
    setOptions(metaForType(MetaType::CharacterSet));
    m_type->setEnabled(false);
}

void TfrmMeta::ComboTypeChange(int index)
{
    const auto type = MetaType(index);
    setUpType(type);
    // Only a change made by the user moves the focus; setOptions leaves it where it is.
    if (metaTypeSetup(type).FocusContent)
        m_editContent->setFocus();
}

} // namespace qv::assistants
