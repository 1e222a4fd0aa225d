/*
 * Forwards the main window's file and project requests to the TFileMgr that FileMgr() returns,
 * when there is one. Without it, open and save prompts go to DialogService with a filter chosen by
 * kind, and the data folder comes from AppFolders. The project queries then answer false or "",
 * project actions do nothing, and queryCloseProject returns true so closing can proceed.
 */
#include "app/fileservicesbridge.h"

#include "app/filecommands.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "projects/tfilemgr.h"

namespace qv::filebridge {

namespace {
// Each filter is a chain of description|patterns pairs separated by '|'. Kinds not listed get only
// "All Files".
QString filterFor(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::Html:
        return QStringLiteral("HTML Files (*.htm;*.html;*.shtml;*.xhtml;*.asp)|*.htm;*.html;*.shtml;*.xhtml;*.asp|All Files (*.*)|*.*");
    case FileDialogKind::Script:
        return QStringLiteral("JavaScript Files (*.js)|*.js|All Files (*.*)|*.*");
    case FileDialogKind::Css:
        return QStringLiteral("Style Sheets (*.css)|*.css|All Files (*.*)|*.*");
    default:
        return QStringLiteral("All Files (*.*)|*.*");
    }
}

QString firstFile(const FileDialogResult &result)
{
    // A cancelled dialog, or one with no files, yields "". When several files come back, only the
    // first is kept.
    return result.accepted && !result.files.isEmpty() ? result.files.first() : QString();
}

QString askDirectly(QWidget *parent, FileDialogKind kind, bool save)
{
    FileDialogRequest request;
    request.filter = filterFor(kind);
    // The overwrite question is asked only for the save dialog.
    request.overwritePrompt = save;
    return firstFile(save ? DialogService::saveFile(parent, request) : DialogService::openFile(parent, request));
}
} // namespace

void attachMainWindow(MainWindowServices *window, projects::ProjectTree *tree)
{
    if (TFileMgr *fileMgr = FileMgr()) {
        fileMgr->setMainWindow(window);
        fileMgr->setProjectTree(tree);
    }
}

void connectFileCommands(TMainCommands &commands, projects::ProjectTree *tree)
{
    // Without a file manager, none of the file commands, tree bindings or picker commands are
    // connected.
    TFileMgr *fileMgr = FileMgr();
    if (!fileMgr)
        return;
    qv::connectFileCommands(commands, *fileMgr);
    qv::connectProjectTree(commands, *fileMgr, tree);
    qv::connectPickerCommands(commands, *fileMgr);
}

QString dataDir()
{
    return FileMgr() ? FileMgr()->DataDir() : AppFolders::dataDir();
}

QString promptSaveFile(QWidget *parent, FileDialogKind kind)
{
    return FileMgr() ? FileMgr()->PromptSaveFile(kind) : askDirectly(parent, kind, true);
}

QString promptOpenFile(QWidget *parent, FileDialogKind kind)
{
    return FileMgr() ? FileMgr()->PromptOpenFile(kind) : askDirectly(parent, kind, false);
}

QString openHtmlFile(QWidget *parent)
{
    return FileMgr() ? FileMgr()->OpenHtmlFile(true) : askDirectly(parent, FileDialogKind::Html, false);
}

bool projectOpen() { return FileMgr() && FileMgr()->ProjectOpen(); }
QString projectFile() { return FileMgr() ? FileMgr()->ProjectFile() : QString(); }
bool projectWrapping() { return FileMgr() && FileMgr()->ProjectWrapping(); }
bool projectXhtml() { return FileMgr() && FileMgr()->ProjectXhtml(); }
bool projectUsesTemplate() { return FileMgr() && FileMgr()->UseTemplate(); }

void loadProject(const QString &path)
{
    if (FileMgr())
        FileMgr()->LoadProject(path);
}

void saveProject()
{
    if (FileMgr())
        FileMgr()->SaveProject();
}

bool queryCloseProject()
{
    return !FileMgr() || FileMgr()->QueryCloseProject();
}

void markProjectModified()
{
    if (FileMgr())
        FileMgr()->MarkProjectModified();
}

} // namespace qv::filebridge
