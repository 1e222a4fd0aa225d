// The single-instance guard: one listener per user, a stale socket taken over,
// nothing but the exact restore request honoured.
#include "platform/singleinstance.h"
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using qv::SingleInstance;

namespace {

// Each test points XDG_RUNTIME_DIR at its own temporary folder, so its socket and lock never meet
// those of a copy running for the user. ScopedEnv puts the variable back afterwards.
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_env.set("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()).toStdString());
    }

    // Sends raw bytes to the listener as any local client could.
    void sendRaw(const QString &path, const QByteArray &bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        // The 200 ms pause before abort gives the listener time to read the bytes before the
        // connection drops.
        QTest::qWait(200);
        socket.abort();
    }

    QTemporaryDir m_runtime;
    qv::testing::ScopedEnv m_env;
};

TEST_F(SingleInstanceTest, SocketLiesInTheRuntimeFolderAndNamesTheUser)
{
    const QString path = SingleInstance::socketPath(QStringLiteral("ulagron0"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
    // The file name joins the given name and the user id: "ulagron0-" followed by getuid().
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("ulagron0-%1").arg(::getuid()));
}

TEST_F(SingleInstanceTest, SecondGuardOfTheSameUserIsRefused)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    SingleInstance second;
    // Refused while the first guard holds the socket. After release, the same object succeeds.
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceTest, SocketIsPrivateToTheUser)
{
    SingleInstance guard;
    ASSERT_TRUE(guard.acquire());
    const QFile::Permissions perms = QFileInfo(guard.socketPath()).permissions();
    // None of the group or other read and write bits may be set.
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(SingleInstanceTest, StaleSocketFromACrashIsTakenOver)
{
    // A socket file that nobody listens on any more, as a killed copy leaves it.
    const QString path = SingleInstance::socketPath(QStringLiteral("ulagron0"));
    // bind() creates the socket file. Closing it without listen() leaves a file with no listener.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy bounds the copy to sun_path and keeps it null-terminated.
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));

    SingleInstance guard;
    EXPECT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.isPrimary());
}

TEST_F(SingleInstanceTest, LockOfACopyThatDiedIsTakenOver)
{
    // The lock file as a copy leaves it when it is killed: its process is gone.
    QFile lock(SingleInstance::socketPath(QStringLiteral("ulagron0")) + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("999999\nqvx10\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    SingleInstance guard;
    EXPECT_TRUE(guard.acquire());
}

TEST_F(SingleInstanceTest, RestoreRequestReachesTheRunningCopy)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    QSignalSpy restored(&first, &SingleInstance::restoreRequested);
    SingleInstance second;
    // The second guard never acquires the socket; it only acts as the client.
    EXPECT_TRUE(second.requestRestore());
    EXPECT_TRUE(restored.wait(3000));
    EXPECT_EQ(restored.count(), 1);
}

TEST_F(SingleInstanceTest, RequestWithoutRunningCopyFails)
{
    SingleInstance nobody;
    EXPECT_FALSE(nobody.requestRestore(300));
}

// One raw request, plus the name its test case is shown under.
struct ForeignRequest
{
    const char *name;
    QByteArray bytes;
};

class ForeignRequestTest : public SingleInstanceTest, public ::testing::WithParamInterface<ForeignRequest>
{
};

TEST_P(ForeignRequestTest, IsIgnored)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    QSignalSpy restored(&first, &SingleInstance::restoreRequested);
    sendRaw(first.socketPath(), GetParam().bytes);
    // The 300 ms wait gives the listener time to act on the bytes. The signal count must stay
    // zero.
    QTest::qWait(300);
    EXPECT_EQ(restored.count(), 0);
    // The listener still answers a proper request afterwards.
    EXPECT_TRUE(SingleInstance().requestRestore());
    EXPECT_TRUE(restored.wait(3000));
}

// Each case departs from a lone lower-case restore line in one way: another word, no line break,
// an extra line, upper case, or nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Requests, ForeignRequestTest,
    ::testing::Values(ForeignRequest{"OtherWord", "open /etc/passwd\n"},
                      ForeignRequest{"RestoreWithoutLineBreak", "restore"},
                      ForeignRequest{"RestoreWithFile", "restore\n/tmp/a.html\n"},
                      ForeignRequest{"UpperCase", "RESTORE\n"},
                      ForeignRequest{"Nothing", ""}),
    [](const ::testing::TestParamInfo<ForeignRequest> &info) { return std::string(info.param.name); });

} // namespace
