// TFileMgr: creation, the file prompts, addresses, the folder browser and help.
#include "projects/tfilemgr.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/helpwindow.h"
#include "projects/imagepicker.h"
#include "projects/projecthost.h"
#include "projects/projectpaths.h"
#include "projects/projecttree.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qv {

using namespace projects;

// Uses the image library picker when none is given, takes the program's folders, makes sure the
// Projects folder exists and installs the default dialog runner and shell opener, which tests can
// replace through the setters below.
TFileMgr::TFileMgr(std::unique_ptr<ImagePicker> picker)
    : m_picker(picker ? std::move(picker) : std::make_unique<ImageLibraryPicker>())
{
    m_appDir = folderPath(AppFolders::programDir());
    m_projectsDir = folderPath(AppFolders::projectsDir());
    m_dataDir = folderPath(AppFolders::dataDir());
    m_helpDir = folderPath(AppFolders::helpDir());
    // A Projects folder that cannot be made shows up when a project is saved there.
    QDir().mkpath(m_projectsDir);
    m_picker->init(QStringLiteral("Quorvane"), m_appDir);

    // dialogParent is read when a dialog is shown, so a host set after construction still owns it.
    m_runDialog = [this](bool save, const FileDialogRequest &request) {
        return save ? DialogService::saveFile(dialogParent(), request)
                    : DialogService::openFile(dialogParent(), request);
    };
    m_shellOpen = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

TFileMgr::~TFileMgr() = default;

void TFileMgr::setHost(ProjectHost *host)
{
    m_main = host;
}

void TFileMgr::setProjectTree(ProjectTree *tree)
{
    m_tree = tree;
    // Filled at once only while a project is open; with no tree or no project the tree is left as
    // it is.
    if (tree && ProjectOpen())
        FillProjectTree(tree);
}

ProjectTree *TFileMgr::projectTree() const
{
    return m_tree;
}

void TFileMgr::setAssistantDialogs(AssistantDialogs *dialogs)
{
    m_assistants = dialogs;
}

void TFileMgr::setFileDialogRunner(FileDialogRunner runner)
{
    m_runDialog = std::move(runner);
}

void TFileMgr::setShellOpener(std::function<void(const QString &)> opener)
{
    m_shellOpen = std::move(opener);
}

QWidget *TFileMgr::dialogParent() const
{
    // nullptr until a host is set, so dialogs then have no owner.
    return m_main ? m_main->dialogParent() : nullptr;
}

void TFileMgr::info(const QString &text, const QString &caption) const
{
    DialogService::messageBox(dialogParent(), text, caption, MsgIcon::Information, BtnOk);
}

void TFileMgr::setCaption(const QString &caption)
{
    if (m_main)
        m_main->SetCaption(caption);
}

void TFileMgr::updateActionStates()
{
    if (m_main)
        m_main->UpdateActionStates();
}

// Sets only filter and title; the folder, file name and filter choice stay as the previous use
// left them.
QString TFileMgr::runOpenDialog(const QString &filter, const QString &title)
{
    FileDialogRequest &request = m_openDialog.properties();
    request.filter = filter;
    request.title = title;
    return m_openDialog.run(m_runDialog);
}

bool TFileMgr::runImageDialog()
{
    // The picker is re-initialised on each use so it starts in the current image folder.
    m_picker->init(QStringLiteral("Quorvane"), imageStartFolder());
    return m_picker->execute();
}

// Tries the project's images folder, then its root, taking the first that exists as a folder; then
// the document's folder, and the program folder last.
QString TFileMgr::imageStartFolder()
{
    if (ProjectOpen()) {
        for (const QString &folder : {m_project.folders().ImagesDir, RootDir()})
            if (!folder.isEmpty() && QFileInfo(folder).isDir())
                return folder;
    }
    const QString documentFolder = m_main ? m_main->CurrentDocumentFolder() : QString();
    return documentFolder.isEmpty() ? m_appDir : documentFolder;
}

// The current document's folder first, then the project root, else "".
QString TFileMgr::PageFolder() const
{
    const QString page = m_main ? m_main->CurrentDocumentFolder() : QString();
    if (!page.isEmpty())
        return page;
    return ProjectOpen() ? RootDir() : QString();
}

// E.g. with no project, named "/old/images" and the page in "/site", the save dialog starts in
// "/site"; named is used only when no page folder is known.
QString TFileMgr::startFolder(const QString &named) const
{
    // The project's folder while it is open; without a project the folders
    // of the one open last mean nothing to the user, the page's folder does.
    if (ProjectOpen() && !named.isEmpty())
        return named;
    const QString page = PageFolder();
    return page.isEmpty() ? named : page;
}

QString TFileMgr::runKeptOpenDialog(const QString &filter, const QString &title)
{
    // Without a file chosen before, the dialog starts where the user works.
    FileDialogRequest &request = m_openDialog.properties();
    // Once a file has been chosen the dialog reopens at it, not at the page.
    if (request.fileName.isEmpty())
        request.initialDir = PageFolder();
    return runOpenDialog(filter, title);
}

QString TFileMgr::PromptOpenFile(FileDialogKind kind)
{
    // Images come from the picker, not the file dialog.
    if (kind == FileDialogKind::Image)
        return runImageDialog() ? m_picker->fileName() : QString();

    // Each prompt clears the remembered name, so it starts in the page folder (the projects folder
    // for a project) instead of at the last file.
    FileDialogRequest &request = m_openDialog.properties();
    request.initialDir = PageFolder();
    request.fileName.clear();
    switch (kind) {
    case FileDialogKind::Html:
        return runOpenDialog(filters::HtmlOpen, QStringLiteral("Open Html File"));
    case FileDialogKind::Script:
        return runOpenDialog(filters::Script, QStringLiteral("Open File"));
    case FileDialogKind::Css:
        return runOpenDialog(filters::StyleSheet, QStringLiteral("Open File"));
    case FileDialogKind::Cgi:
        return runOpenDialog(filters::Cgi, QStringLiteral("Open File"));
    case FileDialogKind::Project:
        request.initialDir = m_projectsDir;
        return runOpenDialog(filters::Project, QStringLiteral("Open Project..."));
    case FileDialogKind::Any:
    case FileDialogKind::Image:
        break;
    }
    return runOpenDialog(filters::AllFiles, QStringLiteral("Open File"));
}

namespace {

struct SaveUse
{
    QString initialDir;
    QString defaultExt;
    QString filter;
    QString title;
};

// The folder, default extension, filter and title of each save prompt; Any gets the root with txt,
// and Image no default extension.
SaveUse saveUse(FileDialogKind kind, const ProjectFolders &folders, const QString &projectsDir)
{
    switch (kind) {
    case FileDialogKind::Html:
        return {folders.RootDir, QStringLiteral("html"), filters::HtmlSave, QStringLiteral("Save Html File As")};
    case FileDialogKind::Script:
        return {folders.ScriptsDir, QStringLiteral("js"), filters::Script, QStringLiteral("Save JavaScript File As")};
    case FileDialogKind::Css:
        return {folders.StylesDir, QStringLiteral("css"), filters::StyleSheet,
                QStringLiteral("Save Style Sheet File As")};
    case FileDialogKind::Project:
        return {projectsDir, QStringLiteral("prj"), filters::Project, QStringLiteral("Save Project As")};
    case FileDialogKind::Cgi:
        return {folders.CgiDir, QStringLiteral("cgi"), filters::Cgi, QStringLiteral("Save File As")};
    case FileDialogKind::Image:
        return {folders.ImagesDir, QString(), filters::AllFiles, QStringLiteral("Save File As")};
    case FileDialogKind::Any:
        break;
    }
    return {folders.RootDir, QStringLiteral("txt"), filters::AllFiles, QStringLiteral("Save File As")};
}

} // namespace

// A project is always saved in the projects folder; other kinds start in their project folder
// through startFolder.
QString TFileMgr::SaveFolder(FileDialogKind kind)
{
    if (kind == FileDialogKind::Project)
        return m_projectsDir;
    return startFolder(saveUse(kind, m_project.folders(), m_projectsDir).initialDir);
}

QString TFileMgr::PromptSaveFile(FileDialogKind kind)
{
    const SaveUse use = saveUse(kind, m_project.folders(), m_projectsDir);
    FileDialogRequest &request = m_saveDialog.properties();
    // SaveFolder, not use.initialDir, so without a project the page's folder wins.
    request.initialDir = SaveFolder(kind);
    request.defaultExt = use.defaultExt;
    request.filter = use.filter;
    request.title = use.title;
    request.fileName.clear();
    return m_saveDialog.run(m_runDialog);
}

QString TFileMgr::OpenHtmlFile(bool wantFullPath)
{
    const QString path = runKeptOpenDialog(filters::HtmlOpen, QStringLiteral("Open Html File"));
    if (path.isEmpty() || wantFullPath)
        return path;
    return RelativeUrl(path);
}

// Unlike PromptSaveFile this keeps the remembered name, so the dialog starts with the file last
// saved through m_saveDialog.
QString TFileMgr::AskProjectFileName()
{
    FileDialogRequest &request = m_saveDialog.properties();
    request.initialDir = m_projectsDir;
    request.defaultExt = QStringLiteral("prj");
    request.filter = filters::Project;
    request.title = QStringLiteral("New Project Name?");
    return m_saveDialog.run(m_runDialog);
}

// Relative to the project root while a project is open, else to the current document's folder;
// with neither, the base is "".
QString TFileMgr::RelativeUrl(const QString &fullPath)
{
    QString base;
    if (ProjectOpen())
        base = RootDir();
    else if (m_main)
        base = m_main->CurrentDocumentFolder();
    return relativePath(base, fullPath);
}

// The project's BasePath option while it is open, else the file URL of fileName's folder.
QString TFileMgr::BaseUrl(const QString &fileName)
{
    if (ProjectOpen())
        return m_project.options().BasePath;
    return fileUrlOfFolder(folderOf(fileName));
}

// Stores the chosen folder, cleaned, in m_browsedFolder for the caller to read; false and
// m_browsedFolder unchanged when the user cancels or chooses nothing. An empty start means the
// program folder.
bool TFileMgr::BrowseForFolder(const QString &startFolder, const QString &title)
{
    const QString start = startFolder.isEmpty() ? m_appDir : startFolder;
    // The active window, when there is one, owns the browser; otherwise the host's dialog parent.
    QWidget *owner = QApplication::activeWindow() ? QApplication::activeWindow() : dialogParent();
    const std::optional<QString> chosen = DialogService::browseFolder(owner, title, start);
    if (!chosen || chosen->isEmpty())
        return false;
    m_browsedFolder = QDir::cleanPath(*chosen);
    return true;
}

void TFileMgr::ShowHelpTopic(const QString &topic, QWidget *caller)
{
    HelpWindow::showTopic(topic, caller);
}

} // namespace qv
