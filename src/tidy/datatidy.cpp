/*
 * Runs HTML Tidy over the current document's text in two phases. A Run call writes working files
 * into the Tidy folder, waits for the child process and records the outcome in m_exitCode,
 * m_failure, m_stopped and m_hadNotes. A later Show call presents that outcome from those fields
 * alone. The option values read from settings build the command line, and their tab size maps
 * Tidy's columns to the editor's through m_inputLines. While a run waits, m_running blocks a
 * second run and the Show calls, and WhenIdle queues actions that the Show calls run once
 * presenting is done.
 */
#include "tidy/datatidy.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"
#include "settings/treg.h"
#include "tidy/frmtidyconfig.h"
#include "tidy/frmtidymsg.h"
#include "tidy/frmtidyrunning.h"
#include "tidy/tidyhost.h"
#include "tidy/tidycommandline.h"
#include "tidy/tidymessages.h"
#include "tidy/tidyrunner.h"
#include "tidy/tidyworkfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace qv::tidy {

namespace {

QString applicationTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    // Falls back to a fixed name when the application has no display name.
    return title.isEmpty() ? QStringLiteral("Quorvane") : title;
}

QString tidyEncodingName(TextEncoding encoding)
{
    // Every encoding other than Windows-1252 is named utf8.
    return encoding == TextEncoding::Windows1252 ? QStringLiteral("win1252") : QStringLiteral("utf8");
}

// The whole message file as text, or nothing (with the reason) when it cannot be read.
std::optional<QString> readMessages(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    return decodeText(file.readAll()).text;
}

} // namespace

TDataTidy::TDataTidy(TidyHost &host, TReg &settings, QTreeWidget *listTidy, QObject *parent)
    : QObject(parent)
    , m_main(&host)
    , m_settings(settings)
    , m_listTidy(listTidy)
    , m_tidyFolder(AppFolders::tidyDir())
{
    setObjectName(QStringLiteral("DataTidy"));
    m_errorFile = m_tidyFolder + QStringLiteral("tidyerr.txt");
    m_inputFile = m_tidyFolder + QStringLiteral("tidytemp.tidy");
    m_outputFile = workingOutputFile();
    // The paths must be set before this call, because the default values of the output and error
    // options are built from m_outputFile and m_errorFile.
    LoadTidyOptions();
}

QString TDataTidy::workingOutputFile() const
{
    return m_tidyFolder + QStringLiteral("tidyoutput.html");
}

QString TDataTidy::emptyConfigFile() const
{
    return m_tidyFolder + QStringLiteral("tidy.conf");
}

void TDataTidy::LoadTidyOptions()
{
    const auto &table = TidyOptionTable();
    const TidyOptionValues defaults = DefaultTidyOptionValues(m_outputFile, m_errorFile);
    // There is one value per option table row, in table order, so OptOutputFile and OptTabSize
    // index it directly. A value that was never saved takes that row's default.
    m_optionValues.clear();
    for (int row = 0; row < TidyOptionCount; ++row)
        m_optionValues << m_settings.ReadString(TidyConfigSection, QLatin1String(table[row].valueName), defaults[row]);
}

QString TDataTidy::TidyOutputName(const QString &fileName)
{
    return tidy::TidyOutputName(fileName);
}

void TDataTidy::SetOutputFile(const QString &fileName)
{
    m_outputFile = fileName;
    // The option value is kept in step with m_outputFile, because the command line is built from
    // the option values.
    m_optionValues[OptOutputFile] = fileName;
}

bool TDataTidy::RunTidyScan(const QString &documentName)
{
    return run(documentName, QString(), false);
}

bool TDataTidy::RunTidyToFile(const QString &documentName, const QString &outputFileName)
{
    return run(documentName, outputFileName, true);
}

