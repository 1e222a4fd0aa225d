// Runs of the real HTML Tidy (Debian's tidy on PATH) through the Tidy module.
#include "faketidyhost.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"
#include "tidy/tidycommands.h"
#include "tidy/tidyrunner.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace qv;
using namespace qv::tidy;

namespace {

// This document lacks a doctype and uses font, so a check ends with exit code 1 and exactly two
// warning rows.
const char *kWarningsOnly =
    "<html>\n<head><title>x</title></head>\n<body>\n<p>hi <font>old</font></p>\n</body>\n</html>\n";
// Valid HTML5: Tidy reports nothing and exits with 0.
const char *kCleanHtml5 =
    "<!DOCTYPE html>\n<html>\n<head>\n<title>x</title>\n</head>\n<body>\n<p>hi</p>\n</body>\n</html>\n";
// The unknown <foo> element makes Tidy report an error and exit with 2.
const char *kWithErrors =
    "<!DOCTYPE html>\n<html>\n<head><title>x</title></head>\n<body>\n<foo>x</foo>\n</body>\n</html>\n";

// Closes the next modal dialog once it is up, after handing it to inspect.
void closeNextModal(std::function<void(QWidget *)> inspect)
{
    // A timer is used instead of a direct call because the modal's exec blocks the caller, while
    // timeouts still run inside that modal's event loop. The timer polls every 10 ms until a modal
    // widget is active, then stops and schedules its own deletion. It hands the widget to inspect
    // and rejects it only if inspect left it open, since inspect may already have closed it with a
    // button.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        inspect(modal);
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// One row of the result list, its five columns in order: message, line, the colon separator,
// column and file.
struct Row
{
    QString message, line, colon, column, file;
};

} // namespace

// Runs the module against the real Tidy returned by findTidyProgram, which must exist. list gets
// the five columns that rows() reads. PATH and the working folder are saved, so installTidy can
// put a folder in front of PATH and TearDown can restore the folder after a test that changes it.
// doc names a path in site, and its text comes from FakeTidyHost through setCurrent.
class TidyRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppFolders::overrideRoot(dir.filePath("prog"), dir.filePath("user"));
        reg = std::make_unique<TReg>(QStringLiteral("Quorvane"), dir.filePath("registry.ini"));
        list.setColumnCount(5);
        DialogService::beginScript();
        savedPath = qgetenv("PATH");
        savedFolder = QDir::currentPath();
        realTidy = findTidyProgram();
        ASSERT_FALSE(realTidy.isEmpty());
        doc = dir.filePath("site/index.html");
        QDir().mkpath(dir.filePath("site"));
    }
    void TearDown() override
    {
        QDir::setCurrent(savedFolder);
        DialogService::endScript();
    }

    // A script named "tidy" placed first on PATH; in body, TIDY stands for
    // the real Tidy and DIR for the temporary folder.
    void installTidy(const QByteArray &body)
    {
        const QString bin = dir.filePath("bin");
        QDir().mkpath(bin);
        QFile script(bin + "/tidy");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        QString text = QString::fromUtf8(body);
        // TIDY becomes the real Tidy's full path, so a script can hand the run on to it; DIR
        // becomes the temporary folder, for files the test reads back.
        text.replace("TIDY", realTidy).replace("DIR", dir.path());
        script.write(text.toUtf8());
        script.close();
        // Owner-only read, write and execute is enough for the script to run as this user.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // bin comes first on PATH, so the module's search finds this script before the real Tidy;
        // the script reaches the real one by its full path.
        env.set("PATH", (bin.toLocal8Bit() + ':' + savedPath).toStdString());
    }

    // Runs the real Tidy after keeping a copy of the text it is given in
    // seen(): the working copy itself is gone once the run ends.
    void captureTidyInput()
    {
        // The loop leaves the last argument, the file Tidy is to read, in last. That file is
        // copied to DIR/seen.tidy, and exec then replaces the shell with the real Tidy on the same
        // arguments, so the result and the exit code are Tidy's own.
        installTidy("#!/bin/sh\nfor a in \"$@\"; do last=$a; done\ncp \"$last\" DIR/seen.tidy\nexec TIDY \"$@\"\n");
    }
    QByteArray seen() const
    {
        QFile file(dir.filePath("seen.tidy"));
        // Empty when the script never ran or the copy failed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Message boxes the test expects, each answered with OK.
    static void expectMessages(int count)
    {
        // Queues one OK answer per expected box; tests then check the DialogService log for what
        // was shown.
        for (int i = 0; i < count; ++i)
            DialogService::addAnswer(DialogAnswer::pressing(BtnOk));
    }

    // A fresh module per call reads the options the test has just stored in reg.
    std::unique_ptr<TDataTidy> module()
    {
        return std::make_unique<TDataTidy>(main, *reg, &list);
    }

    QList<Row> rows() const
    {
        QList<Row> result;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list.topLevelItem(i);
            result << Row{item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)};
        }
        return result;
    }

    QTemporaryDir dir;
    std::unique_ptr<TReg> reg;
    qv::testing::FakeTidyHost main;
    QTreeWidget list;
    QByteArray savedPath;
    qv::testing::ScopedEnv env;
    QString savedFolder;
    QString realTidy;
    QString doc;
};

