// The previews on the real window: the copy beside the document holds the
// unsaved text in the document's encoding, goes with Text View, a change of
// tab or the last close, and never touches a file or link of the user's; the
// default browser's copy stays; the embedded browser really shows the copy.
#include "app/previewbrowser.h"
#include "app/previewcopies.h"
#include "app/previewpane.h"
#include "app/resultspanes.h"
#include "openwindow.h"
#include "waituntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QMetaObject>

namespace qv {
namespace {

using testing::OpenWindowTest;

// Fixture for the preview tests on the real window. It swaps the preview's URL opener for one that
// starts no browser, records each URL in opened and reports success, so the default-browser
// command behaves as if a browser had started.
class Preview : public OpenWindowTest
{
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        // The opener answers true, so the preview counts the default browser as started. A test
        // that needs a failure installs its own opener that answers false.
        window->preview().setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }

    QString at(const QString &name) const { return dir.filePath(name); }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as a marker, not as empty bytes. A missing copy
        // therefore never equals an expected empty copy, as in the empty-page case.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Gives whichever widget the "PEdit" stack shows: the current document's editor or the
    // "PBrowser" panel. Tests compare it to learn which one is in view.
    QWidget *front() const { return window->findChild<QStackedWidget *>("PEdit")->currentWidget(); }
    QWidget *browserPanel() const { return window->findChild<QWidget *>("PBrowser"); }
    QStatusBar *statBrowse() const { return window->findChild<QStatusBar *>("StatBrowse"); }

