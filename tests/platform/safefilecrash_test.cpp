// A save killed (SIGKILL) at any moment: the page is wholly old, wholly new,
// or its old content is found as a kept copy, on both ways of writing. The
// moments come from a seeded generator whose seed is printed; QV_CRASH_SEED
// gives it again to replay a run.
#include "platform/privatefolder.h"
#include "platform/safefile.h"
#include "platform/useraccess.h"
#include "testfiles.h"
#include "writeseams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

QByteArray readAll(const QString &path) { return readTestFile(path); }
void writePlain(const QString &path, const QByteArray &bytes) { writeTestFile(path, bytes); }

// Pieces are 1 MB: several pieces of the kept copy and of the new text.
const QByteArray OldText = QByteArray(3 * 1024 * 1024 + 17, 'o');
const QByteArray NewText = QByteArray(4 * 1024 * 1024 + 3, 'n');

int g_killAt = 0;
int g_pieces = 0;
void killAtPiece(const QByteArray &)
{
    if (++g_pieces == g_killAt)
        ::raise(SIGKILL);
}

// A kill from outside, at a moment the scheduler picks, that still lands
// inside the write: the saving child counts the pieces it wrote in memory it
// shares with the test, calls for the kill after piece callAt, and waits
// before its last piece until the kill comes. It lands after the first byte
// and before the last, somewhere the test cannot choose.
struct SharedProgress
{
    volatile int pieces;
};
SharedProgress *g_progress = nullptr;
int g_callAt = 0;
int g_lastPiece = 0;
int g_callFd = -1;
int g_waitFd = -1;
void callForTheKill(const QByteArray &)
{
    const int written = ++g_progress->pieces;
    if (written == g_callAt) {
        const char byte = 'k';
        (void)!::write(g_callFd, &byte, 1);
    }
    if (written == g_lastPiece - 1) {
        char byte;
        (void)!::read(g_waitFd, &byte, 1); // never answered: the kill comes first
    }
}

// The seed of this run's kill moments: QV_CRASH_SEED when given, else a fresh one.
unsigned crashSeed()
{
    static const unsigned seed = [] {
        const char *given = std::getenv("QV_CRASH_SEED");
        const unsigned s = given && *given ? unsigned(std::strtoul(given, nullptr, 10)) : std::random_device{}();
        std::cout << "Kill moments from seed " << s << " (QV_CRASH_SEED=" << s << " replays them)" << std::endl;
        return s;
    }();
    return seed;
}

struct CrashCase
{
    const char *name;
    bool secondLink; // a second hard link makes the write go in place
};

void PrintTo(const CrashCase &c, std::ostream *os) { *os << c.name; }

enum class Outcome { Old, New, Recovered, Broken };