TEST_F(TidyRun, WarningsOnlyFillTheListFromZeroAndShowTheTidyPage)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    const QString folderBefore = QDir::currentPath();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_EQ(QDir::currentPath(), folderBefore);
    EXPECT_EQ(tidy->ExitCode(), 1);
    tidy->ShowScanResult();

    const QList<Row> got = rows();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].message, " Warning: missing <!DOCTYPE> declaration");
    EXPECT_EQ(got[0].line, "0");
    EXPECT_EQ(got[0].column, "0");
    EXPECT_EQ(got[1].message, " Warning: <font> element removed from HTML5");
    EXPECT_EQ(got[1].line, "3");
    EXPECT_EQ(got[1].colon, ":");
    EXPECT_EQ(got[1].column, "6");
    EXPECT_EQ(got[1].file, doc);
    EXPECT_EQ(main.tidyResultsShown, 1);
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// Tidy counts a column with its tabs expanded to its tab stops, the editor
// counts characters: a row of a tab-indented line names the character where
// the message's place begins, whatever tab size Tidy was given.
TEST_F(TidyRun, ColumnsOfTabIndentedLinesAreTheEditorsColumns)
{
    main.setCurrent(doc, "<!DOCTYPE html>\n<html>\n<head><title>x</title></head>\n<body>\n"
                         "\t\t<foo>x</foo>\n\tab\tc<foo>y</foo>\n</body>\n</html>\n");
    for (const char *tabSize : {"8", "4"}) {
        SCOPED_TRACE(tabSize);
        reg->WriteString(TidyConfigSection, QStringLiteral("tab_size"), QLatin1String(tabSize));
        auto tidy = module();
        ASSERT_TRUE(tidy->RunTidyScan(doc));
        // The <foo> errors open the results window, which this closes.
        closeNextModal([](QWidget *) {});
        tidy->ShowScanResult();
        QStringList places;
        for (const Row &row : rows())
            if (row.message.contains(QStringLiteral("<foo> is not recognized")))
                places << row.line + QLatin1Char(':') + row.column;
        EXPECT_EQ(places, (QStringList{QStringLiteral("4:2"), QStringLiteral("5:5")}));
    }
}

TEST_F(TidyRun, CleanHtml5SaysGoodJobAndLeavesTheListEmpty)
{
    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    // The row left from an earlier run must be cleared by a clean result. The clean result shows
    // one information box and does not bring up the results page.
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"earlier", "1", ":", "1", doc}));
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    expectMessages(1);
    tidy->ShowScanResult();

    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(main.tidyResultsShown, 0);
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, "No Errors, No Warnings");
    EXPECT_EQ(log[0].text, "No Errors and no warnings reported by the Tidy engine... Good Job!");
    EXPECT_EQ(log[0].icon, MsgIcon::Information);
}

