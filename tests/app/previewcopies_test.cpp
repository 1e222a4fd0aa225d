// Preview copies: created new under the first free number, never through a
// name or link that is already there; only our own copies are deleted; the
// delayed deletion with a timer the test lets run out.
#include "app/previewcopies.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qv;

namespace {

// Timer that never runs on its own. start stores the callback and counts the call; isActive is
// true while a callback is stored; fire stands for the delay running out.
class FakeTimer : public DelayTimer
{
public:
    void start(int ms, std::function<void()> onTimeout) override
    {
        ++starts;
        lastInterval = ms;
        m_timeout = std::move(onTimeout);
    }
    bool isActive() const override { return bool(m_timeout); }
    // The delay has passed.
    void fire()
    {
        // The callback is taken out before it runs. isActive is then false during the callback,
        // and a second fire does nothing.
        auto timeout = std::exchange(m_timeout, {});
        if (timeout)
            timeout();
    }

    // Number of start calls, used to show that a second schedule does not restart the delay.
    int starts = 0;
    int lastInterval = 0;

private:
    std::function<void()> m_timeout;
};

// Fixture that gives a PreviewCopies ownership of a FakeTimer. It keeps a raw pointer to the timer
// so tests can fire it; the pointer is valid as long as copies lives.
class PreviewCopiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto fake = std::make_unique<FakeTimer>();
        timer = fake.get();
        copies = std::make_unique<PreviewCopies>(std::move(fake));
    }

    // write is given a folder ending in '/', as the failing cases below ("missing/", "/dev/full/")
    // are too.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString at(const QString &name) const { return dir.filePath(name); }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    FakeTimer *timer = nullptr;
    std::unique_ptr<PreviewCopies> copies;
};

TEST_F(PreviewCopiesTest, FirstCopyIsBrz1WithTheBytesReadableByItsOwnerOnly)
{
    const QByteArray bytes("<p>caf\xe9</p>\r\n");
    QString error;
    const QString path = copies->write(folder(), ".htm", bytes, &error);
    EXPECT_EQ(path, at("brz1.htm")) << error.toStdString();
    EXPECT_EQ(bytesOf(path), bytes);
    EXPECT_TRUE(copies->isOwnCopy(path));
    struct stat info = {};
    // stat reads the file's mode; masking with 0777 keeps only the permission bits, which must be
    // owner read and write.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PreviewCopiesTest, NamesAreNumberedInHexadecimal)
{
    // Numbers are uppercase hexadecimal: 10 gives A and 255 gives FF. An empty extension adds
    // nothing after the number.
    EXPECT_EQ(previewCopyName(1, ".html"), "brz1.html");
    EXPECT_EQ(previewCopyName(10, ".htm"), "brzA.htm");
    EXPECT_EQ(previewCopyName(255, ""), "brzFF");
}

TEST_F(PreviewCopiesTest, AnotherCopyFromTheSameFolderUsesOurOwnNameAgain)
{
    const QString first = copies->write(folder(), ".html", "one");
    const QString second = copies->write(folder(), ".html", "two");
    // A second write to the same folder and extension rewrites our brz1.html instead of taking
    // brz2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(bytesOf(second), "two");
    EXPECT_FALSE(QFileInfo::exists(at("brz2.html")));
}

TEST_F(PreviewCopiesTest, UsersOwnFileUnderTheNameIsLeftAndTheNextNumberTaken)
{
    writeTestFile(at("brz1.html"), "the user's page");
    const QString path = copies->write(folder(), ".html", "copy");
    EXPECT_EQ(path, at("brz2.html"));
    EXPECT_FALSE(copies->isOwnCopy(at("brz1.html")));
    // removeOwnCopy refuses the user's file and says so by returning false.
    EXPECT_FALSE(copies->removeOwnCopy(at("brz1.html")));
    copies->removeOwnCopy(path);
    EXPECT_EQ(bytesOf(at("brz1.html")), "the user's page");
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PreviewCopiesTest, PlantedLinksAreNeitherFollowedNorRemoved)
{
    QTemporaryDir elsewhere;
    const QString target = writeTestFile(elsewhere.filePath("victim.txt"), "precious");
    ASSERT_TRUE(QFile::link(target, at("brz1.htm")));
    // Both a link to a real file and a dangling link are skipped. Writing through the dangling one
    // would create missing.txt elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("missing.txt"), at("brz2.htm"))); // dangling
    const QString path = copies->write(folder(), ".htm", "copy");
    // Names 1 and 2 are taken by links, so the copy is brz3.htm.
    EXPECT_EQ(path, at("brz3.htm"));
    EXPECT_EQ(bytesOf(target), "precious");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("missing.txt")));
    EXPECT_TRUE(QFileInfo(at("brz1.htm")).isSymLink());
    EXPECT_TRUE(QFileInfo(at("brz2.htm")).isSymLink());
}

