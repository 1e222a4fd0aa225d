#include "tidy/tidyrunner.h"

#include "platform/pathprograms.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

namespace qv::tidy {

namespace {

// Processor time the process and the children it waited for have used, in
// clock ticks; -1 when it cannot be read.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which may itself hold blanks and ")".
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime, stime, cutime and cstime are fields 14 to 17 of the line; the
    // state, field 3, comes first here.
    if (fields.size() < 15)
        return -1;
    qint64 ticks = 0;
    for (int i = 11; i <= 14; ++i)
        ticks += fields[i].toLongLong();
    return ticks;
}

} // namespace

QString findTidyProgram()
{
    return findProgramOnPath(QStringLiteral("tidy"));
}

TidyProcess::TidyProcess(QObject *parent)
    : QObject(parent)
{
}

TidyProcessResult TidyProcess::run(const QString &program, const QStringList &arguments,
                                   const QString &workingDir, const QString &configFile)
{
    TidyProcessResult result;
    m_stopRequested = false;
    m_noSignOfLife = false;
    if (program.isEmpty()) {
        result.reason = QString::fromLocal8Bit(std::strerror(ENOENT))
            + QStringLiteral(" (no program \"tidy\" in a folder of the search path)");
        return result;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HTML_TIDY"), configFile);
    // The messages are read by their English wording ("line ... column ...").
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that stopping it also ends what it started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    bool done = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, [&] { done = true; loop.quit(); });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // A crash also ends in finished(); only a failed start ends here alone.
        if (error == QProcess::FailedToStart) {
            done = true;
            loop.quit();
        }
    });

    QTimer watchdog;
    const auto interval = std::clamp<qint64>(m_noLifeTimeout.count() / 4, 10, 1000);
    watchdog.setInterval(static_cast<int>(interval));
    QObject::connect(&watchdog, &QTimer::timeout, this, &TidyProcess::watch);

    m_process = &process;
    m_lastSign.clear();
    m_sinceLife.start();
    process.start();
    if (!done && process.state() != QProcess::NotRunning) {
        watchdog.start();
        loop.exec();
    }
    watchdog.stop();
    m_process = nullptr;

    if (process.error() == QProcess::FailedToStart) {
        result.outcome = TidyProcessResult::Outcome::NotStarted;
        result.reason = process.errorString();
    } else if (m_stopRequested) {
        result.outcome = TidyProcessResult::Outcome::Stopped;
    } else if (m_noSignOfLife) {
        result.outcome = TidyProcessResult::Outcome::NoSignOfLife;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = TidyProcessResult::Outcome::Crashed;
        result.reason = process.errorString();
    } else {
        result.outcome = TidyProcessResult::Outcome::Finished;
        result.exitCode = process.exitCode();
    }
    return result;
}

void TidyProcess::watch()
{
    if (!m_process)
        return;
    // Changes whenever Tidy works or writes.
    QList<qint64> sign{processorTicks(m_process->processId())};
    for (const QString &file : std::as_const(m_watchedFiles))
        sign << QFileInfo(file).size();
    if (sign != m_lastSign) {
        m_lastSign = sign;
        m_sinceLife.restart();
        return;
    }
    if (m_sinceLife.elapsed() >= m_noLifeTimeout.count()) {
        m_noSignOfLife = true;
        killChild();
    }
}

void TidyProcess::stop()
{
    if (!m_process)
        return;
    m_stopRequested = true;
    killChild();
}

void TidyProcess::killChild()
{
    const qint64 pid = m_process ? m_process->processId() : 0;
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    if (m_process)
        m_process->kill();
}

} // namespace qv::tidy