class KilledSave : public ::testing::TestWithParam<CrashCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_page = m_dir.filePath(QStringLiteral("page.html"));
    }

    void prepare()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        writePlain(m_page, OldText);
        if (GetParam().secondLink) {
            ASSERT_EQ(::link(QFile::encodeName(m_page).constData(),
                             QFile::encodeName(m_dir.filePath(QStringLiteral("other.html"))).constData()),
                      0);
        }
    }

    // A child process saves the page; it kills itself at piece killAt (0:
    // never). True when it died.
    bool saveInChild(int killAt)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            g_killAt = killAt;
            g_pieces = 0;
            safefile_seams::setAfterWrite(killAtPiece);
            ::_exit(writeFileAtomic(m_page, NewText) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    }

    // How the save ended when killed from outside after piece callAt (see
    // callForTheKill); lastPiece is the save's number of pieces, 0 to let it
    // run whole. Returns the pieces written before the kill (all of them when
    // there was none); false in *killed when the save was not killed.
    int saveKilledFromOutside(int callAt, int lastPiece, bool *killed)
    {
        int call[2], wait[2];
        if (::pipe(call) != 0 || ::pipe(wait) != 0) {
            ADD_FAILURE() << "no pipes";
            return 0;
        }
        auto *progress = static_cast<SharedProgress *>(
            ::mmap(nullptr, sizeof(SharedProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        progress->pieces = 0;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(call[0]);
            ::close(wait[1]);
            g_progress = progress;
            g_callAt = callAt;
            g_lastPiece = lastPiece;
            g_callFd = call[1];
            g_waitFd = wait[0];
            safefile_seams::setAfterWrite(callForTheKill);
            ::_exit(writeFileAtomic(m_page, NewText) ? 0 : 1);
        }
        ::close(call[1]);
        ::close(wait[0]);
        char byte;
        // The child's end closes when it exits without calling: then no kill.
        if (::read(call[0], &byte, 1) == 1)
            ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        *killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const int pieces = progress->pieces;
        ::munmap(progress, sizeof(SharedProgress));
        ::close(call[0]);
        ::close(wait[1]);
        return pieces;
    }

    Outcome outcome() const
    {
        const QByteArray now = readAll(m_page);
        if (now == OldText)
            return Outcome::Old;
        if (now == NewText)
            return Outcome::New;
        const std::optional<KeptCopy> kept = findKeptCopy(m_page);
        return kept && readAll(kept->path) == OldText ? Outcome::Recovered : Outcome::Broken;
    }

    // After any outcome the next save succeeds and leaves nothing beside.
    void expectNextSaveCleansUp()
    {
        ASSERT_TRUE(writeFileAtomic(m_page, "done"));
        EXPECT_EQ(readAll(m_page), QByteArray("done"));
        QStringList expected{QStringLiteral("page.html")};
        if (GetParam().secondLink)
            expected.prepend(QStringLiteral("other.html"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    QTemporaryDir m_dir;
    QString m_page;
};

} // namespace

TEST_P(KilledSave, AtEveryPieceLeavesOldNewOrAKeptCopy)
{
    int recovered = 0;
    int point = 1;
    for (; point < 64; ++point) {
        prepare();
        const bool died = saveInChild(point);
        const Outcome result = outcome();
        EXPECT_NE(result, Outcome::Broken) << "killed at piece " << point;
        recovered += result == Outcome::Recovered;
        expectNextSaveCleansUp();
        if (!died)
            break;
    }
    EXPECT_GT(point, 4) << "the write was cut at several points";
    if (GetParam().secondLink) {
        EXPECT_GT(recovered, 0) << "a write in place was cut half-way at least once";
    }
}

TEST_P(KilledSave, AtRandomMomentsLeavesOldNewOrAKeptCopy)
{
    // A whole save first, to count its pieces (the kept copy's and the new text's).
    prepare();
    bool killed = true;
    const int pieces = saveKilledFromOutside(0, 0, &killed);
    ASSERT_FALSE(killed);
    ASSERT_GE(pieces, 2) << "too few pieces to kill between";
    std::mt19937 moments(crashSeed());
    std::uniform_int_distribution<int> callAt(1, pieces - 1);
    for (int round = 0; round < 12; ++round) {
        prepare();
        const int at = callAt(moments);
        const int written = saveKilledFromOutside(at, pieces, &killed);
        SCOPED_TRACE(::testing::Message() << "seed " << crashSeed() << ", round " << round << ", kill called after piece "
                                          << at << " of " << pieces);
        ASSERT_TRUE(killed);
        EXPECT_GE(written, at) << "killed before the first byte";
        EXPECT_LT(written, pieces) << "killed after the last byte";
        EXPECT_NE(outcome(), Outcome::Broken) << "killed after piece " << written;
        expectNextSaveCleansUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, KilledSave,
                         ::testing::Values(CrashCase{"ByRename", false}, CrashCase{"InPlace", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A kept copy equal to the file as it stands guarded a write that never
// changed it: it is removed, not offered.
TEST(KeptCopy, EqualToTheFileIsDroppedAndAnOlderOneIsNamed)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    writePlain(page, "half of the new");
    // A process that no longer runs.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString copy = dir.filePath(QStringLiteral(".page.html.orig-%1-k1").arg(gone));
    writePlain(copy, "the old text");
    const std::optional<KeptCopy> kept = findKeptCopy(page);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, copy);
    EXPECT_TRUE(kept->time.isValid());

    writePlain(page, "the old text");
    EXPECT_FALSE(findKeptCopy(page));
    EXPECT_FALSE(QFile::exists(copy));
}

// A page in a folder the user may not write is written in place with its old
// text kept in the user's state folder: a kill at any piece leaves the old
// page, the new one, or that copy, and the next save leaves nothing behind.
namespace {

// The next save runs as the killed one did: the folder still locked.
bool saveWithFolderLocked(const QString &page, const QByteArray &bytes)
{
    useraccess_seam::setAccessCheck(qv::testing::deniedAccess);
    const bool saved = writeFileAtomic(page, bytes);
    useraccess_seam::setAccessCheck(nullptr);
    return saved;
}

} // namespace

TEST(KilledSaveWithTheCopyInTheStateFolder, AtEveryPieceLeavesOldNewOrTheCopy)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    const QString state = privateStateFolder(true);
    ASSERT_FALSE(state.isEmpty());
    qv::testing::g_denied = {QFile::encodeName(dir.path())};
    int recovered = 0;
    int point = 1;
    for (; point < 64; ++point) {
        writePlain(page, OldText);
        const pid_t child = ::fork();
        if (child == 0) {
            g_killAt = point;
            g_pieces = 0;
            safefile_seams::setAfterWrite(killAtPiece);
            ::_exit(saveWithFolderLocked(page, NewText) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = readAll(page);
        const std::optional<KeptCopy> kept = findKeptCopy(page);
        if (now != OldText && now != NewText) {
            ASSERT_TRUE(kept) << "killed at piece " << point;
            EXPECT_TRUE(kept->path.startsWith(state)) << kept->path.toStdString();
            EXPECT_EQ(kept->bytes, OldText) << "killed at piece " << point;
            ++recovered;
        }
        ASSERT_TRUE(saveWithFolderLocked(page, "done"));
        EXPECT_EQ(QDir(state).entryList(QDir::Files | QDir::Hidden), QStringList()) << "killed at piece " << point;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
        if (!WIFSIGNALED(status))
            break;
    }
    EXPECT_GT(point, 4) << "the write was cut at several points";
    EXPECT_GT(recovered, 0) << "a write in place was cut half-way at least once";
}
