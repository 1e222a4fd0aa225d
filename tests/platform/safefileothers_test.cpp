// Saving a file that other programs and other users share: a change made while
// the save runs stops it at the last moment, the stamp sees a change that keeps
// size and time, a pipe in the file's place is never waited on, a copy of the
// old text that another user may have put there is never believed, the copy
// goes to the state folder where none can lie beside the file, and a full disk
// says so.
#include "platform/filestamp.h"
#include "platform/privatefolder.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "outsidewrites.h"
#include "safefilefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using qv::testing::entries;
using qv::testing::statOf;

namespace {

QString reasonOf(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Another program appends to the file, as `echo x >> page.html` does.
QByteArray g_outsideTarget;
void appendFromOutside(const QByteArray &)
{
    if (g_outsideTarget.isEmpty())
        return;
    const int fd = ::open(g_outsideTarget.constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "<p>outside</p>", 14), 14);
    ::close(fd);
    g_outsideTarget.clear(); // once
}

// Where the state folder is, whatever its mode (the test environment sets
// XDG_STATE_HOME).
QString stateFolder()
{
    return qEnvironmentVariable("XDG_STATE_HOME") + QLatin1String("/Quorvane/");
}

// Files in the state folder, which the whole test program shares.
QStringList stateEntries()
{
    return entries(stateFolder());
}

class SharedFile : public qv::testing::SafeFileFixture
{
protected:
    void SetUp() override
    {
        SafeFileFixture::SetUp();
        g_outsideTarget.clear();
        // Each test starts without the state folder, which the program shares.
        QDir(stateFolder()).removeRecursively();
        page = path("page.html");
        writeTestFile(page, "<p>old</p>");
    }
    // A second name makes every write go in place.
    void linkSecondName() { ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(path("other.html")).constData()), 0); }
    QStringList pageNames(bool linked) const
    {
        return linked ? QStringList{"other.html", "page.html"} : QStringList{"page.html"};
    }

    QString page;
};

// When another program writes: before the save starts, while its new bytes
// (in place: the copy of the old) are written, or just before the rename or
// the write into the file.
enum class When { BeforeStart, WhileWriting, AtCommit };

struct RaceCase
{
    const char *name;
    bool inPlace;
    When when;
};

void PrintTo(const RaceCase &c, std::ostream *os) { *os << c.name; }

class ChangeDuringSave : public SharedFile, public ::testing::WithParamInterface<RaceCase>
{
};

} // namespace

TEST_P(ChangeDuringSave, StopsItAndLeavesTheOtherProgramsBytes)
{
    if (GetParam().inPlace)
        linkSecondName();
    CheckedWrite write;
    write.expected = FileStamp::of(page);
    g_outsideTarget = QFile::encodeName(page);
    switch (GetParam().when) {
    case When::BeforeStart: appendFromOutside({}); break;
    case When::WhileWriting: safefile_seams::setAfterWrite(appendFromOutside); break;
    case When::AtCommit: safefile_seams::setBeforeCommit(appendFromOutside); break;
    }
    const QByteArray mine(3 * 1024 * 1024, 'm'); // several pieces
    EXPECT_EQ(writeFileChecked(page, mine, write), WriteResult::Changed);
    EXPECT_TRUE(g_outsideTarget.isEmpty()) << "the other program wrote";
    EXPECT_EQ(readTestFile(page), QByteArray("<p>old</p><p>outside</p>"));
    EXPECT_EQ(write.found, FileStamp::of(page)) << "what was found is what stands";
    EXPECT_EQ(entries(dir.path()), pageNames(GetParam().inPlace)) << "no temporary file, no copy left";

    // Told, the caller may write over what it was shown; then it is not asked again.
    write.expected = write.found;
    ASSERT_EQ(writeFileChecked(page, mine, write), WriteResult::Written);
    EXPECT_EQ(readTestFile(page), mine);
}

