// TFileMgr: creating, opening, saving and closing projects, and their lists.
#include "projects/tfilemgr.h"

#include "platform/dialogservice.h"
#include "projects/projecthost.h"
#include "projects/frmproject.h"
#include "projects/frmwizproject.h"
#include "projects/projectpaths.h"
#include "projects/projecttree.h"

#include <QFileInfo>

namespace qv {

using namespace projects;

namespace {
// The fixed part of the window title: it stands alone while no project is open and is followed by
// " - " and the project file's name while one is.
const QString kCaption = QStringLiteral("Quorvane");
}

// Shared tail of CreateProject and LoadProject. FillProjectTree does nothing unless ProjectOpen()
// holds, so this must run only once the model counts as open. It then shows the project file's
// name in the caption and refreshes which actions are enabled.
void TFileMgr::afterProjectOpened()
{
    FillProjectTree(m_tree);
    setCaption(kCaption + QStringLiteral(" - ") + fileNameOf(ProjectFile()));
    updateActionStates();
}

// Used for failed creates, saves, listings and removals. The message always names ProjectFile()
// and appends the error text the model returned.
void TFileMgr::reportSaveFailure(const QString &error)
{
    DialogService::messageBox(dialogParent(),
                              QStringLiteral("The project file %1 could not be written.\n\n%2")
                                  .arg(ProjectFile(), error),
                              QStringLiteral("Save Project"), MsgIcon::Warning, BtnOk);
}

// Only a Yes counts as consent; No or any other way of closing the box returns false.
bool TFileMgr::confirmSiteOutside(const QString &projectFile, const QString &folder, const QString &target)
{
    const int answer = DialogService::messageBox(
        dialogParent(),
        QStringLiteral("The site folder %1 of the project %2 leads to %3, which lies outside the project's "
                       "folder. The project's folders would be created and its files copied there.\n\n"
                       "Use this site folder?")
            .arg(folder, projectFile, target),
        QStringLiteral("Project Folders"), MsgIcon::Question, BtnYes | BtnNo);
    return answer == BtnYes;
}

// The tree is cleared before anything else, so a refused or failed create leaves it empty rather
// than showing the previous project. On success the page wizard runs only after the project is
// open and shown.
void TFileMgr::CreateProject(const QString &path)
{
    if (m_tree)
        m_tree->clearProject();
    // The site folder beside the new project file may already be a link to elsewhere.
    const QString outside = ProjectModel::folderOutside(ProjectFolders::besideProjectFile(path), path);
    // The absolute path is only for the message; resolvedPath gives where the linked folder really
    // leads.
    if (!outside.isEmpty() && !confirmSiteOutside(QFileInfo(path).absoluteFilePath(), outside, resolvedPath(outside))) {
        updateActionStates();
        return;
    }
    QString error;
    // create takes the options already in the model, which NewProject sets just before calling
    // here.
    if (!m_project.create(path, m_project.options(), &error)) {
        reportSaveFailure(error);
        updateActionStates();
        return;
    }
    afterProjectOpened();
    if (m_main)
        m_main->RunPageWizard();
}

// A Missing file returns without any message, and an Unreadable one reports the error. A site
// folder outside the project's folder needs the user's consent before the project is used.
void TFileMgr::LoadProject(const QString &path)
{
    // Kept so that a refused site folder leaves everything as it was.
    const ProjectModel before = m_project;
    const ProjectLoadResult result = m_project.load(path);
    if (result.status == ProjectLoadResult::Missing)
        return;
    if (result.status == ProjectLoadResult::Unreadable) {
        info(QStringLiteral("The project file cannot be opened.\n\n%1").arg(result.error),
             QStringLiteral("Open Project"));
        return;
    }
    // An outside site folder takes precedence, so the rejected-paths notice is shown only when
    // there is none.
    if (!result.outsideFolder.isEmpty()) {
        // Nothing is created or copied there unless the user agrees.
        if (!confirmSiteOutside(ProjectFile(), result.outsideFolder, result.outsideTarget)) {
            // Restores the snapshot taken before load, so the refused project leaves no trace in
            // the model.
            m_project = before;
            return;
        }
    } else if (result.pathsRejected) {
        info(QStringLiteral("The folders named in the project file %1 lie outside its own folder, so they "
                            "are not used. The project uses the site folder beside the project file:\n%2")
                 .arg(ProjectFile(), RootDir()),
             QStringLiteral("Project Folders"));
    }
    // Reopened before the project counts as open, so that opening them does
    // not mark it modified.
    if (result.openIndex != -1 && m_main)
        m_main->OpenDocumentsFromList(result.openFiles, result.openIndex);
    // finishOpening must come before afterProjectOpened, because FillProjectTree only fills the
    // tree for an open project.
    m_project.finishOpening();
    afterProjectOpened();
}

void TFileMgr::SaveProject()
{
    // A closed project's file name is still known; saving the emptied model
    // would overwrite that file with nothing.
    if (!ProjectOpen())
        return;
    // Without a main window, -1 and an empty list are saved as the open documents.
    const int index = m_main ? m_main->ActiveDocumentIndex() : -1;
    const QString openFiles = m_main ? m_main->OpenDocumentList() : QString();
    QString error;
    // On failure the caption and action states are left untouched and the model's error is shown.
    if (!m_project.save(index, openFiles, &error)) {
        reportSaveFailure(error);
        return;
    }
    setCaption(kCaption + QStringLiteral(" - ") + fileNameOf(ProjectFile()));
    updateActionStates();
}

// The caption is reset first, then the model is closed and the tree emptied. Each step is safe
// with no tree.
void TFileMgr::CloseProject()
{
    setCaption(kCaption);
    m_project.close();
    if (m_tree)
        m_tree->clearProject();
    updateActionStates();
}

// Returns true once the project has been closed and false when the caller must stop. Cancel, or a
// save that failed, leaves the project open.
bool TFileMgr::QueryCloseProject()
{
    if (ProjectSaved()) {
        CloseProject();
        return true;
    }
    const int answer = DialogService::messageBox(
        dialogParent(), QStringLiteral("Do you want to save changes made to the project file?"),
        QStringLiteral("Save Project?"), MsgIcon::Question, BtnYes | BtnNo | BtnCancel);
    if (answer == BtnYes) {
        SaveProject();
        // A project whose file could not be written stays open, so nothing is lost.
        if (!ProjectSaved())
            return false;
        CloseProject();
        return true;
    }
    if (answer == BtnNo) {
        CloseProject();
        return true;
    }
    return false;
}

// The wizard starts with the main window's global Xhtml and wrapping settings, or with both on
// when there is no main window.
void TFileMgr::NewProject()
{
    if (!QueryCloseProject())
        return;
    TfrmWizProject wizard(this, m_main ? m_main->GlobalXhtmlEnds() : true,
                          m_main ? m_main->GlobalWrapped() : true, dialogParent());
    wizard.exec();
    if (wizard.Cancelled)
        return;
    // SaveDesktop is no wizard's business: it keeps the value it had.
    ProjectOptions options = wizard.Values;
    options.SaveDesktop = m_project.options().SaveDesktop;
    m_project.setOptions(options);
    // A Cancelled wizard never reaches here, so ProjectFileName is the path it validated in
    // Finish.
    CreateProject(wizard.ProjectFileName);
}

// The open dialog starts in m_projectsDir, and an empty path means the user cancelled.
void TFileMgr::OpenProject()
{
    if (!QueryCloseProject())
        return;
    FileDialogRequest &request = m_openDialog.properties();
    request.initialDir = m_projectsDir;
    const QString path = runOpenDialog(filters::Project, QStringLiteral("Open Project..."));
    if (!path.isEmpty())
        LoadProject(path);
}

// The dialog's values are laid over the current options and saved at once. SaveProject does
// nothing when no project is open.
void TFileMgr::EditProjectOptions()
{
    TfrmProject dialog(this, dialogParent());
    dialog.setValues(m_project.options());
    dialog.FillControls();
    dialog.exec();
    if (dialog.Cancelled)
        return;
    m_project.setOptions(dialog.values(m_project.options()));
    SaveProject();
}

void TFileMgr::MarkProjectModified()
{
    m_project.markModified();
}

void TFileMgr::AddToCategory(const QString &section, const QString &fullPath)
{
    // With no project open the model still names the last project's file,
    // which must not be overwritten with an empty list.
    if (!ProjectOpen())
        return;
    // Adding is two steps: stageListing may refuse with a message, and only a staged listing is
    // committed.
    if (std::optional<ProjectModel::StagedAdd> listing = stageListing(section, fullPath))
        commitListing(std::move(*listing));
}

// Only a Refused outcome stops here. Every other outcome goes on to commitListing.
std::optional<ProjectModel::StagedAdd> TFileMgr::stageListing(const QString &section, const QString &path)
{
    ProjectModel::StagedAdd staged = m_project.stageAdd(section, path);
    if (staged.result.outcome == CategoryAdd::Refused) {
        info(staged.result.error, QStringLiteral("Cannot Add File"));
        return std::nullopt;
    }
    return staged;
}

void TFileMgr::commitListing(ProjectModel::StagedAdd staged)
{
    // The section is copied before staged is moved into commitAdd, because it cannot be read from
    // the moved-from object afterwards.
    const QString section = staged.section;
    const CategoryAdd added = m_project.commitAdd(std::move(staged));
    if (added.outcome == CategoryAdd::Refused) {
        info(added.error, QStringLiteral("Cannot Add File"));
        return;
    }
    // An add can succeed and still carry an error, when the listing was kept but the project file
    // could not be written.
    if (!added.error.isEmpty())
        reportSaveFailure(added.error);
    // The tree gets the new entry only for Added. Other outcomes leave the tree as it is.
    if (added.outcome == CategoryAdd::Added && m_tree && ProjectOpen())
        m_tree->addEntry(section, added.entry);
}

bool TFileMgr::RemoveFromCategory(const QString &section, const QString &entry)
{
    return m_project.RemoveFromCategory(section, entry);
}

// Nothing happens without an open project or when the model refuses. A true result with an error
// means the entry was removed but the file was not written.
void TFileMgr::RemoveProjectFile(const QString &entry)
{
    QString error;
    if (!ProjectOpen() || !m_project.RemoveProjectFile(entry, &error))
        return;
    if (!error.isEmpty())
        reportSaveFailure(error);
    CloseRemovedFile(entry);
}

// The entry's path comes from pathOfEntry so that the matching open document can be closed. The
// tree is then refilled from the model.
void TFileMgr::CloseRemovedFile(const QString &entry)
{
    if (m_main)
        m_main->CloseDocumentByName(m_project.pathOfEntry(entry));
    FillProjectTree(m_tree);
}

QStringList TFileMgr::CategoryFiles(const QString &section) const
{
    return m_project.CategoryFiles(section);
}

QStringList TFileMgr::ProjectSearchFiles() const
{
    return m_project.ProjectSearchFiles();
}

} // namespace qv
