#pragma once
// The assistants' dialogs that the file services open on a caller's behalf:
// the colour picker, the style assistant and the two import dialogs. The
// assistants implement this; the program hands it to the file services
// (TFileMgr::setAssistantDialogs); tests pass a fake. Without one, these
// pickers answer as if cancelled.
#include <QString>
#include <optional>

class QWidget;

namespace qv::projects {

class AssistantDialogs
{
public:
    virtual ~AssistantDialogs() = default;

    // The colour picker's text; "" when cancelled.
    virtual QString PickColor(QWidget *owner) = 0;
    // The style assistant's text for the output mode (Inline 0, Declaration 1,
    // StyleTag 2); "" when cancelled.
    virtual QString RunStyleAssistant(int styleOutputMode, QWidget *owner) = 0;
    // The style sheet chosen in the import dialog; nothing when cancelled.
    virtual std::optional<QString> ImportStyleSheet(QWidget *owner) = 0;

    struct ScriptChoice
    {
        QString file;
        QString language;
    };
    // The script file and language chosen in the import dialog.
    virtual std::optional<ScriptChoice> ImportScript(QWidget *owner) = 0;
};

} // namespace qv::projects
