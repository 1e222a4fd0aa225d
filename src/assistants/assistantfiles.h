#pragma once
// What the assistants (and the main window's assistant commands) may ask of
// the file services: file prompts, addresses, the pickers and help. TFileMgr
// implements it; tests pass a fake. Every text result is "" when the user
// cancels.
#include "platform/sharedtypes.h"

#include <QString>
#include <optional>

class QWidget;

namespace qv::assistants {

class AssistantFiles
{
public:
    virtual ~AssistantFiles() = default;

    virtual QString PromptOpenFile(FileDialogKind kind) = 0;
    virtual QString PromptSaveFile(FileDialogKind kind) = 0;
    // The folder PromptSaveFile(kind) starts in; a file name typed without
    // a folder is taken to be there.
    virtual QString SaveFolder(FileDialogKind kind) = 0;
    // An HTML file from the open dialog: its full path, or its RelativeUrl.
    virtual QString OpenHtmlFile(bool wantFullPath) = 0;
    // Address of a file relative to the site root, or to the current
    // document's folder without a project.
    virtual QString RelativeUrl(const QString &fullPath) = 0;
    // Base address for a new page: the project's base path, else "file://"
    // and the file's absolute folder.
    virtual QString BaseUrl(const QString &fileName) = 0;
    // Shows "root/<page>.html" in the help window for caller.
    virtual void ShowHelpTopic(const QString &topic, QWidget *caller) = 0;

    // Pickers: the chosen file is copied into the project (or beside the
    // current document) and its address returned.
    virtual QString OpenDataFile() = 0;
    virtual QString OpenFileWithFilter(const QString &filter) = 0;
    // "file=<address>,width=<w>,height=<h>".
    virtual QString SelectImage() = 0;
    virtual QString PickColor() = 0;
    // styleOutputMode: Inline 0, Declaration 1, StyleTag 2.
    virtual QString RunStyleAssistant(int styleOutputMode) = 0;
    // The import dialogs: the address of the chosen file once it is in the
    // project; the command builds the tag from it.
    virtual QString ImportStyleSheet() = 0;
    struct ScriptImport
    {
        QString address;
        QString language;
    };
    virtual std::optional<ScriptImport> ImportScript() = 0;

    // A new page joins the open project's HTML files (and opens in a tab).
    virtual bool ProjectOpen() const = 0;
    virtual QString AddHtmlFile(const QString &source, bool openCopy) = 0;
};

} // namespace qv::assistants
