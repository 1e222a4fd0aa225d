/*
 * Forwards the colour picker and the style assistant to runColorPicker() and runStyleAssistant(),
 * passing on the settings and file services. Both are held by reference from construction, so they
 * must outlive this object.
 */
#include "assistants/assistantdialogsimpl.h"

#include "assistants/frmcolordlg.h"
#include "assistants/frmstyle.h"

namespace qv::assistants {

AssistantDialogsImpl::AssistantDialogsImpl(TReg &settings, AssistantFiles &files)
    : m_settings(settings), m_files(files)
{
}

QString AssistantDialogsImpl::PickColor(QWidget *owner)
{
    return runColorPicker(owner, m_settings, &m_files);
}

QString AssistantDialogsImpl::RunStyleAssistant(int styleOutputMode, QWidget *owner)
{
    return runStyleAssistant(styleOutputMode, owner, m_settings, &m_files);
}

std::optional<QString> AssistantDialogsImpl::ImportStyleSheet(QWidget *)
{
    return std::nullopt;
}

std::optional<projects::AssistantDialogs::ScriptChoice> AssistantDialogsImpl::ImportScript(QWidget *)
{
    return std::nullopt;
}

} // namespace qv::assistants