bool TDataTidy::run(const QString &documentName, const QString &outputFileName, bool toFile)
{
    // A second run while one waits would overwrite the working files under it.
    if (m_running)
        return false;
    // Every field a Show call reads is reset here, so a run that fails early never presents the
    // previous run's exit code, failure or stopped state.
    m_documentName = documentName;
    m_exitCode = -1;
    m_failure.clear();
    m_stopped = false;
    m_hadNotes = false;
    clearList();

    QString text = m_main->CurrentDocumentText();
    // A final line break is added when it is missing. split then leaves an empty last element, and
    // editorColumn indexes m_inputLines by line.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    m_inputLines = text.split(QLatin1Char('\n'));
    // Tidy gets the text as Save would write it now: a Windows-1252 document
    // that holds a letter that encoding lacks goes as UTF-8.
    TextEncoding encoding = m_main->CurrentDocumentEncoding();
    if (!canEncode(text, encoding))
        encoding = TextEncoding::Utf8;

    // Made anew for every run, so a run that does not get as far as Tidy never
    // shows the last run's messages, and nothing placed under these names is
    // written through.
    QString error;
    // A check writes no copy (unless markup is stored on, when Tidy makes
    // the file itself): nothing is left under the output's name then.
    QFile::remove(workingOutputFile());
    // The writes run in order and stop at the first one that fails. The input goes last, encoded
    // with CRLF breaks, and the empty output file is made only for a to-file run.
    const bool prepared = preparePrivateFolder(m_tidyFolder, &error)
        && writePrivateFile(m_errorFile, QByteArray(), &error)
        && (!toFile || writePrivateFile(workingOutputFile(), QByteArray(), &error))
        && writePrivateFile(emptyConfigFile(), QByteArray(), &error)
        && writePrivateFile(m_inputFile, encodeText(text, encoding, LineBreak::CRLF), &error);
    if (!prepared) {
        removeWorkingFiles();
        m_failure = QStringLiteral("The Tidy working file could not be written: ") + error;
        // false means no run took place, and m_failure is what showFailure will present.
        return false;
    }
    // A to-file run stores the chosen name as the output option. A check points the option back at
    // the working file, so an earlier to-file target never stays in the option.
    if (toFile) {
        SetOutputFile(outputFileName);
    } else {
        m_outputFile = workingOutputFile();
        m_optionValues[OptOutputFile] = m_outputFile;
    }

    TidyRunFiles files;
    files.inputFile = m_inputFile;
    // Tidy writes next to its other working files; the copy reaches the chosen
    // name whole or not at all.
    files.outputFile = workingOutputFile();
    files.errorFile = m_errorFile;
    files.inputEncoding = tidyEncodingName(encoding);
    // true when any character's code is above 0x7f, such as a single accented letter.
    files.beyondAscii = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7f; });
    files.toFile = toFile;
    const TidyArguments arguments = BuildTidyArguments(m_optionValues, files);
    // Each note becomes a row and sets m_hadNotes, so showFailure opens the results pane even when
    // Tidy itself reports nothing.
    for (const QString &note : arguments.notes)
        addNoteRow(note);

    const TidyProcessResult result = waitForTidy(arguments.arguments, toFile);
    // The working copy holds the document's text; it does not stay behind,
    // nor does the empty configuration that kept the user's own away.
    QFile::remove(m_inputFile);
    QFile::remove(emptyConfigFile());

    switch (result.outcome) {
    case TidyProcessResult::Outcome::NotStarted:
        // Tidy never ran, so its empty error and output files are removed too. The Run call still
        // returns true, and the Show call presents m_failure.
        removeWorkingFiles();
        m_failure = QStringLiteral("HTML Tidy could not be started: ") + result.reason;
        return true;
    case TidyProcessResult::Outcome::Crashed:
        m_failure = QStringLiteral("HTML Tidy stopped before it finished: ") + result.reason;
        return true;
    case TidyProcessResult::Outcome::Stopped:
        m_stopped = true;
        return true;
    case TidyProcessResult::Outcome::NoSignOfLife:
        m_failure = QStringLiteral("HTML Tidy showed no sign of life for %1 seconds and was stopped. "
                                   "The document is unchanged.")
                        .arg(std::max<qint64>(1, std::chrono::round<std::chrono::seconds>(m_noLifeTimeout).count()));
        return true;
    case TidyProcessResult::Outcome::Finished:
        m_exitCode = result.exitCode;
        break;
    }

    // Success with no copy written is no success: an empty page would open.
    if (toFile && (m_exitCode == 0 || m_exitCode == 1) && QFileInfo(workingOutputFile()).size() == 0) {
        m_exitCode = -1;
        m_failure = QStringLiteral("The file [%1] could not be created: HTML Tidy reported success but wrote "
                                   "nothing.")
                        .arg(m_outputFile);
    }
    // When the chosen name is the working file itself, Tidy's output is the result and stays.
    // Otherwise it is copied only after a successful exit, and the working copy is removed either
    // way.
    if (toFile && !sameFile(workingOutputFile(), m_outputFile)) {
        if ((m_exitCode == 0 || m_exitCode == 1) && !copyFileAtomic(workingOutputFile(), m_outputFile, &error)) {
            m_exitCode = -1;
            m_failure = QStringLiteral("The file [%1] could not be created: %2").arg(m_outputFile, error);
        }
        // The pretty-printed text is the document's too.
        QFile::remove(workingOutputFile());
    }
    return true;
}

