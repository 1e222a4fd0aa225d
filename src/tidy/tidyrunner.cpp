#include "tidy/tidyrunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace qv::tidy {

QString findTidyProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("tidy"));
}

TidyProcessResult runTidyProcess(const QString &program, const QStringList &arguments,
                                 const QString &workingDir, const QString &configFile)
{
    TidyProcessResult result;
    if (program.isEmpty()) {
        result.reason = QString::fromLocal8Bit(std::strerror(ENOENT))
            + QStringLiteral(" (no program \"tidy\" on the search path)");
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
    process.start();
    if (!done && process.state() != QProcess::NotRunning)
        loop.exec();

    if (process.error() == QProcess::FailedToStart) {
        result.outcome = TidyProcessResult::Outcome::NotStarted;
        result.reason = process.errorString();
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = TidyProcessResult::Outcome::Crashed;
        result.reason = process.errorString();
    } else {
        result.outcome = TidyProcessResult::Outcome::Finished;
        result.exitCode = process.exitCode();
    }
    return result;
}

} // namespace qv::tidy
