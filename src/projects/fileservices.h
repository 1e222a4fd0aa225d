#pragma once
// What the assistants, the Tidy module and the search windows may ask of the
// file services: prompts, pickers, addresses and help. TFileMgr implements it;
// tests of those subsystems pass a fake through setFileServices.
// Every text result is "" when the user cancels.
#include "platform/sharedtypes.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

class FileServices
{
public:
    virtual ~FileServices() = default;

    virtual QString PromptOpenFile(FileDialogKind kind) = 0;
    virtual QString PromptSaveFile(FileDialogKind kind) = 0;
    // The chosen HTML file as a full path, or as its RelativeUrl.
    virtual QString OpenHtmlFile(bool wantFullPath) = 0;
    // Address of a file relative to the site root, or to the current
    // document's folder without a project.
    virtual QString RelativeUrl(const QString &fullPath) = 0;
    // Base address for a new page: the project's base path, else "file://"
    // and the file's absolute folder.
    virtual QString BaseUrl(const QString &fileName) = 0;
    // True when a folder was chosen; it is then in BrowsedFolder().
    virtual bool BrowseForFolder(const QString &startFolder, const QString &title) = 0;
    virtual QString BrowsedFolder() const = 0;
    // Shows "root/<page>.html" in the help window.
    virtual void ShowHelpTopic(const QString &topic, QWidget *caller) = 0;

    // Pickers: the file is copied into the project (or beside the current
    // document) and its address returned.
    virtual QString OpenDataFile() = 0;
    virtual QString OpenFileWithFilter(const QString &filter) = 0;
    // "file=<address>,width=<w>,height=<h>".
    virtual QString SelectImage() = 0;
    virtual QString PickColor() = 0;
    // styleOutputMode: Inline 0, Declaration 1, StyleTag 2.
    virtual QString RunStyleAssistant(int styleOutputMode) = 0;
    virtual QString ImportStyleSheetTag() = 0;
    virtual QString ImportScriptTag() = 0;

    virtual bool ProjectOpen() const = 0;
    virtual QString ProjectFile() const = 0;
    virtual QString RootDir() const = 0;
    virtual bool UseTemplate() const = 0;
    virtual bool ProjectXhtml() const = 0;
    virtual bool ProjectWrapping() const = 0;
    virtual QString DataDir() const = 0;
    virtual QString ProjectsDir() const = 0;
    // Full paths of the project's searchable files (HTML, scripts, style
    // sheets, other), one per entry.
    virtual QStringList ProjectSearchFiles() const = 0;
};

// The program's file services (the one TFileMgr); tests may set a fake.
FileServices *fileServices();
void setFileServices(FileServices *services);

} // namespace qv
