// Every Help button's page exists, and the help window shows pages or says
// clearly that one is missing.
#include "printers.h"

#include "platform/appfolders.h"
#include "platform/helpwindow.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The topics the program's Help buttons and Help command ask for.
const char *const kTopics[] = {
    "root/default.html",  "root/colors.html",   "root/doctype.html",  "root/metatags.html", "root/tagassist.html",
    "root/imgdlg.html",   "root/linkdlg.html",  "root/listdlg.html",  "root/impscript.html", "root/impcss.html",
    "root/cssassist.html", "root/psuedo.html",  "root/tablewiz.html", "root/formwiz.html",  "root/editopts.html",
    "root/apppref.html",  "root/projopts.html", "root/projwiz.html",
};

// Each instance of the suite gets one entry of kTopics as its parameter; SetUp runs before every
// one and points AppFolders at the data folder of the source tree, so the page lookups below
// resolve against the help files kept with the sources.
class ShippedHelpTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { AppFolders::overrideRoot(QStringLiteral(QV_SOURCE_DIR "/data")); }
};

} // namespace

// Checks the file before the window: it must exist as a regular file, carry a <title> and stay
// under 4000 bytes. Showing it with no parent must then leave a visible QTextBrowser whose source
// is that same local file, with no "not found" notice in its text.
TEST_P(ShippedHelpTest, PageExistsAndShows)
{
    const QString topic = QString::fromUtf8(GetParam());
    const QString file = HelpWindow::pageFile(topic);
    ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("<title>"));
    EXPECT_LT(html.size(), 4000) << "help pages stay short";

    HelpWindow::showTopic(topic, nullptr);
    auto *browser = qobject_cast<QTextBrowser *>(HelpWindow::current());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("not found")));
    EXPECT_EQ(browser->source().toLocalFile(), file);
}

// The name generator drops the five characters of "root/" and everything from the first dot, so
// "root/colors.html" runs as the instance named "colors".
INSTANTIATE_TEST_SUITE_P(Topics, ShippedHelpTest, ::testing::ValuesIn(kTopics), [](const auto &info) {
    QString name = QString::fromUtf8(info.param).mid(5);
    return name.left(name.indexOf(QLatin1Char('.'))).toStdString();
});

TEST(HelpWindowTest, AMissingPageSaysSo)
{
    // An empty temporary folder as root makes the lookup fail for certain, and the notice must
    // name the topic that was asked for as well as the problem.
    QTemporaryDir tmp;
    AppFolders::overrideRoot(tmp.path());
    HelpWindow::showTopic(QStringLiteral("root/nothing.html"), nullptr);
    auto *browser = qobject_cast<QTextBrowser *>(HelpWindow::current());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Help page not found")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("root/nothing.html")));
}

TEST(HelpWindowTest, ATopicCannotLeaveTheHelpFolder)
{
    AppFolders::overrideRoot(QStringLiteral(QV_SOURCE_DIR "/data"));
    // A topic that climbs with ".." and an absolute one both give an empty path, while the last
    // check shows that the same root still resolves an ordinary topic.
    EXPECT_EQ(HelpWindow::pageFile(QStringLiteral("../../etc/passwd")), QString());
    EXPECT_EQ(HelpWindow::pageFile(QStringLiteral("/etc/passwd")), QString());
    EXPECT_FALSE(HelpWindow::pageFile(QStringLiteral("root/default.html")).isEmpty());
}

// Help for the main window is a window of its own, so the main window can come
// back to the front; above an application-modal dialog only the dialog's own
// window takes input, so there it belongs to the dialog.
TEST(HelpWindowOwner, OwnWindowForTheMainWindowTheDialogsForAModalDialog)
{
    AppFolders::overrideRoot(QStringLiteral(QV_SOURCE_DIR "/data"));
    // The three showTopic calls all reuse the window that HelpWindow::current() returns, so each
    // parent check reads the state after the latest call. The window-modal dialog, unlike the
    // application-modal one, gets a help window with no parent.
    QWidget main;
    main.show();
    HelpWindow::showTopic(QStringLiteral("root/default.html"), &main);
    ASSERT_NE(HelpWindow::current(), nullptr);
    EXPECT_EQ(HelpWindow::current()->parentWidget(), nullptr);

    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    HelpWindow::showTopic(QStringLiteral("root/default.html"), &modal);
    EXPECT_EQ(HelpWindow::current()->parentWidget(), &modal);
    EXPECT_TRUE(HelpWindow::current()->isVisible());

    QDialog windowModal(&main);
    windowModal.setWindowModality(Qt::WindowModal);
    windowModal.show();
    HelpWindow::showTopic(QStringLiteral("root/default.html"), &windowModal);
    EXPECT_EQ(HelpWindow::current()->parentWidget(), nullptr);
    // Closing the window and resetting the folder override keep this test's help window and root
    // out of the tests that run after it.
    HelpWindow::current()->close();
    AppFolders::reset();
}
