// Start-up with the program's own command line and settings file: every
// argument is a file (by the bytes the system gave), and a settings file that
// cannot be read is announced once and never written over.
#include "app/frmmain.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/inifile.h"
#include "platform/useraccess.h"
#include "settings/treg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include "waituntil.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared so that start() can copy the test process's own environment into the child it spawns.
extern char **environ;

using namespace qv;

namespace {

// QV_BINARY_DIR is joined to the literal at compile time, so it must expand to a string literal
// naming the build folder.
const QByteArray Program = QByteArrayLiteral(QV_BINARY_DIR "/bin/qvx10");

// Gives an empty array when the file cannot be opened, so a missing settings file or dialog log
// reads as empty; the waits below take that as "not yet".
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The real program in a folder of its own, started with arguments given as
// raw bytes (QProcess would pass them as UTF-8 text).
class ProgramRun : public ::testing::Test
{
protected:
    // Every test gets fresh folders under its own temporary folder; "run" is made owner-only
    // (0700) because Qt expects that of the runtime folder it is pointed at.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Fails with a clear message when the binary is missing, rather than letting posix_spawn
        // fail later.
        ASSERT_EQ(::access(Program.constData(), X_OK), 0) << "the program is not built";
        QDir root(m_dir.path());
        for (const char *folder : {"run", "config/Oxbrin", "data", "home", "work"})
            root.mkpath(QLatin1String(folder));
        ::chmod(QFile::encodeName(root.filePath("run")).constData(), 0700);
    }
    // m_pid stays 0 unless a child was spawned; a spawned child is killed and reaped so it never
    // outlives the test or its temporary folder.
    void TearDown() override
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // The settings file the program reads, since start() points XDG_CONFIG_HOME at the "config"
    // folder.
    QString hive() const { return path("config/Oxbrin/registry.ini"); }
    QString dialogLog() const { return path("dialogs.log"); }

