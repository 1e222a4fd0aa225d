// Pages where other users, pipes, locked folders and full disks are about, in
// the real main window: nothing waits on a pipe that took a page's place, a
// copy of a page's old text that another user may have put there is never
// offered, a page in a folder the user may not write is saved in place with
// its old text kept in the state folder, and a full disk is named.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "mainwindowfixture.h"
#include "outsidewrites.h"
#include "writeseams.h"
#include "platform/dialogservice.h"
#include "platform/privatefolder.h"
#include "platform/safefile.h"
#include "platform/useraccess.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;

namespace {

class PageSafetyTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        useraccess_seam::setAccessCheck(nullptr);
        safefile_seams::setAfterWrite(nullptr);
        safefile_seams::setWrite(nullptr);
        MainWindowTest::TearDown();
    }
    void trigger(const char *command) { m_window->action(QString::fromLatin1(command))->trigger(); }
    TEasyEditSource *sourceOf(int index) const { return documents().EditorAt(index)->source(); }
    static ino_t inodeOf(const QString &path)
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    }
    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Each way a page is read, with a pipe in the page's place.
struct PipeCase
{
    const char *name;
    // Reads the page at path in the window (two pages open, path the first).
    std::function<void(DocumentTabs &, const QString &path)> read;
    int tabsAfter;
};

void PrintTo(const PipeCase &c, std::ostream *os) { *os << c.name; }

class PipeInThePagesPlace : public PageSafetyTest, public ::testing::WithParamInterface<PipeCase>
{
};

} // namespace

TEST_P(PipeInThePagesPlace, IsNeverWaitedOnAndTheTextStays)
{
    const QString page = writeFile(QStringLiteral("a.html"), "<p>a</p>\n");
    const QString other = writeFile(QStringLiteral("b.html"), "<p>b</p>\n");
    start({page, other});
    documents().selectTab(1);
    typeInto(documents().EditorAt(1), QStringLiteral("<!-- unsaved -->"));
    qv::testing::PipeInPlace pipe(page);
    ASSERT_TRUE(pipe.made());

    // Reload it? Yes, then whatever message follows: OK.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes), DialogAnswer::pressing(BtnOk)});
    GetParam().read(documents(), page);
    EXPECT_FALSE(pipe.release()) << "the window waited on the pipe";
    EXPECT_EQ(documents().DocumentCount(), GetParam().tabsAfter);
    const int otherTab = int(tabNames().indexOf(other));
    ASSERT_GE(otherTab, 0);
    EXPECT_TRUE(sourceOf(otherTab)->modified()) << "the other tab's unsaved text is still there";
    EXPECT_TRUE(sourceOf(otherTab)->text().startsWith(QStringLiteral("<!-- unsaved -->")));
}

