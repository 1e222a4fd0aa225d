#pragma once
// Runs the HTML Tidy program as a child process and waits for it while the
// program keeps handling window messages. A waiting run can be stopped, and
// one that shows no sign of life for too long stops itself.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

class QProcess;

namespace qv::tidy {

// How long a run may go without a sign of life (processor time used by Tidy,
// or its message or output file growing) before it is stopped.
inline constexpr std::chrono::milliseconds TidyNoLifeTimeout{std::chrono::seconds(60)};

struct TidyProcessResult
{
    enum class Outcome { Finished, NotStarted, Crashed, Stopped, NoSignOfLife };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;   // Tidy's exit code when Finished
    QString reason;      // the system's reason when NotStarted or Crashed
};

// The absolute path of "tidy" in an absolute folder of PATH; empty when there
// is none.
QString findTidyProgram();

class TidyProcess : public QObject
{
    Q_OBJECT
public:
    explicit TidyProcess(QObject *parent = nullptr);

    void setNoLifeTimeout(std::chrono::milliseconds timeout) { m_noLifeTimeout = timeout; }
    // Files whose growth counts as a sign of life.
    void setWatchedFiles(const QStringList &files) { m_watchedFiles = files; }

    // Starts program (an absolute path) with the arguments, each passed as
    // one argument with no shell, in workingDir, with HTML_TIDY naming
    // configFile so that no user configuration of Tidy changes the result.
    // Returns when the child has ended; events are handled meanwhile.
    TidyProcessResult run(const QString &program, const QStringList &arguments,
                          const QString &workingDir, const QString &configFile);

    // Ends the waiting run, Tidy and whatever it started; run() then reports
    // Stopped. Nothing happens when no run waits.
    void stop();

private:
    void watch();
    void killChild();

    std::chrono::milliseconds m_noLifeTimeout = TidyNoLifeTimeout;
    QStringList m_watchedFiles;
    QProcess *m_process = nullptr;
    bool m_stopRequested = false;
    bool m_noSignOfLife = false;
    QList<qint64> m_lastSign;
    QElapsedTimer m_sinceLife;
};

} // namespace qv::tidy