INSTANTIATE_TEST_SUITE_P(Moments, ChangeDuringSave, ::testing::Values(
    RaceCase{"ByRenameBeforeStart", false, When::BeforeStart},
    RaceCase{"ByRenameWhileTheNewFileIsWritten", false, When::WhileWriting},
    RaceCase{"ByRenameJustBeforeTheRename", false, When::AtCommit},
    RaceCase{"InPlaceBeforeStart", true, When::BeforeStart},
    RaceCase{"InPlaceWhileTheOldTextIsKept", true, When::WhileWriting},
    RaceCase{"InPlaceJustBeforeTheWrite", true, When::AtCommit}),
    [](const auto &info) { return std::string(info.param.name); });

// The stamp a save keeps is that of the bytes it wrote, as they stand after
// the rename (which sets the status-change time), so the next save of the
// same text finds nothing changed.
class OwnWriteStamp : public SharedFile, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OwnWriteStamp, IsTheFileAsItStandsAfterTheWrite)
{
    if (GetParam())
        linkSecondName();
    CheckedWrite write;
    write.expected = FileStamp::of(page);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(writeFileChecked(page, QByteArray("<p>mine</p>").repeated(round + 1), write), WriteResult::Written);
        EXPECT_EQ(write.written, FileStamp::of(page)) << "round " << round;
        write.expected = write.written;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnWriteStamp, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "InPlace" : "ByRename"); });

// Another program writes to the new file the moment it has its name, before
// the save takes its stamp: that write is not taken for the save's own, so the
// next save asks about it.
TEST_F(SharedFile, AWriteJustAfterTheRenameIsNotTakenForTheSavesOwn)
{
    CheckedWrite write;
    write.expected = FileStamp::of(page);
    g_outsideTarget = QFile::encodeName(page);
    safefile_seams::setAfterRename(appendFromOutside);
    ASSERT_EQ(writeFileChecked(page, "<p>mine</p>", write), WriteResult::Written);
    EXPECT_TRUE(g_outsideTarget.isEmpty()) << "the other program wrote";
    EXPECT_EQ(readTestFile(page), QByteArray("<p>mine</p><p>outside</p>"));
    EXPECT_NE(write.written, FileStamp::of(page));

    write.expected = write.written;
    EXPECT_EQ(writeFileChecked(page, "<p>mine again</p>", write), WriteResult::Changed);
    EXPECT_EQ(readTestFile(page), QByteArray("<p>mine</p><p>outside</p>"));
}

// Same-length bytes written into the file, then its modification time put
// back: size, time and inode are as before, the status-change time is not.
TEST_F(SharedFile, AChangeThatKeepsSizeTimeAndInodeIsSeen)
{
    const FileStamp before = FileStamp::of(page);
    qv::testing::rewriteKeepingSizeAndTime(page, "<b>");
    EXPECT_NE(FileStamp::of(page), before);

    CheckedWrite write;
    write.expected = before;
    EXPECT_EQ(writeFileChecked(page, "<p>mine</p>", write), WriteResult::Changed);
    EXPECT_EQ(readTestFile(page), QByteArray("<b>old</p>"));
}

// rm page.html; mkfifo page.html: nothing that reads the file waits on the
// pipe.
TEST_F(SharedFile, APipeInTheFilesPlaceIsNeverWaitedOn)
{
    qv::testing::PipeInPlace pipe(page);
    ASSERT_TRUE(pipe.made());
    QByteArray bytes;
    QString why;
    EXPECT_FALSE(readRegularFile(page, &bytes, &why));
    EXPECT_EQ(why, notARegularFileReason());
    EXPECT_FALSE(findKeptCopy(page));
    QString reason;
    EXPECT_FALSE(copyFileAtomic(page, path("copy.html"), nullptr, &reason));
    EXPECT_EQ(reason, notARegularFileReason());
    EXPECT_FALSE(writeFileAtomic(page, "x", nullptr, &reason));
    EXPECT_EQ(reason, notARegularFileReason());
    EXPECT_FALSE(pipe.release()) << "a read waited on the pipe";
    EXPECT_EQ(entries(dir.path()), QStringList{"page.html"});
}