TEST_F(TidyRun, ErrorsOpenTheMessageWindowWithTidysWholeOutput)
{
    main.setCurrent(doc, kWithErrors);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_EQ(tidy->ExitCode(), 2);

    QString caption, memo;
    // The error opens a modal window whose Memo holds Tidy's full output, summary included; the
    // lambda copies out its title and text before the window is rejected.
    closeNextModal([&](QWidget *window) {
        caption = window->windowTitle();
        if (auto *edit = window->findChild<QPlainTextEdit *>("Memo"))
            memo = edit->toPlainText();
    });
    tidy->ShowScanResult();

    EXPECT_EQ(caption, "Tidy Validation Results");
    EXPECT_TRUE(memo.contains("Error: <foo> is not recognized!")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Tidy found")) << memo.toStdString();
    bool errorRow = false;
    for (const Row &row : rows())
        errorRow |= row.message == " Error: <foo> is not recognized!" && row.line == "4" && row.column == "0";
    EXPECT_TRUE(errorRow);
    EXPECT_EQ(main.tidyResultsShown, 1);
}

TEST_F(TidyRun, ToFileKeepsNonAsciiTextOfAUtf8Document)
{
    main.setCurrent(doc, QString::fromUtf8("<!DOCTYPE html>\n<html><head><title>Café</title></head>\n"
                                           "<body><p>Crème brûlée – ½ €</p></body></html>\n"));
    auto tidy = module();
    // The proposed name sits next to the document, with -tidy before the extension.
    const QString output = tidy->TidyOutputName(doc);
    EXPECT_EQ(output, dir.filePath("site/index-tidy.html"));
    ASSERT_TRUE(tidy->RunTidyToFile(doc, output));
    tidy->ShowToFileResult();

    EXPECT_EQ(tidy->ExitCode(), 0);
    EXPECT_EQ(main.opened, QStringList{output});
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The stored output encoding is ASCII: the text comes back as entities.
    EXPECT_TRUE(bytes.contains("Caf&eacute;")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("Cr&egrave;me br&ucirc;l&eacute;e &ndash; &frac12; &euro;")) << bytes.constData();
    // &Atilde; is the entity that a UTF-8 é read as Latin-1, the stored default input encoding,
    // would begin with; its absence shows the letters reached Tidy intact.
    EXPECT_FALSE(bytes.contains("&Atilde;")) << bytes.constData();
}

TEST_F(TidyRun, ToFileWritesTheDocumentsTextInUtf8WhenAskedTo)
{
    // With both encodings stored as utf8, the copy keeps the letters as UTF-8 text instead of
    // entities.
    reg->WriteString("TidyConfig", "output_encoding", "utf8");
    reg->WriteString("TidyConfig", "char_encoding", "utf8");
    main.setCurrent(doc, QString::fromUtf8("<!DOCTYPE html>\n<html><head><title>Café</title></head>\n"
                                           "<body><p>Crème ½ €</p></body></html>\n"));
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyToFile(doc, dir.filePath("site/out.html")));
    tidy->ShowToFileResult();
    QFile file(dir.filePath("site/out.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QString::fromUtf8("<p>Crème ½ €</p>"))) << text.toStdString();
}

TEST_F(TidyRun, Windows1252DocumentIsReadInItsOwnEncoding)
{
    reg->WriteString("TidyConfig", "output_encoding", "utf8");
    reg->WriteString("TidyConfig", "char_encoding", "utf8");
    main.setCurrent(doc, QString::fromUtf8("<!DOCTYPE html>\n<html><head><title>x</title></head>\n"
                                           "<body><p>Crème €</p></body></html>\n"), TextEncoding::Windows1252);
    captureTidyInput();
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyToFile(doc, dir.filePath("site/out.html")));
    // seen() shows that the working copy Tidy reads is written in the document's own encoding,
    // Windows-1252, while the utf8 copy still holds the letters.
    EXPECT_TRUE(seen().contains("Cr\xe8me \x80")) << seen().constData();
    QFile file(dir.filePath("site/out.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8("<p>Crème €</p>")));
}

TEST_F(TidyRun, ToFileWithErrorsCreatesNothingAndSaysSo)
{
    main.setCurrent(doc, kWithErrors);
    const QString output = dir.filePath("site/index-tidy.html");
    // A file already at the output path must survive a failed run untouched.
    QFile existing(output);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyToFile(doc, output));
    // The <foo> errors open the results window, which this closes; the failure box is answered
    // from the queue and is log[0].
    closeNextModal([](QWidget *) {});
    expectMessages(1);
    tidy->ShowToFileResult();

    const auto log = DialogService::log();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0].caption, "Tidy Engine Error");
    EXPECT_TRUE(log[0].text.startsWith("The file [" + output + "] could not be created.\n\n"));
    EXPECT_TRUE(main.opened.isEmpty());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
}

