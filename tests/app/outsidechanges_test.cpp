// Files changed, replaced or removed by another program while their pages are
// open in the real main window: switching tabs, coming back to the window,
// Save, Save All, Close and Exit never lose a byte the other program wrote
// without a question that names the file; the program's own saves ask
// nothing.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "mainwindowfixture.h"
#include "outsidewrites.h"
#include "platform/dialogservice.h"
#include "platform/safefile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

const QString ChangedCaption = QStringLiteral("File Changed on Disk");

// What another program does to a file.
struct OutsideEdit
{
    const char *name;
    std::function<void(const QString &path)> apply;
    bool removes;
};

void appendLine(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("<p>added from outside</p>\n");
}

// As a version-control checkout or a formatter does: a new file renamed over
// the old, of the very same size, so only the inode tells.
void replaceByRename(const QString &path)
{
    const QByteArray old = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString fresh = path + QStringLiteral(".new");
    writeTestFile(fresh, QByteArray(old.size(), 'R'));
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

void removeFile(const QString &path)
{
    ASSERT_TRUE(QFile::remove(path));
}

// Same-length bytes over the start, the modification time put back.
void rewriteKeepingSizeAndTime(const QString &path)
{
    qv::testing::rewriteKeepingSizeAndTime(path, "<b>");
}

void PrintTo(const OutsideEdit &edit, std::ostream *os) { *os << edit.name; }

class OutsideChangeTest : public MainWindowTest
{
protected:
    // Two pages open, the first one current; beforeOpening runs once they
    // are written.
    TfrmMain *startWithTwoPages(const std::function<void()> &beforeOpening = {})
    {
        first = writeFile(QStringLiteral("first.html"), "<p>first</p>\n");
        second = writeFile(QStringLiteral("second.html"), "<p>second</p>\n");
        if (beforeOpening)
            beforeOpening();
        TfrmMain *window = start({first, second});
        documents().selectTab(0);
        DialogService::clearLog();
        return window;
    }

    // The user clicks the other tab, then the first one again.
    void switchAwayAndBack()
    {
        documents().selectTab(1);
        documents().selectTab(0);
    }

    TEasyEditSource *sourceOf(int index) const { return documents().EditorAt(index)->source(); }

    static QList<DialogRecord> questionsAbout(const QString &path)
    {
        QList<DialogRecord> found;
        for (const DialogRecord &record : DialogService::log())
            if (record.caption == ChangedCaption && record.text.contains(path))
                found << record;
        return found;
    }

    void trigger(const char *command) { m_window->action(QString::fromLatin1(command))->trigger(); }

    QString first;
    QString second;
};

class EveryOutsideEdit : public OutsideChangeTest, public ::testing::WithParamInterface<OutsideEdit>
{
};

} // namespace

// Saving right after another program's change, with no chance to notice it
// before: the check just before writing asks, and No keeps the file as the
// other program left it.
TEST_P(EveryOutsideEdit, SaveAsksBeforeWritingOverIt)
{
    startWithTwoPages();
    const QByteArray before = readFile(first);
    GetParam().apply(first);
    const QByteArray outside = readFile(first);
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));

    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    trigger("ActionSave");
    const QList<DialogRecord> asked = questionsAbout(first);
    ASSERT_EQ(asked.size(), 1) << "one question, naming the file";
    EXPECT_EQ(asked.first().buttons, BtnYes | BtnNo);
    EXPECT_EQ(QFileInfo::exists(first), !GetParam().removes) << "No writes nothing";
    EXPECT_EQ(readFile(first), GetParam().removes ? QByteArray("<unreadable>") : outside);
    EXPECT_TRUE(sourceOf(0)->modified()) << "the editor's text is not taken as saved";

    // Asked again, Yes writes the editor's text.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    trigger("ActionSave");
    EXPECT_EQ(questionsAbout(first).size(), 1);
    EXPECT_EQ(readFile(first), "<!-- mine -->" + before);
    EXPECT_FALSE(sourceOf(0)->modified());
}

