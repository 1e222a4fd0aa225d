// The dialog service: scripted answers, the log, the environment mode, and the
// filter mapping of the real file dialog.
#include "platform/dialogservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Every DialogService call is static, so scripted mode, its answers and its log would outlive a
// test. TearDown ends the script after each test so none of it reaches the next one.
class DialogServiceTest : public ::testing::Test
{
protected:
    void TearDown() override { DialogService::endScript(); }
};

} // namespace

TEST_F(DialogServiceTest, MessageBoxesAreAnsweredAndRecorded)
{
    // beginScript queues answers, and each dialog takes the next one in order.
    DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnRetry)});
    EXPECT_TRUE(DialogService::isScripted());
    // The first box takes the first queued answer, No, even though Yes is offered first.
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("Save File?"), QStringLiteral("Quorvane"), MsgIcon::Question,
                                        BtnYes | BtnNo | BtnCancel),
              BtnNo);
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("Failed"), QStringLiteral("Caption"), MsgIcon::Error,
                                        BtnAbort | BtnRetry | BtnIgnore),
              BtnRetry);
    // Both answers are used up, so none is left pending.
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
    // Each dialog leaves one record: its kind, text, caption, icon, buttons and the answer as
    // text, for example "button No".
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].kind, QStringLiteral("message"));
    EXPECT_EQ(log[0].text, QStringLiteral("Save File?"));
    EXPECT_EQ(log[0].caption, QStringLiteral("Quorvane"));
    EXPECT_EQ(log[0].icon, MsgIcon::Question);
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo | BtnCancel);
    EXPECT_EQ(log[0].answer, QStringLiteral("button No"));
    EXPECT_FALSE(log[0].unexpected);
    EXPECT_EQ(iconName(log[1].icon), QStringLiteral("Error"));
    // buttonNames joins the names with '|', for example Abort|Retry|Ignore.
    EXPECT_EQ(buttonNames(log[1].buttons), QStringLiteral("Abort|Retry|Ignore"));
}

// With an empty script every dialog is unexpected. A message box gets its default button, and the
// other dialogs report no answer.
TEST_F(DialogServiceTest, NoAnswerLeftIsUnexpectedAndCancels)
{
    DialogService::beginScript();
    // Cancel is offered, so it is the default button.
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("a"), QString(), MsgIcon::None, BtnYes | BtnNo | BtnCancel), BtnCancel);
    // Without Cancel, No is the default.
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("b"), QString(), MsgIcon::None, BtnYes | BtnNo), BtnNo);
    // When Ok is the only button it is the answer.
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("c"), QString(), MsgIcon::Information, BtnOk), BtnOk);
    EXPECT_FALSE(DialogService::inputBox(nullptr, QStringLiteral("i"), QStringLiteral("p")));
    EXPECT_FALSE(DialogService::openFile(nullptr, FileDialogRequest()).accepted);
    EXPECT_FALSE(DialogService::browseFolder(nullptr, QStringLiteral("f"), QStringLiteral("/")));
    EXPECT_FALSE(DialogService::chooseColor(nullptr, Qt::red));
    EXPECT_FALSE(DialogService::chooseFont(nullptr, QFont()));
    const QList<DialogRecord> log = DialogService::log();
    // The eight records are three message boxes and five other dialogs, all marked unexpected.
    ASSERT_EQ(log.size(), 8);
    for (const DialogRecord &r : log)
        EXPECT_TRUE(r.unexpected) << qPrintable(r.kind);
    // The fourth record is the input box, and its unexpected answer is logged as "cancel".
    EXPECT_EQ(log[3].answer, QStringLiteral("cancel"));
}

