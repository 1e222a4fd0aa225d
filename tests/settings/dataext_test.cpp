// The external programs' commands: built from the stored Externals values,
// each program started with an argument list and no shell.
#include "settings/dataext.h"
#include "fakeprogramroles.h"

#include "platform/desktopentry.h"
#include "platform/dialogservice.h"
#include "platform/programicon.h"
#include "settings/treg.h"
#include "urlcatcher.h"
#include "waituntil.h"
#include "testenvironment.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace qv;

namespace {

using FakeHost = qv::testing::FakeExternalProgramsHost;

// Each test gets a fresh temporary folder, and the registry file and desktop entries all live
// inside it. The members are built in declaration order: dir before reg, which takes a path from
// it, and reg and host before ext, which is constructed from both.
class DataExtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // By the XDG base-directory rules, desktop entries written under data/applications in the
        // temporary folder are found through this variable rather than in the user's real data
        // folder.
        env.set("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))).toStdString());
    }

    // An executable file that writes the number of its arguments, then each
    // argument on a line of its own, into its report file.
    QString makeProgram(const QString &relativePath)
    {
        // The program's report lands next to it as "<path>.args". For example, a program started
        // with the single argument "a b" writes two lines, "1" and "a b".
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file first and renames it with mv at the end. The tests poll
        // only for the file's existence, so without the rename they could read a half-written
        // report.
        file.write("#!/bin/sh\n"
                   "out=\"$0.args\"\n"
                   "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                   "mv \"$out.tmp\" \"$out\"\n");
        file.close();
        // These are owner-only permissions, with the execute bit set so the file can be started
        // directly, without an interpreter named on a command line.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    // If no report exists, the result is an empty list. The trailing newline leaves one empty
    // element after the split, which is dropped: "1\n/x\n" becomes "1" and "/x".
    static QStringList reportOf(const QString &program)
    {
        QFile file(program + QLatin1String(".args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
    qv::testing::ScopedEnv env;
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    FakeHost host;
    TDataExt ext{reg, host};
};

} // namespace

// These are the object names in the order ActionExe() returns them: six browser slots, then the
// FTP program, the image editor and the file manager.
TEST_F(DataExtTest, CommandsInTheModulesOrder)
{
    QStringList names;
    for (QAction *action : ext.ActionExe())
        names << action->objectName();
    EXPECT_EQ(names, (QStringList{"ActionB0", "ActionB1", "ActionB2", "ActionB3", "ActionB4", "ActionB5",
                                  "ActionFTP", "ActionImg", "ActionExplorer"}));
    // Before LoadExternalPrograms() has run, no browser slot is visible.
    for (int i = 0; i < TDataExt::BrowserCount; ++i)
        EXPECT_FALSE(ext.ActionB(i)->isVisible()) << "browsers start hidden";
}

TEST_F(DataExtTest, NoBrowsersStoredShowsNone)
{
    // With an empty registry, only the file-manager command shows. The FTP and image commands need
    // a stored path to appear.
    ext.LoadExternalPrograms();
    for (int i = 0; i < TDataExt::BrowserCount; ++i)
        EXPECT_FALSE(ext.ActionB(i)->isVisible());
    EXPECT_FALSE(ext.ActionFTP()->isVisible());
    EXPECT_FALSE(ext.ActionImg()->isVisible());
    EXPECT_TRUE(ext.ActionExplorer()->isVisible()) << "the desktop's file manager is always there";
}

TEST_F(DataExtTest, StoredBrowsersBecomeCommandsInOrder)
{
    QStringList paths;
    // These are seven paths, one more than there are browser slots.
    for (int i = 0; i < 7; ++i)
        paths << dir.filePath(QStringLiteral("bin/browser%1").arg(i));
    // Seven entries written by hand: only the first six are commands. The
    // paths need not exist here.
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("Browsers"), paths.join(QLatin1Char(',')) + ',');
    ext.LoadExternalPrograms();
    for (int i = 0; i < TDataExt::BrowserCount; ++i) {
        QAction *action = ext.ActionB(i);
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(action->isEnabled());
        // Each visible slot is labelled with the program's file name, "browser0" to "browser5",
        // and its tooltip carries the full stored path.
        EXPECT_EQ(action->text(), QStringLiteral("browser%1").arg(i));
        EXPECT_EQ(action->toolTip(), paths.at(i));
    }

    // A shorter list later hides the commands it no longer fills.
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("Browsers"), paths.at(5));
    ext.LoadExternalPrograms();
    EXPECT_EQ(ext.ActionB(0)->text(), QStringLiteral("browser5"));
    for (int i = 1; i < TDataExt::BrowserCount; ++i)
        EXPECT_FALSE(ext.ActionB(i)->isVisible()) << i;
}

TEST_F(DataExtTest, FtpAndImageEditorShowOnlyWhenTheirFilesExist)
{
    const QString ftp = makeProgram(QStringLiteral("bin/my ftp"));
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("FTP"), ftp);
    // The "gone" folder is never created, so this path names no file and the image command stays
    // hidden.
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("Images"), dir.filePath(QStringLiteral("gone/paint")));
    ext.LoadExternalPrograms();
    EXPECT_TRUE(ext.ActionFTP()->isVisible());
    // The label is the file name including its blank, "my ftp".
    EXPECT_EQ(ext.ActionFTP()->text(), QStringLiteral("my ftp"));
    EXPECT_EQ(ext.ActionFTP()->toolTip(), ftp);
    EXPECT_FALSE(ext.ActionImg()->isVisible());

    // Visibility is decided at each load, so a command that was visible hides once its file is
    // removed and the list is loaded again.
    QFile::remove(ftp);
    ext.LoadExternalPrograms();
    EXPECT_FALSE(ext.ActionFTP()->isVisible()) << "a program removed from the disk goes at the next load";
}