// Save All writes every named page, also those not modified: a page changed
// or removed outside, in a tab that was not looked at, is asked about.
TEST_P(EveryOutsideEdit, SaveAllAsksForTheChangedPageAndSavesTheOthers)
{
    startWithTwoPages();
    GetParam().apply(second);
    const QByteArray outside = readFile(second);
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));

    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    trigger("ActionSaveAll");
    EXPECT_EQ(questionsAbout(second).size(), 1);
    EXPECT_EQ(readFile(second), GetParam().removes ? QByteArray("<unreadable>") : outside)
        << "neither overwritten nor re-created without a word";
    EXPECT_EQ(readFile(first), "<!-- mine --><p>first</p>\n");
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
}

// Coming back to the tab: an unmodified page asks whether to reload (or is
// reported gone, its text kept and marked modified).
TEST_P(EveryOutsideEdit, TabActivationOfAnUnmodifiedPage)
{
    startWithTwoPages();
    GetParam().apply(first);
    const QByteArray outside = readFile(first);

    DialogService::beginScript({DialogAnswer::pressing(GetParam().removes ? BtnOk : BtnYes)});
    switchAwayAndBack();
    const QList<DialogRecord> asked = questionsAbout(first);
    ASSERT_EQ(asked.size(), 1);
    if (GetParam().removes) {
        EXPECT_TRUE(asked.first().text.contains(QStringLiteral("deleted")));
        EXPECT_EQ(sourceOf(0)->text(), QStringLiteral("<p>first</p>\n"));
        EXPECT_TRUE(sourceOf(0)->modified());
    } else {
        EXPECT_TRUE(asked.first().text.contains(QStringLiteral("Reload")));
        // Nothing typed here to lose: Enter reloads.
        EXPECT_EQ(asked.first().defaultButton, BtnYes);
        // Both states, sizes included.
        EXPECT_TRUE(asked.first().text.contains(QStringLiteral("%1 bytes").arg(outside.size())))
            << asked.first().text.toStdString();
        EXPECT_TRUE(asked.first().text.contains(QStringLiteral("13 bytes"))) << asked.first().text.toStdString();
        EXPECT_EQ(sourceOf(0)->text(), QString::fromUtf8(outside));
        EXPECT_FALSE(sourceOf(0)->modified());
    }

    // Answered once: neither the next activation nor the save asks again.
    DialogService::beginScript();
    switchAwayAndBack();
    trigger("ActionSave");
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(first));
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryOutsideEdit,
                         ::testing::Values(OutsideEdit{"AppendedLine", appendLine, false},
                                           OutsideEdit{"ReplacedByRename", replaceByRename, false},
                                           OutsideEdit{"Deleted", removeFile, true},
                                           OutsideEdit{"SameSizeAndTime", rewriteKeepingSizeAndTime, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A modified page asks which text to keep: No keeps the editor's, and saving
// then writes it without a second question (the user has answered).
TEST_F(OutsideChangeTest, ModifiedPageKeepsTheEditorsTextOnNo)
{
    startWithTwoPages();
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));
    appendLine(first);

    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    switchAwayAndBack();
    const QList<DialogRecord> asked = questionsAbout(first);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().text.contains(QStringLiteral("lose the unsaved changes")));
    // Enter keeps what was typed here.
    EXPECT_EQ(asked.first().defaultButton, BtnNo);
    EXPECT_EQ(sourceOf(0)->text(), QStringLiteral("<!-- mine --><p>first</p>\n"));
    EXPECT_TRUE(sourceOf(0)->modified());

    trigger("ActionSave");
    EXPECT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(readFile(first), "<!-- mine --><p>first</p>\n");
}

TEST_F(OutsideChangeTest, ModifiedPageTakesTheFileOnYes)
{
    startWithTwoPages();
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));
    appendLine(first);
    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    switchAwayAndBack();
    EXPECT_EQ(sourceOf(0)->text(), QStringLiteral("<p>first</p>\n<p>added from outside</p>\n"));
    EXPECT_FALSE(sourceOf(0)->modified());
}

