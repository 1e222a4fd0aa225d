#pragma once
// The dialogs the file services open on a caller's behalf (the colour picker,
// the style assistant, the import dialogs), as the program hands them to
// TFileMgr at start-up.
#include "projects/assistantdialogs.h"

namespace qv {
class TReg;
}

namespace qv::assistants {

class AssistantFiles;

class AssistantDialogsImpl : public projects::AssistantDialogs
{
public:
    // files: help and the pickers inside the dialogs (the file services).
    AssistantDialogsImpl(TReg &settings, AssistantFiles &files);

    QString PickColor(QWidget *owner) override;
    QString RunStyleAssistant(int styleOutputMode, QWidget *owner) override;
    std::optional<QString> ImportStyleSheet(QWidget *owner) override;
    std::optional<ScriptChoice> ImportScript(QWidget *owner) override;

private:
    TReg &m_settings;
    AssistantFiles &m_files;
};

} // namespace qv::assistants