TEST_F(PreviewCopiesTest, CopyReplacedByTheUserIsNoLongerOursAndStays)
{
    const QString path = copies->write(folder(), ".htm", "copy");
    ASSERT_TRUE(QFile::remove(path));
    writeTestFile(path, "the user's own now");
    // Once the user replaces the file under our name, it no longer counts as our copy.
    EXPECT_FALSE(copies->isOwnCopy(path));
    EXPECT_FALSE(copies->removeOwnCopy(path));
    EXPECT_EQ(bytesOf(path), "the user's own now");
    // Nor is it written over by the next copy.
    EXPECT_EQ(copies->write(folder(), ".htm", "next"), at("brz2.htm"));
    EXPECT_EQ(bytesOf(path), "the user's own now");
}

TEST_F(PreviewCopiesTest, CopyReplacedByALinkIsNotDeletedThroughIt)
{
    QTemporaryDir elsewhere;
    const QString target = writeTestFile(elsewhere.filePath("victim.txt"), "precious");
    const QString path = copies->write(folder(), ".htm", "copy");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(target, path));
    // The link now under our copy's name is not removed, and its target keeps its bytes.
    EXPECT_FALSE(copies->removeOwnCopy(path));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesOf(target), "precious");
}

TEST_F(PreviewCopiesTest, FolderThatCannotHoldACopyGivesTheReasonAndLeavesNothing)
{
    QString error;
    // A folder that does not exist yields an empty path and a non-empty reason.
    EXPECT_TRUE(copies->write(dir.filePath("missing/"), ".htm", "x", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // /dev/full is not a directory, so this write fails too.
    EXPECT_TRUE(copies->write("/dev/full/", ".htm", "x", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Hidden and system entries are listed as well, so no partly written copy can escape the
    // check.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

TEST_F(PreviewCopiesTest, ScheduledCopyGoesWhenTheDelayHasPassed)
{
    const QString path = copies->write(folder(), ".htm", "copy");
    copies->scheduleDelete(path);
    // The fake timer was started with the class's own delay.
    EXPECT_EQ(timer->lastInterval, PreviewCopies::DeleteDelayMs);
    EXPECT_TRUE(QFileInfo::exists(path)) << "not before the delay";
    timer->fire();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(copies->pendingDeletes().isEmpty());
}

// The second schedule does not restart the delay, and the first copy is not
// forgotten: both go when the first delay ends.
TEST_F(PreviewCopiesTest, SecondScheduleWithinTheDelayKeepsTheFirstTimerAndBothCopiesGo)
{
    QTemporaryDir other;
    const QString first = copies->write(folder(), ".htm", "one");
    copies->scheduleDelete(first);
    // The second copy lives in another folder, so it is a different file with the same name.
    const QString second = copies->write(other.path() + "/", ".htm", "two");
    copies->scheduleDelete(second);
    // The second schedule started no new timer; one fire removes both copies.
    EXPECT_EQ(timer->starts, 1);
    timer->fire();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(PreviewCopiesTest, ScheduledDeletionSparesAFileThatIsNoLongerOurs)
{
    const QString path = copies->write(folder(), ".htm", "copy");
    copies->scheduleDelete(path);
    // The copy is swapped for a user's file while its deletion is pending.
    ASSERT_TRUE(QFile::remove(path));
    writeTestFile(path, "the user's");
    timer->fire();
    EXPECT_EQ(bytesOf(path), "the user's");
}

// A copy written again for a new user of it is no longer on the list: the
// embedded preview keeps a copy from the same folder until its text view.
TEST_F(PreviewCopiesTest, WritingAScheduledCopyAgainTakesItOffTheList)
{
    const QString path = copies->write(folder(), ".htm", "for an outside browser");
    copies->scheduleDelete(path);
    // Writing the same name again returns the same path and takes it off the pending list, so the
    // fire leaves the new text in place.
    EXPECT_EQ(copies->write(folder(), ".htm", "for the embedded one"), path);
    timer->fire();
    EXPECT_EQ(bytesOf(path), "for the embedded one");
}

} // namespace
