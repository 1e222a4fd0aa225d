// Writes that never leave a truncated target.
#include "platform/safefile.h"
#include "platform/useraccess.h"
#include "safefilefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using qv::testing::deniedAccess;
using qv::testing::entries;
using qv::testing::g_denied;
using qv::testing::statOf;

namespace {

// Returns the file's bytes, or the marker "<unreadable>" when it cannot be opened, so a missing
// file never compares equal to an expected empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Sets up a file's prior state with a plain QFile rather than the code under test; a failed
// ASSERT_TRUE here leaves only this helper, and the calling test goes on.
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
    // The three saves cover creating the file, growing it and cutting it to zero bytes; each must
    // leave exactly the new bytes.
    ASSERT_TRUE(writeFileAtomic(path, "one"));
    EXPECT_EQ(readAll(path), QByteArray("one"));
    ASSERT_TRUE(writeFileAtomic(path, "two, longer"));
    EXPECT_EQ(readAll(path), QByteArray("two, longer"));
    ASSERT_TRUE(writeFileAtomic(path, ""));
    // An empty array here means the file exists and is empty, since a missing file would read as
    // "<unreadable>".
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
    // Masking with 07777 compares only the permission and special bits, not the file-type bits
    // that st_mode also carries.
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
    // The link must still be a link afterwards, and its target must hold the new bytes: the save
    // goes through the link instead of replacing it with a regular file.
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
    // Runs only where /dev/full exists; after the failed save it must still be a character device,
    // so it was never replaced.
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
    // An empty path is refused rather than resolved to some other file.
    EXPECT_FALSE(writeFileAtomic(QString(), "x"));
}

TEST(SafeFile, SameFileSeesThroughSpellingsAndLinks)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    writePlain(a, "a");
    const QString link = dir.filePath(QStringLiteral("l.txt"));
    ASSERT_TRUE(QFile::link(a, link));
    // "sub" is never created, yet the spelling with "." and ".." still names the same file.
    EXPECT_TRUE(sameFile(a, dir.path() + QLatin1String("/./sub/../a.txt")));
    EXPECT_TRUE(sameFile(a, link));
    EXPECT_FALSE(sameFile(a, dir.filePath(QStringLiteral("b.txt"))));
    // Neither path exists, and they still compare equal, so a target that is yet to be made can be
    // checked too.
    EXPECT_TRUE(sameFile(dir.filePath(QStringLiteral("new.txt")), dir.path() + QLatin1String("/./new.txt")));
}

