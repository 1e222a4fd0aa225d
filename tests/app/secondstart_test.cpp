// A second start of the program: it says "Quorvane is already running!",
// restores the running window and ends with 0, passing on no file. The second
// start is the built program run as a process, its message box scripted
// through the environment.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/singleinstance.h"
#include "settings/treg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include "waituntil.h"
#include "testenvironment.h"
#include <functional>
#include <memory>

using namespace qv;

namespace {

// Path of the built program, fixed at build time from QV_BINARY_DIR. SetUp fails the test if the
// file is absent.
const QString Program = QStringLiteral(QV_BINARY_DIR "/bin/qvx10");

class SecondStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QFileInfo::exists(Program)) << "the program is not built";
        QDir root(m_dir.path());
        // Each test gets its own runtime, config, data and home folders inside the temporary
        // directory. The child therefore never uses the user's real ones, nor finds a copy the
        // user is running.
        for (const char *folder : {"run", "config", "data", "home"})
            root.mkpath(QLatin1String(folder));
        // The runtime folder is made owner-only, the mode a runtime folder is expected to have.
        QFile::setPermissions(root.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env.insert("XDG_RUNTIME_DIR", root.filePath("run"));
        m_env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        m_env.insert("XDG_DATA_HOME", root.filePath("data"));
        m_env.insert("HOME", root.filePath("home"));
        // The guard of this process looks in the same place as the program's.
        m_ownEnv.set("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("run")).toStdString());
        // The file named to the second start. The tests check that no document is opened for it.
        m_file = root.filePath("named.html");
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p>named</p>\n");
    }

    // Starts the program as a second start: its one message box is answered
    // with OK and logged.
    std::unique_ptr<QProcess> startSecond()
    {
        const QString answers = m_dir.filePath("answers.txt");
        QFile file(answers);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("button Ok\n");
        file.close();
        QProcessEnvironment env = m_env;
        env.insert("QV_DIALOG_ANSWERS", answers);
        env.insert("QV_DIALOG_LOG", logPath());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        // The child's error output goes straight to the test's own, so its messages show next to a
        // failure.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(Program, {m_file});
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    QString logPath() const { return m_dir.filePath("dialogs.log"); }

    QStringList loggedDialogs() const
    {
        QFile file(logPath());
        // A missing log gives an empty list, which the size check below reports as no box logged.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    void expectSecondStartEndedWithTheMessage(QProcess &second)
    {
        // The child gets up to 30000 ms to end on its own.
        ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000))
            << "the second start did not end";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        const QStringList dialogs = loggedDialogs();
        // Exactly one line: the second start must show that one box and no other.
        ASSERT_EQ(dialogs.size(), 1) << dialogs.join('\n').toStdString();
        // Each logged line is tab-separated. Kind, title, text, icon and buttons come first, with
        // at least six fields in all.
        const QStringList fields = dialogs.first().split('\t');
        ASSERT_GE(fields.size(), 6);
        EXPECT_EQ(fields.at(0), "message");
        EXPECT_EQ(fields.at(1), "Quorvane");
        EXPECT_EQ(fields.at(2), "Quorvane is already running!");
        EXPECT_EQ(fields.at(3), iconName(MsgIcon::Information));
        EXPECT_EQ(fields.at(4), buttonNames(BtnOk));
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    // This process's own variables, put back after the test.
    qv::testing::ScopedEnv m_ownEnv;
    QString m_file;
};

TEST_F(SecondStartTest, RunningWindowIsRestoredFromMinimizedAndOpensNothing)
{
    // This test process plays the first start, with its own folders, registry file and guard. The
    // guard sits in the runtime folder the child also uses.
    AppFolders::overrideRoot(m_dir.filePath("program"));
    qv::testing::MainWindowParts parts(m_dir.filePath("registry.ini"));
    DialogService::beginScript();
    SingleInstance guard;
    ASSERT_TRUE(guard.acquire());
    {
        TfrmMain window(parts.services(), QStringList{QStringLiteral("qvx10")});
        QObject::connect(&guard, &SingleInstance::restoreRequested, &window, &TfrmMain::RestoreFromSecondStart);
        window.show();
        // Shown, then minimized, with events processed so the minimized state has taken effect
        // before the second start.
        window.showMinimized();
        QApplication::processEvents();
        ASSERT_TRUE(window.isMinimized());

        auto second = startSecond();
        expectSecondStartEndedWithTheMessage(*second);
        EXPECT_TRUE(waitUntil([&] { return !window.isMinimized(); }, 5000));
        EXPECT_TRUE(window.isVisible());
        // No document is open: the file passed to the second start was not opened here.
        EXPECT_EQ(window.documents().DocumentCount(), 0);
        DialogService::beginScript();
        window.close();
    }
    DialogService::endScript();
    AppFolders::reset();
}

TEST_F(SecondStartTest, SecondProgramEndsAndTheFirstKeepsRunning)
{
    QProcess first;
    QProcessEnvironment env = m_env;
    // Nothing of the first start should ask; were it to, it is answered, not shown.
    env.insert("QV_DIALOG_LOG", m_dir.filePath("first.log"));
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(Program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The path comes from this process's XDG_RUNTIME_DIR, which SetUp set to the child's.
    const QString socket = SingleInstance::socketPath(QStringLiteral("ulagron0"));
    // Waits until the first start's socket appears or the program exits, then tells the two apart.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(socket) || first.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(first.state(), QProcess::Running) << "the first start ended early";

    auto second = startSecond();
    expectSecondStartEndedWithTheMessage(*second);
    EXPECT_EQ(first.state(), QProcess::Running);
    // No first.log means the first start logged no box.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("first.log")));

    // The first start is killed, since nothing else ends it.
    first.kill();
    first.waitForFinished(10000);
}

} // namespace