TEST_F(DataExtTest, BrowserGetsThePreviewCopyAsExactlyOneArgument)
{
    const QString browser = makeProgram(QStringLiteral("apps/my browser/browse"));
    // The document's folder holds blanks, a double and a single quote, and
    // characters a shell would act on.
    host.copyFolder = dir.filePath(QStringLiteral("site \"one\" it's $HOME; & `x`"));
    ASSERT_TRUE(QDir().mkpath(host.copyFolder));
    reg.AddBrowser(browser);
    ext.LoadExternalPrograms();
    ASSERT_TRUE(ext.ActionB(0)->isVisible());

    ext.ActionB(0)->trigger();
    // The browser runs as a separate process, so the test polls for up to 10000 ms for the report
    // to appear rather than checking at once.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(browser + QLatin1String(".args")); }, 10000));
    const QString copy = host.copyFolder + QLatin1String("/brz1234.html");
    // The report must show one argument, the count "1", followed by the copy's full path
    // unchanged, with all the special characters of its folder intact.
    EXPECT_EQ(reportOf(browser), (QStringList{QStringLiteral("1"), copy}));
    EXPECT_EQ(host.deletions, QStringList{copy}) << "the copy is handed on for deletion";
}

// The program is removed after the load, so its slot is still visible when triggered.
TEST_F(DataExtTest, MissingBrowserStartsNothingButTheCopyIsStillDeleted)
{
    host.copyFolder = dir.filePath(QStringLiteral("site"));
    QDir().mkpath(host.copyFolder);
    const QString browser = makeProgram(QStringLiteral("bin/browser"));
    reg.AddBrowser(browser);
    ext.LoadExternalPrograms();
    QFile::remove(browser);
    // No scripted answers are given, so any dialog raised during the trigger would land in the
    // log. The log is expected to stay empty.
    DialogService::beginScript();
    ext.ActionB(0)->trigger();
    EXPECT_TRUE(DialogService::log().isEmpty()) << "a missing program is not reported";
    DialogService::endScript();
    // Even though nothing starts, the preview copy is written once and handed on for deletion
    // once.
    EXPECT_EQ(host.copiesWritten, 1);
    EXPECT_EQ(host.deletions.size(), 1);
}

// The file exists, which is enough for the image command to appear. It has no execute bit, so
// starting it fails.
TEST_F(DataExtTest, ProgramThatCannotStartIsReported)
{
    // A file that exists but cannot be run.
    const QString path = dir.filePath(QStringLiteral("bin/notes.txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("Images"), path);
    ext.LoadExternalPrograms();
    ASSERT_TRUE(ext.ActionImg()->isVisible());
    // The one scripted answer, pressing OK, dismisses the expected warning, whose text must name
    // the path.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    ext.ActionImg()->trigger();
    const QList<DialogRecord> log = DialogService::log();
    DialogService::endScript();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().text.contains(path)) << log.first().text.toStdString();
    EXPECT_EQ(log.first().icon, MsgIcon::Warning);
}

TEST_F(DataExtTest, FtpProgramStartsWithoutArguments)
{
    // The blank in the name does not matter, because the path goes to the process as a program
    // name and not through a shell.
    const QString ftp = makeProgram(QStringLiteral("bin/ftp client"));
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("FTP"), ftp);
    ext.LoadExternalPrograms();
    ext.ActionFTP()->trigger();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(ftp + QLatin1String(".args")); }, 10000));
    // A report of just "0" means the FTP program was started with an empty argument list.
    EXPECT_EQ(reportOf(ftp), QStringList{QStringLiteral("0")});
}

class DesktopEntryIcon : public DataExtTest, public ::testing::WithParamInterface<const char *>
{
};