// Files named like a kept copy that the user cannot trust: another user's
// (which that user may have put in a shared folder of mode 1777), or one that
// other users may write.
struct PlantedCase
{
    const char *name;
    uid_t owner; // 0: the user's own
    mode_t mode;
};

void PrintTo(const PlantedCase &c, std::ostream *os) { *os << c.name; }

class PlantedCopy : public SharedFile, public ::testing::WithParamInterface<PlantedCase>
{
};

TEST_P(PlantedCopy, IsNeitherOfferedNorRemoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the copy to another user";
    ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
    const QString copy = path(".page.html.orig-4000000-abc");
    writeTestFile(copy, "<p>planted</p>");
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), GetParam().mode), 0);
    if (GetParam().owner != 0)
        ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), GetParam().owner, GetParam().owner), 0);

    QStringList ignored;
    EXPECT_FALSE(findKeptCopy(page, &ignored));
    EXPECT_EQ(ignored, QStringList{copy});

    // A genuine copy beside it is offered, and the planted one still named.
    const QString own = dir.filePath(QStringLiteral(".page.html.orig-%1-k1").arg(deadPid()));
    writeTestFile(own, "<p>kept</p>");
    ::chmod(QFile::encodeName(own).constData(), 0600);
    ignored.clear();
    const std::optional<KeptCopy> kept = findKeptCopy(page, &ignored);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, own);
    EXPECT_EQ(kept->bytes, QByteArray("<p>kept</p>"));
    EXPECT_EQ(ignored, QStringList{copy});

    // A save removes the user's own leftovers, never another user's file.
    ASSERT_TRUE(writeFileAtomic(page, "<p>new</p>"));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_EQ(QFile::exists(copy), GetParam().owner != 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedCopy, ::testing::Values(
    PlantedCase{"OwnedByAnotherUser", 4321, 0600},
    PlantedCase{"WritableByTheGroup", 0, 0620},
    PlantedCase{"WritableByEveryone", 0, 0606}),
    [](const auto &info) { return std::string(info.param.name); });

// A writable page in a folder the user may not write: written in place, its
// old text kept meanwhile in the user's own state folder.
TEST_F(SharedFile, WithoutRoomBesideTheCopyGoesToTheStateFolder)
{
    denyFolder();
    safefile_seams::setAfterWrite(qv::testing::noteWrittenFile);
    const ino_t inode = statOf(page).st_ino;
    FileStamp written;
    ASSERT_TRUE(writeFileAtomic(page, "<p>new and longer</p>", nullptr, nullptr, &written));
    EXPECT_EQ(statOf(page).st_ino, inode);
    EXPECT_EQ(readTestFile(page), QByteArray("<p>new and longer</p>"));
    EXPECT_EQ(written, FileStamp::of(page));

    const QString state = privateStateFolder(false);
    ASSERT_EQ(state, stateFolder());
    EXPECT_EQ(statOf(state).st_mode & 07777, 0700u);
    ASSERT_EQ(qv::testing::g_writtenFiles.size(), 2) << qv::testing::g_writtenFiles.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(qv::testing::g_writtenFiles.first().startsWith(state + QLatin1String(".")))
        << qv::testing::g_writtenFiles.first().toStdString();
    EXPECT_EQ(qv::testing::g_writtenFiles.last(), page);
    EXPECT_EQ(stateEntries(), QStringList()) << "the copy goes once the new text is synced";
    EXPECT_EQ(entries(dir.path()), QStringList{"page.html"});

    // A state folder that others may enter holds no copy: nothing is written.
    ::chmod(QFile::encodeName(state).constData(), 0755);
    QString reason;
    EXPECT_FALSE(writeFileAtomic(page, "<p>newer</p>", nullptr, &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("open to other users"))) << reason.toStdString();
    EXPECT_EQ(readTestFile(page), QByteArray("<p>new and longer</p>"));
}