TEST_F(DialogServiceTest, OtherDialogs)
{
    // Each accepted text is read in the form its dialog needs: a folder path, a colour "#336699",
    // and a font as "family,size".
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("typed")), DialogAnswer::cancel(),
                                DialogAnswer::accept(QStringLiteral("/site")), DialogAnswer::accept(QStringLiteral("#336699")),
                                DialogAnswer::accept(QStringLiteral("Courier New,14")), DialogAnswer::accept()});
    // The initial text "init" is logged as the record's value.
    EXPECT_EQ(DialogService::inputBox(nullptr, QStringLiteral("Cap"), QStringLiteral("Prompt:"), QStringLiteral("init")).value(),
              QStringLiteral("typed"));
    EXPECT_FALSE(DialogService::inputBox(nullptr, QStringLiteral("Cap"), QStringLiteral("Prompt:")));
    EXPECT_EQ(DialogService::browseFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("/home")).value(), QStringLiteral("/site"));
    // "#336699" gives the colour with red 0x33, green 0x66 and blue 0x99.
    EXPECT_EQ(DialogService::chooseColor(nullptr, Qt::white).value(), QColor(0x33, 0x66, 0x99));
    // "Courier New,14" is split at the comma into the family and a 14-point size.
    const QFont font = DialogService::chooseFont(nullptr, QFont(QStringLiteral("Sans"), 9)).value();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 14);
    // Accepted without a text: the colour stays.
    EXPECT_EQ(DialogService::chooseColor(nullptr, Qt::green).value(), QColor(Qt::green));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0].kind, QStringLiteral("input"));
    EXPECT_EQ(log[0].caption, QStringLiteral("Cap"));
    EXPECT_EQ(log[0].text, QStringLiteral("Prompt:"));
    EXPECT_EQ(log[0].value, QStringLiteral("init"));
    EXPECT_EQ(log[0].answer, QStringLiteral("accept typed"));
    EXPECT_EQ(log[1].answer, QStringLiteral("cancel"));
    EXPECT_EQ(log[2].kind, QStringLiteral("folder"));
    EXPECT_EQ(log[2].text, QStringLiteral("/home"));
    EXPECT_EQ(log[3].kind, QStringLiteral("color"));
    // The colour record's text is the starting colour as #rrggbb: white gives "#ffffff".
    EXPECT_EQ(log[3].text, QStringLiteral("#ffffff"));
    EXPECT_EQ(log[4].kind, QStringLiteral("font"));
}

TEST_F(DialogServiceTest, FileDialogs)
{
    DialogAnswer withFilter = DialogAnswer::accept(QStringLiteral("/w/page"));
    withFilter.filterIndex = 2;
    // One answer can hold several files, separated by "\n".
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("/a.htm\n/b.htm")), withFilter,
                                DialogAnswer::accept(QStringLiteral("/w/style.css"))});
    FileDialogRequest open;
    open.title = QStringLiteral("Open File");
    open.filter = QStringLiteral("HTML|*.htm;*.html|All|*.*");
    open.filterIndex = 1;
    open.initialDir = QStringLiteral("/w");
    open.multiSelect = true;
    const FileDialogResult opened = DialogService::openFile(nullptr, open);
    EXPECT_TRUE(opened.accepted);
    EXPECT_EQ(opened.files, QStringList({QStringLiteral("/a.htm"), QStringLiteral("/b.htm")}));
    // This answer sets no filter index, and the result reports 1, the index the request asked for.
    EXPECT_EQ(opened.filterIndex, 1);

    FileDialogRequest save;
    save.title = QStringLiteral("Save As");
    save.filter = QStringLiteral("HTML|*.htm;*.html|CSS|*.css");
    save.defaultExt = QStringLiteral("htm");
    const FileDialogResult saved = DialogService::saveFile(nullptr, save);
    // The default extension "htm" is added to "/w/page", even though the answer picked filter 2,
    // which is CSS.
    EXPECT_EQ(saved.files, QStringList({QStringLiteral("/w/page.htm")}));
    EXPECT_EQ(saved.filterIndex, 2);
    // The third answer already ends in ".css", so nothing is added to it.
    EXPECT_EQ(DialogService::saveFile(nullptr, save).files, QStringList({QStringLiteral("/w/style.css")}));

    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].kind, QStringLiteral("open"));
    EXPECT_EQ(log[0].caption, QStringLiteral("Open File"));
    // An open or save record keeps the filter string as its text and keeps the whole request.
    EXPECT_EQ(log[0].text, open.filter);
    EXPECT_EQ(log[0].request.initialDir, QStringLiteral("/w"));
    EXPECT_EQ(log[1].kind, QStringLiteral("save"));
}

TEST_F(DialogServiceTest, OwnDialogsAskForTheirAnswer)
{
    // Outside a script, scriptedDialog gives no answer, so the caller shows its own dialog.
    EXPECT_FALSE(DialogService::scriptedDialog(QStringLiteral("image"), QStringLiteral("Select Image..."), QString()));
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("/p/a.gif"))});
    const auto a = DialogService::scriptedDialog(QStringLiteral("image"), QStringLiteral("Select Image..."), QStringLiteral("start"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, QStringLiteral("/p/a.gif"));
    // Once the script is used up, scriptedDialog still gives an answer, but one that is not
    // accepted. That second call is logged as unexpected.
    const auto b = DialogService::scriptedDialog(QStringLiteral("image"), QStringLiteral("Select Image..."), QString());
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->accepted);
    ASSERT_EQ(DialogService::log().size(), 2);
    EXPECT_EQ(DialogService::log()[0].kind, QStringLiteral("image"));
    EXPECT_TRUE(DialogService::log()[1].unexpected);
}

