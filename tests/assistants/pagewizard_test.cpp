// The new page: CreateHtmlPage's bytes and where the page goes (the open
// project or a tab), a page that cannot be written, and the "Basic Page
// Wizard" driven through its pages, its own DOCTYPE and meta dialogs and
// Finish.
#include "assistants/generators/doctypegen.h"
#include "assistants/htmlmod.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"

#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace qv::assistants {
namespace {

using namespace qv::testing;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file yields "<missing>" rather than empty bytes, so it cannot pass a
    // comparison with an expected page.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The wizard's default doctype and meta line. The meta line ends in " />" because context() below
// turns XHTML on.
const QByteArray kDefaultDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                   "\"http://www.w3.org/TR/html4/loose.dtd\">";
const QByteArray kDefaultMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />";

// Builds the expected bytes line by line, the same way as the skeleton: 13 CRLF without a base and
// 14 with one. The base line is added only for a non-empty base.
QByteArray page(const QByteArray &docType, const QByteArray &meta, const QByteArray &title,
                const QByteArray &base = QByteArray())
{
    QByteArray bytes = docType + "\r\n<html>\r\n<head>\r\n" + meta
        + "\r\n<meta name=\"Generator\" content=\"Quorvane\" />\r\n";
    if (!base.isEmpty())
        bytes += "<base href=\"" + base + "\" />\r\n";
    return bytes + "<title>" + title + "</title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n";
}

class NewPage : public ::testing::Test
{
protected:
    // A temporary directory that cannot be created stops the test before any page is written.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test begins a dialog script here and TearDown ends it, so scripted answers and
        // logged dialogs stay within one test.
        DialogService::beginScript();
    }
    void TearDown() override { DialogService::endScript(); }

    // No editor, XHTML on, wrapping off and an empty indent, with the fake file service that
    // supplies save names and records added files.
    AssistantContext context() { return {nullptr, OutputStyle{true, false, QString()}, &files}; }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    testing::FakeAssistantFiles files;
    testing::FakeAssistantHost host;
};

// The skeleton's lines as listed: thirteen, and the base line makes fourteen.
TEST_F(NewPage, ThirteenLinesWithoutABaseAndOpenedInATab)
{
    const QString file = path("index.html");
    // With no project open, the new page is opened through the host and nothing is added to a
    // project.
    ASSERT_TRUE(CreateHtmlPage(file, {"<!DOCTYPE x>", "<meta y>", "Home", QString()}, files, host, nullptr));
    EXPECT_EQ(readFile(file), page("<!DOCTYPE x>", "<meta y>", "Home"));
    EXPECT_EQ(readFile(file).count("\r\n"), 13);
    EXPECT_EQ(host.opened, QStringList{file});
    EXPECT_TRUE(files.addedHtml.isEmpty());
}

TEST_F(NewPage, FourteenLinesWithABaseAndAddedToTheOpenProject)
{
    files.projectOpen = true;
    const QString file = path("about.html");
    // With a project open, the page is added to it (the fake's record ends in " (open)") and is
    // not opened in a tab.
    ASSERT_TRUE(CreateHtmlPage(file, {"<!DOCTYPE x>", "<meta y>", "", "http://example.org/"}, files, host, nullptr));
    EXPECT_EQ(readFile(file), page("<!DOCTYPE x>", "<meta y>", "", "http://example.org/"));
    EXPECT_EQ(readFile(file).count("\r\n"), 14);
    EXPECT_EQ(files.addedHtml, QStringList{file + QStringLiteral(" (open)")});
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(NewPage, AnExistingFileIsReplaced)
{
    const QString file = path("index.html");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the new page, so equal bytes afterwards prove the file was
    // truncated and not only overwritten at its start.
    old.write(QByteArray(5000, 'x'));
    old.close();
    ASSERT_TRUE(CreateHtmlPage(file, {"<!DOCTYPE x>", "<meta y>", "T", QString()}, files, host, nullptr));
    EXPECT_EQ(readFile(file), page("<!DOCTYPE x>", "<meta y>", "T"));
}

// A path under a regular file cannot be written, also for root: the error
// is shown, nothing is written, added or opened.
TEST_F(NewPage, AnUnwritablePathIsReportedAndLeavesNothing)
{
    // "plain" is a regular file, so "plain/index.html" has a file as its parent.
    // "missing/index.html" has no parent folder at all.
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    for (const QString &file : {path("plain/index.html"), path("missing/index.html")})
        EXPECT_FALSE(CreateHtmlPage(file, {"d", "m", "t", QString()}, files, host, nullptr));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.first().caption, QStringLiteral("Write Failed"));
    EXPECT_TRUE(log.first().text.contains(path("plain/index.html")));
    EXPECT_TRUE(host.opened.isEmpty());
    // The missing folder is not created, so CreateHtmlPage does not make parent directories.
    EXPECT_FALSE(QFile::exists(path("missing")));
    // Only the plain file is left in the folder; neither failed write left anything behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"plain"});
}