TEST_F(TidyRun, MissingTidyIsReportedAndNeverShownAsSuccess)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    // A first successful run leaves messages behind, which the failing run must not show as its
    // own.
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    tidy->ShowScanResult();
    DialogService::clearLog();

    // With a PATH holding only a missing folder there is no Tidy to start. RunTidyScan still
    // returns true, and the outcome is exit code -1, an emptied list and one error box.
    env.set("PATH", dir.filePath("empty").toLocal8Bit().toStdString());
    expectMessages(1);
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    tidy->ShowScanResult();
    EXPECT_EQ(tidy->ExitCode(), -1);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].text.startsWith("HTML Tidy could not be started: ")) << log[0].text.toStdString();
    EXPECT_EQ(log[0].icon, MsgIcon::Error);

    // The messages of the run before are gone, not shown as this run's.
    DialogService::clearLog();
    expectMessages(1);
    // ShowTidyOutput then cannot open the message file, so the earlier run's messages are no
    // longer there to be shown.
    tidy->ShowTidyOutput();
    log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].text.startsWith("Cannot open file")) << log[0].text.toStdString();
}

TEST_F(TidyRun, CrashingTidyIsReportedAndNeverShownAsSuccess)
{
    // The script kills itself with SIGSEGV, so the run ends by a signal and not by an exit code.
    installTidy("#!/bin/sh\nkill -SEGV $$\n");

    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyToFile(doc, dir.filePath("site/out.html")));
    expectMessages(1);
    tidy->ShowToFileResult();
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].text.startsWith("HTML Tidy stopped before it finished")) << log[0].text.toStdString();
    EXPECT_TRUE(main.opened.isEmpty());
}

TEST_F(TidyRun, UserTidyConfigurationDoesNotChangeTheResult)
{
    QDir().mkpath(QDir::homePath());
    QFile rc(QDir::homePath() + "/.tidyrc");
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    // A .tidyrc declaring foo a block-level tag would make <foo> known to Tidy; exit code 2 after
    // the run shows the run does not take that file up.
    rc.write("new-blocklevel-tags: foo\n");
    rc.close();
    main.setCurrent(doc, kWithErrors);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    QFile::remove(QDir::homePath() + "/.tidyrc");
    EXPECT_EQ(tidy->ExitCode(), 2);
}

TEST_F(TidyRun, OptionsThisTidyCannotTakeAreTheFirstRows)
{
    // drop_font_tags is an option this Tidy lacks, and wide is not a value wrap accepts. Each
    // option is left off and reported as a row with no line, ahead of Tidy's own rows. The results
    // page is shown even though Tidy exited with 0.
    reg->WriteString("TidyConfig", "drop_font_tags", "1");
    reg->WriteString("TidyConfig", "wrap", "wide");
    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    expectMessages(1);
    tidy->ShowScanResult();

    EXPECT_EQ(tidy->ExitCode(), 0);
    const QList<Row> got = rows();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].message, "Option drop-font-tags is not known to this HTML Tidy and was left off");
    EXPECT_TRUE(got[1].message.startsWith("Option wrap has the value \"wide\"")) << got[1].message.toStdString();
    EXPECT_EQ(got[1].line, "");
    EXPECT_EQ(main.tidyResultsShown, 1);
}

TEST_F(TidyRun, ASecondRunWhileOneWaitsIsRefused)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    bool secondRan = true;
    bool sawRunning = false;
    // runningChanged(true) fires inside RunTidyScan, so the second call is made while the first
    // run is still under way. That call must return false without disturbing the first run, which
    // ends with exit code 1.
    QObject::connect(tidy.get(), &TDataTidy::runningChanged, [&](bool running) {
        if (!running)
            return;
        sawRunning = tidy->IsRunning();
        secondRan = tidy->RunTidyScan(doc);
    });
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(tidy->IsRunning());
    EXPECT_EQ(tidy->ExitCode(), 1);
}

TEST_F(TidyRun, PrettyPrintCommandProposesTheNameAndOpensTheCopy)
{
    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    QString proposed;
    // ActionFullTidyExecute shows the output-name dialog modally; the lambda reads the proposed
    // name from EditFilename and presses OK (Button1).
    closeNextModal([&](QWidget *dialog) {
        proposed = dialog->findChild<QLineEdit *>("EditFilename")->text();
        dialog->findChild<QPushButton *>("Button1")->click();
    });
    tidy::ActionFullTidyExecute(*tidy, main);

    const QString output = dir.filePath("site/index-tidy.html");
    EXPECT_EQ(proposed, output);
    EXPECT_EQ(main.opened, QStringList{output});
    EXPECT_TRUE(QFile::exists(output));
    // main.documents holds the text of each document the host opened, and the opened copy must
    // contain the paragraph exactly once.
    EXPECT_EQ(main.documents.value(output).count("<p>hi</p>"), 1);
}