// Coming back to the window from another program checks the current page.
TEST_F(OutsideChangeTest, WindowActivationChecksTheCurrentPage)
{
    TfrmMain *window = startWithTwoPages();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    appendLine(first);

    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    window->activateWindow();
    for (int i = 0; i < 20 && DialogService::log().isEmpty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(questionsAbout(first).size(), 1);
    EXPECT_TRUE(sourceOf(0)->text().contains(QStringLiteral("added from outside")));
}

// Closing the tab of a modified page changed outside: selecting the tab
// shows the change first. Taking the file's text closes without a save
// question; keeping the editor's text leads to the save question, and that
// write is the user's choice.
struct CloseCase
{
    const char *name;
    QList<int> answers;
    bool keepsOutsideBytes;
};

class CloseAfterOutsideChange : public OutsideChangeTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseAfterOutsideChange, NeverWritesOverTheChangeUnasked)
{
    startWithTwoPages();
    documents().selectTab(1);
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));
    appendLine(first);
    const QByteArray outside = readFile(first);

    QList<DialogAnswer> answers;
    for (int button : GetParam().answers)
        answers << DialogAnswer::pressing(button);
    DialogService::beginScript(answers);
    ASSERT_TRUE(documents().CloseDocument(0));
    EXPECT_EQ(questionsAbout(first).size(), 1);
    EXPECT_EQ(readFile(first), GetParam().keepsOutsideBytes ? outside : QByteArray("<!-- mine --><p>first</p>\n"));
    EXPECT_EQ(documents().DocumentCount(), 1);
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseAfterOutsideChange,
                         ::testing::Values(CloseCase{"ReloadThenNothingToSave", {BtnYes}, true},
                                           CloseCase{"KeepMineThenSave", {BtnNo, BtnYes}, false},
                                           CloseCase{"KeepMineThenDiscard", {BtnNo, BtnNo}, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Exit asks "Save File?" for each modified page; its save checks the disk too.
TEST_F(OutsideChangeTest, ExitNeverWritesOverTheChangeUnasked)
{
    startWithTwoPages();
    documents().EditorAt(1)->replaceSelection(QStringLiteral("<!-- mine -->"));
    writeFile(QStringLiteral("second.html"), "<p>rewritten from outside, longer</p>\n");
    // The tab of the second page is selected for its save question: the
    // change shows (keep the editor's text: No), then Save? Yes, and the write
    // goes ahead since the user chose it.
    DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnYes)});
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(questionsAbout(second).size(), 1);
    EXPECT_EQ(readFile(second), "<!-- mine --><p>second</p>\n");
}

// The program's own saves, Save As and Save All change the files, and nothing
// of that is taken for another program's change.
TEST_F(OutsideChangeTest, OwnSavesAskNothing)
{
    startWithTwoPages();
    DialogService::beginScript();
    for (int round = 0; round < 3; ++round) {
        documents().EditorAt(0)->replaceSelection(QStringLiteral("a"));
        trigger("ActionSave");
        documents().EditorAt(1)->replaceSelection(QStringLiteral("b"));
        trigger("ActionSaveAll");
        switchAwayAndBack();
    }
    const QString other = m_dir.filePath(QStringLiteral("other.html"));
    DialogService::addAnswer(DialogAnswer::accept(other));
    trigger("ActionSaveAs");
    documents().EditorAt(0)->replaceSelection(QStringLiteral("c"));
    trigger("ActionSave");
    switchAwayAndBack();
    for (const DialogRecord &record : DialogService::log())
        EXPECT_NE(record.caption, ChangedCaption) << record.text.toStdString();
    EXPECT_TRUE(readFile(other).contains("<p>first</p>"));
}