// An answer line has one of these forms: "button <name>" (any case, blanks and a trailing CR
// ignored), "cancel", "accept <text>", or "acceptfilter <index> <text>". Comments, empty lines and
// unknown words give no answer.
TEST(DialogAnswers, ParseTheAnswersFileForm)
{
    EXPECT_EQ(DialogService::parseAnswer(QStringLiteral("button Yes"))->button, BtnYes);
    // Leading blanks, the blanks between words and the trailing CR are ignored, and "retry"
    // matches any case.
    EXPECT_EQ(DialogService::parseAnswer(QStringLiteral("  button   retry\r"))->button, BtnRetry);
    EXPECT_EQ(DialogService::parseAnswer(QStringLiteral("button OK"))->button, BtnOk);
    EXPECT_FALSE(DialogService::parseAnswer(QStringLiteral("button Maybe")));
    EXPECT_FALSE(DialogService::parseAnswer(QStringLiteral("cancel"))->accepted);
    // In the accepted text, "\\" stands for a backslash and "\n" for a line feed. So this line
    // yields C:\dir\a b.htm, a line feed, then /second.
    const auto a = DialogService::parseAnswer(QStringLiteral("accept C:\\\\dir\\\\a b.htm\\n/second"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->accepted);
    EXPECT_EQ(a->text, QStringLiteral("C:\\dir\\a b.htm\n/second"));
    EXPECT_EQ(DialogService::parseAnswer(QStringLiteral("accept"))->text, QString());
    // Only the first blank after "accept" separates the word; the second blank belongs to the
    // text.
    EXPECT_EQ(DialogService::parseAnswer(QStringLiteral("accept  two blanks"))->text, QStringLiteral(" two blanks"));
    const auto f = DialogService::parseAnswer(QStringLiteral("acceptfilter 3 /x.css"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->filterIndex, 3);
    EXPECT_EQ(f->text, QStringLiteral("/x.css"));
    EXPECT_FALSE(DialogService::parseAnswer(QStringLiteral("# comment")));
    EXPECT_FALSE(DialogService::parseAnswer(QString()));
    EXPECT_FALSE(DialogService::parseAnswer(QStringLiteral("press Yes")));
}

TEST(DialogAnswers, DefaultButtons)
{
    // These cases give the fallback order Cancel, then No, then Abort. A lone Ok is its own
    // default.
    EXPECT_EQ(DialogService::defaultAnswerButton(BtnOk | BtnCancel), BtnCancel);
    EXPECT_EQ(DialogService::defaultAnswerButton(BtnYes | BtnNo), BtnNo);
    EXPECT_EQ(DialogService::defaultAnswerButton(BtnOk), BtnOk);
    EXPECT_EQ(DialogService::defaultAnswerButton(BtnAbort | BtnRetry | BtnIgnore), BtnAbort);
}

TEST(DialogFilters, MappedToQtForm)
{
    // Each "description|patterns" pair becomes "description (patterns)", with the ';' between
    // patterns turned to blanks.
    EXPECT_EQ(DialogService::qtNameFilters(QStringLiteral("Desc|*.a;*.b|Desc2|*.c")),
              QStringList({QStringLiteral("Desc (*.a *.b)"), QStringLiteral("Desc2 (*.c)")}));
    // A description that already carries its own list in brackets still comes out with a single
    // list, with its separators turned to blanks.
    EXPECT_EQ(DialogService::qtNameFilters(QStringLiteral("HTML files (*.htm;*.html)|*.htm;*.html|All files (*.*)|*.*")),
              QStringList({QStringLiteral("HTML files (*.htm *.html)"), QStringLiteral("All files (*.*)")}));
    // An empty filter string gives no filters.
    EXPECT_TRUE(DialogService::qtNameFilters(QString()).isEmpty());
}

TEST_F(DialogServiceTest, RealFileDialogGetsTheFiltersAndIndex)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("page.css")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList seenFilters;
    QString seenSelected;
    // found shows that the real dialog was reached at all. Without it, the checks below could pass
    // on an empty list.
    bool found = false;
    // Drives the real (non-native) dialog once it runs: choose the second
    // filter's file and accept.
    std::function<void()> drive = [&]() {
        // The timer can fire before openFile's dialog is modal, so drive looks again every 20 ms.
        // It is a std::function so the lambda can schedule itself by reference.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, drive);
            return;
        }
        found = true;
        seenFilters = dialog->nameFilters();
        seenSelected = dialog->selectedNameFilter();
        // This picks the second filter, "CSS (*.css)".
        dialog->selectNameFilter(seenFilters.value(1));
        dialog->selectFile(dir.filePath(QStringLiteral("page.css")));
        // accept is a slot of the dialog, so invokeMethod can call it by name.
        QMetaObject::invokeMethod(dialog, "accept");
    };
    QTimer::singleShot(0, drive);
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("HTML|*.htm;*.html|CSS|*.css");
    request.filterIndex = 1;
    request.initialDir = dir.path();
    const FileDialogResult result = DialogService::openFile(nullptr, request);
    ASSERT_TRUE(found);
    EXPECT_EQ(seenFilters, QStringList({QStringLiteral("HTML (*.htm *.html)"), QStringLiteral("CSS (*.css)")}));
    // The request's filterIndex is counted from 1: index 1 selects the first filter, HTML.
    EXPECT_EQ(seenSelected, QStringLiteral("HTML (*.htm *.html)"));
    EXPECT_TRUE(result.accepted);
    // Picking the second filter comes back as index 2.
    EXPECT_EQ(result.filterIndex, 2);
    EXPECT_EQ(result.files, QStringList({dir.filePath(QStringLiteral("page.css"))}));
}

