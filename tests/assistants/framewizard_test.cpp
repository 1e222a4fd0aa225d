// The frameset wizard driven through its pages: the defaults written byte for
// byte and opened through the window's role, the orientation previews and
// their splitters, browsed sources copied, each "Missing Field" check
// returning to its page and field, and a write error that keeps the wizard
// open and the disk as it was.
#include "assistants/frmwizframe.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "testfiles.h"
#include "wizardtestlines.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace qv::assistants {
namespace {

using testing::click;
using testing::control;
using testing::whenShown;

// The doctype line that both the expected frame pages and the expected frameset page begin with.
const QString kDocType = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");
// Charset line used in both kinds of page; it ends in " />" whatever the output style.
const QString kMeta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />");

// Same sentinel as elsewhere: an unreadable file compares as "<missing>", never as empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Expected frame page bytes, CRLF-joined by crlfLines. The Generator line is always self-closed,
// the name fills the title and the body line, and a blank line sits on each side of the body text.
QByteArray blankFramePage(const QString &name)
{
    return crlfLines({kDocType, "<html>", "<head>", kMeta, "<meta name=\"Generator\" content=\"Quorvane\" />",
                      "<title>" + name + "</title>", "</head>", "<body>", "", "Default blank page for frame: " + name,
                      "", "</body>", "</html>"})
        .toUtf8();
}

// Index of the current wizard page in the "Pages" stack: 1 holds the title and file name, 3 the
// two frames, 4 the borders, scrolling and no-frames options.
int pageOf(QWidget *dialog)
{
    return control<QStackedWidget>(dialog, "Pages")->currentIndex();
}

// Clicks Next the given number of times; on the last page Next is captioned Finish, so one more
// click tries to finish.
void next(QDialog *dialog, int times)
{
    for (int i = 0; i < times; ++i)
        click(dialog, "ButtonNext");
}

class FrameWizard : public ::testing::Test
{
protected:
    // The frameset pages these tests expect are indented by two spaces per level, matching the
    // blockIndent of 2 set here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.blockIndent = 2;
        // Starts a message-box script with no answers; tests that expect a box start a new script
        // with one OK answer, and TearDown ends it.
        DialogService::beginScript();
    }
    void TearDown() override { DialogService::endScript(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Unlike the writer test this leaves out System entries; only the temporary folder itself is
    // listed.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A page in another folder, which the first frame's "Browse..." picks
    // once the frameset's "Browse..." named index.html.
    void offerMenuPage()
    {
        ASSERT_TRUE(QDir().mkpath(path("other")));
        writeTestFile(path("other/menu.html"), "<p>menu</p>\n");
        // The save dialog answers index.html in the temporary folder, so the frame pages and
        // copies go there.
        files.saveAnswers = {path("index.html")};
        // The open dialog answers the page in the other folder, which the wizard then has to copy.
        files.openAnswers = {path("other/menu.html")};
    }
    // Page 1's Browse names the frameset file; two more Nexts reach the frames page (3), where the
    // first frame's Browse picks a source.
    static void browseBothFiles(QDialog *dialog)
    {
        next(dialog, 1);
        click(dialog, "ButBrowse");
        next(dialog, 2);
        click(dialog, "ButBrowse1");
    }

    // Runs the wizard as its command does.
    bool run(const OutputStyle &style = OutputStyle{})
    {
        // No parent window, the given style and the fake file roles; a finished wizard gives a
        // value, and a cancelled or closed one gives none.
        TfrmWizFrame wizard(AssistantContext{nullptr, style, &files}, host);
        return wizard.run().has_value();
    }

    QTemporaryDir dir;
    testing::FakeAssistantHost host;
    testing::FakeAssistantFiles files;
};

// Default path: one save prompt, nothing else changed; the callback runs the whole wizard once the
// dialog is shown.
TEST_F(FrameWizard, DefaultsWriteTheThreeFilesAndOpenThem)
{
    files.saveAnswers = {path("index.html")};
    QStringList captions;
    whenShown([&captions](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Basic Frames Wizard"));
        EXPECT_EQ(dialog->findChild<QPushButton *>("ButtonHelp"), nullptr);
        EXPECT_EQ(dialog->focusWidget(), control<QPushButton>(dialog, "ButtonNext"));
        click(dialog, "ButtonNext");
        EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>(dialog, "EditTitle"));
        EXPECT_EQ(control<QLineEdit>(dialog, "EditTitle")->text(), QStringLiteral("Frame Page"));
        click(dialog, "ButBrowse");
        EXPECT_EQ(control<QLineEdit>(dialog, "EditFileName")->text(), QStringLiteral("index.html"));
        click(dialog, "ButtonNext");
        EXPECT_TRUE(control<QRadioButton>(dialog, "RadioVertical")->isChecked());
        EXPECT_TRUE(control<QWidget>(dialog, "SplitVertical")->isVisible());
        EXPECT_FALSE(control<QWidget>(dialog, "SplitHorizontal")->isVisible());
        EXPECT_EQ(control<QLabel>(dialog, "PanelLeft")->text(), QStringLiteral("25%"));
        EXPECT_EQ(control<QLabel>(dialog, "PanelRight")->text(), QStringLiteral("75%"));
        EXPECT_EQ(control<QWidget>(dialog, "PanelLeft")->width(), 50);
        click(dialog, "ButtonNext");
        EXPECT_EQ(control<QGroupBox>(dialog, "GroupFrame1")->title(), QStringLiteral("Left Frame"));
        EXPECT_EQ(control<QGroupBox>(dialog, "GroupFrame2")->title(), QStringLiteral("Right Frame"));
        click(dialog, "ButtonNext");
        EXPECT_EQ(control<QComboBox>(dialog, "ComboBorders")->currentText(), QStringLiteral("No"));
        EXPECT_EQ(control<QComboBox>(dialog, "ComboScrolling")->currentText(), QStringLiteral("Auto"));
        EXPECT_EQ(control<QComboBox>(dialog, "ComboNoResize")->currentText(), QStringLiteral("true"));
        // Read on the last page, just before the click that finishes.
        captions << control<QPushButton>(dialog, "ButtonNext")->text();
        click(dialog, "ButtonNext");
    });
    EXPECT_TRUE(run());
    EXPECT_EQ(captions, QStringList{"Finish"});
    // Only the frameset file was asked for, as an HTML file.
    EXPECT_EQ(files.promptKinds, QList<FileDialogKind>{FileDialogKind::Html});
    EXPECT_EQ(entries(), QStringList({"LeftFrame.html", "RightFrame.html", "index.html"}));
    EXPECT_EQ(readAll(path("LeftFrame.html")), blankFramePage("LeftFrame"));
    EXPECT_EQ(readAll(path("RightFrame.html")), blankFramePage("RightFrame"));
    // Default OutputStyle has XHTML off, so the frameset's Generator line has no " />", unlike the
    // frame pages; the frames nest two spaces deep and the no-frames text four more.
    const QByteArray frameset =
        crlfLines({kDocType, "<html>", "<head>", kMeta, "<meta name=\"Generator\" content=\"Quorvane\">",
                   "<title>Frame Page</title>", "</head>", "", "<frameset cols=\"25%,75%\">",
                   "  <frame name=\"LeftFrame\" src=\"LeftFrame.html\" frameborder=\"0\" noresize=\"true\" "
                   "scrolling=\"Auto\">",
                   "  </frame>",
                   "  <frame name=\"RightFrame\" src=\"RightFrame.html\" frameborder=\"0\" noresize=\"true\" "
                   "scrolling=\"Auto\">",
                   "  </frame>", "  <noframes>", "    <body>", "      Sorry, your browser does not support frames.",
                   "    </body>", "  </noframes>", "</frameset>", "", "</html>"})
            .toUtf8();
    EXPECT_EQ(readAll(path("index.html")), frameset);
    // The frameset page opens first, then the frame pages in frame order.
    EXPECT_EQ(host.opened, QStringList({path("index.html"), path("LeftFrame.html"), path("RightFrame.html")}));
}

// Horizontal orientation gives rows instead of cols and Top and Bottom frames; the other combo
// choices change each frame tag.
TEST_F(FrameWizard, HorizontalWithTheSplitterMovedAndOtherOptions)
{
    files.saveAnswers = {path("top.html")};
    whenShown([](QDialog *dialog) {
        next(dialog, 1);
        control<QLineEdit>(dialog, "EditTitle")->setText("Two rows");
        click(dialog, "ButBrowse");
        next(dialog, 1);
        // The vertical splitter's place is its own; only the chosen one counts.
        control<FramePreviewSplitter>(dialog, "SplitVertical")->dragTo(150);
        control<QRadioButton>(dialog, "RadioHorizontal")->click();
        EXPECT_FALSE(control<QWidget>(dialog, "SplitVertical")->isVisible());
        EXPECT_TRUE(control<QWidget>(dialog, "SplitHorizontal")->isVisible());
        // Position 101 shows as an even split, 50% and 50%.
        control<FramePreviewSplitter>(dialog, "SplitHorizontal")->dragTo(101);
        EXPECT_EQ(control<QLabel>(dialog, "PanelTop")->text(), QStringLiteral("50%"));
        EXPECT_EQ(control<QLabel>(dialog, "PanelBottom")->text(), QStringLiteral("50%"));
        // A panel keeps at least 20 pixels.
        control<FramePreviewSplitter>(dialog, "SplitHorizontal")->dragTo(195);
        EXPECT_EQ(control<FramePreviewSplitter>(dialog, "SplitHorizontal")->position(), 178);
        // Moved back so the frameset rows come out as 50%,50%.
        control<FramePreviewSplitter>(dialog, "SplitHorizontal")->dragTo(101);
        next(dialog, 1);
        EXPECT_EQ(control<QGroupBox>(dialog, "GroupFrame1")->title(), QStringLiteral("Top Frame"));
        EXPECT_EQ(control<QGroupBox>(dialog, "GroupFrame2")->title(), QStringLiteral("Bottom Frame"));
        next(dialog, 1);
        // From the expected output: borders index 1 gives frameborder="1", scrolling index 2 gives
        // "No", and noresize index 1 leaves the noresize attribute out.
        control<QComboBox>(dialog, "ComboBorders")->setCurrentIndex(1);
        control<QComboBox>(dialog, "ComboScrolling")->setCurrentIndex(2);
        control<QComboBox>(dialog, "ComboNoResize")->setCurrentIndex(1);
        control<QLineEdit>(dialog, "EditNoFrames")->setText("No frames.");
        next(dialog, 1);
    });
    // OutputStyle's first field is the XHTML flag, so the frameset's Generator line gets " />".
    EXPECT_TRUE(run(OutputStyle{true, false, QString()}));
    const QByteArray page = readAll(path("top.html"));
    EXPECT_TRUE(page.contains("<meta name=\"Generator\" content=\"Quorvane\" />\r\n<title>Two rows</title>\r\n"));
    EXPECT_TRUE(page.contains(crlfLines({"<frameset rows=\"50%,50%\">",
                                         "  <frame name=\"TopFrame\" src=\"TopFrame.html\" frameborder=\"1\" "
                                         "scrolling=\"No\">",
                                         "  </frame>",
                                         "  <frame name=\"BottomFrame\" src=\"BottomFrame.html\" frameborder=\"1\" "
                                         "scrolling=\"No\">",
                                         "  </frame>", "  <noframes>", "    <body>", "      No frames.", "    </body>",
                                         "  </noframes>", "</frameset>"})
                                  .toUtf8()));
    // XhtmlMode reaches only the frameset page's Generator line.
    EXPECT_EQ(readAll(path("TopFrame.html")), blankFramePage("TopFrame"));
    EXPECT_EQ(host.opened, QStringList({path("top.html"), path("TopFrame.html"), path("BottomFrame.html")}));
}

// The browsed menu page is copied beside the frameset and used as frame one, while the existing
// RightFrame.html is kept as it was.
TEST_F(FrameWizard, ABrowsedSourceIsCopiedAndAnExistingPageKept)
{
    offerMenuPage();
    writeTestFile(path("RightFrame.html"), "mine");
    whenShown([](QDialog *dialog) {
        browseBothFiles(dialog);
        // The field shows only the file name, not the other folder.
        EXPECT_EQ(control<QLineEdit>(dialog, "EditSource1")->text(), QStringLiteral("menu.html"));
        next(dialog, 2);
    });
    EXPECT_TRUE(run());
    // Both the save and the open prompt are recorded as HTML dialogs.
    EXPECT_EQ(files.promptKinds, QList<FileDialogKind>({FileDialogKind::Html, FileDialogKind::Html}));
    EXPECT_EQ(readAll(path("menu.html")), QByteArray("<p>menu</p>\n"));
    EXPECT_EQ(readAll(path("RightFrame.html")), QByteArray("mine"));
    EXPECT_TRUE(readAll(path("index.html")).contains("src=\"menu.html\""));
    // The copy is opened under its new name in place of LeftFrame.html.
    EXPECT_EQ(host.opened, QStringList({path("index.html"), path("menu.html"), path("RightFrame.html")}));
}

// Switching the orientation after a browse puts the defaults back; the
// browsed page is not copied under the default's name.
TEST_F(FrameWizard, AnOrientationSwitchMakesABrowsedSourceStale)
{
    offerMenuPage();
    whenShown([](QDialog *dialog) {
        browseBothFiles(dialog);
        // Back from the frames page to the orientation page.
        click(dialog, "ButtonBack");
        // Switching away and back to the same orientation still restores the default sources.
        control<QRadioButton>(dialog, "RadioHorizontal")->click();
        control<QRadioButton>(dialog, "RadioVertical")->click();
        next(dialog, 1);
        EXPECT_EQ(control<QLineEdit>(dialog, "EditSource1")->text(), QStringLiteral("LeftFrame.html"));
        next(dialog, 2);
    });
    EXPECT_TRUE(run());
    // The "other" folder is there, but no menu.html was copied into the temporary folder.
    EXPECT_EQ(entries(), QStringList({"LeftFrame.html", "RightFrame.html", "index.html", "other"}));
    EXPECT_EQ(readAll(path("LeftFrame.html")), blankFramePage("LeftFrame"));
}

TEST_F(FrameWizard, MissingFieldsReturnToTheirPageAndField)
{
    const QString needName = QStringLiteral("You must type in a name for each frame.");
    const QString needSource = QStringLiteral("You can not leave the frame source field empty.");
    // One row per missing field: what to clear, the message expected, the page the wizard returns
    // to and the field that gets focus.
    const struct
    {
        const char *cleared; // nullptr: no frameset file chosen
        QString message;
        int page;
        const char *focus;
    } cases[] = {
        {nullptr, "You must select a name and directory for the frameset.", 1, "EditFileName"},
        {"EditName1", needName, 3, "EditName1"},
        {"EditSource1", needSource, 3, "EditSource1"},
        {"EditName2", needName, 3, "EditName2"},
        {"EditSource2", needSource, 3, "EditSource2"},
    };
    for (const auto &c : cases) {
        // Each case starts a fresh script with one OK answer, so the log holds only that case's
        // message.
        DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
        // Without a save answer the Browse names no frameset file, which is the first case.
        files.saveAnswers = c.cleared ? QStringList{path("index.html")} : QStringList{};
        int page = -1;
        QWidget *focus = nullptr;
        QWidget *expectedFocus = nullptr;
        QString nextCaption;
        whenShown([&](QDialog *dialog) {
            next(dialog, 1);
            click(dialog, "ButBrowse");
            if (c.cleared)
                control<QLineEdit>(dialog, c.cleared)->clear();
            // From page 1 the Nexts reach pages 2, 3 and 4; the fourth is the refused Finish.
            next(dialog, 4); // the last is Finish, refused
            page = pageOf(dialog);
            focus = dialog->focusWidget();
            expectedFocus = control<QWidget>(dialog, c.focus);
            nextCaption = control<QPushButton>(dialog, "ButtonNext")->text();
            // Cancel after the refusal, so run() returns no value.
            click(dialog, "ButtonCancel");
        });
        EXPECT_FALSE(run()) << c.focus;
        EXPECT_EQ(page, c.page) << c.focus;
        EXPECT_EQ(focus, expectedFocus) << c.focus;
        // After the refusal the wizard is back on an earlier page, so the button reads Next again.
        EXPECT_EQ(nextCaption, QStringLiteral("Next")) << c.focus;
        ASSERT_EQ(DialogService::log().size(), 1) << c.focus;
        EXPECT_EQ(DialogService::log().first().caption, QStringLiteral("Missing Field"));
        EXPECT_EQ(DialogService::log().first().text, c.message);
        EXPECT_EQ(DialogService::log().first().icon, MsgIcon::Information);
    }
    // Over all five refused runs no file was written and none opened.
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
}

// The field still shows the earlier name, but the file is forgotten.
TEST_F(FrameWizard, ACancelledBrowseForgetsTheFramesetFile)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    // The second save prompt is answered with an empty path, acting as a cancel.
    files.saveAnswers = {path("index.html"), QString()};
    whenShown([](QDialog *dialog) {
        next(dialog, 1);
        click(dialog, "ButBrowse");
        click(dialog, "ButBrowse");
        // The field still shows the first choice.
        EXPECT_EQ(control<QLineEdit>(dialog, "EditFileName")->text(), QStringLiteral("index.html"));
        // Finish is refused and the wizard returns to page 1, the file-name page.
        next(dialog, 4);
        EXPECT_EQ(pageOf(dialog), 1);
        // Closed through the window rather than Cancel, which also gives no value.
        dialog->close();
    });
    EXPECT_FALSE(run());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().first().text, QStringLiteral("You must select a name and directory for the frameset."));
    EXPECT_TRUE(entries().isEmpty());
}

