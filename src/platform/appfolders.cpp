/*
 * Works out once per process where the program, its shipped files and the user's files lie, then
 * creates or seeds the per-user folders. One static Folders record holds the result. init() or
 * overrideRoot() fills it and sets ready, and every accessor goes through ensure(), which runs
 * init() on first use. reset() clears the record. Stored folders pass through withSlash(), so
 * accessors append subfolder names directly.
 */
#include "platform/appfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {

struct Folders
{
    bool ready = false;
    bool inPlace = true;
    QString programDir;
    QString programPath;
    QString sharedDir;
    QString userDir;
};

Folders &folders()
{
    static Folders f;
    return f;
}

QString withSlash(const QString &path)
{
    // An empty path stays empty instead of becoming the current directory with a slash.
    if (path.isEmpty())
        return path;
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString runningProgramPath()
{
    // applicationFilePath needs an application object; before one exists, the /proc/self/exe link
    // names the executable.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// Copies a shipped folder into a per-user one that does not exist yet.
void seedFolder(const QString &from, const QString &to)
{
    // Any existing entry at to, even an empty folder, stops seeding, so later starts never
    // overwrite the user's copies. The folder is made even when there is nothing to copy.
    if (QFileInfo::exists(to))
        return;
    QDir().mkpath(to);
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        // to ends with '/', so the relative path appends directly: from /usr/share/quorvane/Data/
        // and file /usr/share/quorvane/Data/x/y.txt, the target is to + "x/y.txt".
        const QString target = to + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(path, target);
            // Shipped files may be read-only; the user's copies are the user's.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
}

QString defaultUserDir()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QLatin1String("/.local/share");
    return withSlash(data + QLatin1String("/Quorvane"));
}

QString findSharedDir(const QString &programDir)
{
    // programDir ends with '/', so this is the share folder beside the program's folder:
    // /opt/q/bin/ gives /opt/q/share/quorvane.
    const QString beside = QDir::cleanPath(programDir + QLatin1String("../share/quorvane"));
    if (QFileInfo(beside).isDir())
        return withSlash(beside);
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = d + QLatin1String("/quorvane");
        // A system data folder counts only when its quorvane folder holds a Data subfolder.
        if (QFileInfo(candidate + QLatin1String("/Data")).isDir())
            return withSlash(candidate);
    }
    return withSlash(beside);
}

void setUp(Folders &f)
{
    if (f.inPlace) {
        QDir().mkpath(f.programDir + QLatin1String("Projects"));
        QDir().mkpath(f.programDir + QLatin1String("Tidy"));
        return;
    }
    QDir().mkpath(f.userDir);
    // Each folder is seeded on its own, so a missing one is filled even when its siblings already
    // exist.
    seedFolder(f.sharedDir + QLatin1String("Data/"), f.userDir + QLatin1String("Data/"));
    seedFolder(f.sharedDir + QLatin1String("Projects/"), f.userDir + QLatin1String("Projects/"));
    seedFolder(f.sharedDir + QLatin1String("Tidy/"), f.userDir + QLatin1String("Tidy/"));
}

const Folders &ensure()
{
    Folders &f = folders();
    if (!f.ready)
        AppFolders::init();
    return f;
}

} // namespace

void AppFolders::init()
{
    Folders &f = folders();
    if (f.ready)
        return;
    f.programPath = runningProgramPath();
    f.programDir = withSlash(QFileInfo(f.programPath).absolutePath());
    // A Data folder beside the executable is what marks a build-tree run.
    f.inPlace = QFileInfo(f.programDir + QLatin1String("Data")).isDir();
    if (f.inPlace) {
        f.sharedDir = f.programDir;
        f.userDir = f.programDir;
    } else {
        f.sharedDir = findSharedDir(f.programDir);
        f.userDir = defaultUserDir();
    }
    // ready is set before setUp runs, and the results of mkpath and copy are not checked. The
    // record stays in use whether or not the folders could be made.
    f.ready = true;
    setUp(f);
}

void AppFolders::overrideRoot(const QString &programDir, const QString &userDir)
{
    Folders &f = folders();
    f.programDir = withSlash(programDir);
    f.programPath = f.programDir + QLatin1String("qvx10");
    f.inPlace = userDir.isEmpty();
    if (f.inPlace) {
        f.sharedDir = f.programDir;
        f.userDir = f.programDir;
    } else {
        const QString beside = QDir::cleanPath(f.programDir + QLatin1String("../share/quorvane"));
        // With no share folder beside the given program folder, the program folder itself serves
        // as the shared root.
        f.sharedDir = QFileInfo(beside).isDir() ? withSlash(beside) : f.programDir;
        f.userDir = withSlash(userDir);
    }
    f.ready = true;
    setUp(f);
}

void AppFolders::reset()
{
    // A default record has ready false, so the next accessor runs init() for the real program.
    folders() = Folders();
}

bool AppFolders::runsInPlace() { return ensure().inPlace; }
QString AppFolders::sharedDir() { return ensure().sharedDir; }
QString AppFolders::userDir() { return ensure().userDir; }
QString AppFolders::programDir() { return ensure().programDir; }
QString AppFolders::programPath() { return ensure().programPath; }
QString AppFolders::dataDir() { return ensure().userDir + QLatin1String("Data/"); }
QString AppFolders::helpDir() { return ensure().sharedDir + QLatin1String("Help/"); }
QString AppFolders::projectsDir() { return ensure().userDir + QLatin1String("Projects/"); }
QString AppFolders::tidyDir() { return ensure().userDir + QLatin1String("Tidy/"); }

} // namespace qv
