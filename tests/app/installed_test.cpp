// The program as a user installs it: cmake --install into a prefix of its own
// lays the launcher, the icons and the software-centre description; the
// desktop's own checkers accept them; the launcher starts the installed
// program on a page; its windows carry the launcher's class, name and icon;
// and a run writes nothing under the prefix.
#include "app/programidentity.h"
#include "desktopexec.h"
#include "platform/desktopentry.h"
#include "platform/inifile.h"
#include "settings/treg.h"
#include "testenvironment.h"
#include "waituntil.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <unistd.h>

using namespace qv;

namespace {

const QString Id = desktop::applicationId();

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end; nullopt when it cannot be started.
std::optional<Run> run(const QString &program, const QStringList &arguments, int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// Every file and folder under root with what a write would change.
std::map<QString, QString> snapshot(const QString &root)
{
    std::map<QString, QString> files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files[info.filePath()] = QStringLiteral("%1 %2 %3")
                                     .arg(info.size())
                                     .arg(info.lastModified().toMSecsSinceEpoch())
                                     .arg(int(info.permissions()));
    }
    return files;
}

// One install for every test: the prefix has a blank in its name, as a
// user's folder may.
class Installed : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // cmake --install notes what it laid in the build folder.
        if (::access(QV_BINARY_DIR, W_OK) != 0)
            return;
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        s_prefix = s_dir->filePath(QStringLiteral("my prefix"));
        const auto install = run(QStringLiteral(QV_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(QV_BINARY_DIR), QStringLiteral("--prefix"), s_prefix});
        ASSERT_TRUE(install && install->exitCode == 0) << (install ? install->output.toStdString() : "cmake did not start");
    }
    void SetUp() override
    {
        if (s_prefix.isEmpty())
            GTEST_SKIP() << "the build folder is not this user's to write, so it cannot be installed from";
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static QString prefixed(const QString &relative) { return s_prefix + QLatin1Char('/') + relative; }
    static QString entry() { return prefixed(QLatin1String("share/applications/") + Id + QLatin1String(".desktop")); }
    static QString metainfo() { return prefixed(QLatin1String("share/metainfo/") + Id + QLatin1String(".metainfo.xml")); }
    static QString program() { return prefixed(QStringLiteral("bin/qvx10")); }
    static QString value(const char *key) { return desktop::readEntryValue(entry(), QLatin1String(key)); }

    static QTemporaryDir *s_dir;
    static QString s_prefix;
};

QTemporaryDir *Installed::s_dir = nullptr;
QString Installed::s_prefix;

TEST_F(Installed, IconsAreInTheThemeAtEverySize)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const QString path = prefixed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(Id));
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
    }
    // 64 x 64 is the picture the program's windows have always carried.
    EXPECT_EQ(readAll(prefixed(QStringLiteral("share/icons/hicolor/64x64/apps/%1.png").arg(Id))),
              readAll(prefixed(QStringLiteral("share/quorvane/Data/quorvane.png"))));
    const QByteArray svg = readAll(prefixed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(Id)));
    EXPECT_TRUE(svg.startsWith("<svg") && svg.contains("viewBox=\"0 0 64 64\"")) << svg.left(200).toStdString();
}

TEST_F(Installed, TheDesktopsCheckersAcceptTheLauncherAndTheDescription)
{
    // Hints (such as a suggested extra category) are not faults.
    const auto entryCheck = run(QStringLiteral("desktop-file-validate"), {entry()});
    ASSERT_TRUE(entryCheck) << "desktop-file-validate is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(entryCheck->exitCode, 0) << entryCheck->output.toStdString();
    EXPECT_FALSE(entryCheck->output.contains(QLatin1String("error:"))) << entryCheck->output.toStdString();
    EXPECT_FALSE(entryCheck->output.contains(QLatin1String("warning:"))) << entryCheck->output.toStdString();

    const auto infoCheck = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo()});
    ASSERT_TRUE(infoCheck) << "appstreamcli is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(infoCheck->exitCode, 0) << infoCheck->output.toStdString();
    const QByteArray info = readAll(metainfo());
    EXPECT_TRUE(info.contains("<launchable type=\"desktop-id\">" + Id.toUtf8() + ".desktop</launchable>"));
    EXPECT_TRUE(info.contains("<binary>qvx10</binary>"));
}

