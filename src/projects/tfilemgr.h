#pragma once
// TFileMgr, the file services: the application folders, the one open and the
// one save dialog behind every file prompt, addresses relative to the site
// root, the open project (its file, folders, tree and dialogs), adding files
// to it, and the pickers that the assistants use. One instance, created at
// start-up before the main window, which then hands in its ProjectHost
// through setHost.
//
// Folders end with "/". Questions and notices go through DialogService on the
// main window's dialog parent.
#include "platform/sharedtypes.h"
#include "assistants/assistantfiles.h"
#include "projects/filedialogs.h"
#include "projects/projectmodel.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qv {

namespace projects {
class AssistantDialogs;
class ImagePicker;
class ProjectHost;
class ProjectTree;
} // namespace projects

class TFileMgr : public assistants::AssistantFiles
{
public:
    // picker: the image dialog (default: the image library's).
    explicit TFileMgr(std::unique_ptr<projects::ImagePicker> picker = nullptr);
    ~TFileMgr() override;

    // Wiring, done once by the program; tests pass fakes.
    void setHost(projects::ProjectHost *host);
    // The tree the project is shown in. Its owner connects the tree's
    // fileActivated to OpenProjectItem, as it does its pop-up commands.
    void setProjectTree(projects::ProjectTree *tree);
    projects::ProjectTree *projectTree() const;
    void setAssistantDialogs(projects::AssistantDialogs *dialogs);
    // How the open and save dialogs are shown (default: DialogService).
    void setFileDialogRunner(projects::FileDialogRunner runner);
    // How a project entry that is no text file is handed to the system
    // (default: the desktop's opener).
    void setShellOpener(std::function<void(const QString &path)> opener);

    // Application folders.
    QString AppDir() const { return m_appDir; }
    QString ProjectsDir() const { return m_projectsDir; }
    QString DataDir() const { return m_dataDir; }
    QString HelpDir() const { return m_helpDir; }
    QString BrowsedFolder() const { return m_browsedFolder; }

    // --- prompts, addresses, help
    QString PromptOpenFile(FileDialogKind kind) override;
    QString PromptSaveFile(FileDialogKind kind) override;
    // The folder a save prompt of kind starts in: the open project's folder
    // for it, else the current page's folder.
    QString SaveFolder(FileDialogKind kind) override;
    // Where a file dialog that names no folder of its own starts: the
    // current page's folder, else the open project's root; empty with neither.
    QString PageFolder() const;
    // The chosen HTML file as a full path, or as its RelativeUrl.
    QString OpenHtmlFile(bool wantFullPath) override;
    QString AskProjectFileName();
    QString RelativeUrl(const QString &fullPath) override;
    QString BaseUrl(const QString &fileName) override;
    // True when a folder was chosen; it is then in BrowsedFolder().
    bool BrowseForFolder(const QString &startFolder, const QString &title);
    void ShowHelpTopic(const QString &topic, QWidget *caller) override;
    // The dialogs' current properties (tests; what the next use starts from).
    const projects::KeptFileDialog &OPD() const { return m_openDialog; }
    const projects::KeptFileDialog &SD() const { return m_saveDialog; }

    // --- the project: entry points of the project commands
    void NewProject();
    void OpenProject();
    void LoadProject(const QString &path);
    void CreateProject(const QString &path);
    void SaveProject();
    void CloseProject();
    // Asks "Save Project?" when the project has changed; false on Cancel.
    bool QueryCloseProject();
    void EditProjectOptions();
    // A document was opened or another tab selected.
    void MarkProjectModified();
    void AddToCategory(const QString &section, const QString &fullPath);
    bool RemoveFromCategory(const QString &section, const QString &entry);
    void RemoveProjectFile(const QString &entry);
    void CloseRemovedFile(const QString &entry);
    QStringList CategoryFiles(const QString &section) const;
    // Full paths of the project's searchable files (HTML, scripts, style
    // sheets, other).
    QStringList ProjectSearchFiles() const;

    bool ProjectOpen() const override { return m_project.isOpen(); }
    bool ProjectSaved() const { return m_project.isSaved(); }
    QString ProjectFile() const { return m_project.projectFile(); }
    QString RootDir() const { return m_project.folders().RootDir; }
    const projects::ProjectFolders &Folders() const { return m_project.folders(); }
    const projects::ProjectOptions &Options() const { return m_project.options(); }
    bool UseTemplate() const { return m_project.options().UseTemplate; }
    bool ProjectXhtml() const { return m_project.options().ProjectXhtml; }
    bool ProjectWrapping() const { return m_project.options().ProjectWrapping; }
    const projects::ProjectModel &Project() const { return m_project; }