    // URLs handed to the opener, in call order; it stays empty when no default browser was asked
    // for.
    QList<QUrl> opened;
};

TEST_F(Preview, QuickPreviewWritesTheUnsavedTextInTheDocumentsEncodingBesideIt)
{
    const QByteArray saved = "<p>caf\xe9</p>\r\n"; // Windows-1252, CRLF
    // The saved file ends its one line with CRLF and stores each accented character as a single
    // byte.
    TEasyEdit *editor = open("page.htm", saved);
    editor->setCaretPosition(editor->textLength());
    // The caret goes to the end, so the inserted LF-terminated line follows the saved one and the
    // document becomes modified.
    editor->replaceSelection(QStringLiteral("<p>\u00e0 bient\u00f4t</p>\n"));
    run("ActionPreview");
    const QString copy = at("brz1.htm");
    EXPECT_EQ(window->preview().PreviewTempPath(), copy);
    // Both lines end in CRLF, and the inserted characters come out as the single bytes 0xE0 and
    // 0xF4, not as multi-byte UTF-8 sequences.
    EXPECT_EQ(bytesOf(copy), QByteArray("<p>caf\xe9</p>\r\n<p>\xe0 bient\xf4t</p>\r\n"));
    EXPECT_EQ(bytesOf(at("page.htm")), saved) << "the document itself is not written";
    // Writing the copy is not a save, so the document keeps its modified state.
    EXPECT_TRUE(editor->source()->modified());
    EXPECT_EQ(front(), browserPanel());
    EXPECT_TRUE(window->preview().previewShown());
}

// A copy ends every line of the editor with CRLF, whatever breaks the file
// had and whether or not its last line had one.
struct CopyLinesCase
{
    // Name of the case, also used as the test name's suffix.
    const char *name;
    const char *command;
    QByteArray file;
    QByteArray copy;
};
// Lets gtest print a case by its name rather than by its raw byte arrays.
void PrintTo(const CopyLinesCase &c, std::ostream *os) { *os << c.name; }

class PreviewCopyLines : public Preview, public ::testing::WithParamInterface<CopyLinesCase>
{
};

TEST_P(PreviewCopyLines, EndEveryLineWithCrlf)
{
    const CopyLinesCase &c = GetParam();
    // Each case opens page.html, so the copy's expected name is brz1.html for both commands.
    open("page.html", c.file);
    run(QLatin1String(c.command));
    EXPECT_EQ(bytesOf(at("brz1.html")), c.copy);
}

// Each LF or lone CR ends a line that becomes CRLF, and a last line without a break still gets
// one. For example, "<p>a</p>\r<p>b</p>" gives two CRLF lines. An empty page gives an empty copy,
// and the default-browser case keeps the empty middle line.
INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewCopyLines,
    ::testing::Values(CopyLinesCase{"QuickPreviewOfLfLines", "ActionPreview", "<p>a</p>\n<p>b</p>\n",
                                    "<p>a</p>\r\n<p>b</p>\r\n"},
                      CopyLinesCase{"QuickPreviewWithoutFinalBreak", "ActionPreview", "<p>a</p>\n<p>b</p>",
                                    "<p>a</p>\r\n<p>b</p>\r\n"},
                      CopyLinesCase{"QuickPreviewOfLoneCrs", "ActionPreview", "<p>a</p>\r<p>b</p>",
                                    "<p>a</p>\r\n<p>b</p>\r\n"},
                      CopyLinesCase{"QuickPreviewOfAnEmptyPage", "ActionPreview", "", ""},
                      CopyLinesCase{"DefaultBrowserWithoutFinalBreak", "ActionPrevDefault", "<p>a</p>\n\n<p>b</p>",
                                    "<p>a</p>\r\n\r\n<p>b</p>\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Preview, CopyTakesTheDocumentsOwnExtension)
{
    open("page.shtml", "<p>x</p>\n");
    run("ActionPreview");
    // The copy keeps the document's .shtml rather than a fixed extension.
    EXPECT_TRUE(QFileInfo::exists(at("brz1.shtml")));
}

TEST_F(Preview, TextViewBringsTheEditorBackAndDeletesTheCopy)
{
    TEasyEdit *editor = open("page.html", "<p>x</p>\n");
    run("ActionPreview");
    ASSERT_TRUE(QFileInfo::exists(at("brz1.html")));
    run("ActionTextView");
    EXPECT_FALSE(QFileInfo::exists(at("brz1.html")));
    EXPECT_EQ(front(), editor);
    // Text View also gives the keyboard focus back to the editor.
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(Preview, ChangingTheTabReturnsToTheTextAndDeletesTheCopy)
{
    TEasyEdit *first = open("a.html", "<p>a</p>\n");
    open("b.html", "<p>b</p>\n");
    run("ActionPreview");
    ASSERT_TRUE(QFileInfo::exists(at("brz1.html")));
    // Index 0 is a.html. The preview was taken of b.html, the tab current after the second open.
    window->TabMdi()->setCurrentIndex(0);
    EXPECT_FALSE(QFileInfo::exists(at("brz1.html")));
    EXPECT_EQ(front(), first);
}

TEST_F(Preview, ClosingTheLastDocumentDeletesTheCopy)
{
    open("page.html", "<p>x</p>\n");
    run("ActionPreview");
    run("ActionClose");
    // Closing the previewed document leaves no document at all, and the copy goes with it.
    EXPECT_EQ(window->documents().DocumentCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(at("brz1.html")));
}

TEST_F(Preview, ResultsPaneComesBackOnlyWhenItWasShown)
{
    open("page.html", "<p>x</p>\n");
    // ShowResults(0) makes the results pane visible before the preview.
    window->ShowResults(0);
    run("ActionPreview");
    EXPECT_TRUE(window->PResults()->isHidden());
    // While the preview hides the pane, its Tag reads 1. After Text View the pane is visible
    // again, but only in this first half.
    EXPECT_EQ(window->PResults()->Tag(), 1);
    run("ActionTextView");
    EXPECT_FALSE(window->PResults()->isHidden());

    // With the pane hidden before the preview, the same two commands leave it hidden.
    window->HideResults();
    run("ActionPreview");
    run("ActionTextView");
    EXPECT_TRUE(window->PResults()->isHidden());
}

TEST_F(Preview, DefaultBrowserGetsAnHtmlCopyThatStays)
{
    open("page.htm", "<p>x</p>\n");
    run("ActionPrevDefault");
    // The document is page.htm, yet the default browser is given brz1.html, so its copy's
    // extension differs from the document's.
    ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(at("brz1.html"))});
    EXPECT_EQ(bytesOf(at("brz1.html")), "<p>x</p>\r\n");
    run("ActionTextView");
    EXPECT_TRUE(QFileInfo::exists(at("brz1.html")));
    // Text View does not delete this copy, and no embedded preview is reported shown.
    EXPECT_FALSE(window->preview().previewShown());
}

TEST_F(Preview, DefaultBrowserThatCannotBeStartedIsReportedAndItsCopyGoes)
{
    open("page.htm", "<p>x</p>\n");
    // An opener that fails stands for a default browser that cannot be started.
    window->preview().setUrlOpener([](const QUrl &) { return false; });
    // One OK answer is scripted for the one error dialog that is expected.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    run("ActionPrevDefault");
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().at(0).text,
              "No default browser could be started to show " + at("brz1.html") + ".");
    // After the failure is reported, the copy that could not be shown is removed.
    EXPECT_FALSE(QFileInfo::exists(at("brz1.html")));
}

// For an .html page the embedded copy and the default browser's share a name.
TEST_F(Preview, DefaultBrowsersCopyIsKeptEvenWhereTheEmbeddedCopyWas)
{
    open("page.html", "<p>x</p>\n");
    // Both commands write brz1.html for page.html. The embedded preview's later Text View must not
    // delete the file the default browser now uses.
    run("ActionPreview");
    run("ActionPrevDefault");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(at("brz1.html"))});
    run("ActionTextView");
    EXPECT_TRUE(QFileInfo::exists(at("brz1.html")));
}

