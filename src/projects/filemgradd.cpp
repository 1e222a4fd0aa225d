// TFileMgr: adding files to the project (or beside the current document),
// copying them, and the pickers that the assistants use.
#include "projects/tfilemgr.h"

#include "platform/dialogservice.h"
#include "projects/projecthost.h"
#include "platform/newfiles.h"
#include "platform/safefile.h"
#include "projects/assistantdialogs.h"
#include "projects/imagepicker.h"
#include "projects/linkcopy.h"
#include "projects/projectcategories.h"
#include "projects/projectpaths.h"
#include "projects/projecttree.h"

#include <QFileInfo>

namespace qv {

using namespace projects;

// Copies source over destination after asking before any overwrite: SameFile when both name one
// file and nothing is done, KeptExisting when the user declines, Failed after the error is shown,
// Copied otherwise. Callers here stop only on Failed, so a kept existing file is still listed and
// addressed.
TFileMgr::CopyOutcome TFileMgr::copyInto(const QString &source, const QString &destination)
{
    // Identical spellings need no file system check.
    if (source == destination)
        return CopyOutcome::SameFile;
    // A link in the destination's place is replaced itself, never written
    // through: the file it points to may lie anywhere.
    const bool link = QFileInfo(destination).isSymLink();
    // Compared as canonical paths too: copying a file onto itself under another
    // spelling would otherwise destroy it.
    if (!link && sameFile(source, destination))
        return CopyOutcome::SameFile;
    // A link counts as present even when it points nowhere, since QFileInfo::exists follows links
    // and reports false for a broken one.
    if (link || QFileInfo::exists(destination)) {
        const QString name = fileNameOf(destination);
        QString question = QStringLiteral("There is already a file named ") + name
                           + QStringLiteral(" in that directory, Overwrite?");
        if (link) {
            const QString target = linkTarget(destination);
            // The site is the project's root while a project is open, otherwise the folder the
            // copy goes into; the extra warning appears only when the link leads outside it.
            const QString site = ProjectOpen() ? RootDir() : folderOf(destination);
            if (!isInsideFolder(target, site))
                question += QStringLiteral("\n\n%1 is a link to %2, outside the site. Overwriting replaces the "
                                           "link with the copy; %2 stays as it is.")
                                .arg(name, target);
        }
        const int answer = DialogService::messageBox(dialogParent(), question, QStringLiteral("Overwrite File?"),
                                                     MsgIcon::Question, BtnYes | BtnNo);
        // Any answer but Yes, closing the box included, leaves the existing file alone.
        if (answer != BtnYes)
            return CopyOutcome::KeptExisting;
    }
    QString error;
    // A link is replaced by a copy of source; any other destination goes through copyFileAtomic,
    // both reporting their reason in error.
    const bool copied = link ? replaceLinkWithCopy(source, destination, &error)
                             : copyFileAtomic(source, destination, &error);
    if (!copied) {
        DialogService::messageBox(dialogParent(),
                                  QStringLiteral("The file could not be copied.\n\nFrom: %1\nTo: %2\n\n%3")
                                      .arg(source, destination, error),
                                  QStringLiteral("Copy Failed"), MsgIcon::Warning, BtnOk);
        return CopyOutcome::Failed;
    }
    return CopyOutcome::Copied;
}

bool TFileMgr::CopyFileAsk(const QString &source, const QString &destination)
{
    const CopyOutcome outcome = copyInto(source, destination);
    // SameFile counts as success: the file already lies where it was asked for.
    return outcome == CopyOutcome::Copied || outcome == CopyOutcome::SameFile;
}

// Picks where the copy goes, stages its listing, copies, then lists and optionally opens it,
// returning its address relative to the project root or page folder; "" when the user cancels the
// folder browser, the listing is refused or the copy fails.
QString TFileMgr::addFile(FileCategory category, const QString &source, bool askFolder, bool openCopy)
{
    const QString name = fileNameOf(source);
    QString destination;
    std::optional<ProjectModel::StagedAdd> listing;
    if (ProjectOpen()) {
        const QString folder = m_project.folders().folderFor(category);
        destination = folder + name;
        // Only when askFolder is set is the user asked; No leads to the folder browser, whose
        // choice replaces the category's folder.
        if (askFolder) {
            const int answer = DialogService::messageBox(
                dialogParent(), QStringLiteral("Save this file to the default directory?"),
                QStringLiteral("Path Location..."), MsgIcon::Question, BtnYes | BtnNo);
            if (answer != BtnYes) {
                if (!BrowseForFolder(folder, QStringLiteral("Please select or create a folder for the file.")))
                    return QString();
                destination = folderPath(m_browsedFolder) + name;
            }
        }
        // The listing goes into the category's section; staging returns nothing when it cannot be
        // added.
        listing = stageListing(categoryInfo(category).section, destination);
        if (!listing)
            return QString();
    } else {
        // Without a project the copy goes beside the current document, e.g. with the page in /site
        // a source /site/images/banner.png stays as it is and copyInto returns SameFile for it.
        const QString folder = m_main ? m_main->CurrentDocumentFolder() : QString();
        // A file in the page's folder or below it is addressed where it lies
        // ("images/banner.png"): a copy beside the page would only be a second
        // one. With neither a project nor a saved document there is nowhere
        // to copy to either.
        destination = folder.isEmpty() || isInsideFolder(source, folder) ? source : folderPath(folder) + name;
    }

    // Copied before it is listed, so a failed copy lists nothing; a listing
    // the project file cannot hold was refused before anything was copied.
    if (copyInto(source, destination) == CopyOutcome::Failed)
        return QString();
    // Committed only after the copy succeeded or the existing file was kept.
    if (listing)
        commitListing(std::move(*listing));
    if (openCopy && m_main)
        m_main->OpenDocument(destination);
    return RelativeUrl(destination);
}

QString TFileMgr::AddHtmlFile(const QString &source, bool openCopy)
{
    // Html and other files ask whether the default folder will do; the remaining categories go
    // straight to theirs.
    return addFile(FileCategory::Html, source, true, openCopy);
}

QString TFileMgr::AddImageFile(const QString &source)
{
    return addFile(FileCategory::Images, source, false, false);
}

QString TFileMgr::AddScriptFile(const QString &source, bool openCopy)
{
    return addFile(FileCategory::JavaScript, source, false, openCopy);
}

QString TFileMgr::AddStyleSheetFile(const QString &source, bool openCopy)
{
    return addFile(FileCategory::StyleSheets, source, false, openCopy);
}

QString TFileMgr::AddCgiFile(const QString &source)
{
    return addFile(FileCategory::Cgi, source, false, false);
}

QString TFileMgr::AddOtherFile(const QString &source)
{
    return addFile(FileCategory::Other, source, true, false);
}

// addIndex follows the order Html, image, other, script, style sheet, CGI; any other value does
// nothing, as does a cancelled prompt. Html, script and style-sheet copies are opened afterwards.
void TFileMgr::AddProjectFile(int addIndex)
{
    switch (addIndex) {
    case 0:
        if (const QString p = PromptOpenFile(FileDialogKind::Html); !p.isEmpty())
            AddHtmlFile(p, true);
        break;
    case 1:
        if (const QString p = PromptOpenFile(FileDialogKind::Image); !p.isEmpty())
            AddImageFile(p);
        break;
    case 2:
        if (const QString p = PromptOpenFile(FileDialogKind::Any); !p.isEmpty())
            AddOtherFile(p);
        break;
    case 3:
        if (const QString p = PromptOpenFile(FileDialogKind::Script); !p.isEmpty())
            AddScriptFile(p, true);
        break;
    case 4:
        if (const QString p = PromptOpenFile(FileDialogKind::Css); !p.isEmpty())
            AddStyleSheetFile(p, true);
        break;
    case 5:
        if (const QString p = PromptOpenFile(FileDialogKind::Cgi); !p.isEmpty())
            AddCgiFile(p);
        break;
    default:
        break;
    }
}

// Sorts a file into its category by its lower-cased extension, dot included; an unknown one is
// added as an other file, which asks for a folder. Nothing added this way is opened.
QString TFileMgr::addByExtension(const QString &path)
{
    const QString ext = lowerExtension(path);
    static const QStringList html = {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".xhtml"),
                                     QStringLiteral(".shtml"), QStringLiteral(".asp")};
    static const QStringList images = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
                                       QStringLiteral(".ico"), QStringLiteral(".bmp"), QStringLiteral(".png")};
    static const QStringList cgi = {QStringLiteral(".cgi"), QStringLiteral(".pl"), QStringLiteral(".exe")};
    if (html.contains(ext))
        return AddHtmlFile(path, false);
    if (images.contains(ext))
        return AddImageFile(path);
    if (ext == QLatin1String(".js"))
        return AddScriptFile(path, false);
    if (ext == QLatin1String(".css"))
        return AddStyleSheetFile(path, false);
    if (cgi.contains(ext))
        return AddCgiFile(path);
    return AddOtherFile(path);
}

