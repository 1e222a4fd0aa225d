// The application's folders, in place and installed.
#include "platform/appfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AppFoldersTest : public ::testing::Test
{
protected:
    void TearDown() override { AppFolders::reset(); }
    QTemporaryDir dir;
};

} // namespace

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
    EXPECT_TRUE(QFileInfo(AppFolders::projectsDir()).isDir());
    EXPECT_TRUE(QFileInfo(AppFolders::tidyDir()).isDir());
}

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

TEST_F(AppFoldersTest, InstalledTheUserGetsASeededCopy)
{
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    const QString bin = prefix + QLatin1String("/bin");
    const QString share = prefix + QLatin1String("/share/quorvane");
    QDir().mkpath(bin);
    writeFile(share + QLatin1String("/Data/editor.dlb"), "[Shipped]\r\n");
    writeFile(share + QLatin1String("/Data/Templates/t.txt"), "template");
    writeFile(share + QLatin1String("/Help/root/index.html"), "<html>");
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
    AppFolders::reset();
    AppFolders::overrideRoot(bin, user);
    EXPECT_EQ(readAll(user + QLatin1String("/Data/editor.dlb")), QByteArray("[Mine]\r\n"));
}

TEST_F(AppFoldersTest, UserFolderFollowsXdgDataHome)
{
    // init() for an installed program: the test binary has no Data beside it
    // only outside the build tree, so check the per-user root the same way init does.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    AppFolders::init();
    if (!AppFolders::runsInPlace())
        EXPECT_EQ(AppFolders::userDir(), dir.filePath(QStringLiteral("data/Quorvane/")));
    qputenv("XDG_DATA_HOME", saved);
}