TEST_F(SharedFile, ACopyLeftInTheStateFolderIsFoundAndGoesWithTheNextSave)
{
    denyFolder();
    // A save in place that was killed after keeping the old text.
    const pid_t child = ::fork();
    if (child == 0) {
        safefile_seams::setAfterWrite([](const QByteArray &file) {
            if (!file.contains("/Quorvane/"))
                ::_exit(3);
        });
        writeFileAtomic(page, "<p>never whole</p>");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 3);
    ASSERT_EQ(stateEntries().size(), 1);
    writeTestFile(page, "<p>ne"); // what the cut-off write left

    const std::optional<KeptCopy> kept = findKeptCopy(page);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->path.startsWith(stateFolder())) << kept->path.toStdString();
    EXPECT_EQ(kept->bytes, QByteArray("<p>old</p>"));

    ASSERT_TRUE(writeFileAtomic(page, "<p>old</p>"));
    EXPECT_EQ(stateEntries(), QStringList());
}

// A full disk, as the system reports it to every write; the message says so
// in the system's words on both ways of writing.
class FullDisk : public SharedFile, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FullDisk, IsNamedAsTheSystemNamesIt)
{
    if (GetParam())
        linkSecondName();
    safefile_seams::setWrite(qv::testing::diskFull);
    QString error;
    QString reason;
    EXPECT_FALSE(writeFileAtomic(page, "<p>new text</p>", &error, &reason));
    EXPECT_EQ(reason, reasonOf(ENOSPC));
    EXPECT_TRUE(error.contains(page)) << error.toStdString();
    EXPECT_EQ(readTestFile(page), QByteArray("<p>old</p>"));
    EXPECT_EQ(entries(dir.path()), pageNames(GetParam()));
    EXPECT_EQ(stateEntries(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDisk, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "InPlace" : "ByRename"); });

// The same on a real file system of 64 KB, where the system can mount one: a
// page that cannot grow, and a page whose copy has no room beside it and goes
// to the state folder, so the save (same size) still succeeds.
class SmallFileSystem : public SharedFile
{
protected:
    void SetUp() override
    {
        SharedFile::SetUp();
        mountPoint = path("small");
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        SharedFile::TearDown();
    }
    QString onSmall(const char *name) const { return mountPoint + QLatin1Char('/') + QLatin1String(name); }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(SmallFileSystem, NoRoomToGrowIsNamedOnBothWays)
{
    const QString byRename = writeTestFile(onSmall("a.html"), QByteArray(24 * 1024, 'a'));
    QString reason;
    EXPECT_FALSE(writeFileAtomic(byRename, QByteArray(48 * 1024, 'b'), nullptr, &reason));
    EXPECT_EQ(reason, reasonOf(ENOSPC));
    EXPECT_EQ(readTestFile(byRename), QByteArray(24 * 1024, 'a'));

    const QString inPlace = byRename;
    ASSERT_EQ(::link(QFile::encodeName(inPlace).constData(), QFile::encodeName(onSmall("b.html")).constData()), 0);
    reason.clear();
    EXPECT_FALSE(writeFileAtomic(inPlace, QByteArray(48 * 1024, 'b'), nullptr, &reason));
    EXPECT_EQ(reason, reasonOf(ENOSPC));
    EXPECT_EQ(readTestFile(inPlace), QByteArray(24 * 1024, 'a'));
    EXPECT_EQ(entries(mountPoint), QStringList({"a.html", "b.html"}));
}

TEST_F(SmallFileSystem, ACopyWithoutRoomBesideGoesToTheStateFolder)
{
    const QString page40 = writeTestFile(onSmall("page.html"), QByteArray(40 * 1024, 'a'));
    ASSERT_EQ(::link(QFile::encodeName(page40).constData(), QFile::encodeName(onSmall("other.html")).constData()), 0);
    ASSERT_TRUE(writeFileAtomic(page40, QByteArray(40 * 1024, 'b')));
    EXPECT_EQ(readTestFile(onSmall("other.html")), QByteArray(40 * 1024, 'b'));
    EXPECT_EQ(entries(mountPoint), QStringList({"other.html", "page.html"}));
    EXPECT_EQ(stateEntries(), QStringList());
}