// --- the wizard

int pageOf(QDialog *wizard)
{
    // The wizard's pages sit in the "Pages" stack. Page 1 holds the browse button, 2 the doctype,
    // 3 the meta line, and 4 is the last, where Next reads Finish.
    return control<QStackedWidget>(wizard, "Pages")->currentIndex();
}

// Only moves forward. A page at or before the current one does nothing, and Back must be clicked
// directly.
void nextTo(QDialog *wizard, int page)
{
    while (pageOf(wizard) < page)
        click(wizard, "ButtonNext");
}

TEST_F(NewPage, WizardWithOnlyAFileWritesTheDefaultPage)
{
    files.saveFile = path("new.html");
    files.baseUrl = QStringLiteral("file:///");
    // The handler drives the wizard once RunPageWizard shows it. EXPECT rather than ASSERT lets
    // the steps go on after a failed check.
    whenShown([this](QDialog *wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Basic Page Wizard"));
        EXPECT_EQ(wizard->findChild<QPushButton *>(QStringLiteral("ButtonHelp")), nullptr);
        EXPECT_FALSE(control<QPushButton>(wizard, "ButtonBack")->isEnabled());
        // The base field is filled from the file service's base URL before the user does anything.
        EXPECT_EQ(textOf(wizard, "EditBase"), QStringLiteral("file:///"));
        click(wizard, "ButtonNext");
        EXPECT_TRUE(control<QPushButton>(wizard, "ButtonBack")->isEnabled());
        // Browsing takes the fake's save file and shows only its file name. The full path is kept
        // for writing the page.
        click(wizard, "ButBrowse");
        EXPECT_EQ(textOf(wizard, "EditFileName"), QStringLiteral("new.html"));
        // An empty save file makes the next browse act as a cancelled dialog.
        files.saveFile.clear();
        click(wizard, "ButBrowse"); // cancelled: the first file stays
        EXPECT_EQ(textOf(wizard, "EditFileName"), QStringLiteral("new.html"));
        nextTo(wizard, 2);
        // The doctype field stays empty until a choice is made, yet the written page gets the
        // default doctype.
        EXPECT_EQ(textOf(wizard, "EditDoc"), QString()); // no choice made yet
        nextTo(wizard, 4);
        EXPECT_EQ(control<QPushButton>(wizard, "ButtonNext")->text(), QStringLiteral("Finish"));
        // The base field stays disabled while its box is unticked, so the page gets no base line
        // despite the filled URL.
        EXPECT_FALSE(control<QLineEdit>(wizard, "EditBase")->isEnabled());
        click(wizard, "ButtonNext");
    });
    RunPageWizard(context(), host);
    EXPECT_EQ(readFile(path("new.html")), page(kDefaultDocType, kDefaultMeta, ""));
    EXPECT_EQ(host.opened, QStringList{path("new.html")});
    // Each of the two browse clicks asked for an HTML save dialog, the cancelled one included.
    EXPECT_EQ(files.saveKinds, (QList<FileDialogKind>{FileDialogKind::Html, FileDialogKind::Html}));
}

