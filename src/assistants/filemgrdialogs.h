#pragma once
// The assistants' dialogs that the file services open for a caller (the
// colour picker, the style assistant, the two import dialogs): the program
// builds one at start-up and hands it to TFileMgr::setAssistantDialogs. The
// dialogs ask the file services for their prompts and help.
#include "projects/assistantdialogs.h"

namespace qv {
class TReg;
}

namespace qv::assistants {

class AssistantFiles;

class FileMgrDialogs : public projects::AssistantDialogs
{
public:
    FileMgrDialogs(AssistantFiles &files, TReg &settings);

    QString PickColor(QWidget *owner) override;
    QString RunStyleAssistant(int styleOutputMode, QWidget *owner) override;
    std::optional<QString> ImportStyleSheet(QWidget *owner) override;
    std::optional<ScriptChoice> ImportScript(QWidget *owner) override;

private:
    AssistantFiles &m_files;
    TReg &m_settings;
};

} // namespace qv::assistants