TEST(SafeFile, CopyRefusesTheSameFile)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    writePlain(a, "contents");
    QString error;
    // The doubled slash spells the source's own path, so the copy is refused with a reason, and
    // the source keeps its bytes.
    EXPECT_FALSE(copyFileAtomic(a, dir.path() + QLatin1String("//a.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(a), QByteArray("contents"));
    ASSERT_TRUE(copyFileAtomic(a, b));
    EXPECT_EQ(readAll(b), QByteArray("contents"));
    // A missing source fails and leaves the earlier copy in b as it was.
    EXPECT_FALSE(copyFileAtomic(dir.filePath(QStringLiteral("missing")), b));
    EXPECT_EQ(readAll(b), QByteArray("contents"));
}

// Saving under other users, links and permissions: the file keeps what makes
// it the same file (inode, links, owner, group, mode), nothing of it is ever
// readable by others while it is written, and what the user may not write is
// refused before anything is written.
namespace {

int refuseChown(int, uid_t, gid_t)
{
    // Stands in for a chown the system refuses: it sets errno to EPERM and returns -1 for any
    // file.
    errno = EPERM;
    return -1;
}

// What a second process sees of the file being written, at the first piece.
QStringList g_seenModes;
void reportModeFromAnotherProcess(const QByteArray &file)
{
    // Only the first piece of each save is recorded, so a save yields exactly one entry, however
    // many pieces it writes.
    if (!g_seenModes.isEmpty())
        return;
    QProcess stat;
    // "%a %n" makes stat print the octal permissions and the name, e.g. "600
    // /tmp/x/.page.html.tmp-…"; a separate process sees the mode as others would.
    stat.start(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%a %n"), QFile::decodeName(file)});
    stat.waitForFinished(10000);
    g_seenModes << QString::fromUtf8(stat.readAllStandardOutput()).trimmed();
}

class SafeFileRules : public qv::testing::SafeFileFixture
{
protected:
    void SetUp() override
    {
        SafeFileFixture::SetUp();
        // Each test starts with no seen modes, after the fixture has reset the seams and the
        // umask.
        g_seenModes.clear();
    }
};

} // namespace

TEST_F(SafeFileRules, TemporaryFileIsPrivateWhileWritten)
{
    // Three pieces, so the second process looks while the write is under way.
    const QByteArray big(3 * 1024 * 1024 + 5, 'x');
    safefile_seams::setAfterWrite(reportModeFromAnotherProcess);
    const QString page = path("page.html");
    writePlain(page, "old");
    ::chmod(QFile::encodeName(page).constData(), 0644);
    ASSERT_TRUE(writeFileAtomic(page, big));
    ASSERT_EQ(g_seenModes.size(), 1);
    // The temporary file was mode 600 while it was written, although the target was 0644.
    EXPECT_TRUE(g_seenModes.first().startsWith(QStringLiteral("600 "))) << g_seenModes.first().toStdString();
    // The temporary file lies in the target's folder, under a hidden name derived from the
    // target's.
    EXPECT_TRUE(g_seenModes.first().contains(QStringLiteral("/.page.html.tmp-"))) << g_seenModes.first().toStdString();
    EXPECT_EQ(statOf(page).st_mode & 07777, 0644u) << "the target's mode comes back once written";

    // A stricter target lends its mode to the temporary file.
    g_seenModes.clear();
    const QString secret = path("secret.html");
    writePlain(secret, "old");
    ::chmod(QFile::encodeName(secret).constData(), 0200 | 0400 | 0040);
    ASSERT_TRUE(writeFileAtomic(secret, big));
    ASSERT_EQ(g_seenModes.size(), 1);
    EXPECT_TRUE(g_seenModes.first().startsWith(QStringLiteral("600 "))) << g_seenModes.first().toStdString();
    // 0200|0400|0040 is 0640: the temporary file was still 600, and the target got its 0640 back.
    EXPECT_EQ(statOf(secret).st_mode & 07777, 0640u);

    // A new file ends with the mode any new file gets.
    g_seenModes.clear();
    const QString fresh = path("new.html");
    ASSERT_TRUE(writeFileAtomic(fresh, big));
    ASSERT_EQ(g_seenModes.size(), 1);
    EXPECT_TRUE(g_seenModes.first().startsWith(QStringLiteral("600 "))) << g_seenModes.first().toStdString();
    // With the fixture's umask of 022, a new file ends at 0644, with no group or other write bits.
    EXPECT_EQ(statOf(fresh).st_mode & 07777, 0644u);
}

TEST_F(SafeFileRules, LeftoversOfAKilledSaveGoOnTheNextSaveOfThatFile)
{
    const QString page = path("page.html");
    writePlain(page, "old");
    // A reaped child's id belongs to no running process, so files named with it are leftovers of a
    // dead save.
    const QByteArray dead = QByteArray::number(deadPid());
    // The parent of the test process is running, so a file named with its id stands for a save
    // still under way and must be kept.
    const QByteArray alive = QByteArray::number(::getppid());
    const QStringList leftovers{".page.html.tmp-" + dead + "-k3x9", ".page.html.orig-" + dead + "-a1"};
    const QStringList kept{".page.html.tmp-" + alive + "-k3x9",   // a save that still runs
                           ".other.html.tmp-" + dead + "-k3x9",   // another file's
                           ".page.html.tmp-" + dead + "-K!"};     // not our naming
    for (const QString &name : leftovers + kept)
        writePlain(dir.filePath(name), "private text");

    ASSERT_TRUE(writeFileAtomic(page, "new"));
    QStringList expected = kept;
    expected << "page.html";
    expected.sort();
    // Both lists are sorted by name, so the order of the entries doesn't matter; only the dead
    // process's tmp and orig files for page.html are gone.
    EXPECT_EQ(entries(dir.path()), expected);
}

TEST_F(SafeFileRules, HardLinkedFileIsWrittenInPlace)
{
    const QString page = path("page.html");
    const QString other = path("other-name.html");
    writePlain(page, "old text, longer than the new");
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()), 0);
    // Keeping the inode and a link count of 2 shows that the file was written in place, not
    // replaced by a rename.
    const ino_t inode = statOf(page).st_ino;

    ASSERT_TRUE(writeFileAtomic(page, "new"));
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(statOf(page).st_nlink, 2u);
    // The old text is longer than the new, so this also checks that the file was cut to the new
    // length.
    EXPECT_EQ(readAll(other), QByteArray("new"));
    EXPECT_EQ(entries(dir.path()), QStringList({"other-name.html", "page.html"})) << "the copy of the old text is gone";
}

TEST_F(SafeFileRules, OwnerAndGroupOfAnotherUserAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    const QString page = path("page.html");
    writePlain(page, "old");
    // The ids need belong to no account; root can give the file to them.
    ASSERT_EQ(::chown(QFile::encodeName(page).constData(), 12345, 23456), 0);
    ::chmod(QFile::encodeName(page).constData(), 0640);
    ASSERT_TRUE(writeFileAtomic(page, "new"));
    EXPECT_EQ(statOf(page).st_uid, 12345u);
    EXPECT_EQ(statOf(page).st_gid, 23456u);
    EXPECT_EQ(statOf(page).st_mode & 07777, 0640u);
    EXPECT_EQ(readAll(page), QByteArray("new"));

    // A user who cannot give the new file that owner writes into the old one.
    safefile_seams::setChangeOwner(refuseChown);
    // With chown refused, the save keeps the same inode, so it wrote into the old file and left no
    // temporary file behind.
    const ino_t inode = statOf(page).st_ino;
    ASSERT_TRUE(writeFileAtomic(page, "newer"));
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(statOf(page).st_uid, 12345u);
    EXPECT_EQ(readAll(page), QByteArray("newer"));
    EXPECT_EQ(entries(dir.path()), QStringList{"page.html"});
}

TEST_F(SafeFileRules, FileInAFolderTheUserCannotWriteIsSavedInPlace)
{
    const QString page = path("page.html");
    writePlain(page, "old");
    const ino_t inode = statOf(page).st_ino;
    // Both the folder in g_denied and the deniedAccess check make the folder read-only to the code
    // under test, though the tests run as root.
    g_denied << QFile::encodeName(dir.path());
    useraccess_seam::setAccessCheck(deniedAccess);
    ASSERT_TRUE(writeFileAtomic(page, "new and longer"));
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(readAll(page), QByteArray("new and longer"));
    // A new file cannot be made there at all; the system says why.
    QString error;
    QString reason;
    // "sub" doesn't exist, so the system's reason is ENOENT's text, and the error message contains
    // it.
    EXPECT_FALSE(writeFileAtomic(path("sub/new.html"), "x", &error, &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_TRUE(error.contains(reason));
}

struct ReadOnlyCase
{
    const char *name;
    mode_t mode;
    // As root, access(2) allows even a 0444 file, so a case that needs the system to refuse adds
    // the file to g_denied instead.
    bool deniedByTheSystem; // access(2) refuses, as for an ordinary user
    // The exact text writeFileAtomic must give back as its reason.
    const char *reason;
};

// gtest prints a failing case by its name instead of its raw bytes.
void PrintTo(const ReadOnlyCase &c, std::ostream *os) { *os << c.name; }

class ReadOnlyTarget : public SafeFileRules, public ::testing::WithParamInterface<ReadOnlyCase>
{
};

TEST_P(ReadOnlyTarget, IsRefusedBeforeAnythingIsWritten)
{
    const QString page = path("page.html");
    writePlain(page, "old");
    ::chmod(QFile::encodeName(page).constData(), GetParam().mode);
    // The two mode-only cases rely on the mode bits alone; only the other user's 0644 file is
    // refused through g_denied.
    if (GetParam().deniedByTheSystem)
        g_denied << QFile::encodeName(page);
    useraccess_seam::setAccessCheck(deniedAccess);
    safefile_seams::setAfterWrite(reportModeFromAnotherProcess);
    QString reason;
    EXPECT_FALSE(writeFileAtomic(page, "new", nullptr, &reason));
    EXPECT_EQ(reason, QString::fromUtf8(GetParam().reason));
    // The after-write seam never ran, so not a single piece was written.
    EXPECT_TRUE(g_seenModes.isEmpty()) << "nothing was written";
    EXPECT_EQ(readAll(page), QByteArray("old"));
    EXPECT_EQ(entries(dir.path()), QStringList{"page.html"});
    // mayWriteFile must agree with the refusal that writeFileAtomic gave.
    EXPECT_FALSE(mayWriteFile(page));
}

// The lambda names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyTarget, ::testing::Values(
    ReadOnlyCase{"Mode0444", 0444, false, "The file is read-only"},
    ReadOnlyCase{"Mode0400", 0400, false, "The file is read-only"},
    ReadOnlyCase{"OtherUsersFile0644", 0644, true, "Permission denied"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SafeFileRules, NameThatIsNotTextIsWrittenThroughALink)
{
    // A file named in Latin-1, reached through a link with a UTF-8 name.
    const QByteArray real = QFile::encodeName(dir.path()) + "/caf\xe9.html";
    {
        // Raw POSIX calls take the name's bytes as they are, without going through a QString.
        const int fd = ::open(real.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "old", 3), 3);
        ::close(fd);
    }
    const QString link = path("café.html");
    // The link's name is UTF-8 text, and it points at the byte name of the real file.
    ASSERT_EQ(::symlink(real.constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(writeFileAtomic(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QByteArray bytes(16, '\0');
    const int fd = ::open(real.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // read returns the count of bytes read, which cuts the 16-byte buffer to what the file holds.
    bytes.resize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
    EXPECT_EQ(bytes, QByteArray("new"));
    // Qt cannot name it to remove it with the folder.
    ::unlink(real.constData());
}