// A name typed over a browsed one stays in the browsed folder, however it is
// typed: letter by letter, through a "../" on its way.
TEST_F(NewPage, WizardTypedNameAfterBrowseStaysInTheBrowsedFolder)
{
    // The browsed file is site/sub/first.html and "../about" is then typed. The page lands at
    // site/about.html: the name is resolved from the browsed folder, ".." goes up one level, and
    // ".html" is added.
    QDir(dir.path()).mkpath(QStringLiteral("site/sub"));
    files.saveFile = path("site/sub/first.html");
    whenShown([this](QDialog *wizard) {
        nextTo(wizard, 1);
        click(wizard, "ButBrowse");
        auto *field = control<QLineEdit>(wizard, "EditFileName");
        field->clear();
        QTest::keyClicks(field, QStringLiteral("../about"));
        nextTo(wizard, 4);
        click(wizard, "ButtonNext");
    });
    RunPageWizard(context(), host);
    EXPECT_EQ(readFile(path("site/about.html")), page(kDefaultDocType, kDefaultMeta, ""));
    EXPECT_EQ(host.opened, QStringList{path("site/about.html")});
}

TEST_F(NewPage, WizardTakesTheChosenDoctypeLanguageTitleAndBase)
{
    files.saveFile = path("site/new.html");
    QDir(dir.path()).mkpath(QStringLiteral("site"));
    files.baseUrl = QStringLiteral("file://") + path("site/");
    whenShown([](QDialog *wizard) {
        nextTo(wizard, 1);
        click(wizard, "ButBrowse");
        nextTo(wizard, 2);
        whenShown([](QDialog *docType) {
            EXPECT_EQ(docType->windowTitle(), QStringLiteral("Document Type"));
            // Index 1 of the version combo is the HTML 3.2 doctype, which the field then shows.
            choose(docType, "ComboVersion", 1); // HTML 3.2
            click(docType, "ButtonOK");
        });
        click(wizard, "ButDoc");
        EXPECT_EQ(textOf(wizard, "EditDoc"),
                  QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"));
        nextTo(wizard, 3);
        whenShown([](QDialog *meta) {
            // Opened from the language button, the meta dialog keeps its type fixed. Content index
            // 12 is the thirteenth character set, utf-8.
            EXPECT_FALSE(control<QComboBox>(meta, "ComboType")->isEnabled());
            choose(meta, "ComboContent", 12);
            click(meta, "ButtonOK");
        });
        click(wizard, "ButLang");
        // From page 3, Back returns to the doctype page. Cancelling its dialog there keeps the 3.2
        // doctype already chosen.
        whenShown([](QDialog *docType) { click(docType, "ButtonCancel"); });
        click(wizard, "ButtonBack");
        click(wizard, "ButDoc"); // cancelled: the choice stays
        nextTo(wizard, 4);
        // The page's first control, not its explanation, takes the focus.
        EXPECT_EQ(wizard->focusWidget(), control<QLineEdit>(wizard, "EditTitle"));
        type(wizard, "EditTitle", QStringLiteral("Welcome"));
        // Ticking the box enables the base field, and its URL becomes the page's base href.
        click(wizard, "CheckBase");
        EXPECT_TRUE(control<QLineEdit>(wizard, "EditBase")->isEnabled());
        click(wizard, "ButtonNext");
    });
    RunPageWizard(context(), host);
    EXPECT_EQ(readFile(path("site/new.html")),
              page("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">",
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />", "Welcome",
                   (QStringLiteral("file://") + path("site/")).toUtf8()));
}

// The meta line goes into the new page: a wrapped one indents by the block
// indent alone, not by the caret column of the document the command ran in.
TEST_F(NewPage, WizardsMetaLineIndentsForTheNewPage)
{
    files.saveFile = path("new.html");
    // The host's block indent is 2, while the context carries a 30-blank indent with wrapping on.
    // The expected meta line's second line starts with two blanks, so only the block indent is
    // used.
    host.blockIndent = 2;
    whenShown([](QDialog *wizard) {
        nextTo(wizard, 1);
        click(wizard, "ButBrowse");
        nextTo(wizard, 3);
        whenShown([](QDialog *meta) { click(meta, "ButtonOK"); });
        click(wizard, "ButLang");
        nextTo(wizard, 4);
        click(wizard, "ButtonNext");
    });
    RunPageWizard({nullptr, OutputStyle{true, true, QString(30, QLatin1Char(' '))}, &files}, host);
    EXPECT_EQ(readFile(path("new.html")),
              page(kDefaultDocType,
                   "<meta http-equiv=\"Content-Type\" \r\n  content=\"text/html; charset=iso-8859-1\" />", ""));
}

TEST_F(NewPage, FinishWithoutAFileIsRefusedOnTheLastPage)
{
    // The one scripted OK answers the Information box shown when Finish is pressed without a file.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    int pageAfterRefusal = -1;
    whenShown([&pageAfterRefusal](QDialog *wizard) {
        nextTo(wizard, 4);
        click(wizard, "ButtonNext");
        // After the refusal the wizard stays visible on page 4, and Cancel then closes it without
        // writing or opening anything.
        pageAfterRefusal = pageOf(wizard);
        EXPECT_TRUE(wizard->isVisible());
        click(wizard, "ButtonCancel");
    });
    RunPageWizard(context(), host);
    EXPECT_EQ(pageAfterRefusal, 4);
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text,
              QStringLiteral("You must select a name and directory for the file. Please go Back and do so."));
    EXPECT_EQ(log.first().caption, QStringLiteral("Need Filename"));
    EXPECT_EQ(log.first().icon, MsgIcon::Information);
    EXPECT_TRUE(host.opened.isEmpty());
}

