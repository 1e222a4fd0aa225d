// Desktop entries for "Edit With": quoting of the Exec line.
#include "platform/desktopentry.h"
#include "platform/pathprograms.h"
#include "desktopexec.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace qv;
using namespace qv::desktop;

// The Exec argument is quoted in two layers. Each argument is wrapped in double quotes, and a
// quote or backslash inside gets a backslash before it. The file's string escaping then doubles
// every backslash. So `/a"b` becomes `"/a\\"b"` and `/a\b` becomes `"/a\\\\b"`. A '%' is written
// as '%%' so it is not read as a field code.
TEST(DesktopEntry, ExecQuotingFollowsTheRules)
{
    // Given only the program, execLine quotes it and appends the single-file field code %f.
    EXPECT_EQ(execLine(QStringLiteral("/usr/bin/qvx10")), QStringLiteral("\"/usr/bin/qvx10\" %f"));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/opt/my apps/qvx10")), QStringLiteral("\"/opt/my apps/qvx10\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/a\"b")), QStringLiteral("\"/a\\\\\"b\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/a\\b")), QStringLiteral("\"/a\\\\\\\\b\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/100%/x")), QStringLiteral("\"/100%%/x\""));

    // These paths hold a blank, shell characters, quotes, backslashes, a percent and a non-ASCII
    // letter. For each one, parseExec must turn the Exec line back into the same words.
    const QString awkward[] = {
        QStringLiteral("/usr/bin/qvx10"), QStringLiteral("/home/u/my apps/qvx10"),
        QStringLiteral("/tmp/$HOME `x` \"q\" \\back\\ 100% 'single'/qvx10"), QString::fromUtf16(u"/t/caf\u00e9/qvx10"),
    };
    for (const QString &path : awkward) {
        // A path holding '%' is started through env (see ExecWithAPercentStartsThroughGio).
        const QStringList expected = path.contains(QLatin1Char('%'))
                                         ? QStringList{QStringLiteral("/usr/bin/env"), path, QStringLiteral("%f")}
                                         : QStringList{path, QStringLiteral("%f")};
        // When execLine is given an explicit field code, the round trip must end in that code as
        // the last word.
        EXPECT_EQ(parseExec(execLine(path, QStringLiteral("%f"))), expected) << qPrintable(path);
    }
    // env would take a word with '=' for a variable: such a path stays plain.
    EXPECT_EQ(parseExec(execLine(QStringLiteral("/a=b/100%/qvx10"))),
              QStringList({QStringLiteral("/a=b/100%/qvx10"), QStringLiteral("%f")}));
}