TEST_F(DialogServiceTest, RealMessageBoxMapsButtons)
{
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->text(), QStringLiteral("Really?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Cap"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            // Clicking Qt's No button must come back as BtnNo.
            box->button(QMessageBox::No)->click();
        }
    });
    EXPECT_EQ(DialogService::messageBox(nullptr, QStringLiteral("Really?"), QStringLiteral("Cap"), MsgIcon::Question,
                                        BtnYes | BtnNo),
              BtnNo);
}

// Another process is scripted through QV_DIALOG_ANSWERS, a file of answer lines, and records to
// QV_DIALOG_LOG, a log file.
TEST(DialogEnvironment, AnotherProcessIsScriptedThroughItsEnvironment)
{
    QTemporaryDir dir;
    const QString answers = dir.filePath(QStringLiteral("answers.txt"));
    const QString logPath = dir.filePath(QStringLiteral("dialogs.log"));
    {
        QFile f(answers);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comment line and the blank line are skipped, which leaves three answers for the
        // probe's four dialogs. The fourth dialog is therefore unexpected and gets Cancel.
        f.write("# the probe's questions in order\nbutton No\naccept my name\n\nacceptfilter 2 /x/a.htm\\n/x/b b.htm\n");
    }
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_DIALOG_ANSWERS"), answers);
    env.insert(QStringLiteral("QV_DIALOG_LOG"), logPath);
    // The offscreen platform lets the probe create its QApplication without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    // QV_DIALOG_PROBE is a macro that holds the probe program's path.
    probe.start(QStringLiteral(QV_DIALOG_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("button=No\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("input=my name\n"))) << qPrintable(out);
    // The "\n" in the answer file split the text into two files, and "acceptfilter 2" made the
    // index 2.
    EXPECT_TRUE(out.contains(QStringLiteral("files=/x/a.htm|/x/b b.htm filter=2\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("extra=Cancel\n"))) << qPrintable(out);

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Each log line holds these fields, separated by tabs: kind, caption, text, icon name, button
    // names and answer. An unexpected dialog adds the word "unexpected" as a last field.
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // four dialogs and the final empty piece
    // The message's line feed is written as "\n", so the whole record stays on one line.
    EXPECT_EQ(lines[0], QByteArray("message\tQuorvane\tSave File?\\nline two\tQuestion\tYes|No|Cancel\tbutton No"));
    // Non-message dialogs have no buttons, so that field is empty between the two tabs.
    EXPECT_EQ(lines[1], QByteArray("input\tNew\tName:\tNone\t\taccept my name"));
    EXPECT_EQ(lines[2], QByteArray("open\tOpen\tHTML|*.htm;*.html|All|*.*\tNone\t\taccept /x/a.htm\\n/x/b b.htm"));
    EXPECT_EQ(lines[3], QByteArray("message\tQuorvane\tUnscripted\tWarning\tOk|Cancel\tbutton Cancel\tunexpected"));
}
