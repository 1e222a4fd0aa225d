// The application's folders, in place and installed.
#include "platform/appfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Creates missing parent folders first. The ASSERT ends only this helper on failure, not the
// calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns "<missing>" for an unreadable file, so a comparison fails visibly instead of matching
// empty content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// reset() after each test keeps one test's overrideRoot from leaking into the next.
class AppFoldersTest : public ::testing::Test
{
protected:
    void TearDown() override { AppFolders::reset(); }
    QTemporaryDir dir;
};

} // namespace

// Checks against the real test binary: folders end with '/', and programPath lies in programDir.
TEST_F(AppFoldersTest, TheRunningProgram)
{
    AppFolders::init();
    const QString program = AppFolders::programDir();
    EXPECT_TRUE(program.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(AppFolders::programPath()).isExecutable());
    EXPECT_EQ(QFileInfo(AppFolders::programPath()).absolutePath() + QLatin1Char('/'), program);
    // The tests run from the build's bin folder, where the build lays Data.
    EXPECT_EQ(AppFolders::runsInPlace(), QFileInfo(program + QLatin1String("Data")).isDir());
    for (const QString &d : {AppFolders::dataDir(), AppFolders::helpDir(), AppFolders::projectsDir(), AppFolders::tidyDir()})
        EXPECT_TRUE(d.endsWith(QLatin1Char('/'))) << qPrintable(d);
    // Projects and Tidy exist as folders once init has run.
    EXPECT_TRUE(QFileInfo(AppFolders::projectsDir()).isDir());
    EXPECT_TRUE(QFileInfo(AppFolders::tidyDir()).isDir());
}

// A Data folder beside bin makes the layout in place. Every folder then sits beside bin, the
// program is bin + "/qvx10", and Projects is created.
TEST_F(AppFoldersTest, InPlaceEverythingLiesBesideTheProgram)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin + QLatin1String("/Data"));
    AppFolders::overrideRoot(bin);
    EXPECT_TRUE(AppFolders::runsInPlace());
    EXPECT_EQ(AppFolders::programDir(), bin + QLatin1Char('/'));
    EXPECT_EQ(AppFolders::programPath(), bin + QLatin1String("/qvx10"));
    EXPECT_EQ(AppFolders::dataDir(), bin + QLatin1String("/Data/"));
    EXPECT_EQ(AppFolders::helpDir(), bin + QLatin1String("/Help/"));
    EXPECT_EQ(AppFolders::projectsDir(), bin + QLatin1String("/Projects/"));
    EXPECT_EQ(AppFolders::tidyDir(), bin + QLatin1String("/Tidy/"));
    EXPECT_TRUE(QFileInfo(AppFolders::projectsDir()).isDir());
}

