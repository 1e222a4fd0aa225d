/*
 * Implements the file services' dialog interface. The colour picker and the style assistant go to
 * their shared runners. Each import dialog runs through runAssistant() with a generator that
 * yields no text, plus its check function. A result from runAssistant() means OK passed the check,
 * and the choice is then read back from the dialog's options, since the text itself is empty.
 */
#include "assistants/filemgrdialogs.h"

#include "assistants/frmcolordlg.h"
#include "assistants/frmimportscript.h"
#include "assistants/frmstyle.h"
#include "assistants/frmstyleimport.h"

namespace qv::assistants {

namespace {

// The import dialogs make no text: OK only says the choice stands.
QString noText(const auto &) { return QString(); }

} // namespace

FileMgrDialogs::FileMgrDialogs(AssistantFiles &files, TReg &settings)
    : m_files(files), m_settings(settings)
{
}

QString FileMgrDialogs::PickColor(QWidget *owner)
{
    return runColorPicker(owner, m_settings, &m_files);
}

QString FileMgrDialogs::RunStyleAssistant(int styleOutputMode, QWidget *owner)
{
    return runStyleAssistant(styleOutputMode, owner, m_settings, &m_files);
}

std::optional<QString> FileMgrDialogs::ImportStyleSheet(QWidget *owner)
{
    // These dialogs generate no text, so a default OutputStyle is enough.
    TfrmStyleImport dialog(AssistantContext{owner, OutputStyle{}, &m_files});
    if (!runAssistant(dialog, noText<ImportStyleSheetOptions>, checkImportStyleSheet))
        return std::nullopt;
    return dialog.options().StyleSheetFile;
}

std::optional<projects::AssistantDialogs::ScriptChoice> FileMgrDialogs::ImportScript(QWidget *owner)
{
    TfrmImportScript dialog(AssistantContext{owner, OutputStyle{}, &m_files});
    if (!runAssistant(dialog, noText<ImportScriptOptions>, checkImportScript))
        return std::nullopt;
    const ImportScriptOptions choice = dialog.options();
    return ScriptChoice{choice.ScriptFile, choice.ScriptLanguage};
}

} // namespace qv::assistants