    // --- adding files (result: the copy's address; "" when cancelled or failed).
    // Without a project a file goes beside the current document, unless it
    // lies in that document's folder or below it already: then it stays
    // where it is and that place is addressed.
    QString AddHtmlFile(const QString &source, bool openCopy) override;
    QString AddImageFile(const QString &source);
    QString AddScriptFile(const QString &source, bool openCopy);
    QString AddStyleSheetFile(const QString &source, bool openCopy);
    QString AddCgiFile(const QString &source);
    QString AddOtherFile(const QString &source);
    // True when the destination now holds the copy (or is the source itself).
    bool CopyFileAsk(const QString &source, const QString &destination);
    // The main window's add-file commands: Html 0, Images 1, Other 2,
    // JavaScript 3, StyleSheets 4, Cgi 5.
    void AddProjectFile(int addIndex);

    // --- pickers for the assistants
    QString OpenDataFile() override;
    QString OpenFileWithFilter(const QString &filter) override;
    QString SelectImage() override;
    QString PickColor() override;
    QString RunStyleAssistant(int styleOutputMode) override;
    QString ImportStyleSheet() override;
    std::optional<ScriptImport> ImportScript() override;
    void NewStyleSheet(const QString &path);
    void NewScriptFile(const QString &path);
    void NewPageFromTemplate();
    void PreviewImages();
    QString PickedImage() const { return m_pickedImage; }
    int PickedWidth() const { return m_pickedWidth; }
    int PickedHeight() const { return m_pickedHeight; }
    int PickedSize() const { return m_pickedSize; }

    // --- the tree
    void FillProjectTree(projects::ProjectTree *tree);
    // What a double-click on a file node does.
    void OpenProjectItem(const QString &entry);

private:
    // Runs the image library's dialog; until the dialog keeps a folder of
    // its own (the one of its last OK), it opens where the user works: the
    // project's images folder or root, else the current document's folder,
    // else the program's folder.
    bool runImageDialog();
    QString imageStartFolder();
    enum class CopyOutcome { Copied, SameFile, KeptExisting, Failed };
    CopyOutcome copyInto(const QString &source, const QString &destination);
    // The listing of path under section made ready before the file is
    // copied; nothing, after telling the user, when the project file cannot
    // hold it.
    std::optional<projects::ProjectModel::StagedAdd> stageListing(const QString &section, const QString &path);
    // Lists it, writes the project file and shows the one new node.
    void commitListing(projects::ProjectModel::StagedAdd staged);
    QString addFile(FileCategory category, const QString &source, bool askFolder, bool openCopy);
    QString addByExtension(const QString &path);
    QString runOpenDialog(const QString &filter, const QString &title);
    // The open dialog for a use that keeps the last file chosen; with none
    // kept it starts in PageFolder().
    QString runKeptOpenDialog(const QString &filter, const QString &title);
    // named, a folder of the project, while a project is open; else
    // PageFolder(), or named when there is no page either.
    QString startFolder(const QString &named) const;
    void writeStarterFile(const QString &path, const QString &line);
    void afterProjectOpened();
    // Asks before a site folder that leads outside the project's folder is used.
    bool confirmSiteOutside(const QString &projectFile, const QString &folder, const QString &target);
    void reportSaveFailure(const QString &error);
    QWidget *dialogParent() const;
    void info(const QString &text, const QString &caption) const;
    void setCaption(const QString &caption);
    void updateActionStates();

    std::unique_ptr<projects::ImagePicker> m_picker;
    projects::ProjectHost *m_main = nullptr;
    QPointer<projects::ProjectTree> m_tree;
    projects::AssistantDialogs *m_assistants = nullptr;
    projects::FileDialogRunner m_runDialog;
    std::function<void(const QString &)> m_shellOpen;

    QString m_appDir;
    QString m_projectsDir;
    QString m_dataDir;
    QString m_helpDir;
    QString m_browsedFolder;
    projects::KeptFileDialog m_openDialog{false};
    projects::KeptFileDialog m_saveDialog{true};
    projects::ProjectModel m_project;

    QString m_pickedImage;
    int m_pickedWidth = 0;
    int m_pickedHeight = 0;
    int m_pickedSize = 0;
};

} // namespace qv