// bin under a prefix with share/quorvane beside it is an installed layout. Help stays shared,
// while Data is copied into the user folder.
TEST_F(AppFoldersTest, InstalledTheUserGetsASeededCopy)
{
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    const QString bin = prefix + QLatin1String("/bin");
    const QString share = prefix + QLatin1String("/share/quorvane");
    QDir().mkpath(bin);
    writeFile(share + QLatin1String("/Data/editor.dlb"), "[Shipped]\r\n");
    writeFile(share + QLatin1String("/Data/Templates/t.txt"), "template");
    writeFile(share + QLatin1String("/Help/root/index.html"), "<html>");
    // The shipped file is made read-only, so the writable check shows the user's copy does not
    // keep those permissions.
    QFile::setPermissions(share + QLatin1String("/Data/editor.dlb"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString user = dir.filePath(QStringLiteral("xdg/Quorvane"));

    AppFolders::overrideRoot(bin, user);
    EXPECT_FALSE(AppFolders::runsInPlace());
    EXPECT_EQ(AppFolders::sharedDir(), share + QLatin1Char('/'));
    EXPECT_EQ(AppFolders::userDir(), user + QLatin1Char('/'));
    EXPECT_EQ(AppFolders::dataDir(), user + QLatin1String("/Data/"));
    EXPECT_EQ(AppFolders::helpDir(), share + QLatin1String("/Help/"));
    EXPECT_EQ(AppFolders::projectsDir(), user + QLatin1String("/Projects/"));
    EXPECT_EQ(AppFolders::tidyDir(), user + QLatin1String("/Tidy/"));
    EXPECT_EQ(readAll(user + QLatin1String("/Data/editor.dlb")), QByteArray("[Shipped]\r\n"));
    EXPECT_EQ(readAll(user + QLatin1String("/Data/Templates/t.txt")), QByteArray("template"));
    EXPECT_TRUE(QFileInfo(user + QLatin1String("/Data/editor.dlb")).isWritable());
    EXPECT_TRUE(QFileInfo(AppFolders::projectsDir()).isDir());
    EXPECT_TRUE(QFileInfo(AppFolders::tidyDir()).isDir());

    // The user's own changes survive the next start.
    writeFile(user + QLatin1String("/Data/editor.dlb"), "[Mine]\r\n");
    // A second start over the same user folder keeps the user's edited editor.dlb instead of
    // copying the shipped one again.
    AppFolders::reset();
    AppFolders::overrideRoot(bin, user);
    EXPECT_EQ(readAll(user + QLatin1String("/Data/editor.dlb")), QByteArray("[Mine]\r\n"));
}

namespace {

// Runs a copy of the probe from bin, with XDG_DATA_HOME set; its output by key.
QMap<QString, QString> runProbeFrom(const QString &bin, const QString &xdgData)
{
    // Returns an empty map if the copy fails or the probe does not finish within 30 seconds.
    QMap<QString, QString> out;
    QDir().mkpath(bin);
    const QString copy = bin + QLatin1String("/qvx10");
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(QV_FOLDERS_PROBE), copy))
        return out;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), xdgData);
    p.setProcessEnvironment(env);
    p.start(copy, {});
    if (!p.waitForFinished(30000))
        return out;
    // Each output line is "key=value". A line without '=' gives indexOf -1, so both key and value
    // become the whole line.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        out.insert(line.left(eq), line.mid(eq + 1));
    }
    return out;
}

} // namespace

// The probe runs from prefix/bin with no Data beside it and reports an installed layout. Its user
// folder is XDG_DATA_HOME/Quorvane, seeded from share/quorvane/Data.
TEST_F(AppFoldersTest, TheProgramInstalledUnderAPrefix)
{
    const QString prefix = dir.filePath(QStringLiteral("usr"));
    writeFile(prefix + QLatin1String("/share/quorvane/Data/css2.lib"), "[color]\r\n");
    writeFile(prefix + QLatin1String("/share/quorvane/Help/root/index.html"), "<html>");
    const QString xdg = dir.filePath(QStringLiteral("home/.local/share"));
    const QMap<QString, QString> f = runProbeFrom(prefix + QLatin1String("/bin"), xdg);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.value(QStringLiteral("inplace")), QStringLiteral("0"));
    EXPECT_EQ(f.value(QStringLiteral("program")), prefix + QLatin1String("/bin/"));
    EXPECT_EQ(f.value(QStringLiteral("data")), xdg + QLatin1String("/Quorvane/Data/"));
    EXPECT_EQ(f.value(QStringLiteral("help")), prefix + QLatin1String("/share/quorvane/Help/"));
    EXPECT_EQ(f.value(QStringLiteral("projects")), xdg + QLatin1String("/Quorvane/Projects/"));
    EXPECT_EQ(f.value(QStringLiteral("tidy")), xdg + QLatin1String("/Quorvane/Tidy/"));
    EXPECT_EQ(readAll(xdg + QLatin1String("/Quorvane/Data/css2.lib")), QByteArray("[color]\r\n"));
    EXPECT_TRUE(QFileInfo(xdg + QLatin1String("/Quorvane/Projects")).isDir());
}

// With Data beside the probe it runs in place, and nothing is created under the XDG data folder.
TEST_F(AppFoldersTest, TheProgramBesideADataFolderRunsInPlace)
{
    const QString bin = dir.filePath(QStringLiteral("build/bin"));
    QDir().mkpath(bin + QLatin1String("/Data"));
    const QString xdg = dir.filePath(QStringLiteral("xdg"));
    const QMap<QString, QString> f = runProbeFrom(bin, xdg);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.value(QStringLiteral("inplace")), QStringLiteral("1"));
    EXPECT_EQ(f.value(QStringLiteral("data")), bin + QLatin1String("/Data/"));
    EXPECT_EQ(f.value(QStringLiteral("help")), bin + QLatin1String("/Help/"));
    EXPECT_EQ(f.value(QStringLiteral("projects")), bin + QLatin1String("/Projects/"));
    EXPECT_FALSE(QFileInfo::exists(xdg + QLatin1String("/Quorvane")));
}
