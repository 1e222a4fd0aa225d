/*
 * Builds the DOCTYPE dialog from three controls and moves a DocTypeOptions value in and out of
 * them. setOptions writes the options to the controls; options reads them back, and a disabled
 * definition list counts as no definition. Each combo's activated handler builds new options and
 * sends them through setOptions. As a result, the enabled state and the URI always follow the
 * chosen version and definition.
 */
#include "assistants/frmdoctype.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace qv::assistants {

TfrmDocType::TfrmDocType(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Document Type"), QStringLiteral("root/doctype.html"))
{
    setObjectName(QStringLiteral("frmDocType"));
    m_version = new QComboBox(this);
    m_version->setObjectName(QStringLiteral("ComboVersion"));
    m_version->addItems(docTypeVersionNames());
    m_definition = new QComboBox(this);
    m_definition->setObjectName(QStringLiteral("ComboDTD"));
    m_definition->addItems(docTypeDefinitionNames());
    m_uri = new QLineEdit(this);
    m_uri->setObjectName(QStringLiteral("EditURI"));
    m_uri->setMinimumWidth(360);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Version:"), m_version);
    form->addRow(QStringLiteral("Definition:"), m_definition);
    form->addRow(QStringLiteral("URI:"), m_uri);
    body()->addLayout(form);

    connect(m_version, &QComboBox::activated, this, &TfrmDocType::ComboVersionChange);
    connect(m_definition, &QComboBox::activated, this, &TfrmDocType::ComboDTDChange);
    setOptions(defaultDocType());
}

void TfrmDocType::setOptions(const DocTypeOptions &options)
{
    // Signals stay blocked while the controls change, so updating the indexes cannot trigger the
    // handlers again.
    const QSignalBlocker versionBlocker(m_version);
    const QSignalBlocker definitionBlocker(m_definition);
    m_version->setCurrentIndex(int(options.Version));
    const bool hasDefinitions = docTypeHasDefinitions(options.Version);
    m_definition->setEnabled(hasDefinitions);
    // Index -1 clears the list when the version has no definitions or none was chosen.
    m_definition->setCurrentIndex(hasDefinitions && options.Definition ? int(*options.Definition) : -1);
    m_uri->setEnabled(docTypeHasUri(options.Version));
    m_uri->setText(options.Uri);
}

DocTypeOptions TfrmDocType::options() const
{
    DocTypeOptions options;
    options.Version = DocTypeVersion(m_version->currentIndex());
    // A disabled or cleared list means no definition, even if an index is still set.
    if (m_definition->isEnabled() && m_definition->currentIndex() >= 0)
        options.Definition = DocTypeDefinition(m_definition->currentIndex());
    else
        options.Definition.reset();
    options.Uri = m_uri->text();
    return options;
}

void TfrmDocType::ComboVersionChange(int index)
{
    // The whole set of options is replaced by the version's defaults, including the URI, so
    // anything typed there is lost.
    setOptions(docTypeForVersion(DocTypeVersion(index)));
}

void TfrmDocType::ComboDTDChange(int index)
{
    DocTypeOptions chosen = options();
    chosen.Definition = DocTypeDefinition(index);
    // The URI becomes the system identifier for this version and definition, replacing the text in
    // the field.
    chosen.Uri = docTypeSystemIdentifier(chosen.Version, DocTypeDefinition(index));
    setOptions(chosen);
}

} // namespace qv::assistants