TEST_F(Preview, UsersOwnBrz1FilesSurvive)
{
    // brz1.tmp shares the number with the user's page but has another extension; it must be left
    // alone as well.
    writeFile("brz1.html", "the user's page");
    writeFile("brz1.tmp", "the user's data");
    open("page.html", "<p>x</p>\n");
    run("ActionPreview");
    // brz1.html belongs to the user, so the preview takes the next number, brz2.html.
    EXPECT_EQ(window->preview().PreviewTempPath(), at("brz2.html"));
    run("ActionTextView");
    EXPECT_FALSE(QFileInfo::exists(at("brz2.html")));
    // brz2.html is free again after Text View removed it, so the default browser's copy takes that
    // name.
    run("ActionPrevDefault");
    run("ActionTextView");
    EXPECT_EQ(bytesOf(at("brz1.html")), "the user's page");
    EXPECT_EQ(bytesOf(at("brz1.tmp")), "the user's data");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(at("brz2.html"))});
}

TEST_F(Preview, PlantedLinkIsNeitherWrittenThroughNorRemoved)
{
    // A file in another temporary folder is the link's target, so a write through the link would
    // show up there.
    QTemporaryDir elsewhere;
    const QString target = writeTestFile(elsewhere.filePath("victim.txt"), "precious");
    ASSERT_TRUE(QFile::link(target, at("brz1.htm")));
    open("page.htm", "<p>x</p>\n");
    run("ActionPreview");
    // The link occupies brz1.htm, so the copy goes to brz2.htm. Afterwards the link is still a
    // link and its target still holds "precious".
    EXPECT_EQ(window->preview().PreviewTempPath(), at("brz2.htm"));
    run("ActionTextView");
    EXPECT_TRUE(QFileInfo(at("brz1.htm")).isSymLink());
    EXPECT_EQ(bytesOf(target), "precious");
}