TEST_F(TidyRun, PrettyPrintCancelledRunsNothing)
{
    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    // Cancel (Button2) in the output-name dialog: no copy is opened, no working file is left
    // behind and no message box appears.
    closeNextModal([](QWidget *dialog) { dialog->findChild<QPushButton *>("Button2")->click(); });
    tidy::ActionFullTidyExecute(*tidy, main);
    EXPECT_TRUE(main.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(tidy->InputFile()));
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(TidyRun, CheckCommandChecksTheUnsavedText)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    // ActionTidyExecute checks the host's current text: doc is never written to disk, yet the two
    // warning rows appear.
    tidy::ActionTidyExecute(*tidy, main);
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(main.tidyResultsShown, 1);
}

TEST_F(TidyRun, ClosingAskedForWhileARunWaitsHappensOnceItsOutcomeIsShown)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    QObject window;
    auto gone = std::make_unique<QObject>();
    QStringList order;
    // While the run is under way, two callbacks are queued with WhenIdle, one tied to window and
    // one tied to an object destroyed at once. Only the first runs, and it runs during
    // ShowScanResult, before that call returns, which gives the order ran, close, shown.
    QObject::connect(tidy.get(), &TDataTidy::runningChanged, [&](bool running) {
        if (!running)
            return;
        tidy->WhenIdle(&window, [&] { order << "close"; });
        tidy->WhenIdle(gone.get(), [&] { order << "gone"; });
        gone.reset();
    });
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    order << "ran";
    tidy->ShowScanResult();
    order << "shown";
    EXPECT_EQ(order, (QStringList{"ran", "close", "shown"}));

    // When the module is idle, WhenIdle calls the callback before returning.
    tidy->WhenIdle(&window, [&] { order << "at once"; });
    EXPECT_EQ(order.last(), "at once");
}

TEST_F(TidyRun, ToFileWithWarningsSaysSoThenListsAndOpens)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    const QString output = dir.filePath("site/index-tidy.html");
    // Warnings do not stop the copy: one Warning Messages box names the file, then the rows are
    // listed and the copy is opened.
    ASSERT_TRUE(tidy->RunTidyToFile(doc, output));
    expectMessages(1);
    tidy->ShowToFileResult();

    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, "Warning Messages");
    EXPECT_EQ(log[0].text, "The file [" + output + "] was created.\n\n"
              "There were warnings from the Tidy engine. It is recommended that you fix these\n"
              "warnings or verify the file to make sure these were corrected properly.");
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(main.opened, QStringList{output});
    EXPECT_EQ(main.tidyResultsShown, 1);
}

TEST_F(TidyRun, MessageLineWithoutNumbersIsReportedOnceAndMakesNoRow)
{
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    // Writes the message file by hand, with CRLF endings, and reads it through LoadTidyResults
    // without running Tidy. The line without numbers draws one box, with the text Tidy Processing
    // Error and no icon, and makes no row. The Info line does not start with line and is skipped,
    // which leaves one row.
    QFile messages(tidy->ErrorFile());
    ASSERT_TRUE(messages.open(QIODevice::WriteOnly));
    messages.write("lines were skipped\r\nline 2 column 3 - Warning: text\r\nInfo: other\r\n");
    messages.close();
    expectMessages(1);
    tidy->LoadTidyResults();

    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].text, "Tidy Processing Error");
    EXPECT_EQ(log[0].icon, MsgIcon::None);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), " Warning: text");
    EXPECT_EQ(main.tidyResultsShown, 1);
}

// --- letters the document's own encoding lacks ------------------------------

// A Windows-1252 document with letters typed that Windows-1252 lacks: Tidy
// gets the text as Save would write it now (UTF-8), and the copy holds every
// letter whatever output encoding is stored.
struct LettersCase
{
    const char *name;
    const char *outputEncoding; // stored; null keeps the default (ascii)
    const char *inCopy;         // bytes the copy's paragraph holds
    // Rows expected in the list after the run.
    int notes;
};

