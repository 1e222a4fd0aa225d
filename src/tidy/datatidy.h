#pragma once
// The Tidy module: checks the current document with HTML Tidy, or has Tidy
// write a pretty-printed copy of it, and presents the outcome (a message, rows
// in the Tidy results list, the results pane, the message window, the opened
// copy). One instance lives from start-up to the end of the program.
//
// A run writes the editor's text (saved or not) into the Tidy folder in the
// encoding Save would write it in, runs Tidy there as a child process and
// waits for it while events are handled; a small window shows that it runs
// and can stop it. While it waits IsRunning() is true: the main window
// disables the Tidy commands then, and closes a document or itself through
// WhenIdle(), so nothing is taken away under the waiting run. The working
// copy of the text is removed once the run ends.
#include "tidy/tidyoptions.h"
#include "tidy/tidyrunner.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QTreeWidget;

namespace qv {
class TReg;
}

namespace qv::tidy {

class TidyHost;

class TDataTidy : public QObject
{
    Q_OBJECT
public:
    // How long a run waits before its running window shows.
    static constexpr int RunningWindowDelay = 400; // ms

    // host: the main window's side; settings: where the Tidy options are
    // kept; listTidy: the main window's Tidy results list (five columns).
    TDataTidy(TidyHost &host, TReg &settings, QTreeWidget *listTidy, QObject *parent = nullptr);

    // Run and present. The Run calls return false when no run took place
    // (another one is waiting, or the working file could not be written);
    // the Show calls then present that failure.
    bool RunTidyScan(const QString &documentName);
    void ShowScanResult();
    bool RunTidyToFile(const QString &documentName, const QString &outputFileName);
    void ShowToFileResult();

    static QString TidyOutputName(const QString &fileName);
    void SetOutputFile(const QString &fileName);
    void ShowTidyOutput();
    void ConfigureTidy();
    void LoadTidyOptions();

    void LoadTidyResults();
    void AddTidyResult(const QString &message, int line, int column);

    bool IsRunning() const { return m_running; }
    // Stops the waiting run: Tidy ends, the working copy of the document is
    // removed, and the run's outcome shows nothing.
    void StopRun();
    // How long a run may show no sign of life before it is stopped with a
    // message (TidyNoLifeTimeout; tests shorten it).
    void setNoLifeTimeout(std::chrono::milliseconds timeout) { m_noLifeTimeout = timeout; }
    // Runs action at once when no run waits; otherwise once the waiting run's
    // outcome has been presented (at the end of ShowScanResult or
    // ShowToFileResult), unless context is gone by then.
    void WhenIdle(QObject *context, std::function<void()> action);

    QString TidyFolder() const { return m_tidyFolder; }
    QString ErrorFile() const { return m_errorFile; }
    QString InputFile() const { return m_inputFile; }
    QString OutputFile() const { return m_outputFile; }
    QString DocumentName() const { return m_documentName; }
    // Tidy's exit code of the last run; -1 when the last run did not finish.
    int ExitCode() const { return m_exitCode; }
    const TidyOptionValues &OptionValues() const { return m_optionValues; }

signals:
    void runningChanged(bool running);

private:
    bool run(const QString &documentName, const QString &outputFileName, bool toFile);
    // A run that never reached Tidy leaves no message file to show.
    void removeWorkingFiles();
    // Runs Tidy while the running window shows, after a moment, that it does.
    TidyProcessResult waitForTidy(const QStringList &arguments, bool toFile);
    void addNoteRow(const QString &note);
    // Tidy's column of a message on line (from 0) as the editor counts it.
    int editorColumn(int line, int tidyColumn) const;
    void clearList();
    // Shows why the last run gave nothing from Tidy; false when it did.
    bool showFailure();
    void showResultsIfNotes();
    QString workingOutputFile() const;
    QString emptyConfigFile() const;
    void runWhenIdleActions();

    TidyHost *m_main;
    TReg &m_settings;
    QTreeWidget *m_listTidy;
    QString m_tidyFolder;
    QString m_errorFile;
    QString m_inputFile;
    QString m_outputFile;
    QString m_documentName;
    int m_exitCode = -1;
    TidyOptionValues m_optionValues;
    // The lines of the text the last run checked: Tidy's columns are turned
    // into the editor's against them.
    QStringList m_inputLines;
    bool m_running = false;
    TidyProcess *m_process = nullptr;
    std::chrono::milliseconds m_noLifeTimeout = TidyNoLifeTimeout;
    // Why the last run gave no result from Tidy; empty when Tidy ran.
    QString m_failure;
    // The last run was stopped on request.
    bool m_stopped = false;
    bool m_hadNotes = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_whenIdle;
};

} // namespace qv::tidy