    // Passes the arguments as raw bytes. Inherited XDG_, HOME and QV_DIALOG entries are dropped,
    // so the child sees only this test's folders and log. The offscreen platform needs no display.
    void start(const QList<QByteArray> &arguments)
    {
        QList<QByteArray> env;
        for (char **e = environ; *e; ++e) {
            const QByteArray entry(*e);
            if (!entry.startsWith("XDG_") && !entry.startsWith("HOME=") && !entry.startsWith("QV_DIALOG"))
                env << entry;
        }
        env << "QT_QPA_PLATFORM=offscreen"
            << "XDG_RUNTIME_DIR=" + QFile::encodeName(path("run")) << "XDG_CONFIG_HOME=" + QFile::encodeName(path("config"))
            << "XDG_DATA_HOME=" + QFile::encodeName(path("data")) << "HOME=" + QFile::encodeName(path("home"))
            // Every dialog is logged and answered with its default, never shown.
            << "QV_DIALOG_LOG=" + QFile::encodeName(dialogLog());
        // These pointers point into the QByteArrays of env and args, which stay alive as locals
        // until posix_spawn has returned.
        std::vector<char *> envp;
        for (QByteArray &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // argv[0] is the program path, followed by the arguments byte for byte.
        QList<QByteArray> args{Program};
        args += arguments;
        std::vector<char *> argv;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        // Relative names are found from the working folder.
        char cwd[PATH_MAX];
        // chdir changes the test process's own folder. It is put back before the spawn result is
        // checked, so a failed spawn does not leave the test running in "work".
        ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
        ASSERT_EQ(::chdir(QFile::encodeName(path("work")).constData()), 0);
        const int spawned = ::posix_spawn(&m_pid, Program.constData(), nullptr, nullptr, argv.data(), envp.data());
        ASSERT_EQ(::chdir(cwd), 0);
        ASSERT_EQ(spawned, 0);
    }

    // Reads the recent-files list from the settings file the child writes. It is empty while that
    // file is missing or unreadable.
    QStringList recentFiles() const
    {
        IniFile ini;
        ini.parse(readAll(hive()));
        return TReg::SplitList(ini.value(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("RecentFiles")));
    }

    // Uses open() with the native byte path, so names that are not valid text, such as the Latin-1
    // one, are created exactly as given. A failed ASSERT here ends only this helper.
    void writeFile(const QByteArray &nativePath, const QByteArray &bytes)
    {
        const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    QTemporaryDir m_dir;
    pid_t m_pid = 0;
};

// Follows links to the file they reach; empty when the path cannot be resolved.
QByteArray realPath(const QString &path)
{
    char buf[PATH_MAX];
    return ::realpath(QFile::encodeName(path).constData(), buf) ? QByteArray(buf) : QByteArray();
}

} // namespace

// There are six arguments but five files: both "--" name the same file, and the list holds it
// once. Names that begin with "-" are opened, not taken as options.
TEST_F(ProgramRun, EveryArgumentIsAFileByItsBytes)
{
    const QByteArray work = QFile::encodeName(path("work"));
    const QByteArray latin1 = work + "/caf\xe9.html";
    writeFile(latin1, "<p>caf\xe9</p>\n");
    writeFile(work + "/-reverse", "<p>reverse</p>\n");
    writeFile(work + "/-title", "<p>title</p>\n");
    writeFile(work + "/x.html", "<p>x</p>\n");
    writeFile(work + "/--", "<p>dashes</p>\n");

    start({"caf\xe9.html", "-reverse", "-title", "x.html", "--", "--"});
    // Polls for up to 60000 ms, because the child writes the list only after it has opened the
    // files. On failure it prints what was opened.
    ASSERT_TRUE(waitUntil([&] { return recentFiles().size() == 5; }, 60000))
        << "opened: " << recentFiles().join(' ').toStdString();
    const QStringList opened = recentFiles();
    // Newest first.
    EXPECT_EQ(opened.mid(0, 4), QStringList({path("work/--"), path("work/x.html"), path("work/-title"), path("work/-reverse")}));
    // The Latin-1 name is reached through a link to exactly that file.
    EXPECT_EQ(realPath(opened.at(4)), latin1);
    // The listed name is a different spelling from the raw bytes; realpath above shows that it
    // leads to the raw-byte file.
    EXPECT_TRUE(opened.at(4).endsWith(QString::fromUtf8("/caf\xc3\xa9.html"))) << opened.at(4).toStdString();
    EXPECT_EQ(readAll(dialogLog()), QByteArray()) << "no dialog, no complaint";
    ::unlink(latin1.constData());
}

// A folder at the settings path cannot be read as a file whatever the permissions, so the failure
// does not depend on the user running the test.
TEST_F(ProgramRun, UnreadableSettingsFileIsAnnouncedOnceAndLeftAlone)
{
    // A folder where the file should be: this system cannot read it for root either.
    ASSERT_TRUE(QDir().mkpath(hive()));
    start({});
    // Waits for the first dialog the child logs.
    ASSERT_TRUE(waitUntil([&] { return !readAll(dialogLog()).isEmpty(); }, 60000)) << "no notice";
    // The extra half second gives a second notice time to be logged, so the count below can catch
    // a repeat.
    QTest::qWait(500);
    const QList<QByteArray> lines = readAll(dialogLog()).split('\n');
    // One logged line plus the empty piece after its newline makes 2.
    ASSERT_EQ(lines.size(), 2) << readAll(dialogLog()).toStdString();
    // Logged fields are separated by tabs: kind, title, text, icon and more. Newlines in the text
    // are logged as a backslash and an "n", hence the escaped "\\n" in the expected string.
    const QList<QByteArray> fields = lines.first().split('\t');
    ASSERT_GE(fields.size(), 5);
    EXPECT_EQ(fields.at(0), "message");
    EXPECT_EQ(fields.at(1), "Quorvane");
    EXPECT_EQ(QString::fromUtf8(fields.at(2)),
              "The settings file " + hive() + " cannot be read (Is a directory).\\n\\n"
              "Quorvane starts with its default settings, and the settings of this session will not be saved.");
    EXPECT_EQ(fields.at(3), "Warning");
    // The folder is still a folder and still empty, so nothing was written into it or over it.
    EXPECT_TRUE(QFileInfo(hive()).isDir());
    EXPECT_EQ(QDir(hive()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The main window's whole life over a settings file the user may not read:
// it starts on the defaults and closes without a byte of the file changed.
namespace {
// The one native path that cannotRead refuses.
QByteArray g_unreadable;
// Installed through useraccess_seam: it refuses read or write access to g_unreadable with EACCES
// and allows everything else, including other modes on that path.
int cannotRead(const char *path, int mode)
{
    if (g_unreadable == path && (mode & (R_OK | W_OK))) {
        errno = EACCES;
        return -1;
    }
    return 0;
}
} // namespace

// The file is readable by the test itself; only the program's access check refuses it.
TEST(UnreadableSettings, StartAndCloseLeaveTheFileByteIdentical)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("program/Data"));
    // Points the program's folders into the temporary folder; AppFolders::reset() below undoes
    // this.
    AppFolders::overrideRoot(dir.filePath(QStringLiteral("program")));
    const QString hive = dir.filePath(QStringLiteral("registry.ini"));
    const QByteArray bytes = "[Software/Oxbrin/Quorvane/Toolbars]\nFilesLeft=500\n\n[Other/App]\nkeep=1\n";
    {
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Set before the check is installed, so the check never sees an empty path.
    g_unreadable = QFile::encodeName(hive);
    useraccess_seam::setAccessCheck(cannotRead);
    {
        qv::testing::MainWindowParts parts(hive);
        TReg &reg = parts.settings;
        DialogService::beginScript();
        // The notice exists before the window is built.
        EXPECT_FALSE(reg.UnsavedSettingsNotice().isEmpty());
        TfrmMain window(parts.services(), QStringList{QStringLiteral("qvx10")});
        window.show();
        QApplication::processEvents();
        // The file holds FilesLeft=500, so reading back the fallback 11 shows that the file's
        // values were not taken.
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("Toolbars"), QStringLiteral("FilesLeft"), 11), 11) << "the defaults";
        EXPECT_TRUE(window.close());
        DialogService::endScript();
    }
    // Both overrides are process-wide and are undone before the checks, so later tests start
    // clean.
    useraccess_seam::setAccessCheck(nullptr);
    AppFolders::reset();
    // Byte-for-byte equal after the window's whole life.
    EXPECT_EQ(readAll(hive), bytes);
    // No backup or temporary file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.ini"});
}
