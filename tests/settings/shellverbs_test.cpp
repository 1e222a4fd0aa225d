// "Edit With Quorvane": desktop entries in a temporary data folder.
#include "settings/treg.h"

#include "platform/appfolders.h"
#include "platform/desktopentry.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

class ShellVerbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        env.set("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))).toStdString());
        // A program folder whose name needs every quoting rule.
        programDir = dir.filePath(QStringLiteral("my \"odd\" $dir 100%"));
        QDir().mkpath(programDir + QLatin1String("/Data"));
        AppFolders::overrideRoot(programDir);
        // The desktop's index builder is a stand-in that notes its calls,
        // unless a test puts the real one back.
        systemPath = qgetenv("PATH");
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QFile tool(dir.filePath(QStringLiteral("bin/update-desktop-database")));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(dir.filePath(QStringLiteral("bin/calls.log"))) + "'\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.set("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))).toStdString());
    }
    void TearDown() override
    {
        AppFolders::reset();
    }
    QString apps() const { return dir.filePath(QStringLiteral("data/applications/")); }
    QStringList indexCalls() const
    {
        QFile log(dir.filePath(QStringLiteral("bin/calls.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                             : QStringList();
    }

    QTemporaryDir dir;
    qv::testing::ScopedEnv env;
    QString programDir;
    QByteArray systemPath;
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
};

} // namespace

TEST_F(ShellVerbTest, NoneOnAFreshSystem)
{
    EXPECT_FALSE(reg.HasHtmlShellVerb());
    EXPECT_FALSE(reg.HasCssShellVerb());
    EXPECT_FALSE(reg.HasJsShellVerb());
}

TEST_F(ShellVerbTest, AddAndRemoveEachGroup)
{
    reg.SetHtmlShellVerb(true);
    EXPECT_TRUE(reg.HasHtmlShellVerb());
    EXPECT_FALSE(reg.HasCssShellVerb());
    EXPECT_FALSE(reg.HasJsShellVerb());
    const QString html = apps() + QLatin1String("quorvane-edit-html.desktop");
    ASSERT_TRUE(QFile::exists(html));
    EXPECT_EQ(desktop::readEntryValue(html, QStringLiteral("Name")), QStringLiteral("Edit With Quorvane"));
    // The folder's '%' puts the program behind env, so that every desktop
    // finds it.
    EXPECT_EQ(desktop::readEntryValue(html, QStringLiteral("Exec")),
              QStringLiteral("/usr/bin/env \"") + dir.path() + QStringLiteral("/my \\\\\"odd\\\\\" \\\\$dir 100%%/qvx10\" %f"));
    const QString mime = desktop::readEntryValue(html, QStringLiteral("MimeType"));
    EXPECT_TRUE(mime.contains(QStringLiteral("text/html;")));
    EXPECT_TRUE(mime.contains(QStringLiteral("application/xhtml+xml;")));

    reg.SetCssShellVerb(true);
    reg.SetJsShellVerb(true);
    EXPECT_TRUE(reg.HasCssShellVerb());
    EXPECT_TRUE(reg.HasJsShellVerb());
    EXPECT_EQ(desktop::readEntryValue(apps() + QLatin1String("quorvane-edit-css.desktop"), QStringLiteral("MimeType")),
              QStringLiteral("text/css;"));

    reg.SetHtmlShellVerb(false);
    EXPECT_FALSE(reg.HasHtmlShellVerb());
    EXPECT_FALSE(QFile::exists(html));
    EXPECT_TRUE(reg.HasCssShellVerb());
    reg.SetCssShellVerb(false);
    reg.SetJsShellVerb(false);
    EXPECT_FALSE(reg.HasCssShellVerb());
    EXPECT_FALSE(reg.HasJsShellVerb());
    // Removing what is not there is no error.
    reg.SetJsShellVerb(false);
}

TEST_F(ShellVerbTest, TheApplicationEntryStaysAndIsRewritten)
{
    reg.SetHtmlShellVerb(true);
    const QString app = apps() + QLatin1String("org.quorvane.Quorvane.desktop");
    ASSERT_TRUE(QFile::exists(app));
    QFile::remove(app);
    reg.SetHtmlShellVerb(false);
    ASSERT_TRUE(QFile::exists(app));
    EXPECT_EQ(desktop::readEntryValue(app, QStringLiteral("Name")), QStringLiteral("Quorvane"));
    EXPECT_FALSE(desktop::readEntryValue(app, QStringLiteral("Icon")).isEmpty());
    EXPECT_TRUE(desktop::readEntryValue(app, QStringLiteral("Exec")).endsWith(QStringLiteral(" %F")));
    EXPECT_TRUE(desktop::readEntryValue(app, QStringLiteral("MimeType")).contains(QStringLiteral("text/css;")));
}

TEST_F(ShellVerbTest, AnEntryOfAnotherProgramDoesNotCount)
{
    reg.SetCssShellVerb(true);
    ASSERT_TRUE(reg.HasCssShellVerb());
    // The same entry name, but the program moved.
    AppFolders::overrideRoot(dir.filePath(QStringLiteral("elsewhere")));
    EXPECT_FALSE(reg.HasCssShellVerb());
    reg.SetCssShellVerb(true);
    EXPECT_TRUE(reg.HasCssShellVerb());
}

TEST_F(ShellVerbTest, AnIconShippedInDataIsUsed)
{
    QFile icon(programDir + QLatin1String("/Data/quorvane.png"));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.close();
    reg.SetJsShellVerb(true);
    EXPECT_EQ(desktop::readEntryValue(apps() + QLatin1String("org.quorvane.Quorvane.desktop"), QStringLiteral("Icon")),
              programDir + QLatin1String("/Data/quorvane.png"));
}

// File managers that offer "Open With" from the desktop's MIME index see a
// verb only once the index is rebuilt: that happens when a verb comes or
// goes, not when a setting is written again unchanged.
TEST_F(ShellVerbTest, TheDesktopsIndexIsRebuiltWhenAVerbComesOrGoes)
{
    const QString rebuild = QLatin1String("-q ") + apps();
    reg.SetHtmlShellVerb(true);
    EXPECT_EQ(indexCalls(), QStringList({rebuild}));
    reg.SetHtmlShellVerb(true);
    reg.SetCssShellVerb(false);
    EXPECT_EQ(indexCalls(), QStringList({rebuild}));
    reg.SetHtmlShellVerb(false);
    EXPECT_EQ(indexCalls(), QStringList({rebuild, rebuild}));

    // Without the index builder the entries are written all the same.
    QFile::remove(dir.filePath(QStringLiteral("bin/update-desktop-database")));
    reg.SetJsShellVerb(true);
    EXPECT_TRUE(reg.HasJsShellVerb());
    EXPECT_EQ(indexCalls().size(), 2);
}

TEST_F(ShellVerbTest, TheDesktopsIndexListsTheVerbs)
{
    env.set("PATH", systemPath.toStdString());
    reg.SetCssShellVerb(true);
    QFile index(apps() + QLatin1String("mimeinfo.cache"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly)) << "update-desktop-database is missing: scripts/install-deps.sh installs it";
    const QByteArray text = index.readAll();
    EXPECT_TRUE(text.contains("text/css=") && text.contains("quorvane-edit-css.desktop;")) << text.toStdString();
}

// Installed to a prefix, the program has a launcher there, which the install
// wrote with the icon of the desktop's theme. Installed to ~/.local, the
// user's application entry would be that very file: it is left as it is, and
// the verbs take its icon. Where the desktop reads the prefix's launcher, the
// program adds no entry of its own beside it; where it does not, the
// program's own entry is written, in the user's folder.
struct InstalledCase
{
    const char *name;
    const char *dataHome;  // below the test's folder
    const char *dataDirs;  // likewise; empty: the system's
    bool ownEntryWritten;
};

void PrintTo(const InstalledCase &c, std::ostream *os) { *os << c.name; }

class InstalledLauncher : public ShellVerbTest, public ::testing::WithParamInterface<InstalledCase>
{
};

TEST_P(InstalledLauncher, IsNeverWrittenOver)
{
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    QDir().mkpath(prefix + QLatin1String("/bin"));
    QDir().mkpath(prefix + QLatin1String("/share/quorvane/Data"));
    QDir().mkpath(prefix + QLatin1String("/share/applications"));
    AppFolders::overrideRoot(prefix + QLatin1String("/bin"), dir.filePath(QStringLiteral("user")));
    const QString launcher = prefix + QLatin1String("/share/applications/org.quorvane.Quorvane.desktop");
    const QByteArray installed = "[Desktop Entry]\nType=Application\nName=Quorvane\nExec=\"" +
                                 QFile::encodeName(prefix) + "/bin/qvx10\" %F\nIcon=org.quorvane.Quorvane\n";
    {
        QFile file(launcher);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(installed);
    }
    env.set("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QString::fromUtf8(GetParam().dataHome))).toStdString());
    if (*GetParam().dataDirs)
        env.set("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QString::fromUtf8(GetParam().dataDirs))).toStdString());
    else
        env.set("XDG_DATA_DIRS", "/usr/local/share:/usr/share");

    reg.SetHtmlShellVerb(true);
    reg.SetHtmlShellVerb(false);
    reg.SetCssShellVerb(true);
    EXPECT_TRUE(reg.HasCssShellVerb());
    QFile file(launcher);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installed) << "the installed launcher is as the install laid it";
    const QString own = desktop::applicationEntryPath();
    if (own != launcher)
        EXPECT_EQ(QFile::exists(own), GetParam().ownEntryWritten) << own.toStdString();
    const QString verb = desktop::verbEntryPath(QStringLiteral("Quorvane"), desktop::FileGroup::Css);
    EXPECT_EQ(desktop::readEntryValue(verb, QStringLiteral("Icon")),
              GetParam().ownEntryWritten ? desktop::readEntryValue(own, QStringLiteral("Icon"))
                                         : QStringLiteral("org.quorvane.Quorvane"));
}

INSTANTIATE_TEST_SUITE_P(Table, InstalledLauncher, ::testing::Values(
    InstalledCase{"InTheUsersOwnDataFolder", "prefix/share", "", false},
    InstalledCase{"InAFolderTheDesktopReads", "data", "prefix/share", false},
    InstalledCase{"WhereTheDesktopDoesNotLook", "data", "", true}),
    [](const auto &info) { return std::string(info.param.name); });
