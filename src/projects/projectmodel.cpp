/*
 * Holds one project's ".prj" file as an IniFile in memory, reads it into folders and options, and
 * writes it back. load checks a file before it touches any state, and the caller then calls
 * finishOpening; create, save, commitAdd and RemoveProjectFile write through writeIni or
 * writeBytes. m_generation counts changes to m_ini and m_indexes caches each category's entry
 * list. iniReplaced bumps the first and clears the second whenever the whole ini is swapped.
 * stageAdd records the generation it saw, and commitAdd stages again when it has moved.
 */
#include "projects/projectmodel.h"

#include "platform/safefile.h"
#include "platform/softassert.h"
#include "projects/projectcategories.h"
#include "projects/projectfilecheck.h"
#include "projects/projectpaths.h"

#include <QDir>
#include <QFileInfo>

namespace qv::projects {

namespace {

// Section names of the file; each category keeps its entries in its own section under the kFiles
// key, as one comma-separated value.
const QString kProject = QStringLiteral("Project");
const QString kPaths = QStringLiteral("Paths");
const QString kFiles = QStringLiteral("Files");

// Flags are written as "1" or "0"; readFlag takes any integer and treats nonzero as true.
QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Uses only the file name, so dots in folder names are ignored: "/site/a.prj" gives "/site/a.dsk"
// and "/site/a" gives "/site/a.dsk".
QString desktopFileOf(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return folderOf(path) + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".dsk");
}

} // namespace

ProjectFolders ProjectFolders::besideProjectFile(const QString &projectFile)
{
    // For "/home/u/site/a.prj" the root is "/home/u/site/root/" and images go to
    // "/home/u/site/root/images/".
    return underRoot(folderPath(QFileInfo(projectFile).absolutePath()) + QStringLiteral("root/"));
}

ProjectFolders ProjectFolders::underRoot(const QString &rootDir)
{
    ProjectFolders folders;
    folders.RootDir = rootDir;
    folders.ImagesDir = rootDir + QStringLiteral("images/");
    folders.StylesDir = rootDir + QStringLiteral("css-bin/");
    folders.ScriptsDir = rootDir + QStringLiteral("js-bin/");
    folders.CgiDir = rootDir + QStringLiteral("cgi-bin/");
    folders.OtherDir = rootDir + QStringLiteral("other/");
    return folders;
}

QString ProjectFolders::folderFor(FileCategory category) const
{
    switch (category) {
    case FileCategory::Html: return RootDir;
    case FileCategory::Images: return ImagesDir;
    case FileCategory::Other: return OtherDir;
    case FileCategory::JavaScript: return ScriptsDir;
    case FileCategory::StyleSheets: return StylesDir;
    case FileCategory::Cgi: return CgiDir;
    }
    // Reached only for a category value outside the enum's cases.
    return RootDir;
}

QStringList ProjectFolders::all() const
{
    // This order decides which folder folderOutside reports first; it differs from the key order
    // readFolders reads.
    return {RootDir, ImagesDir, StylesDir, ScriptsDir, CgiDir, OtherDir};
}

ProjectModel::ProjectModel()
    : m_ini(iniOptions())
{
}

// Every IniFile the model builds uses these options, so a reset, a load and a create read and
// write the same format.
IniFile::Options ProjectModel::iniOptions()
{
    IniFile::Options options;
    options.trimValues = true;
    options.commentPrefixes = QStringLiteral(";");
    options.newFileLineBreak = "\r\n";
    options.emptyLineAfterSection = true;
    return options;
}

QString ProjectModel::folderOutside(const ProjectFolders &folders, const QString &projectFile)
{
    const QString home = folderPath(QFileInfo(projectFile).absolutePath());
    for (const QString &folder : folders.all()) {
        // Empty folders are skipped, not reported; isInsideFolder resolves links, so a folder
        // reached through a link to elsewhere counts as outside.
        if (!folder.isEmpty() && !isInsideFolder(folder, home))
            return folder;
    }
    return QString();
}

bool ProjectModel::createFolders(const ProjectFolders &folders)
{
    bool ok = true;
    for (const QString &folder : folders.all())
        ok = !folder.isEmpty() && QDir().mkpath(folder) && ok;
    return ok;
}

bool ProjectModel::create(const QString &path, const ProjectOptions &options, QString *error)
{
    // The old ini and its indexes are discarded before anything else, so no staged add or index
    // survives into the new project.
    m_ini = IniFile(iniOptions());
    iniReplaced();
    m_projectFile = QFileInfo(path).absoluteFilePath();
    m_folders = ProjectFolders::besideProjectFile(m_projectFile);
    m_options = options;
    // The desktop file is always derived from the project file's name; any DesktopFile in options
    // is replaced.
    m_options.DesktopFile = desktopFileOf(m_projectFile);
    // A folder that cannot be made shows up when a file is added to it.
    createFolders(m_folders);
    // -1 and an empty list: a new project has no open documents.
    writeKeys(m_ini, -1, QString());
    if (!writeIni(m_ini, error)) {
        // The project file, folders and options keep their new values even though the project is
        // not open.
        m_open = false;
        m_saved = true;
        return false;
    }
    m_open = true;
    m_saved = true;
    return true;
}

void ProjectModel::writeKeys(IniFile &ini, int openIndex, const QString &openFiles) const
{
    const ProjectOptions &o = m_options;
    // Only [Project] and [Paths] keys are set; category sections and any unknown keys already in
    // ini are left as they are.
    ini.setValue(kProject, QStringLiteral("name"), m_projectFile);
    ini.setValue(kProject, QStringLiteral("path"), folderOf(m_projectFile));
    ini.setValue(kProject, QStringLiteral("basepath"), o.BasePath);
    ini.setValue(kProject, QStringLiteral("basedir"), o.BaseDir);
    ini.setValue(kProject, QStringLiteral("template"), flagText(o.UseTemplate));
    ini.setValue(kProject, QStringLiteral("templatefile"), o.TemplateFile);
    ini.setValue(kProject, QStringLiteral("comments"), flagText(o.UseComments));
    ini.setValue(kProject, QStringLiteral("author"), o.Author);
    ini.setValue(kProject, QStringLiteral("company"), o.Company);
    ini.setValue(kProject, QStringLiteral("copyright"), o.CopyrightText);
    ini.setValue(kProject, QStringLiteral("xhtml"), flagText(o.ProjectXhtml));
    ini.setValue(kProject, QStringLiteral("wrapping"), flagText(o.ProjectWrapping));
    ini.setValue(kProject, QStringLiteral("savedesktop"), flagText(o.SaveDesktop));
    ini.setValue(kProject, QStringLiteral("desktopfile"), o.DesktopFile);
    ini.setValue(kProject, QStringLiteral("openindex"), QString::number(openIndex));
    ini.setValue(kProject, QStringLiteral("openfiles"), openFiles);

    ini.setValue(kPaths, QStringLiteral("root"), m_folders.RootDir);
    ini.setValue(kPaths, QStringLiteral("images"), m_folders.ImagesDir);
    ini.setValue(kPaths, QStringLiteral("css-bin"), m_folders.StylesDir);
    ini.setValue(kPaths, QStringLiteral("cgi-bin"), m_folders.CgiDir);
    ini.setValue(kPaths, QStringLiteral("js-bin"), m_folders.ScriptsDir);
    ini.setValue(kPaths, QStringLiteral("other"), m_folders.OtherDir);
}

bool ProjectModel::readFlag(const QString &key, bool defaultValue) const
{
    bool ok = false;
    // A missing or non-numeric value such as "yes" gives defaultValue; "2" gives true.
    const int value = m_ini.value(kProject, key).trimmed().toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

// The folders decide where files are created and copied, so they are taken
// from the file only when every one of them lies in the project file's own
// folder; otherwise all six come from the project file's place.
ProjectFolders ProjectModel::readFolders(const QString &projectFile, bool *rejected) const
{
    // The project file's folder, cleaned and ending with "/", against which every [Paths] value is
    // checked.
    const QString home = folderPath(QFileInfo(projectFile).absolutePath());
    const QStringList keys = {QStringLiteral("root"), QStringLiteral("images"), QStringLiteral("css-bin"),
                              QStringLiteral("cgi-bin"), QStringLiteral("js-bin"), QStringLiteral("other")};
    QStringList values;
    bool complete = true;
    *rejected = false;
    for (const QString &key : keys) {
        QString value = toSlashes(m_ini.value(kPaths, key).trimmed());
        // A missing key is not a rejection: the folders fall back, but rejected stays false.
        if (value.isEmpty()) {
            complete = false;
            values << QString();
            continue;
        }
        // A Windows drive form such as "C:/x" or a NUL character is refused outright.
        if (hasDrivePrefix(value) || value.contains(QChar(0))) {
            *rejected = true;
            values << QString();
            continue;
        }
        if (!QDir::isAbsolutePath(value))
            value = home + value;
        // Cleaning resolves "..", so "../elsewhere/" lands outside home and is rejected below.
        value = folderPath(value);
        if (!isInsideFolder(value, home)) {
            *rejected = true;
            value.clear();
        }
        values << value;
    }
    // One bad or missing key makes all six folders fall back together, so they are never taken
    // partly from the file.
    if (!complete || *rejected)
        return ProjectFolders::besideProjectFile(projectFile);
    ProjectFolders folders;
    folders.RootDir = values[0];
    folders.ImagesDir = values[1];
    folders.StylesDir = values[2];
    folders.CgiDir = values[3];
    folders.ScriptsDir = values[4];
    folders.OtherDir = values[5];
    return folders;
}

ProjectLoadResult ProjectModel::load(const QString &path)
{
    ProjectLoadResult result;
    const QFileInfo info(path);
    // A missing file returns the default Missing status, with the model untouched.
    if (!info.exists())
        return result;
    if (!info.isFile()) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is not a file.").arg(path);
        return result;
    }
    // The size is checked before reading and the same limit is passed to the load as well.
    if (info.size() > kMaxProjectFileSize) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is too large to be a project file.").arg(path);
        return result;
    }
    IniFile ini(iniOptions());
    QString error;
    if (!ini.load(path, &error, kMaxProjectFileSize)) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = error.isEmpty() ? QStringLiteral("%1 cannot be read.").arg(path) : error;
        return result;
    }
    // Refused before anything is made for it: a file with none of a
    // project's sections, or with bytes no text file holds, is no project file.
    if (projectFileFault(ini, ini.serialize()) != ProjectFileFault::None) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is not a project file.").arg(path);
        return result;
    }

    // Only from here on does the model change; every refusal above leaves the previous project in
    // place.
    m_ini = ini;
    iniReplaced();
    m_projectFile = info.absoluteFilePath();
    // pathsRejected is filled here, for the caller to warn about.
    m_folders = readFolders(m_projectFile, &result.pathsRejected);
    // The folder beside the project file may itself be a link to elsewhere.
    result.outsideFolder = folderOutside(m_folders, m_projectFile);
    if (!result.outsideFolder.isEmpty())
        result.outsideTarget = resolvedPath(result.outsideFolder);

    const QString rootAddress = fileUrlOfFolder(m_folders.RootDir);
    ProjectOptions &o = m_options;
    o.BasePath = m_ini.value(kProject, QStringLiteral("basepath"), rootAddress);
    o.BaseDir = m_ini.value(kProject, QStringLiteral("basedir"), rootAddress);
    o.UseTemplate = readFlag(QStringLiteral("template"), false);
    o.TemplateFile = toSlashes(m_ini.value(kProject, QStringLiteral("templatefile")));
    o.UseComments = readFlag(QStringLiteral("comments"), false);
    o.Author = m_ini.value(kProject, QStringLiteral("author"));
    o.Company = m_ini.value(kProject, QStringLiteral("company"));
    o.CopyrightText = m_ini.value(kProject, QStringLiteral("copyright"));
    o.SaveDesktop = readFlag(QStringLiteral("savedesktop"), false);
    o.DesktopFile = toSlashes(m_ini.value(kProject, QStringLiteral("desktopfile")));
    o.ProjectXhtml = readFlag(QStringLiteral("xhtml"), false);
    o.ProjectWrapping = readFlag(QStringLiteral("wrapping"), false);

    result.openFiles = toSlashes(m_ini.value(kProject, QStringLiteral("openfiles")));
    bool ok = false;
    const int index = m_ini.value(kProject, QStringLiteral("openindex")).toInt(&ok);
    // A non-numeric value or one below -1 becomes -1, no open index.
    result.openIndex = ok && index >= -1 ? index : -1;
    result.status = ProjectLoadResult::Loaded;
    return result;
}

void ProjectModel::finishOpening()
{
    // The result is not checked: a folder that cannot be made shows up when a file is added to it.
    createFolders(m_folders);
    m_open = true;
    m_saved = true;
}

bool ProjectModel::save(int openIndex, const QString &openFiles, QString *error)
{
    // Written from a copy: a save that is refused or fails leaves the project
    // as it was.
    IniFile next = m_ini;
    writeKeys(next, openIndex, openFiles);
    if (!writeIni(next, error))
        return false;
    m_ini = next;
    // The generation moves although the indexes stay valid, because writeKeys touches only
    // [Project] and [Paths]. A staged add holds a copy of the old ini, and committing it unchanged
    // would undo the keys just saved.
    ++m_generation;
    m_open = true;
    m_saved = true;
    return true;
}

void ProjectModel::close()
{
    // m_projectFile, m_folders and m_options are left as they are.
    m_ini = IniFile(iniOptions());
    iniReplaced();
    m_open = false;
    m_saved = true;
}

void ProjectModel::markModified()
{
    // Has no effect while no project is open, so a closed project always reads as saved.
    if (m_open)
        m_saved = false;
}

QString ProjectModel::entryOf(const QString &fullPath) const
{
    // With root "/site/root/", "/site/root/images/a.png" gives "images/a.png" and "/site/x.html"
    // gives "../x.html".
    return relativePath(m_folders.RootDir, fullPath);
}

QString ProjectModel::pathOfEntry(const QString &entry) const
{
    const QString slashed = toSlashes(entry);
    const QString joined = QDir::isAbsolutePath(slashed) ? slashed : m_folders.RootDir + slashed;
    // An entry whose file does not exist comes back as the slashed entry itself, which may still
    // be relative.
    return QFileInfo::exists(joined) ? cleanAbsolutePath(joined) : slashed;
}

