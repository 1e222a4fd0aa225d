#include "app/fileservicesbridge.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"

namespace qv::filebridge {

// Until the file services module is part of the program, its prompts are
// asked here directly and no project is ever open.

QString dataDir()
{
    return AppFolders::dataDir();
}

static QString filterFor(FileDialogKind kind)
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

QString promptSaveFile(QWidget *parent, FileDialogKind kind)
{
    FileDialogRequest request;
    request.filter = filterFor(kind);
    request.overwritePrompt = true;
    const FileDialogResult result = DialogService::saveFile(parent, request);
    return result.accepted && !result.files.isEmpty() ? result.files.first() : QString();
}

QString openHtmlFile(QWidget *parent)
{
    FileDialogRequest request;
    request.filter = filterFor(FileDialogKind::Html);
    const FileDialogResult result = DialogService::openFile(parent, request);
    return result.accepted && !result.files.isEmpty() ? result.files.first() : QString();
}

bool projectOpen() { return false; }
QString projectFile() { return QString(); }
bool projectWrapping() { return false; }
bool projectXhtml() { return false; }
void loadProject(const QString &) {}
void saveProject() {}
bool queryCloseProject() { return true; }
void markProjectModified() {}

} // namespace qv::filebridge