// A folder that is a regular file: nothing below it can be written.
TEST_F(FrameWizard, AWriteErrorNamesTheFileKeepsTheWizardOpenAndWritesNothing)
{
    // A regular file used as the folder of the second frame page, so that write must fail.
    writeTestFile(path("plain.txt"), "x");
    files.saveAnswers = {path("index.html")};
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    bool stillOpen = false;
    whenShown([&stillOpen](QDialog *dialog) {
        next(dialog, 1);
        click(dialog, "ButBrowse");
        next(dialog, 2);
        control<QLineEdit>(dialog, "EditSource2")->setText("plain.txt/RightFrame.html");
        // Page 4, then Finish, which fails on the write.
        next(dialog, 2);
        // Checked right after the failed Finish: the wizard stays open for the user to change the
        // sources.
        stillOpen = dialog->isVisible();
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(DialogService::log().size(), 1);
    const DialogRecord failure = DialogService::log().first();
    EXPECT_EQ(failure.caption, QStringLiteral("Write Failed"));
    EXPECT_EQ(failure.icon, MsgIcon::Warning);
    // The message names the full path of the file that failed.
    EXPECT_TRUE(failure.text.contains(path("plain.txt/RightFrame.html"))) << failure.text.toStdString();
    // Only plain.txt remains: the pages written before the failure were removed, and nothing was
    // opened.
    EXPECT_EQ(entries(), QStringList{"plain.txt"});
    EXPECT_TRUE(host.opened.isEmpty());
}

} // namespace
} // namespace qv::assistants
