// Desktop entries for "Edit With": quoting of the Exec line.
#include "platform/desktopentry.h"
#include "desktopexec.h"
#include "testenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::desktop;

TEST(DesktopEntry, ExecQuotingFollowsTheRules)
{
    EXPECT_EQ(execLine(QStringLiteral("/usr/bin/qvx10")), QStringLiteral("\"/usr/bin/qvx10\" %f"));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/opt/my apps/qvx10")), QStringLiteral("\"/opt/my apps/qvx10\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/a\"b")), QStringLiteral("\"/a\\\\\"b\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/a\\b")), QStringLiteral("\"/a\\\\\\\\b\""));
    EXPECT_EQ(quoteExecArgument(QStringLiteral("/100%/x")), QStringLiteral("\"/100%%/x\""));

    const QString awkward[] = {
        QStringLiteral("/usr/bin/qvx10"), QStringLiteral("/home/u/my apps/qvx10"),
        QStringLiteral("/tmp/$HOME `x` \"q\" \\back\\ 100% 'single'/qvx10"), QString::fromUtf16(u"/t/caf\u00e9/qvx10"),
    };
    for (const QString &path : awkward) {
        const QStringList args = parseExec(execLine(path, QStringLiteral("%f")));
        ASSERT_EQ(args.size(), 2) << qPrintable(path);
        EXPECT_EQ(args.at(0), path);
        EXPECT_EQ(args.at(1), QStringLiteral("%f"));
    }
}

TEST(DesktopEntry, GroupsAndTheirTypes)
{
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
    EXPECT_EQ(applicationsDir(), dir.path() + QLatin1String("/applications/"));
    const QString program = QStringLiteral("/opt/odd $dir/qvx10");
    EXPECT_FALSE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program));
    ASSERT_TRUE(writeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program, QStringLiteral("/x/icon.png")));
    const QString path = verbEntryPath(QStringLiteral("Quorvane"), FileGroup::Css);
    EXPECT_EQ(path, dir.path() + QLatin1String("/applications/quorvane-edit-css.desktop"));
    EXPECT_TRUE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, program));
    EXPECT_FALSE(hasVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css, QStringLiteral("/other/qvx10")));
    EXPECT_EQ(readEntryValue(path, QStringLiteral("Name")), QStringLiteral("Edit With Quorvane"));
    EXPECT_EQ(readEntryValue(path, QStringLiteral("MimeType")), QStringLiteral("text/css;"));
    EXPECT_EQ(readEntryValue(path, QStringLiteral("Type")), QStringLiteral("Application"));
    ASSERT_TRUE(removeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(removeVerbEntry(QStringLiteral("Quorvane"), FileGroup::Css));

    ASSERT_TRUE(writeApplicationEntry(QStringLiteral("Quorvane"), program, QStringLiteral("/x/icon.png")));
    const QString app = applicationEntryPath();
    EXPECT_EQ(app, dir.path() + QLatin1String("/applications/org.quorvane.Quorvane.desktop"));
    EXPECT_EQ(readEntryValue(app, QStringLiteral("StartupWMClass")), QStringLiteral("Quorvane"));
    EXPECT_EQ(readEntryValue(app, QStringLiteral("Icon")), QStringLiteral("/x/icon.png"));
    EXPECT_EQ(parseExec(readEntryValue(app, QStringLiteral("Exec"))), QStringList({program, QStringLiteral("%F")}));
}