// A save in place that was cut off left the page half-written and its old
// text in a kept copy: opening the page offers it back, naming it.
TEST_F(OutsideChangeTest, OpeningAPageWithAKeptCopyOffersItBack)
{
    const QString page = writeFile(QStringLiteral("page.html"), "<p>new te");
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString copy = writeFile(QStringLiteral(".page.html.orig-%1-k1").arg(gone), "<p>old text</p>\n");
    TfrmMain *window = start();
    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    ASSERT_TRUE(window->documents().OpenDocument(page));
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().first().caption, QStringLiteral("Kept Copy Found"));
    EXPECT_TRUE(DialogService::log().first().text.contains(copy));
    EXPECT_EQ(sourceOf(0)->fileName(), page);
    EXPECT_EQ(sourceOf(0)->text(), QStringLiteral("<p>old text</p>\n"));
    EXPECT_TRUE(sourceOf(0)->modified());

    trigger("ActionSave");
    EXPECT_EQ(DialogService::log().size(), 1) << "its own page: no question about a change";
    EXPECT_EQ(readFile(page), "<p>old text</p>\n");
    EXPECT_FALSE(QFile::exists(copy)) << "the copy goes once the text is complete on disk";
}

// Another program writes to the page while the program's own save of it runs:
// while the new bytes are written (in place: while its old text is kept), or
// just before the rename (in place: before the first byte of the page
// changes). The save stops and asks; No leaves what the other program wrote.
struct RaceCase
{
    const char *name;
    bool inPlace; // a second hard link makes the save write in place
    bool atCommit;
};

void PrintTo(const RaceCase &c, std::ostream *os) { *os << c.name; }

QString g_writtenDuringSave;
void appendDuringSave(const QByteArray &)
{
    if (!g_writtenDuringSave.isEmpty())
        appendLine(std::exchange(g_writtenDuringSave, QString()));
}

class WriteDuringOwnSave : public OutsideChangeTest, public ::testing::WithParamInterface<RaceCase>
{
protected:
    void TearDown() override
    {
        safefile_seams::setAfterWrite(nullptr);
        safefile_seams::setBeforeCommit(nullptr);
        OutsideChangeTest::TearDown();
    }
};

TEST_P(WriteDuringOwnSave, StopsTheSaveAndAsks)
{
    // A second name changes the page's status: it is made before the page is read.
    const QString link = m_dir.filePath(QStringLiteral("first-link.html"));
    startWithTwoPages([&] {
        if (GetParam().inPlace) {
            ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(link).constData()), 0);
        }
    });
    documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));
    g_writtenDuringSave = first;
    if (GetParam().atCommit)
        safefile_seams::setBeforeCommit(appendDuringSave);
    else
        safefile_seams::setAfterWrite(appendDuringSave);

    DialogService::beginScript({DialogAnswer::pressing(BtnNo)});
    trigger("ActionSave");
    EXPECT_TRUE(g_writtenDuringSave.isEmpty()) << "the other program wrote during the save";
    const QList<DialogRecord> asked = questionsAbout(first);
    ASSERT_EQ(asked.size(), 1) << "one question, naming the file";
    EXPECT_EQ(asked.first().buttons, BtnYes | BtnNo);
    EXPECT_TRUE(asked.first().text.contains(QStringLiteral("Save the text in the editor")));
    EXPECT_EQ(readFile(first), "<p>first</p>\n<p>added from outside</p>\n");
    EXPECT_TRUE(sourceOf(0)->modified());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".first.html.")),
              QStringList()) << "no temporary file, no copy left";

    // Yes writes the editor's text, and the page as written is the page as
    // known: coming back asks nothing.
    DialogService::beginScript({DialogAnswer::pressing(BtnYes)});
    trigger("ActionSave");
    EXPECT_EQ(questionsAbout(first).size(), 1);
    EXPECT_EQ(readFile(first), "<!-- mine --><p>first</p>\n");
    EXPECT_FALSE(sourceOf(0)->modified());
    DialogService::beginScript();
    switchAwayAndBack();
    EXPECT_TRUE(DialogService::log().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moments, WriteDuringOwnSave,
                         ::testing::Values(RaceCase{"ByRenameWhileTheNewFileIsWritten", false, false},
                                           RaceCase{"ByRenameJustBeforeTheRename", false, true},
                                           RaceCase{"InPlaceWhileTheOldTextIsKept", true, false},
                                           RaceCase{"InPlaceJustBeforeTheWrite", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });
