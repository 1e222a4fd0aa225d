#include "projects/projectmodel.h"

#include "projects/projectcategories.h"
#include "projects/projectpaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qv::projects {

namespace {

const QString kProject = QStringLiteral("Project");
const QString kPaths = QStringLiteral("Paths");
const QString kFiles = QStringLiteral("Files");

// Anything this large is not a project file; reading it would only stall.
constexpr qint64 kMaxProjectFileSize = 16 * 1024 * 1024;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString desktopFileOf(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return folderOf(path) + (dot < 0 ? name : name.left(dot)) + QStringLiteral(".dsk");
}

bool sameEntry(const QString &a, const QString &b)
{
    return toSlashes(a).compare(toSlashes(b), Qt::CaseInsensitive) == 0;
}

} // namespace

ProjectFolders ProjectFolders::besideProjectFile(const QString &projectFile)
{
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
    return RootDir;
}

QStringList ProjectFolders::all() const
{
    return {RootDir, ImagesDir, StylesDir, ScriptsDir, CgiDir, OtherDir};
}

ProjectModel::ProjectModel()
    : m_ini(iniOptions())
{
}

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
    m_ini = IniFile(iniOptions());
    m_projectFile = QFileInfo(path).absoluteFilePath();
    m_folders = ProjectFolders::besideProjectFile(m_projectFile);
    m_options = options;
    m_options.DesktopFile = desktopFileOf(m_projectFile);
    // A folder that cannot be made shows up when a file is added to it.
    createFolders(m_folders);
    writeKeys(-1, QString());
    if (!m_ini.save(m_projectFile, error)) {
        m_open = false;
        m_saved = true;
        return false;
    }
    m_open = true;
    m_saved = true;
    return true;
}

void ProjectModel::writeKeys(int openIndex, const QString &openFiles)
{
    const ProjectOptions &o = m_options;
    m_ini.setValue(kProject, QStringLiteral("name"), m_projectFile);
    m_ini.setValue(kProject, QStringLiteral("path"), folderOf(m_projectFile));
    m_ini.setValue(kProject, QStringLiteral("basepath"), o.BasePath);
    m_ini.setValue(kProject, QStringLiteral("basedir"), o.BaseDir);
    m_ini.setValue(kProject, QStringLiteral("template"), flagText(o.UseTemplate));
    m_ini.setValue(kProject, QStringLiteral("templatefile"), o.TemplateFile);
    m_ini.setValue(kProject, QStringLiteral("comments"), flagText(o.UseComments));
    m_ini.setValue(kProject, QStringLiteral("author"), o.Author);
    m_ini.setValue(kProject, QStringLiteral("company"), o.Company);
    m_ini.setValue(kProject, QStringLiteral("copyright"), o.CopyrightText);
    m_ini.setValue(kProject, QStringLiteral("xhtml"), flagText(o.ProjectXhtml));
    m_ini.setValue(kProject, QStringLiteral("wrapping"), flagText(o.ProjectWrapping));
    m_ini.setValue(kProject, QStringLiteral("savedesktop"), flagText(o.SaveDesktop));
    m_ini.setValue(kProject, QStringLiteral("desktopfile"), o.DesktopFile);
    m_ini.setValue(kProject, QStringLiteral("openindex"), QString::number(openIndex));
    m_ini.setValue(kProject, QStringLiteral("openfiles"), openFiles);

    m_ini.setValue(kPaths, QStringLiteral("root"), m_folders.RootDir);
    m_ini.setValue(kPaths, QStringLiteral("images"), m_folders.ImagesDir);
    m_ini.setValue(kPaths, QStringLiteral("css-bin"), m_folders.StylesDir);
    m_ini.setValue(kPaths, QStringLiteral("cgi-bin"), m_folders.CgiDir);
    m_ini.setValue(kPaths, QStringLiteral("js-bin"), m_folders.ScriptsDir);
    m_ini.setValue(kPaths, QStringLiteral("other"), m_folders.OtherDir);
}

bool ProjectModel::readFlag(const QString &key, bool defaultValue) const
{
    bool ok = false;
    const int value = m_ini.value(kProject, key).trimmed().toInt(&ok);
    return ok ? value != 0 : defaultValue;
}