TEST_F(Installed, TheLauncherOffersTheProgramForWebPagesAndText)
{
    EXPECT_EQ(value("Name"), programTitle());
    EXPECT_EQ(value("Terminal"), QStringLiteral("false"));
    EXPECT_EQ(value("Icon"), Id);
    EXPECT_EQ(parseExec(value("Exec")), QStringList({program(), QStringLiteral("%F")}));
    const QStringList categories = value("Categories").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const char *category : {"Development", "WebDevelopment", "TextEditor"})
        EXPECT_TRUE(categories.contains(QLatin1String(category))) << category;
    const QStringList types = value("MimeType").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const char *type : {"text/html", "application/xhtml+xml", "text/css", "text/javascript", "text/plain"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type;

    // The install rebuilt the desktop's index of the folder, which is what
    // file managers read for "Open With".
    const QByteArray index = readAll(prefixed(QStringLiteral("share/applications/mimeinfo.cache")));
    for (const char *type : {"text/html", "text/css", "application/javascript"})
        EXPECT_TRUE(index.contains(QByteArray(type) + "=" + Id.toUtf8() + ".desktop;")) << type << "\n" << index.toStdString();

    // The entry the program writes for "Edit With" takes this one's place for
    // a user, so it must say the same, line for line.
    QTemporaryDir home;
    const qv::testing::ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(home.path()).toStdString());
    ASSERT_TRUE(desktop::writeApplicationEntry(programTitle(), program(), Id));
    EXPECT_EQ(desktop::applicationEntryPath(), home.path() + QLatin1String("/applications/") + Id + QLatin1String(".desktop"));
    EXPECT_EQ(readAll(desktop::applicationEntryPath()), readAll(entry()));
}

TEST_F(Installed, TheWindowsCarryTheLaunchersClassNameAndIcon)
{
    const QString appName = QGuiApplication::applicationName();
    const QString desktopName = QGuiApplication::desktopFileName();

    setProgramIdentity();
    // Qt gives the windows the application's name as their class.
    EXPECT_EQ(QGuiApplication::applicationName(), value("StartupWMClass"));
    EXPECT_EQ(QGuiApplication::desktopFileName() + QLatin1String(".desktop"), QFileInfo(entry()).fileName());

    // The window icon is the launcher's picture.
    const QIcon icon = programIcon(prefixed(QStringLiteral("share/quorvane/Data/")));
    ASSERT_EQ(icon.availableSizes(), QList<QSize>({QSize(64, 64)}));
    const QImage launcherIcon(prefixed(QStringLiteral("share/icons/hicolor/64x64/apps/%1.png").arg(Id)));
    EXPECT_EQ(icon.pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              launcherIcon.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    QGuiApplication::setApplicationName(appName);
    QGuiApplication::setDesktopFileName(desktopName);
}

// What a desktop does with the launcher: the Exec line with the page for %F.
// The installed program finds its Data and plugin from where it lies, keeps
// its settings and per-user folders in the user's own, and leaves the
// prefix as installed (root may write anywhere, so the check is by contents).
TEST_F(Installed, TheLauncherStartsTheInstalledProgramOnAPageAndThePrefixStaysUntouched)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QDir root(user.path());
    for (const char *folder : {"run", "config", "data", "home"})
        root.mkpath(QLatin1String(folder));
    QFile::setPermissions(root.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString page = root.filePath(QStringLiteral("page.html"));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>installed</p>\n");
    }
    const auto before = snapshot(s_prefix);

    QStringList command = parseExec(value("Exec"));
    ASSERT_EQ(command.size(), 2);
    ASSERT_EQ(command.takeLast(), QStringLiteral("%F"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    // Every dialog is logged and answered with its default, never shown.
    env.insert(QStringLiteral("QV_DIALOG_LOG"), root.filePath(QStringLiteral("dialogs.log")));
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(command.first(), {page});
    ASSERT_TRUE(editor.waitForStarted(10000));
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(editor.processId())).canonicalFilePath(),
              QFileInfo(program()).canonicalFilePath());

    const QString hive = root.filePath(QStringLiteral("config/Oxbrin/registry.ini"));
    const auto recent = [&] {
        IniFile ini;
        ini.parse(readAll(hive));
        return TReg::SplitList(ini.value(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("RecentFiles")));
    };
    EXPECT_TRUE(waitUntil([&] { return recent().contains(page); }, 60000)) << "the page was not opened";
    EXPECT_EQ(readAll(root.filePath(QStringLiteral("dialogs.log"))), QByteArray()) << "no dialog, no complaint";
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("data/Quorvane/Data/editor.dlb"))).isFile())
        << "the per-user Data folder is seeded from the installed one";
    editor.terminate();
    if (!editor.waitForFinished(10000)) {
        editor.kill();
        editor.waitForFinished();
    }
    EXPECT_EQ(snapshot(s_prefix), before);
}

} // namespace