QString TFileMgr::OpenDataFile()
{
    // Uses the kept open dialog, so the next call starts with the file chosen here.
    const QString path = runKeptOpenDialog(filters::AllFiles, QStringLiteral("Open Data File"));
    return path.isEmpty() ? QString() : addByExtension(path);
}

QString TFileMgr::OpenFileWithFilter(const QString &filter)
{
    const QString path = runKeptOpenDialog(filter, QStringLiteral("Open File"));
    return path.isEmpty() ? QString() : addByExtension(path);
}

// Reads the picker's file and pixel size, copies the image into the project and returns e.g.
// "file=images/logo.png,width=120,height=40"; "" when the picker is cancelled or the add fails,
// which also clears m_pickedImage.
QString TFileMgr::SelectImage()
{
    if (!runImageDialog())
        return QString();
    m_pickedImage = m_picker->fileName();
    m_pickedSize = m_picker->fileSize();
    m_pickedWidth = m_picker->pixWidth();
    m_pickedHeight = m_picker->pixHeight();
    m_pickedImage = AddImageFile(m_pickedImage);
    if (m_pickedImage.isEmpty())
        return QString();
    return QStringLiteral("file=%1,width=%2,height=%3").arg(m_pickedImage).arg(m_pickedWidth).arg(m_pickedHeight);
}