// The external programs' browsers: a copy for each, deleted after the delay
// or by a text view that finds it first.
TEST_F(Preview, CopyForAnOutsideBrowserIsScheduledAndATextViewMayDeleteItFirst)
{
    open("page.html", "<p>x</p>\n");
    // WritePreviewCopy and ScheduleTempDelete are the calls used for the browsers of external
    // programs. The test calls them directly instead of starting such a program.
    const QString copy = window->WritePreviewCopy();
    EXPECT_EQ(copy, at("brz1.html"));
    window->ScheduleTempDelete(copy);
    // The scheduled copy sits on the pending list and still exists, since the delay has not
    // passed.
    EXPECT_EQ(window->previewCopies().pendingDeletes(), QStringList{copy});
    EXPECT_TRUE(QFileInfo::exists(copy));
    // Text View finds the scheduled copy and deletes it before the timer would.
    run("ActionTextView");
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(Preview, CopyThatCannotBeWrittenIsReportedAndTheTextStays)
{
    // The document lives in a subfolder that is removed after opening, so any copy beside it
    // cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("site"));
    TEasyEdit *editor = open("site/page.html", "<p>x</p>\n");
    ASSERT_TRUE(QDir(dir.filePath("site")).removeRecursively());
    // Two OK answers: one error dialog from Quick Preview and one from the default-browser
    // command.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    run("ActionPreview");
    run("ActionPrevDefault");
    ASSERT_EQ(DialogService::log().size(), 2);
    for (const DialogRecord &message : DialogService::log()) {
        EXPECT_EQ(message.icon, MsgIcon::Error);
        // The message starts with the folder the copy was meant for, including its trailing slash.
        EXPECT_TRUE(message.text.startsWith("Cannot write a preview copy in " + dir.filePath("site/")))
            << message.text.toStdString();
    }
    EXPECT_EQ(front(), editor);
    // Neither command goes on after the failed write: the editor stays in front and no URL reaches
    // the opener.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(editor->text(), "<p>x</p>\n");
}

TEST_F(Preview, EmbeddedBrowserShowsTheUnsavedPageAndItsStatus)
{
    TEasyEdit *editor = open("page.html", "<html><head><title>Saved</title></head><body>x</body></html>\n");
    // The text is changed without saving. The title the browser shows then proves that the copy,
    // not the saved file, was loaded.
    editor->source()->setText("<html><head><title>Not saved yet</title></head><body>"
                              "<a href=\"other.html\">link</a></body></html>\n");
    run("ActionPreview");
    PreviewBrowser *browser = window->Browser();
    ASSERT_NE(browser, nullptr);
    // Page loading is asynchronous; waitUntil polls with a limit in milliseconds.
    ASSERT_TRUE(waitUntil([browser] { return browser->title() == "Not saved yet"; }, 30000))
        << browser->title().toStdString();
    EXPECT_EQ(browser->url(), QUrl::fromLocalFile(at("brz1.html")));
    ASSERT_TRUE(waitUntil([this] { return statBrowse()->currentMessage() == "Done"; }, 10000))
        << statBrowse()->currentMessage().toStdString();

    // The mouse over a link and off it again, as the page reports them.
    QObject *page = nullptr;
    // The QWebEnginePage is found among the view's children by class name through inherits, so no
    // web engine type is named here.
    for (QObject *child : browser->view()->children())
        if (child->inherits("QWebEnginePage"))
            page = child;
    ASSERT_NE(page, nullptr);
    const QString link = QUrl::fromLocalFile(at("other.html")).toString();
    // Emitting linkHovered directly stands for the mouse entering a link. The status bar then
    // shows the link's URL.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "linkHovered", Qt::DirectConnection, Q_ARG(QString, link)));
    EXPECT_EQ(statBrowse()->currentMessage(), link);
    // An empty URL stands for the mouse leaving the link, and the status goes back to "Done".
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "linkHovered", Qt::DirectConnection, Q_ARG(QString, QString())));
    EXPECT_EQ(statBrowse()->currentMessage(), "Done");

    // The browser fills the panel above its status bar.
    EXPECT_GE(browser->view()->height() + statBrowse()->height() + 2, browserPanel()->height());
}

} // namespace
} // namespace qv
