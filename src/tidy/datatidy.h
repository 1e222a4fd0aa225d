#pragma once
// The Tidy module: checks the current document with HTML Tidy, or has Tidy
// write a pretty-printed copy of it, and presents the outcome (a message, rows
// in the Tidy results list, the results pane, the message window, the opened
// copy). One instance lives from start-up to the end of the program.
//
// A run writes the editor's text (saved or not) into the Tidy folder in the
// document's own encoding, runs Tidy there as a child process and waits for
// it while events are handled. While it waits IsRunning() is true: the main
// window disables the Tidy commands then, and closes a document or itself
// through WhenIdle(), so nothing is taken away under the waiting run.
#include "tidy/tidyoptions.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QTreeWidget;

namespace qv {
class MainWindowServices;
}

namespace qv::tidy {

class TDataTidy : public QObject
{
    Q_OBJECT
public:
    // listTidy: the main window's Tidy results list (five columns).
    TDataTidy(MainWindowServices *main, QTreeWidget *listTidy, QObject *parent = nullptr);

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
    bool writeInputFile(QString *error);
    void addNoteRow(const QString &note);
    void clearList();
    // Shows why the last run gave nothing from Tidy; false when it did.
    bool showFailure();
    void showResultsIfNotes();
    QString workingOutputFile() const;
    QString emptyConfigFile() const;
    void runWhenIdleActions();

    MainWindowServices *m_main;
    QTreeWidget *m_listTidy;
    QString m_tidyFolder;
    QString m_errorFile;
    QString m_inputFile;
    QString m_outputFile;
    QString m_documentName;
    int m_exitCode = -1;
    TidyOptionValues m_optionValues;
    bool m_running = false;
    // Why the last run gave no result from Tidy; empty when Tidy ran.
    QString m_failure;
    bool m_hadNotes = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_whenIdle;
};

} // namespace qv::tidy