// What a desktop does with an "Edit With" entry whose program lies in a folder
// with '%' in its name: the desktop-entry checker passes both spellings, but
// GLib's launcher looks for the program under the Exec line's first word as
// written, "%%" and all, and refuses the entry when there is no such file.
TEST(DesktopEntry, ExecWithAPercentStartsThroughGio)
{
    // findProgramOnPath gives an empty string when gio is not on PATH, and the test is then
    // skipped.
    const QString gio = findProgramOnPath(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is missing: scripts/install-deps.sh installs it";
    QTemporaryDir dir;
    // applicationsDir is built from XDG_DATA_HOME (see WriteReadAndRemove), so this entry is
    // written below the temporary folder.
    const qv::testing::ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))).toStdString());
    // The folder name needs '%', a double quote and a '$', so the Exec line takes the env route
    // and needs every kind of quoting.
    const QString folder = dir.filePath(QStringLiteral("100% \"odd\" $dir"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The "program" notes the file it was given.
    const QString program = folder + QLatin1String("/qvx10");
    const QString given = dir.filePath(QStringLiteral("given.txt"));
    // The script writes its first argument to given.txt. printf '%s' adds no newline, so the
    // file's bytes equal the encoded page path exactly when the launcher passed it through
    // unchanged.
    writeTestFile(program, "#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(given) + "'\n");
    // The owner needs the execute bit, otherwise the launcher could not start the script.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(writeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Html, program, QString()));
    // The page's own name holds a blank and '%', so the %f substitution is checked with an awkward
    // argument too.
    const QString page = writeTestFile(dir.filePath(QStringLiteral("page 5%.html")), "<p>x</p>");

    QProcess launch;
    launch.setProcessChannelMode(QProcess::MergedChannels);
    launch.start(gio, {QStringLiteral("launch"), verbEntryPath(QStringLiteral("Quorvane"), FileGroup::Html), page});
    // gio is given 30 seconds, and its merged output is shown when it fails.
    ASSERT_TRUE(launch.waitForFinished(30000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAll().toStdString();
    // gio returns once the program is started, not once it is done.
    for (int waited = 0; waited < 600 && readTestFile(given) != QFile::encodeName(page); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop above polls up to 600 times at 50 ms, about 30 seconds, before this final check.
    EXPECT_EQ(readTestFile(given), QFile::encodeName(page));
}

TEST(DesktopEntry, GroupsAndTheirTypes)
{
    // The expected order is html, htm, shtml, xhtml.
    EXPECT_EQ(groupExtensions(FileGroup::Html),
              QStringList({QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("shtml"), QStringLiteral("xhtml")}));
    EXPECT_TRUE(groupMimeTypes(FileGroup::Html).contains(QStringLiteral("text/html")));
    EXPECT_TRUE(groupMimeTypes(FileGroup::Html).contains(QStringLiteral("application/xhtml+xml")));
    EXPECT_EQ(groupMimeTypes(FileGroup::Css), QStringList({QStringLiteral("text/css")}));
    EXPECT_TRUE(groupMimeTypes(FileGroup::Js).contains(QStringLiteral("application/javascript")));
    EXPECT_TRUE(groupMimeTypes(FileGroup::Js).contains(QStringLiteral("text/javascript")));
}

TEST(DesktopEntry, WriteReadAndRemove)
{
    QTemporaryDir dir;
    const qv::testing::ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(dir.path()).toStdString());
    // applicationsDir is XDG_DATA_HOME plus "/applications/", with a trailing slash.
    EXPECT_EQ(applicationsDir(), dir.path() + QLatin1String("/applications/"));
    const QString program = QStringLiteral("/opt/odd $dir/qvx10");
    EXPECT_FALSE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program));
    ASSERT_TRUE(writeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program, QStringLiteral("/x/icon.png")));
    const QString path = verbEntryPath(QStringLiteral("Quorvane"), FileGroup::Css);
    // The file name is the lowercased program name, "-edit-", the group and ".desktop", for
    // example quorvane-edit-css.desktop.
    EXPECT_EQ(path, dir.path() + QLatin1String("/applications/quorvane-edit-css.desktop"));
    EXPECT_TRUE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program));
    // hasVerbEntry also compares the program: an entry written for another program does not count.
    EXPECT_FALSE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, QStringLiteral("/other/qvx10")));
    EXPECT_EQ(readEntryValue(path, QStringLiteral("Name")), QStringLiteral("Edit With Quorvane"));
    // The MimeType list ends with ';'.
    EXPECT_EQ(readEntryValue(path, QStringLiteral("MimeType")), QStringLiteral("text/css;"));
    EXPECT_EQ(readEntryValue(path, QStringLiteral("Type")), QStringLiteral("Application"));
    ASSERT_TRUE(removeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css));
    EXPECT_FALSE(QFile::exists(path));
    // Removing an entry that is already gone still reports success.
    EXPECT_TRUE(removeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css));

    ASSERT_TRUE(writeApplicationEntry(QStringLiteral("Quorvane"), program, QStringLiteral("/x/icon.png")));
    const QString app = applicationEntryPath();
    EXPECT_EQ(app, dir.path() + QLatin1String("/applications/org.quorvane.Quorvane.desktop"));
    EXPECT_EQ(readEntryValue(app, QStringLiteral("StartupWMClass")), QStringLiteral("Quorvane"));
    EXPECT_EQ(readEntryValue(app, QStringLiteral("Icon")), QStringLiteral("/x/icon.png"));
    // The application entry's Exec ends with %F, which takes many files, while verb entries end
    // with %f.
    EXPECT_EQ(parseExec(readEntryValue(app, QStringLiteral("Exec"))), QStringList({program, QStringLiteral("%F")}));
}
