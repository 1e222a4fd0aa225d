// The private runtime folder and the single-instance guard in it: never a
// folder that another user can write, and no lock-out by a lock that no
// running copy stands behind.
#include "platform/runtimefolder.h"
#include "platform/singleinstance.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv;

namespace {

// SetUp clears XDG_RUNTIME_DIR and points TMPDIR at a temporary folder, so the fallback folder is
// made inside it.
class RuntimeFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_env.unset("XDG_RUNTIME_DIR");
        m_env.set("TMPDIR", QFile::encodeName(m_tmp.path()).toStdString());
    }
    // The fallback folder is "quorvane-" followed by the effective user id, inside TMPDIR.
    QString ownFolder() const { return m_tmp.filePath(QStringLiteral("quorvane-%1").arg(::geteuid())); }
    // lstat reports a symlink as a link rather than as its target, so a planted link is not taken
    // for a folder.
    static mode_t modeOf(const QString &path)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode;
    }

    QTemporaryDir m_tmp;
    qv::testing::ScopedEnv m_env;
};

} // namespace

TEST_F(RuntimeFolderTest, WithoutXdgRuntimeDirAFolderOfOurOwnIsMade)
{
    EXPECT_EQ(privateRuntimeFolder(), ownFolder());
    EXPECT_TRUE(S_ISDIR(modeOf(ownFolder())));
    // The mask keeps the setuid, setgid and sticky bits as well, so the folder must be exactly
    // 0700.
    EXPECT_EQ(modeOf(ownFolder()) & 07777, 0700u);

    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.isGuarded());
    EXPECT_EQ(QFileInfo(first.socketPath()).absolutePath(), ownFolder());
    SingleInstance second;
    // While the first guard holds the lock, a second one in the same folder is refused.
    EXPECT_FALSE(second.acquire());
}

TEST_F(RuntimeFolderTest, ASessionFolderOpenToOthersIsNotUsed)
{
    QTemporaryDir session;
    ::chmod(QFile::encodeName(session.path()).constData(), 0755);
    m_env.set("XDG_RUNTIME_DIR", QFile::encodeName(session.path()).toStdString());
    // A session folder that others can read is not used, and the own folder is used instead. Once
    // it is 0700, it is used as it is.
    EXPECT_EQ(privateRuntimeFolder(), ownFolder());
    ::chmod(QFile::encodeName(session.path()).constData(), 0700);
    EXPECT_EQ(privateRuntimeFolder(), session.path());
}

struct Planted
{
    const char *name;
    // Puts something where our own folder would go; false when this system cannot.
    bool (*plant)(const QString &path, const QString &elsewhere);
};

void PrintTo(const Planted &p, std::ostream *os) { *os << p.name; }

class PlantedFolder : public RuntimeFolderTest, public ::testing::WithParamInterface<Planted>
{
};

TEST_P(PlantedFolder, MeansRunningUnguardedNeverInAShareFolder)
{
    // Outside the temporary folder under test.
    QTemporaryDir elsewhere(QFileInfo(m_tmp.path()).absolutePath() + QStringLiteral("/qv-elsewhere-XXXXXX"));
    if (!GetParam().plant(ownFolder(), elsewhere.path()))
        GTEST_SKIP() << "this system would not let the test plant " << GetParam().name
                      << " (a folder of another user needs root)";
    QString why;
    // An unusable folder gives an empty path and a non-empty reason.
    EXPECT_EQ(privateRuntimeFolder(&why), QString());
    EXPECT_FALSE(why.isEmpty());

    SingleInstance first;
    // With no safe folder the guard still acquires but is not guarded and has no socket. A second
    // copy is not locked out, and a restore request gets no answer.
    EXPECT_TRUE(first.acquire());
    EXPECT_FALSE(first.isGuarded());
    EXPECT_EQ(first.socketPath(), QString());
    SingleInstance second;
    EXPECT_TRUE(second.acquire()) << "nobody is locked out";
    EXPECT_FALSE(second.requestRestore(300));
    // The only entry left is the planted one, so no lock or socket was created in the shared
    // TMPDIR.
    EXPECT_EQ(QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(ownFolder()).fileName()})
        << "no lock or socket in the shared folder";
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFolder, ::testing::Values(
    Planted{"OpenToEveryone", [](const QString &p, const QString &) {
                // The mode is set with chmod after mkdir because the umask would clear bits given
                // to mkdir.
                return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0 && ::chmod(QFile::encodeName(p).constData(), 0777) == 0; }},
    Planted{"OfAnotherUser", [](const QString &p, const QString &) {
                // Only root can hand a folder to another user, so any other user skips this row.
                return ::geteuid() == 0 && ::mkdir(QFile::encodeName(p).constData(), 0700) == 0
                       && ::chown(QFile::encodeName(p).constData(), 12345, 12345) == 0; }},
    Planted{"ALinkToAnotherFolder", [](const QString &p, const QString &elsewhere) {
                return QFile::link(elsewhere, p); }},
    Planted{"AFile", [](const QString &p, const QString &) {
                QFile f(p);
                return f.open(QIODevice::WriteOnly); }}),
    [](const auto &info) { return std::string(info.param.name); });

struct AbandonedLock
{
    const char *name;
    QByteArray content;
};

void PrintTo(const AbandonedLock &l, std::ostream *os) { *os << l.name; }

class AbandonedLockTest : public RuntimeFolderTest, public ::testing::WithParamInterface<AbandonedLock>
{
};

TEST_P(AbandonedLockTest, IsStaleWhenNoCopyAnswers)
{
    // The lock sits next to the socket, its name being the socket path plus ".lock".
    const QString lockPath = SingleInstance::socketPath(QStringLiteral("ulagron0")) + QStringLiteral(".lock");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(GetParam().content);
    }
    SingleInstance guard;
    // A lock file with no running copy behind it is treated as stale, whatever its content.
    // acquire takes it and the guard is active.
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.isGuarded());
}

INSTANTIATE_TEST_SUITE_P(Table, AbandonedLockTest, ::testing::Values(
    AbandonedLock{"Empty", QByteArray()},
    AbandonedLock{"NotALock", QByteArrayLiteral("\x01\x02 not a lock")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RuntimeFolderTest, ALockOfARunningCopyStands)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    // Even with its content gone, the copy still answers on the socket.
    QFile lock(first.socketPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.close();
    SingleInstance second;
    // The first copy still answers on its socket, so emptying its lock file does not let a second
    // copy in.
    EXPECT_FALSE(second.acquire());
}