QString TFileMgr::PickColor()
{
    return m_assistants ? m_assistants->PickColor(dialogParent()) : QString();
}

QString TFileMgr::RunStyleAssistant(int styleOutputMode)
{
    return m_assistants ? m_assistants->RunStyleAssistant(styleOutputMode, dialogParent()) : QString();
}

QString TFileMgr::ImportStyleSheet()
{
    // Without assistant dialogs, or with an empty choice, nothing is added and "" is returned;
    // otherwise the sheet is added and opened.
    if (!m_assistants)
        return QString();
    const std::optional<QString> file = m_assistants->ImportStyleSheet(dialogParent());
    if (!file || file->isEmpty())
        return QString();
    return AddStyleSheetFile(*file, true);
}

std::optional<TFileMgr::ScriptImport> TFileMgr::ImportScript()
{
    if (!m_assistants)
        return std::nullopt;
    const std::optional<AssistantDialogs::ScriptChoice> choice = m_assistants->ImportScript(dialogParent());
    if (!choice || choice->file.isEmpty())
        return std::nullopt;
    // The address is the added copy's, paired with the language the dialog chose; nothing when the
    // add fails.
    const QString address = AddScriptFile(choice->file, true);
    if (address.isEmpty())
        return std::nullopt;
    return ScriptImport{address, choice->language};
}

// Writes line with a CRLF ending as UTF-8 through NewFiles and opens the file; on failure the
// error is shown and nothing is opened.
void TFileMgr::writeStarterFile(const QString &path, const QString &line)
{
    QString error;
    NewFiles run;
    if (!run.put(path, line.toUtf8() + "\r\n", &error)) {
        DialogService::messageBox(dialogParent(),
                                  QStringLiteral("The file %1 could not be written.\n\n%2").arg(path, error),
                                  QStringLiteral("Write Failed"), MsgIcon::Warning, BtnOk);
        return;
    }
    if (m_main)
        m_main->OpenDocument(path);
}

void TFileMgr::NewStyleSheet(const QString &path)
{
    writeStarterFile(path, QStringLiteral("/* Add style definitions below */"));
}

void TFileMgr::NewScriptFile(const QString &path)
{
    writeStarterFile(path, QStringLiteral("/* Add JavaScript functions and scripting below */"));
}

// Checks the template first, then asks for the page's name, stages its Html listing, copies the
// template there and lists and opens it; each step's failure or cancel ends the call before the
// next. Declining an overwrite still lists and opens the existing file.
void TFileMgr::NewPageFromTemplate()
{
    const QString templateFile = m_project.options().TemplateFile;
    if (templateFile.isEmpty() || !QFileInfo(templateFile).isFile()) {
        info(QStringLiteral("The project template file has been moved or does not exist."),
             QStringLiteral("Cant Find Template File"));
        return;
    }
    const QString path = PromptSaveFile(FileDialogKind::Html);
    if (path.isEmpty())
        return;
    std::optional<ProjectModel::StagedAdd> listing;
    if (ProjectOpen() && !(listing = stageListing(QStringLiteral("Html"), path)))
        return;
    if (copyInto(templateFile, path) == CopyOutcome::Failed)
        return;
    if (listing)
        commitListing(std::move(*listing));
    if (m_main)
        m_main->OpenDocument(path);
}

void TFileMgr::PreviewImages()
{
    // Shows the picker only to browse; its choice is not used.
    runImageDialog();
}

} // namespace qv