void PrintTo(const LettersCase &c, std::ostream *os) { *os << c.name; }

// Runs each LettersCase inside the TidyRun fixture, so installTidy, seen() and rows are available.
class TidyLetters : public TidyRun, public ::testing::WithParamInterface<LettersCase> {};

TEST_P(TidyLetters, ReachTheCopy)
{
    const LettersCase &c = GetParam();
    if (c.outputEncoding)
        reg->WriteString("TidyConfig", "output_encoding", c.outputEncoding);
    main.setCurrent(doc, QString::fromUtf8("<!DOCTYPE html>\n<html><head><title>x</title></head>\n"
                                           "<body><p>Crème 中文 €</p></body></html>\n"), TextEncoding::Windows1252);
    captureTidyInput();
    auto tidy = module();
    const QString copy = dir.filePath("site/out.html");
    ASSERT_TRUE(tidy->RunTidyToFile(doc, copy));
    EXPECT_TRUE(seen().contains("<p>Cr\xc3\xa8me \xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac</p>")) << seen().constData();

    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("<p>") + c.inCopy + "</p>")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("??")) << bytes.constData();
    EXPECT_EQ(list.topLevelItemCount(), c.notes);
}

// When the stored output encoding is win1252, the copy still holds UTF-8 text and one row is
// listed; the ASCII default gives named and numeric entities.
INSTANTIATE_TEST_SUITE_P(
    Table, TidyLetters,
    ::testing::Values(LettersCase{"StoredAsciiWritesEntities", nullptr, "Cr&egrave;me &#20013;&#25991; &euro;", 0},
                      LettersCase{"StoredUtf8", "utf8", "Cr\xc3\xa8me \xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac", 0},
                      LettersCase{"StoredWin1252IsSentAsUtf8", "win1252",
                                  "Cr\xc3\xa8me \xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// --- a Tidy that hangs ------------------------------------------------------

namespace {

// Whether the process has ended (gone, or a zombie nobody reaped yet).
bool processEnded(qint64 pid)
{
    // /proc/<pid>/stat is gone once the process has been reaped. The state letter follows the last
    // ) and a blank, because the command name in parentheses may itself hold ) or blanks. For 42
    // (sleep) Z the index lands on Z, a zombie, which counts as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// Polls every 20 ms and returns false once more than ms milliseconds pass with the process still
// running.
bool endsWithin(qint64 pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!processEnded(pid)) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// The running window shows, and its Stop ends Tidy and what Tidy started;
// a stop on request shows nothing further and leaves no copy of the text.
TEST_F(TidyRun, HungTidyShowsThatItRunsAndStopsOnRequest)
{
    // The script starts sleep in the background, writes its pid to child.pid and waits, so Tidy
    // stays alive with a child of its own.
    installTidy("#!/bin/sh\nsleep 60 &\necho $! > DIR/child.pid\nwait\n");
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    // A 50-second timeout keeps the no-life timer from ending the run, so only Stop can end it
    // within the test's limits.
    tidy->setNoLifeTimeout(std::chrono::seconds(50));

    QString activity;
    bool commandsOffWhileRunning = false;
    // Polls every 20 ms inside the run's event loop until the running window is visible and the
    // child has written its pid, so Stop is pressed only once both exist. The label text and
    // IsRunning are recorded before the click.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmTidyRunning" && w->isVisible())
                window = w;
        if (!window || !QFile::exists(dir.filePath("child.pid")))
            return;
        poll->stop();
        activity = window->findChild<QLabel *>("LabelActivity")->text();
        commandsOffWhileRunning = tidy->IsRunning();
        window->findChild<QPushButton *>("ButtonStop")->click();
    });
    poll->start();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    delete poll;

    // Well under both the 50-second timeout and the 60-second sleep, so the run was ended by Stop.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(activity, "HTML Tidy is checking index.html ...");
    EXPECT_TRUE(commandsOffWhileRunning);
    EXPECT_FALSE(tidy->IsRunning());
    EXPECT_EQ(tidy->ExitCode(), -1);
    QFile pidFile(dir.filePath("child.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // Stop must also end the backgrounded sleep, not only Tidy's shell.
    EXPECT_TRUE(endsWithin(pidFile.readAll().trimmed().toLongLong(), 5000)) << "what Tidy started ends with it";
    EXPECT_FALSE(QFile::exists(tidy->InputFile()));

    // A stopped run shows no box and no results page, and the host's text is left as it was.
    tidy->ShowScanResult();
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(main.tidyResultsShown, 0);
    EXPECT_EQ(main.documents.value(doc), kWarningsOnly);
}

TEST_F(TidyRun, SilentTidyIsStoppedWithAMessage)
{
    installTidy("#!/bin/sh\nexec sleep 60\n");
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    // Tidy is replaced by a silent sleep. After 800 ms without a sign of life it is stopped, with
    // exit code -1, and the box reports the wait as 1 seconds. No copy is created or opened, and
    // the working file is removed.
    tidy->setNoLifeTimeout(std::chrono::milliseconds(800));
    ASSERT_TRUE(tidy->RunTidyToFile(doc, dir.filePath("site/out.html")));
    expectMessages(1);
    tidy->ShowToFileResult();

    EXPECT_EQ(tidy->ExitCode(), -1);
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].text.startsWith("HTML Tidy showed no sign of life for 1 seconds and was stopped."))
        << log[0].text.toStdString();
    EXPECT_EQ(log[0].caption, "Tidy Engine Error");
    EXPECT_TRUE(main.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("site/out.html")));
    EXPECT_FALSE(QFile::exists(tidy->InputFile()));
}

// Messages that keep coming are a sign of life: a slow Tidy is not stopped.
TEST_F(TidyRun, TidyThatKeepsWritingIsNotStopped)
{
    // The script takes the path after --error-file and appends a line to it ten times, 0.2 s
    // apart, about 2 s in all, then runs the real Tidy. Each write counts as life, so the 800 ms
    // timeout never fires and the exit code is Tidy's 1.
    installTidy("#!/bin/sh\nprev=\nfor a in \"$@\"; do [ \"$prev\" = --error-file ] && err=$a; prev=$a; done\n"
                "for i in 1 2 3 4 5 6 7 8 9 10; do echo working >> \"$err\"; sleep 0.2; done\nexec TIDY \"$@\"\n");
    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    tidy->setNoLifeTimeout(std::chrono::milliseconds(800));
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_EQ(tidy->ExitCode(), 1);
}

// --- where Tidy comes from --------------------------------------------------

TEST_F(TidyRun, TidyInARelativePathEntryIsNeverRun)
{
    // Plants a tidy script in here and in here/sub; either one leaves planted-ran behind if it is
    // ever run.
    const QString here = dir.filePath("here");
    for (const QString &folder : {here, here + "/sub"}) {
        QDir().mkpath(folder);
        QFile script(folder + "/tidy");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch %1/planted-ran\nexit 0\n").arg(dir.path()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_TRUE(QDir::setCurrent(here));
    // PATH lists ., then an empty entry, which POSIX reads as the current folder, then the
    // relative sub, and last the real Tidy's folder. findTidyProgram must skip the three relative
    // entries and return the real Tidy.
    env.set("PATH", (".::sub:" + QFileInfo(realTidy).absolutePath().toLocal8Bit()).toStdString());
    EXPECT_EQ(findTidyProgram(), realTidy);

    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_EQ(tidy->ExitCode(), 1);
    // With planted-ran absent, neither planted script ran during the check.
    EXPECT_FALSE(QFile::exists(dir.filePath("planted-ran")));
}

// --- the Tidy folder --------------------------------------------------------

// Links placed in the Tidy folder under the names of its working files: the
// run replaces the links and never writes through them.
int unixMode(const QString &path)
{
    // lstat describes a link itself, not its target. The mode keeps the permission, setuid, setgid
    // and sticky bits, and -1 means the path could not be examined.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Each parameter is the name of a working file that a symlink is planted under.
class TidyPlantedLink : public TidyRun, public ::testing::WithParamInterface<const char *> {};

TEST_P(TidyPlantedLink, IsReplacedNotWrittenThrough)
{
    const QString folder = AppFolders::tidyDir();
    QDir().mkpath(folder);
    // The folder starts open to group and others, so the 0700 found afterwards comes from the run.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString victim = dir.filePath("victim.txt");
    QFile precious(victim);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("precious");
    precious.close();
    const QString planted = folder + GetParam();
    // The planted link points at victim, so any write through it would change precious.
    ASSERT_TRUE(QFile::link(victim, planted));

    main.setCurrent(doc, kWarningsOnly);
    auto tidy = module();
    const QString copy = dir.filePath("site/copy.html");
    ASSERT_TRUE(tidy->RunTidyToFile(doc, copy));
    EXPECT_EQ(tidy->ExitCode(), 1);
    EXPECT_TRUE(QFile::exists(copy));

    // The victim still says precious and the planted path is no longer a link, so the run replaced
    // the link instead of writing through it. The folder ends at 0700 and the message file at
    // 0600, and the configuration, the input copy and the output file are all gone.
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(unixMode(folder), 0700) << "the folder is the user's alone";
    EXPECT_EQ(unixMode(tidy->ErrorFile()), 0600);
    EXPECT_FALSE(QFile::exists(folder + "tidy.conf")) << "the empty configuration does not stay behind";
    EXPECT_FALSE(QFile::exists(tidy->InputFile())) << "the document's copy does not stay behind";
    EXPECT_FALSE(QFile::exists(folder + "tidyoutput.html"));
}

INSTANTIATE_TEST_SUITE_P(Table, TidyPlantedLink,
                         ::testing::Values("tidy.conf", "tidytemp.tidy", "tidyerr.txt", "tidyoutput.html"),
                         [](const auto &info) {
                             // gtest test names take only letters, digits and underscores, so
                             // tidy.conf becomes tidy_conf.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// The encoding options describe the bytes sent: a correct UTF-8 page that
// says so in its meta element draws no message about its charset, with the
// stored options as they come and with ASCII text alone.
TEST_F(TidyRun, CorrectUtf8PageDrawsNoCharsetMessage)
{
    // Two bodies, one with letters beyond ASCII and one with ASCII alone; neither may draw a
    // charset message or a nonzero exit code.
    for (const char *body : {"<p>Crème brûlée – ½ €</p>", "<p>plain</p>"}) {
        main.setCurrent(doc, QString::fromUtf8("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                               "<title>t</title></head>\n<body>")
                                 + QString::fromUtf8(body) + QStringLiteral("</body></html>\n"));
        auto tidy = module();
        ASSERT_TRUE(tidy->RunTidyScan(doc));
        expectMessages(1);
        tidy->ShowScanResult();
        // Reads Tidy's message file straight from the Tidy folder.
        QFile messages(AppFolders::tidyDir() + QStringLiteral("/tidyerr.txt"));
        ASSERT_TRUE(messages.open(QIODevice::ReadOnly));
        const QByteArray said = messages.readAll();
        EXPECT_FALSE(said.contains("charset")) << body << ": " << said.constData();
        EXPECT_EQ(tidy->ExitCode(), 0) << body;
        // Begins the dialog script again before the next body's run.
        DialogService::beginScript();
    }
}

// A Tidy that says it succeeded but wrote no copy: a failure, shown as Tidy's
// failures are, and no empty page is created or opened.
TEST_F(TidyRun, ToFileWithNoOutputIsAFailure)
{
    // A Tidy that exits 0 and writes nothing. The box is Tidy Engine Error with the error icon and
    // names the output path, and nothing is created or opened.
    installTidy("#!/bin/sh\nexit 0\n");
    main.setCurrent(doc, kCleanHtml5);
    const QString output = dir.filePath("site/index-tidy.html");
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyToFile(doc, output));
    expectMessages(1);
    tidy->ShowToFileResult();
    const auto log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, "Tidy Engine Error");
    EXPECT_EQ(log[0].icon, MsgIcon::Error);
    EXPECT_TRUE(log[0].text.contains(output)) << log[0].text.toStdString();
    EXPECT_TRUE(main.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(output));
}

// After a clean check the Tidy folder holds the message file alone: no empty
// output file (a check makes no copy), no working file.
TEST_F(TidyRun, CleanScanLeavesOnlyTheMessageFile)
{
    main.setCurrent(doc, kCleanHtml5);
    auto tidy = module();
    ASSERT_TRUE(tidy->RunTidyScan(doc));
    EXPECT_EQ(tidy->ExitCode(), 0);
    // Hidden and system entries are listed too, so any leftover working or configuration file
    // would show up.
    EXPECT_EQ(QDir(AppFolders::tidyDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("tidyerr.txt")});
}