// The folders decide where files are created and copied, so they are taken
// from the file only when every one of them lies in the project file's own
// folder; otherwise all six come from the project file's place.
ProjectFolders ProjectModel::readFolders(const QString &projectFile, bool *rejected) const
{
    const QString home = folderPath(QFileInfo(projectFile).absolutePath());
    const QStringList keys = {QStringLiteral("root"), QStringLiteral("images"), QStringLiteral("css-bin"),
                              QStringLiteral("cgi-bin"), QStringLiteral("js-bin"), QStringLiteral("other")};
    QStringList values;
    bool complete = true;
    *rejected = false;
    for (const QString &key : keys) {
        QString value = toSlashes(m_ini.value(kPaths, key).trimmed());
        if (value.isEmpty()) {
            complete = false;
            values << QString();
            continue;
        }
        if (hasDrivePrefix(value) || value.contains(QChar(0))) {
            *rejected = true;
            values << QString();
            continue;
        }
        if (!QDir::isAbsolutePath(value))
            value = home + value;
        value = folderPath(value);
        if (!isInsideFolder(value, home)) {
            *rejected = true;
            value.clear();
        }
        values << value;
    }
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
    if (!info.exists())
        return result;
    if (!info.isFile()) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is not a file.").arg(path);
        return result;
    }
    if (info.size() > kMaxProjectFileSize) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is too large to be a project file.").arg(path);
        return result;
    }
    IniFile ini(iniOptions());
    QString error;
    if (!ini.load(path, &error)) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = error.isEmpty() ? QStringLiteral("%1 cannot be read.").arg(path) : error;
        return result;
    }
    // Refused before anything is made for it: a file with none of a
    // project's sections, or with bytes no text file holds, is no project file.
    const QStringList sections = ini.sections();
    const bool projectSection = std::any_of(sections.cbegin(), sections.cend(), [](const QString &section) {
        return section.compare(kProject, Qt::CaseInsensitive) == 0 || section.compare(kPaths, Qt::CaseInsensitive) == 0
               || categoryOfSection(section) != nullptr;
    });
    if (!projectSection || ini.serialize().contains('\0')) {
        result.status = ProjectLoadResult::Unreadable;
        result.error = QStringLiteral("%1 is not a project file.").arg(path);
        return result;
    }

    m_ini = ini;
    m_projectFile = info.absoluteFilePath();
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
    result.openIndex = ok && index >= -1 ? index : -1;
    result.status = ProjectLoadResult::Loaded;
    return result;
}

void ProjectModel::finishOpening()
{
    createFolders(m_folders);
    m_open = true;
    m_saved = true;
}

bool ProjectModel::save(int openIndex, const QString &openFiles, QString *error)
{
    writeKeys(openIndex, openFiles);
    if (!m_ini.save(m_projectFile, error))
        return false;
    m_open = true;
    m_saved = true;
    return true;
}

void ProjectModel::close()
{
    m_ini = IniFile(iniOptions());
    m_open = false;
    m_saved = true;
}

void ProjectModel::markModified()
{
    if (m_open)
        m_saved = false;
}

QString ProjectModel::entryOf(const QString &fullPath) const
{
    return relativePath(m_folders.RootDir, fullPath);
}

QString ProjectModel::pathOfEntry(const QString &entry) const
{
    const QString slashed = toSlashes(entry);
    const QString joined = QDir::isAbsolutePath(slashed) ? slashed : m_folders.RootDir + slashed;
    return QFileInfo::exists(joined) ? cleanAbsolutePath(joined) : slashed;
}

QStringList ProjectModel::CategoryFiles(const QString &section) const
{
    QStringList entries;
    const QStringList parts = m_ini.value(section, kFiles).split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString entry = toSlashes(part.trimmed());
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

bool ProjectModel::AddToCategory(const QString &section, const QString &fullPath, QString *error)
{
    m_saved = false;
    const QString entry = entryOf(fullPath);
    for (const QString &listed : CategoryFiles(section)) {
        if (sameEntry(listed, entry))
            return false;
    }
    const QString old = m_ini.value(section, kFiles);
    m_ini.setValue(section, kFiles, old.isEmpty() ? entry : old + QLatin1Char(',') + entry);
    m_ini.save(m_projectFile, error);
    return true;
}

bool ProjectModel::RemoveFromCategory(const QString &section, const QString &entry)
{
    QStringList entries = CategoryFiles(section);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (sameEntry(entries[i], entry)) {
            entries.removeAt(i);
            m_ini.setValue(section, kFiles, entries.join(QLatin1Char(',')));
            return true;
        }
    }
    return false;
}

bool ProjectModel::RemoveProjectFile(const QString &entry, QString *error)
{
    for (const CategoryInfo &category : categoriesInOrder()) {
        if (RemoveFromCategory(category.section, entry)) {
            m_ini.save(m_projectFile, error);
            return true;
        }
    }
    return false;
}

QStringList ProjectModel::ProjectSearchFiles() const
{
    QStringList paths;
    for (const QString &section : {QStringLiteral("Html"), QStringLiteral("JavaScript"),
                                   QStringLiteral("StyleSheets"), QStringLiteral("Other")}) {
        for (const QString &entry : CategoryFiles(section))
            paths << (QDir::isAbsolutePath(entry) ? entry : m_folders.RootDir + entry);
    }
    return paths;
}

} // namespace qv::projects