// A page that cannot be written keeps the wizard open, so another file can
// be chosen; nothing of the failed one is left.
TEST_F(NewPage, WizardStaysOpenWhenThePageCannotBeWritten)
{
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The write failure shows one box; OK dismisses it and the wizard stays open.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    files.saveFile = path("plain/new.html");
    bool openAfterFailure = false;
    whenShown([this, &openAfterFailure](QDialog *wizard) {
        nextTo(wizard, 1);
        click(wizard, "ButBrowse");
        nextTo(wizard, 4);
        click(wizard, "ButtonNext");
        openAfterFailure = wizard->isVisible();
        // Three Backs lead from page 4 to page 1, where a new file can be browsed.
        click(wizard, "ButtonBack");
        click(wizard, "ButtonBack");
        click(wizard, "ButtonBack");
        files.saveFile = path("good.html");
        click(wizard, "ButBrowse");
        nextTo(wizard, 4);
        click(wizard, "ButtonNext");
    });
    RunPageWizard(context(), host);
    EXPECT_TRUE(openAfterFailure);
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().first().caption, QStringLiteral("Write Failed"));
    EXPECT_EQ(host.opened, QStringList{path("good.html")});
    // The second file is written and opened, and the failed path left nothing beside the plain
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"good.html", "plain"}));
}

// Browsing alone writes nothing. The page is only written on Finish, so Cancel leaves no file.
TEST_F(NewPage, CancelWritesNothing)
{
    files.saveFile = path("new.html");
    whenShown([](QDialog *wizard) {
        nextTo(wizard, 1);
        click(wizard, "ButBrowse");
        nextTo(wizard, 4);
        click(wizard, "ButtonCancel");
    });
    RunPageWizard(context(), host);
    EXPECT_FALSE(QFile::exists(path("new.html")));
    EXPECT_TRUE(host.opened.isEmpty());
}

} // namespace
} // namespace qv::assistants