// The entry's Exec line quotes the program by the desktop-entry rules, '%'
// as "%%" among them; the program is found through it all the same.
TEST_P(DesktopEntryIcon, ComesFromTheEntryThatStartsTheProgram)
{
    // The program's path carries the parameter's awkward characters: double quotes, a '%', or text
    // that looks like the field codes %f and %u.
    const QString program = makeProgram(QString::fromUtf8(GetParam()));
    const QString png = dir.filePath(QStringLiteral("icons/viewer.png"));
    QDir().mkpath(QFileInfo(png).absolutePath());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const QString apps = dir.filePath(QStringLiteral("data/applications"));
    QDir().mkpath(apps);
    QFile entry(apps + QLatin1String("/qvtestviewer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The Exec line quotes the program by the desktop-entry rules.
    entry.write(("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + desktop::quoteExecArgument(program)
                 + " %u\nIcon=" + png + "\n")
                    .toUtf8());
    entry.close();

    // This second program has no desktop entry, so no icon can be found for it.
    const QString other = makeProgram(QStringLiteral("apps/qvtestnoicon"));
    reg.AddBrowser(other);
    // The icon is expected on slot 0, so the program added last takes the first slot and "other"
    // moves to slot 1.
    reg.AddBrowser(program);
    ext.LoadExternalPrograms();
    // Only the program with an icon adds an image. ImageIndex() gives that image's position, 0, or
    // -1 for an action with none.
    EXPECT_EQ(ext.ImgExes().size(), 1);
    EXPECT_EQ(ext.ImageIndex(ext.ActionB(0)), 0);
    EXPECT_FALSE(ext.ActionB(0)->icon().isNull());
    EXPECT_EQ(ext.ImageIndex(ext.ActionB(1)), -1) << "a program without an icon shows no picture";
    EXPECT_TRUE(ext.ActionB(1)->icon().isNull());
}

std::string entryCaseName(const ::testing::TestParamInfo<const char *> &info)
{
    // The names are picked by parameter index, so this array must hold one name for each value in
    // the instantiation below, three in all.
    const char *const names[] = {"QuotesInThePath", "PercentInThePath", "FieldCodesInThePath"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(DataExt, DesktopEntryIcon,
                         ::testing::Values("apps/Web \"Viewer\"/qvtestviewer", "apps/100% sure/qvtestviewer",
                                           "apps/%f %%u/qvtestviewer"),
                         entryCaseName);

// execProgram() takes the first word of an Exec line and removes its quoting. Leading blanks are
// skipped and "%%" becomes "%". Inside double quotes the doubled escaping decodes, so the C text
// "\"/opt/a \\\\\"b\\\\\"/run\"" gives /opt/a "b"/run and \s gives a blank. Outside quotes, the
// word ends at the backslash, so "/opt/unquoted\sblank" gives "/opt/unquoted". An empty line gives
// an empty program.
TEST(ProgramIcons, ExecProgramIsTheFirstWordUnquoted)
{
    const struct
    {
        const char *exec;
        const char *program;
    } cases[] = {
        {"firefox %u", "firefox"},
        {"  /usr/bin/gimp-2.10 %U", "/usr/bin/gimp-2.10"},
        {"\"/opt/My App/run\" --new %f", "/opt/My App/run"},
        {"\"/opt/a \\\\\"b\\\\\"/run\"", "/opt/a \"b\"/run"},
        {"\"/opt/with\\sblank\" %f", "/opt/with blank"},
        {"/opt/unquoted\\sblank %f", "/opt/unquoted"},
        {"\"/opt/100%%/run\" %f", "/opt/100%/run"},
        {"/opt/50%%off %U", "/opt/50%off"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramIcons::execProgram(QString::fromUtf8(c.exec)), QString::fromUtf8(c.program)) << c.exec;
}

TEST_F(DataExtTest, FileManagerOpensTheDocumentsFolder)
{
    UrlCatcher catcher(QStringLiteral("file"));
    // With a document folder set, that folder is opened as a file URL. The trailing slash is kept
    // as given.
    host.documentFolder = dir.path() + QLatin1Char('/');
    ext.ActionExplorer()->trigger();
    // With the folder cleared, the second trigger falls back to the home folder.
    host.documentFolder.clear();
    ext.ActionExplorer()->trigger();
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0), QUrl::fromLocalFile(dir.path() + QLatin1Char('/')));
    EXPECT_EQ(catcher.urls.at(1), QUrl::fromLocalFile(QDir::homePath())) << "without a document: the home folder";
}

TEST_F(DataExtTest, OpenWithShellHandsAddressesAndPathsToTheDesktop)
{
    UrlCatcher web(QStringLiteral("http"));
    UrlCatcher files(QStringLiteral("file"));
    // An address goes to the desktop as an http URL, while a plain path becomes a file URL. Blanks
    // are kept inside the local path.
    TDataExt::OpenWithShell(ext.MakerAddress());
    TDataExt::OpenWithShell(QStringLiteral("/tmp/a b.html"));
    ASSERT_EQ(web.urls.size(), 1);
    EXPECT_EQ(web.urls.first(), QUrl(QStringLiteral("http://www.oxbrin.example/")));
    ASSERT_EQ(files.urls.size(), 1);
    EXPECT_EQ(files.urls.first(), QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html")));

    // Once Settings/MakerSite is stored in the registry, MakerAddress() returns it. The address is
    // therefore not fixed when ext is built.
    reg.WriteString(QStringLiteral("Settings"), QStringLiteral("MakerSite"), QStringLiteral("https://example.org/"));
    EXPECT_EQ(ext.MakerAddress(), QStringLiteral("https://example.org/"));
}

