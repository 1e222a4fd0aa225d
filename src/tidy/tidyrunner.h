#pragma once
// Runs the HTML Tidy program as a child process and waits for it while the
// program keeps handling window messages.
#include <QString>
#include <QStringList>

namespace qv::tidy {

struct TidyProcessResult
{
    enum class Outcome { Finished, NotStarted, Crashed };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;   // Tidy's exit code when Finished
    QString reason;      // the system's reason when not Finished
};

// The absolute path of "tidy" found on PATH; empty when there is none.
QString findTidyProgram();

// Starts program (an absolute path) with the arguments, each passed as one
// argument with no shell, in workingDir, with HTML_TIDY naming configFile so
// that no user configuration of Tidy changes the result. Returns when the
// child has ended; events are handled meanwhile.
TidyProcessResult runTidyProcess(const QString &program, const QStringList &arguments,
                                 const QString &workingDir, const QString &configFile);

} // namespace qv::tidy
