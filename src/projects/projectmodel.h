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
#include "projects/categoryentries.h"

#include <QHash>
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

// What an add to a category came to.
struct CategoryAdd
{
    enum Outcome {
        Added,         // listed (and written, unless error says otherwise)
        AlreadyListed, // in any letter case: nothing written
        Refused,       // the project file could not hold it: nothing changed
    };
    Outcome outcome = Refused;
    QString entry;
    // Why it was refused, or why the listed entry could not be written.
    QString error;
};

class ProjectModel
{
public:
    // An add made ready by stageAdd and carried out by commitAdd: the project
    // file as it will be written, so that the caller can do its own part in
    // between (copy the file) and nothing at all happens on a refusal.
    struct StagedAdd
    {
        QString section;
        QString fullPath;
        CategoryAdd result;

    private:
        friend class ProjectModel;
        IniFile ini;
        QByteArray bytes;
        qsizetype offset = 0;
        quint64 generation = 0;
    };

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
    // The entry of fullPath looked up in the section (in constant time, by an
    // index built on the section's first add) and, when new, the project
    // file with it appended, checked as a load would check it. Changes
    // nothing. Refused: a name the file cannot hold, or a file that would
    // outgrow kMaxProjectFileSize.
    StagedAdd stageAdd(const QString &section, const QString &fullPath) const;
    // Lists a staged entry and writes the whole file; the project counts as
    // modified unless the add was refused. A write that fails keeps the entry
    // listed in memory (error set). Staged before another change of the
    // model, the add is staged again first.
    CategoryAdd commitAdd(StagedAdd staged);
    CategoryAdd AddToCategory(const QString &section, const QString &fullPath);
    bool RemoveFromCategory(const QString &section, const QString &entry);
    // Takes the entry from the first category that lists it and writes the
    // file (error set when that fails); false when no category lists it.
    bool RemoveProjectFile(const QString &entry, QString *error = nullptr);
    // Html, JavaScript, StyleSheets and Other entries as full paths.
    QStringList ProjectSearchFiles() const;

private:
    void writeKeys(IniFile &ini, int openIndex, const QString &openFiles) const;
    // Writes the file, refusing (error set, nothing written) what a load
    // would refuse.
    bool writeIni(const IniFile &ini, QString *error) const;
    bool writeBytes(const QByteArray &bytes, QString *error) const;
    // The ini was replaced: staged adds and every index are stale.
    void iniReplaced();
    static bool createFolders(const ProjectFolders &folders);
    ProjectFolders readFolders(const QString &projectFile, bool *rejected) const;
    bool readFlag(const QString &key, bool defaultValue) const;

    IniFile m_ini;
    QString m_projectFile;
    ProjectFolders m_folders;
    ProjectOptions m_options;
    bool m_open = false;
    bool m_saved = true;
    quint64 m_generation = 0;
    // Per case-folded section, built on its first add.
    mutable QHash<QString, CategoryEntryIndex> m_indexes;
};

} // namespace qv::projects
