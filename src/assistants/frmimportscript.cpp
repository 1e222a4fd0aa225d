/*
 * Builds the Import Script dialog and maps it onto ImportScriptOptions. The browse button stores
 * the picked path in m_scriptFile and shows it in EditFile, and ComboLang offers
 * scriptLanguages(). options() reads the stored path, not the field's text, so only setOptions or
 * a browse changes which file is returned.
 */
#include "assistants/frmimportscript.h"

#include "assistants/dialogparts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::assistants {

TfrmImportScript::TfrmImportScript(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Import Script"), QStringLiteral("root/impscript.html"))
{
    setObjectName(QStringLiteral("frmImportScript"));
    QLabel *explanation = createExplanation(QStringLiteral("Browse for the script file and select the language. The "
                                                           "file will be included and the script tag created and "
                                                           "inserted at the cursor."),
                                            this);
    m_file = createDisplayField(QStringLiteral("EditFile"), this);
    m_file->setMinimumWidth(280);
    QPushButton *browse = createBrowseButton(QStringLiteral("Button3"), this);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("ComboLang"));
    m_language->addItems(scriptLanguages());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Script File:"), fieldWithButton(m_file, browse));
    form->addRow(QStringLiteral("Language:"), m_language);
    body()->addWidget(explanation);
    body()->addLayout(form);

    connect(browse, &QPushButton::clicked, this, &TfrmImportScript::Button3Click);
    // Runs after every widget exists, so the default options set both the stored path and the
    // combo's starting index.
    setOptions(ImportScriptOptions{});
}

void TfrmImportScript::setOptions(const ImportScriptOptions &options)
{
    m_scriptFile = options.ScriptFile;
    m_file->setText(options.ScriptFile);
    // A language not in the list makes indexOf return -1, which std::max turns into 0, so the
    // combo falls back to the first language and is never left without a selection.
    m_language->setCurrentIndex(std::max<int>(0, scriptLanguages().indexOf(options.ScriptLanguage)));
}

ImportScriptOptions TfrmImportScript::options() const
{
    // The file comes from m_scriptFile rather than m_file's text, so whatever EditFile shows, only
    // a browse or setOptions changes the result.
    return {m_scriptFile, m_language->currentText()};
}

void TfrmImportScript::Button3Click()
{
    // The stored path and the field that shows it are handed over together.
    browseFileInto(context().files, FileDialogKind::Any, m_scriptFile, m_file);
}

} // namespace qv::assistants