void TDataTidy::removeWorkingFiles()
{
    for (const QString &file : {m_inputFile, m_errorFile, workingOutputFile()})
        QFile::remove(file);
}

TidyProcessResult TDataTidy::waitForTidy(const QStringList &arguments, bool toFile)
{
    // The window lives only in this frame. The single-shot timer uses it as its context, so a run
    // that ends within RunningWindowDelay never shows it.
    TfrmTidyRunning window(m_main->dialogParent());
    window.setActivity(toFile ? QStringLiteral("HTML Tidy is writing %1 ...").arg(QFileInfo(m_outputFile).fileName())
                              : QStringLiteral("HTML Tidy is checking %1 ...").arg(QFileInfo(m_documentName).fileName()));
    connect(&window, &TfrmTidyRunning::stopRequested, this, &TDataTidy::StopRun);
    // A quick run ends before the window would only flash up.
    QTimer::singleShot(RunningWindowDelay, &window, &QWidget::show);

    TidyProcess process;
    process.setNoLifeTimeout(m_noLifeTimeout);
    process.setWatchedFiles({m_errorFile, workingOutputFile()});
    // m_process points at the local TidyProcess only while run blocks. StopRun, reached from the
    // window's stop button while events are handled, does nothing at any other time.
    m_process = &process;
    m_running = true;
    // Both signals go out on each side of the wait, so the main window disables and then
    // re-enables the Tidy commands around it.
    emit runningChanged(true);
    m_main->UpdateActionStates();
    const TidyProcessResult result = process.run(findTidyProgram(), arguments, m_tidyFolder, emptyConfigFile());
    m_process = nullptr;
    m_running = false;
    emit runningChanged(false);
    m_main->UpdateActionStates();
    return result;
}

void TDataTidy::StopRun()
{
    if (m_process)
        m_process->stop();
}

bool TDataTidy::showFailure()
{
    // Stopped on request: the user knows, and there is nothing to show.
    if (m_stopped)
        return true;
    // The notes about the options are rows whatever Tidy reported.
    showResultsIfNotes();
    // An empty m_failure means Tidy finished, and the caller goes on to judge its exit code.
    if (m_failure.isEmpty())
        return false;
    DialogService::messageBox(m_main->dialogParent(), m_failure, QStringLiteral("Tidy Engine Error"), MsgIcon::Error, BtnOk);
    return true;
}

void TDataTidy::showResultsIfNotes()
{
    if (m_hadNotes)
        m_main->ShowTidyResults();
}

namespace {
// Runs the deferred actions once the outcome has been presented, whichever
// way the presenting function returns.
struct AfterPresenting
{
    std::function<void()> run;
    ~AfterPresenting() { run(); }
};
} // namespace

void TDataTidy::ShowScanResult()
{
    // Nothing to present until the waiting run has ended.
    if (m_running)
        return;
    // Made only after the m_running check, so queued actions never run while a run still waits.
    // Its destructor runs them after whichever branch returns.
    const AfterPresenting after{[this] { runWhenIdleActions(); }};
    if (showFailure())
        return;
    // 0 means no messages. Any other code loads the message rows, and a code other than 1 also
    // opens the raw output window.
    if (m_exitCode == 0) {
        DialogService::messageBox(m_main->dialogParent(),
                                  QStringLiteral("No Errors and no warnings reported by the Tidy engine... Good Job!"),
                                  QStringLiteral("No Errors, No Warnings"), MsgIcon::Information, BtnOk);
        return;
    }
    LoadTidyResults();
    if (m_exitCode != 1)
        ShowTidyOutput();
}