QStringList ProjectModel::CategoryFiles(const QString &section) const
{
    QStringList entries;
    // Blanks around entries are trimmed and empty parts dropped, so "a.html, ,b.css," lists
    // "a.html" and "b.css".
    const QStringList parts = m_ini.value(section, kFiles).split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString entry = toSlashes(part.trimmed());
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

ProjectModel::StagedAdd ProjectModel::stageAdd(const QString &section, const QString &fullPath) const
{
    StagedAdd staged;
    staged.section = section;
    staged.fullPath = fullPath;
    staged.generation = m_generation;
    CategoryAdd &result = staged.result;
    result.entry = entryOf(fullPath);
    // Checked first, before any index is built or the ini is copied.
    if (!entryFitsProjectFile(result.entry)) {
        result.error = QStringLiteral("The file %1 cannot be added to the project: a project file cannot hold a "
                                      "name with a comma, a backslash or a control character such as a line break, "
                                      "nor one that begins or ends with a blank. Rename the file and add it again.")
                           .arg(result.entry);
        return staged;
    }
    const QString old = m_ini.value(section, kFiles);
    // Section names are case-folded, so "Html" and "HTML" share one index.
    const QString sectionKey = section.toCaseFolded();
    auto index = m_indexes.find(sectionKey);
    if (index == m_indexes.end()) {
        index = m_indexes.insert(sectionKey, CategoryEntryIndex());
        index->rebuild(old);
    }
    if (index->contains(old, result.entry)) {
        result.outcome = CategoryAdd::AlreadyListed;
        return staged;
    }
    staged.ini = m_ini;
    // The position where the new entry starts in the new value: with old "a.html" (6 characters)
    // it is 7, and 0 when the list was empty. commitAdd passes it to the index.
    staged.offset = old.isEmpty() ? 0 : old.size() + 1;
    // The entry's name was checked above: the value reads back as written.
    const bool set = staged.ini.setValue(section, kFiles, old.isEmpty() ? result.entry : old + QLatin1Char(',') + result.entry);
    QV_CHECK(set, QStringLiteral("project section %1 cannot take the entry %2").arg(section, result.entry),
             result.error = QStringLiteral("The file %1 cannot be added to the project.").arg(result.entry);
             return staged);
    // Serialized once, so commitAdd writes exactly the bytes that were checked here.
    staged.bytes = staged.ini.serialize();
    const ProjectFileFault fault = projectFileFault(staged.ini, staged.bytes);
    if (fault != ProjectFileFault::None) {
        result.error = QStringLiteral("The file %1 cannot be added to the project file %2.\n\n%3")
                           .arg(result.entry, m_projectFile, writeFaultText(fault, staged.bytes.size()));
        // Nothing of the refused file is kept, and the outcome stays at its default, Refused.
        staged.ini = IniFile();
        staged.bytes.clear();
        return staged;
    }
    result.outcome = CategoryAdd::Added;
    return staged;
}

CategoryAdd ProjectModel::commitAdd(StagedAdd staged)
{
    // Any change since staging, whether a save, a removal, another add or a reload, means the copy
    // in staged is stale; staging again checks the entry against the current file.
    if (staged.generation != m_generation)
        staged = stageAdd(staged.section, staged.fullPath);
    CategoryAdd result = staged.result;
    if (result.outcome == CategoryAdd::Refused)
        return result;
    // AlreadyListed also marks the project modified, as the header states.
    m_saved = false;
    if (result.outcome == CategoryAdd::AlreadyListed)
        return result;
    // Listed even when the write fails: the project stays modified and a
    // later save writes it.
    writeBytes(staged.bytes, &result.error);
    // m_ini is replaced directly rather than through iniReplaced, so the other sections' indexes
    // stay valid and only this one is extended.
    m_ini = staged.ini;
    ++m_generation;
    const auto index = m_indexes.find(staged.section.toCaseFolded());
    // The index is extended at the recorded offset rather than rebuilt from the new value.
    if (index != m_indexes.end())
        index->append(staged.offset, result.entry);
    return result;
}

CategoryAdd ProjectModel::AddToCategory(const QString &section, const QString &fullPath)
{
    return commitAdd(stageAdd(section, fullPath));
}

bool ProjectModel::RemoveFromCategory(const QString &section, const QString &entry)
{
    QStringList entries = CategoryFiles(section);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only the first matching entry is removed. Rejoining the list also drops the empty parts
        // that CategoryFiles skipped.
        if (sameEntry(entries[i], entry)) {
            entries.removeAt(i);
            m_ini.setValue(section, kFiles, entries.join(QLatin1Char(',')));
            ++m_generation;
            // The section's index is dropped, since offsets after the removed entry have shifted;
            // the next add rebuilds it.
            m_indexes.remove(section.toCaseFolded());
            return true;
        }
    }
    // Nothing is written or marked modified here; RemoveProjectFile does the write.
    return false;
}

bool ProjectModel::RemoveProjectFile(const QString &entry, QString *error)
{
    for (const CategoryInfo &category : categoriesInOrder()) {
        if (RemoveFromCategory(category.section, entry)) {
            // Returns true even when this write fails; error then tells the caller, and the entry
            // stays removed in memory.
            writeIni(m_ini, error);
            return true;
        }
    }
    return false;
}

bool ProjectModel::writeIni(const IniFile &ini, QString *error) const
{
    const QByteArray bytes = ini.serialize();
    // The same check load applies, so the model never writes a file it would refuse to open.
    const ProjectFileFault fault = projectFileFault(ini, bytes);
    if (fault != ProjectFileFault::None) {
        if (error)
            *error = writeFaultText(fault, bytes.size());
        return false;
    }
    return writeBytes(bytes, error);
}

bool ProjectModel::writeBytes(const QByteArray &bytes, QString *error) const
{
    return writeFileAtomic(m_projectFile, bytes, error);
}

void ProjectModel::iniReplaced()
{
    // Any StagedAdd taken before this will be staged again in commitAdd.
    ++m_generation;
    m_indexes.clear();
}

QStringList ProjectModel::ProjectSearchFiles() const
{
    QStringList paths;
    // Images and Cgi are left out, and relative entries are joined to RootDir without checking
    // that the file exists, unlike pathOfEntry.
    for (const QString &section : {QStringLiteral("Html"), QStringLiteral("JavaScript"),
                                   QStringLiteral("StyleSheets"), QStringLiteral("Other")}) {
        for (const QString &entry : CategoryFiles(section))
            paths << (QDir::isAbsolutePath(entry) ? entry : m_folders.RootDir + entry);
    }
    return paths;
}

} // namespace qv::projects
