// Writes that never leave a truncated target.
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qv;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(SafeFile, WritesAndReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFileAtomic(path, "one"));
    EXPECT_EQ(readAll(path), QByteArray("one"));
    ASSERT_TRUE(writeFileAtomic(path, "two, longer"));
    EXPECT_EQ(readAll(path), QByteArray("two, longer"));
    ASSERT_TRUE(writeFileAtomic(path, ""));
    EXPECT_EQ(readAll(path), QByteArray());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("a.txt")}));
}

TEST(SafeFile, KeepsTheModeOfTheTarget)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.sh"));
    writePlain(path, "old");
    ::chmod(QFile::encodeName(path).constData(), 0750);
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST(SafeFile, WritesThroughASymbolicLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    writePlain(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeFileAtomic(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), QByteArray("new"));
}

TEST(SafeFile, FailuresLeaveTheTargetAlone)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    writePlain(blocker, "keep me");
    QString error;
    // Below a regular file.
    EXPECT_FALSE(writeFileAtomic(blocker + QLatin1String("/sub.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(blocker), QByteArray("keep me"));
    // A folder, and a device: neither is replaced.
    error.clear();
    EXPECT_FALSE(writeFileAtomic(dir.path(), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(writeFileAtomic(QStringLiteral("/dev/full"), "x"));
        struct stat st {};
        ASSERT_EQ(::stat("/dev/full", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        // A settings file linked to the device fails the same way.
        const QString link = dir.filePath(QStringLiteral("full.ini"));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), link));
        EXPECT_FALSE(writeFileAtomic(link, "x"));
        ASSERT_EQ(::stat("/dev/full", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_FALSE(writeFileAtomic(QString(), "x"));
}

TEST(SafeFile, SameFileSeesThroughSpellingsAndLinks)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    writePlain(a, "a");
    const QString link = dir.filePath(QStringLiteral("l.txt"));
    ASSERT_TRUE(QFile::link(a, link));
    EXPECT_TRUE(sameFile(a, dir.path() + QLatin1String("/./sub/../a.txt")));
    EXPECT_TRUE(sameFile(a, link));
    EXPECT_FALSE(sameFile(a, dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_TRUE(sameFile(dir.filePath(QStringLiteral("new.txt")), dir.path() + QLatin1String("/./new.txt")));
}

TEST(SafeFile, CopyRefusesTheSameFile)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    writePlain(a, "contents");
    QString error;
    EXPECT_FALSE(copyFileAtomic(a, dir.path() + QLatin1String("//a.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(a), QByteArray("contents"));
    ASSERT_TRUE(copyFileAtomic(a, b));
    EXPECT_EQ(readAll(b), QByteArray("contents"));
    EXPECT_FALSE(copyFileAtomic(dir.filePath(QStringLiteral("missing")), b));
    EXPECT_EQ(readAll(b), QByteArray("contents"));
}