INSTANTIATE_TEST_SUITE_P(Reads, PipeInThePagesPlace, ::testing::Values(
    // Ctrl+Tab back to the page: "Reload it?" Yes refuses with the reason and
    // keeps the page's text, marked modified.
    PipeCase{"Reload", [](DocumentTabs &docs, const QString &path) {
        docs.selectTab(0);
        const QList<DialogRecord> log = DialogService::log();
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(log.at(1).text.contains(path));
        EXPECT_TRUE(log.at(1).text.contains(QStringLiteral("not a regular file"))) << log.at(1).text.toStdString();
        EXPECT_EQ(docs.EditorAt(0)->source()->text(), QStringLiteral("<p>a</p>\n"));
        EXPECT_TRUE(docs.EditorAt(0)->source()->modified());
    }, 2},
    // Opened again after its tab was closed, from the recent files or a
    // project's list of open documents: nothing opens.
    PipeCase{"OpenAfterClose", [](DocumentTabs &docs, const QString &path) {
        ASSERT_TRUE(docs.CloseDocument(0));
        EXPECT_FALSE(docs.OpenDocument(path));
    }, 1},
    PipeCase{"ReopenList", [](DocumentTabs &docs, const QString &path) {
        ASSERT_TRUE(docs.CloseDocument(0));
        docs.OpenDocumentsFromList(path + QLatin1Char(','), 0);
    }, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// In a folder of mode 1777 another user put a file named like the old text a
// cut-off save keeps: opening the page says so and offers nothing, and a save
// leaves the other user's file alone.
TEST_F(PageSafetyTest, AKeptCopyOfAnotherUserIsNotOffered)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the copy to another user";
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 01777);
    const QString page = writeFile(QStringLiteral("page.html"), "<p>the page</p>\n");
    const QString planted = writeFile(QStringLiteral(".page.html.orig-4000000-abc"), "<p>planted</p>\n");
    ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 4321, 4321), 0);

    TfrmMain *window = start();
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    ASSERT_TRUE(window->documents().OpenDocument(page));
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().caption, QStringLiteral("Kept Copy Found"));
    EXPECT_EQ(log.first().buttons, BtnOk) << "nothing is offered";
    EXPECT_TRUE(log.first().text.contains(planted)) << log.first().text.toStdString();
    EXPECT_EQ(sourceOf(0)->text(), QStringLiteral("<p>the page</p>\n"));
    EXPECT_FALSE(sourceOf(0)->modified());

    typeInto(documents().EditorAt(0), QStringLiteral("<!-- mine -->"));
    trigger("ActionSave");
    EXPECT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(readFile(page), "<!-- mine --><p>the page</p>\n");
    EXPECT_EQ(readFile(planted), "<p>planted</p>\n");
}

// A writable page in a folder the user may not write (as access(2) answers an
// ordinary user): saved in place, its old text kept meanwhile in the state
// folder, and nothing left there or beside it.
TEST_F(PageSafetyTest, APageInAFolderTheUserCannotWriteIsSavedInPlace)
{
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString page = writeTestFile(folder + QStringLiteral("/page.html"), "<p>old</p>\n");
    const ino_t inode = inodeOf(page);
    qv::testing::g_denied = {QFile::encodeName(folder)};
    useraccess_seam::setAccessCheck(qv::testing::deniedAccess);
    qv::testing::g_writtenFiles.clear();
    safefile_seams::setAfterWrite(qv::testing::noteWrittenFile);

    start({page});
    typeInto(documents().EditorAt(0), QStringLiteral("<!-- mine -->"));
    trigger("ActionSave");
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_FALSE(sourceOf(0)->modified());
    EXPECT_EQ(readFile(page), "<!-- mine --><p>old</p>\n");
    EXPECT_EQ(inodeOf(page), inode);
    const QString state = privateStateFolder(false);
    ASSERT_FALSE(state.isEmpty());
    // The window writes its settings too: only the page's files count here.
    QStringList written;
    for (const QString &file : std::as_const(qv::testing::g_writtenFiles))
        if (file == page || file.startsWith(state) || file.startsWith(folder))
            written << file;
    ASSERT_EQ(written.size(), 2) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written.first().startsWith(state)) << written.first().toStdString();
    EXPECT_EQ(written.last(), page);
    EXPECT_EQ(filesIn(state), QStringList());
    EXPECT_EQ(filesIn(folder), QStringList{"page.html"});

    // The page as written is the page as known.
    documents().NewBlankDocument();
    documents().selectTab(0);
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// A full disk: the save's message gives the system's reason, and the text
// stays in the editor, modified.
TEST_F(PageSafetyTest, AFullDiskIsNamedInTheSaveMessage)
{
    const QString page = writeFile(QStringLiteral("page.html"), "<p>old</p>\n");
    start({page});
    typeInto(documents().EditorAt(0), QStringLiteral("<!-- mine -->"));
    safefile_seams::setWrite(qv::testing::diskFull);
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    trigger("ActionSave");
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text,
              QStringLiteral("Cannot create file %1\n\n%2").arg(page, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_TRUE(sourceOf(0)->modified());
    EXPECT_EQ(readFile(page), "<p>old</p>\n");
}