void TDataTidy::ShowToFileResult()
{
    if (m_running)
        return;
    const AfterPresenting after{[this] { runWhenIdleActions(); }};
    if (showFailure())
        return;
    // 0 opens the copy at once. 1 reports warnings, lists them and still opens the copy. Any other
    // code reports that no file was made and shows both the message rows and the raw output.
    if (m_exitCode == 0) {
        m_main->OpenDocument(m_outputFile);
        return;
    }
    if (m_exitCode == 1) {
        DialogService::messageBox(m_main->dialogParent(),
                                  QStringLiteral("The file [") + m_outputFile + QStringLiteral("] was created.\n\n"
                                  "There were warnings from the Tidy engine. It is recommended that you fix these\n"
                                  "warnings or verify the file to make sure these were corrected properly."),
                                  QStringLiteral("Warning Messages"), MsgIcon::Information, BtnOk);
        LoadTidyResults();
        m_main->OpenDocument(m_outputFile);
        return;
    }
    DialogService::messageBox(m_main->dialogParent(),
                              QStringLiteral("The file [") + m_outputFile + QStringLiteral("] could not be created.\n\n"
                              "There were errors from the Tidy engine. These errors must be corrected\n"
                              "before an output file from Tidy can be created."),
                              QStringLiteral("Tidy Engine Error"), MsgIcon::Error, BtnOk);
    LoadTidyResults();
    ShowTidyOutput();
}

void TDataTidy::LoadTidyResults()
{
    QString error;
    const std::optional<QString> messages = readMessages(m_errorFile, &error);
    if (!messages) {
        DialogService::messageBox(m_main->dialogParent(), error, applicationTitle(), MsgIcon::Error, BtnOk);
        return;
    }
    bool found = false;
    // Only lines that isTidyMessageLine accepts count. An accepted line that does not parse brings
    // up a message box of its own, one for each such line.
    for (const QString &line : messages->split(QLatin1Char('\n'))) {
        if (!isTidyMessageLine(line))
            continue;
        found = true;
        if (const auto message = ParseTidyLine(line))
            AddTidyResult(message->message, message->line, editorColumn(message->line, message->column));
        else
            DialogService::messageBox(m_main->dialogParent(), QStringLiteral("Tidy Processing Error"),
                                      applicationTitle(), MsgIcon::None, BtnOk);
    }
    // The results pane opens only when at least one message line was found.
    if (found)
        m_main->ShowTidyResults();
}

int TDataTidy::editorColumn(int line, int tidyColumn) const
{
    // A line outside the checked text keeps Tidy's column unchanged.
    if (line < 0 || line >= m_inputLines.size())
        return tidyColumn;
    bool ok = false;
    const int tabSize = m_optionValues.value(OptTabSize).trimmed().toInt(&ok);
    // A tab size option that is empty or not a number falls back to 8.
    return EditorColumnOfTidyColumn(m_inputLines.at(line), tidyColumn, ok ? tabSize : 8);
}

void TDataTidy::AddTidyResult(const QString &message, int line, int column)
{
    if (!m_listTidy)
        return;
    // Five columns: the message, the line, a colon, the column and the document's name.
    m_listTidy->addTopLevelItem(new QTreeWidgetItem(
        QStringList{message, QString::number(line), QStringLiteral(":"), QString::number(column), m_documentName}));
}

void TDataTidy::addNoteRow(const QString &note)
{
    // Set even when there is no list, so the results pane still opens for notes.
    m_hadNotes = true;
    if (m_listTidy)
        m_listTidy->addTopLevelItem(new QTreeWidgetItem(QStringList{note, QString(), QString(), QString(), QString()}));
}

void TDataTidy::clearList()
{
    if (m_listTidy)
        m_listTidy->clear();
}

void TDataTidy::ShowTidyOutput()
{
    QString error;
    const std::optional<QString> messages = readMessages(m_errorFile, &error);
    if (!messages) {
        DialogService::messageBox(m_main->dialogParent(), error, applicationTitle(), MsgIcon::Error, BtnOk);
        return;
    }
    // Shows the whole message file, unparsed, in a modal window.
    TfrmTidyMsg window(m_main->dialogParent());
    window.setMessages(*messages);
    window.exec();
}

void TDataTidy::ConfigureTidy()
{
    TfrmTidyConfig dialog(m_settings, this, m_main->dialogParent());
    dialog.LoadOptions();
    dialog.exec();
}

void TDataTidy::WhenIdle(QObject *context, std::function<void()> action)
{
    // With no run waiting, the action runs at once whether or not its context is still alive.
    if (!m_running) {
        action();
        return;
    }
    // The context is held by a QPointer, so an action whose context is destroyed before the run is
    // presented is skipped.
    m_whenIdle.append({QPointer<QObject>(context), std::move(action)});
}

void TDataTidy::runWhenIdleActions()
{
    if (m_running)
        return;
    // An action may close the program and this module with it: nothing of
    // this object is touched after the first one.
    const auto actions = std::move(m_whenIdle);
    // clear makes sure the moved-from list is empty before any action runs.
    m_whenIdle.clear();
    for (const auto &[context, action] : actions)
        if (context)
            action();
}

} // namespace qv::tidy
