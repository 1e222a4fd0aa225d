#pragma once
// The open project: its ".prj" file (kept whole in memory, so sections and keys
// the program does not know survive every save), its site folders and its
// options. No dialogs and no widgets: the file services add the questions,
// the tree and the main window around it.
//
// Folders end with "/". Project entries are paths relative to the site root
// with "/" separators, compared without case.
#include "platform/inifile.h"
#include "platform/sharedtypes.h"

#include <QString>
#include <QStringList>

namespace qv::projects {

struct ProjectFolders
{
    QString RootDir;
    QString ImagesDir;
    QString StylesDir;
    QString CgiDir;
    QString ScriptsDir;
    QString OtherDir;

    // root = the project file's folder + "root/", the categories below it.
    static ProjectFolders besideProjectFile(const QString &projectFile);
    static ProjectFolders underRoot(const QString &rootDir);
    QString folderFor(FileCategory category) const;
    QStringList all() const;
};

struct ProjectOptions
{
    QString BasePath;
    QString BaseDir;
    bool UseTemplate = false;
    QString TemplateFile;
    bool UseComments = false;
    QString Author;
    QString Company;
    QString CopyrightText;
    bool ProjectXhtml = false;
    bool ProjectWrapping = false;
    bool SaveDesktop = false;
    QString DesktopFile;
};

// What a load found besides the options.
struct ProjectLoadResult
{
    enum Status { Missing, Unreadable, Loaded };
    Status status = Missing;
    QString error;
    QString openFiles;       // "path,path,", last tab first
    int openIndex = -1;
    bool pathsRejected = false; // [Paths] named folders outside the project's folder
    // A site folder in use that leads outside the project's folder (the
    // folder beside the project file is a link to elsewhere), and where it
    // really leads; both empty when every one lies inside.
    QString outsideFolder;
    QString outsideTarget;
};

class ProjectModel
{
public:
    ProjectModel();

    static IniFile::Options iniOptions();

    // The first of the folders that leads outside the project file's folder
    // (links and ".." resolved); empty when none does.
    static QString folderOutside(const ProjectFolders &folders, const QString &projectFile);

    // Starts a project in the file at path with the options given (BasePath,
    // BaseDir, template, comments, output flags, SaveDesktop): derives the
    // folders, creates them, writes [Project] and [Paths] and replaces any
    // file of that name. False with error when the file cannot be written;
    // nothing is open then.
    bool create(const QString &path, const ProjectOptions &options, QString *error = nullptr);

    // Reads the file into the fields; the project is not open yet (the caller
    // reopens its documents first, then calls finishOpening). A missing or
    // unreadable file changes nothing.
    ProjectLoadResult load(const QString &path);
    // Creates the site folders and marks the project open and saved.
    void finishOpening();

    // Writes every [Project] and [Paths] key and the whole file. False with
    // error when it cannot be written; the flags keep their values then.
    bool save(int openIndex, const QString &openFiles, QString *error = nullptr);
    // Keeps the folder and option fields (the save dialogs start there).
    void close();
    void markModified();

    bool isOpen() const { return m_open; }
    bool isSaved() const { return m_saved; }
    QString projectFile() const { return m_projectFile; }
    const ProjectFolders &folders() const { return m_folders; }
    const ProjectOptions &options() const { return m_options; }
    void setOptions(const ProjectOptions &options) { m_options = options; }
    const IniFile &ini() const { return m_ini; }

    // Entry of a full path: relative to the site root.
    QString entryOf(const QString &fullPath) const;
    // Full path of an entry: RootDir + entry when that file exists, else the
    // entry itself.
    QString pathOfEntry(const QString &entry) const;

    QStringList CategoryFiles(const QString &section) const;
    // Lists the file under the section and writes the project file when the
    // entry is new; the project counts as modified in every case. Returns
    // whether the list changed; error is set when the file cannot be written.
    bool AddToCategory(const QString &section, const QString &fullPath, QString *error = nullptr);
    bool RemoveFromCategory(const QString &section, const QString &entry);
    // Takes the entry from the first category that lists it and writes the
    // file (error set when that fails); false when no category lists it.
    bool RemoveProjectFile(const QString &entry, QString *error = nullptr);
    // Html, JavaScript, StyleSheets and Other entries as full paths.
    QStringList ProjectSearchFiles() const;

private:
    void writeKeys(int openIndex, const QString &openFiles);
    static bool createFolders(const ProjectFolders &folders);
    ProjectFolders readFolders(const QString &projectFile, bool *rejected) const;
    bool readFlag(const QString &key, bool defaultValue) const;

    IniFile m_ini;
    QString m_projectFile;
    ProjectFolders m_folders;
    ProjectOptions m_options;
    bool m_open = false;
    bool m_saved = true;
};

} // namespace qv::projects
