// A large page, named on the command line or opened from the window (the Open
// commands, the recent files, a search result): the page's tab comes at once,
// with a progress window, and the text once it is all decoded. Until then the
// page can be neither edited nor saved; a load that fails, is cancelled or is
// cut short by closing the window leaves no tab, the other tabs and the file
// as they were.
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "app/recentfiles.h"
#include "app/resultspanes.h"
#include "editor/easyedit.h"
#include "mainwindowfixture.h"
#include "platform/dialogservice.h"
#include "platform/filestamp.h"
#include "platform/frmprogress.h"
#include "text/documentfile.h"
#include "text/easyeditsource.h"
#include "waituntil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr int LoadTimeoutMs = 60000;

// A page just over the size that is read in the background.
QByteArray largePage()
{
    const QByteArray line("<p>a line of the page</p>\n");
    return line.repeated(DocumentTabs::BackgroundLoadBytes / line.size() + 1);
}

QWidget *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmOpenProgress"))
            return w;
    return nullptr;
}

QStringList messages()
{
    QStringList texts;
    for (const DialogRecord &record : DialogService::log())
        if (record.kind == QLatin1String("message"))
            texts << record.text;
    return texts;
}

enum class UserAction { Waits, Cancels, ClosesTheWindow };

struct PageOpenCase
{
    const char *name;
    // The file at path; true when its text is expected to come in.
    bool (*makeFile)(const QString &path);
    UserAction action;
    // The message told, with %1 for the path; empty for none.
    const char *message;
};

void PrintTo(const PageOpenCase &c, std::ostream *os) { *os << c.name; }

bool writeLargePage(const QString &path)
{
    writeTestFile(path, largePage());
    return true;
}

// Larger than any page that is opened; sparse, so it costs no disk.
bool writeOversizedPage(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(MaxDocumentBytes + 1);
    return false;
}

class PageOpen : public MainWindowTest, public ::testing::WithParamInterface<PageOpenCase>
{
protected:
    // Shown as the start-up shows it, without handling a single event: the
    // load's end can only be taken in by the event loop.
    TfrmMain *showWith(const QString &path)
    {
        m_window = std::make_unique<TfrmMain>(m_parts->services(), QStringList{QStringLiteral("qvx10"), path});
        m_window->show();
        return m_window.get();
    }
};

} // namespace

TEST_P(PageOpen, TheTabComesAtOnceAndTheTextOnlyWhole)
{
    const QString path = m_dir.filePath(QStringLiteral("large.html"));
    const bool loads = GetParam().makeFile(path);
    const FileStamp onDisk = FileStamp::of(path);
    TfrmMain *window = showWith(path);

    // Shown, with the page's tab and a progress window, before its text.
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(tabNames(), QStringList{path});
    ASSERT_TRUE(documents().isLoading(0));
    QWidget *progress = progressWindow();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    TEasyEdit *editor = documents().EditorAt(0);
    TEasyEditSource *source = documents().DocumentAt(0)->Src();
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(source->textLength(), 0);

    // Nothing typed goes in and nothing is written over the file.
    QTest::keyClicks(editor, QStringLiteral("typed"));
    editor->replaceSelection(QStringLiteral("inserted"));
    EXPECT_EQ(source->textLength(), 0);
    EXPECT_FALSE(source->modified());
    EXPECT_FALSE(documents().SaveCurrentDocument());
    documents().SaveAllDocuments();
    EXPECT_EQ(FileStamp::of(path), onDisk);

    switch (GetParam().action) {
    case UserAction::Waits:
        break;
    case UserAction::Cancels:
        progress->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
        break;
    case UserAction::ClosesTheWindow:
        ASSERT_TRUE(closeWindow());
        break;
    }
    ASSERT_TRUE(waitUntil([&] { return !progressWindow() && (!m_window || !documents().isLoading(0)); },
                          LoadTimeoutMs));
    EXPECT_EQ(FileStamp::of(path), onDisk);
    const QString message = GetParam().message;
    EXPECT_EQ(messages(), message.isEmpty() ? QStringList() : QStringList{message.arg(path)});
    if (!m_window)
        return;
    if (!loads || GetParam().action != UserAction::Waits) {
        EXPECT_EQ(documents().DocumentCount(), 0);
        return;
    }
    ASSERT_EQ(tabNames(), QStringList{path});
    EXPECT_EQ(documents().EditorAt(0), editor);
    EXPECT_EQ(source->text(), QString::fromLatin1(largePage()));
    EXPECT_FALSE(source->modified());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(documents().DocumentAt(0)->diskTracked());
    EXPECT_EQ(TReg::SplitList(m_parts->settings.ReadRecentFiles()), QStringList{path});
    // Now the page is the user's: an edit goes in and is saved.
    editor->replaceSelection(QStringLiteral("<!-- kept -->"));
    EXPECT_TRUE(documents().SaveCurrentDocument());
    EXPECT_EQ(readFile(path), "<!-- kept -->" + largePage());
}

INSTANTIATE_TEST_SUITE_P(Table, PageOpen, ::testing::Values(
    PageOpenCase{"LargePageLoads", writeLargePage, UserAction::Waits, ""},
    PageOpenCase{"CancelledLoadLeavesNoTab", writeLargePage, UserAction::Cancels, ""},
    PageOpenCase{"WindowClosedWhileLoading", writeLargePage, UserAction::ClosesTheWindow, ""},
    PageOpenCase{"FailedLoadLeavesNoTabAndSaysWhy", writeOversizedPage, UserAction::Waits,
                 "The file %1 is larger than 256 MB and cannot be opened."}),
    [](const auto &info) { return std::string(info.param.name); });

// A page that comes in later does not take the selection from the page the
// user is on: the tabs keep the order of the command line.
TEST_F(MainWindowTest, ALargePageLoadedLaterLeavesTheCurrentTabAlone)
{
    const QString large = writeTestFile(m_dir.filePath(QStringLiteral("large.html")), largePage());
    const QString small = writeFile(QStringLiteral("small.html"), "<p>small</p>\n");
    m_window = std::make_unique<TfrmMain>(m_parts->services(), QStringList{QStringLiteral("qvx10"), large, small});
    m_window->show();
    EXPECT_EQ(tabNames(), (QStringList{large, small}));
    ASSERT_TRUE(waitUntil([&] { return !documents().isLoading(0); }, LoadTimeoutMs));
    EXPECT_EQ(tabNames(), (QStringList{large, small}));
    EXPECT_EQ(documents().ActiveDocumentIndex(), 1);
    EXPECT_EQ(documents().DocumentAt(0)->Src()->textLength(), largePage().size());
}

namespace {

// The ways a page is opened from a window that is already up.
struct OpenRouteCase
{
    const char *name;
    void (*open)(TfrmMain &window, const QString &path);
};

void PrintTo(const OpenRouteCase &c, std::ostream *os) { *os << c.name; }

void trigger(TfrmMain &window, const char *command)
{
    QAction *action = window.action(QLatin1String(command));
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
}

void openThroughCommand(TfrmMain &window, const QString &path)
{
    DialogService::addAnswer(DialogAnswer::accept(path));
    trigger(window, "ActionOpenAny");
}

void openThroughHtmlCommand(TfrmMain &window, const QString &path)
{
    DialogService::addAnswer(DialogAnswer::accept(path));
    trigger(window, "ActionOpenHtml");
}

// The page is among the recent files before the window starts.
void openThroughRecentFile(TfrmMain &window, const QString &path)
{
    for (int n = 0; n < 10; ++n) {
        const QString name = QStringLiteral("ActionMru%1").arg(n);
        if (QAction *entry = window.action(name); entry && recentFilePath(entry) == path) {
            entry->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no recent file entry for " << path.toStdString();
}

void openThroughSearchResult(TfrmMain &window, const QString &path)
{
    window.PResults()->GotoSearchResult(path, 1000, 4, 3);
}

class PageOpenFromWindow : public MainWindowTest, public ::testing::WithParamInterface<OpenRouteCase>
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_large = writeTestFile(m_dir.filePath(QStringLiteral("large.html")), largePage());
        m_small = writeFile(QStringLiteral("small.html"), "<p>small</p>\n");
        m_parts->settings.AddRecentFile(m_large);
    }

    // The window with a small page open and edited, not yet saved.
    void startWithEditedPage()
    {
        start({m_small});
        ASSERT_EQ(tabNames(), QStringList{m_small});
        documents().EditorAt(0)->replaceSelection(QStringLiteral("<!-- mine -->"));
    }

    void expectEditedPageUntouched(int index)
    {
        ASSERT_LT(index, documents().DocumentCount());
        EXPECT_EQ(documents().documentName(index), m_small);
        EXPECT_EQ(documents().DocumentAt(index)->Src()->text(), QStringLiteral("<!-- mine --><p>small</p>\n"));
        EXPECT_TRUE(documents().DocumentAt(index)->Src()->modified());
    }

    bool waitForLoads()
    {
        return waitUntil([&] {
            if (progressWindow())
                return false;
            for (int i = 0; i < documents().DocumentCount(); ++i)
                if (documents().isLoading(i))
                    return false;
            return true;
        }, LoadTimeoutMs);
    }

    QString m_large;
    QString m_small;
};

} // namespace

TEST_P(PageOpenFromWindow, LargePageLoadsOnItsOwnThread)
{
    startWithEditedPage();
    const FileStamp onDisk = FileStamp::of(m_large);
    GetParam().open(*m_window, m_large);

    // The tab is there at once, still loading, behind a progress window.
    ASSERT_EQ(tabNames(), (QStringList{m_small, m_large}));
    ASSERT_TRUE(documents().isLoading(1));
    EXPECT_EQ(documents().ActiveDocumentIndex(), 1);
    QWidget *progress = progressWindow();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    TEasyEdit *editor = documents().EditorAt(1);
    TEasyEditSource *source = documents().DocumentAt(1)->Src();
    editor->replaceSelection(QStringLiteral("inserted"));
    EXPECT_EQ(source->textLength(), 0);
    EXPECT_FALSE(documents().SaveCurrentDocument());
    EXPECT_EQ(FileStamp::of(m_large), onDisk);

    // Opened again before it is in: the same tab, no second load.
    GetParam().open(*m_window, m_large);
    EXPECT_EQ(tabNames(), (QStringList{m_small, m_large}));

    ASSERT_TRUE(waitForLoads());
    EXPECT_EQ(messages(), QStringList());
    ASSERT_EQ(tabNames(), (QStringList{m_small, m_large}));
    EXPECT_EQ(source->text(), QString::fromLatin1(largePage()));
    EXPECT_FALSE(source->modified());
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_EQ(FileStamp::of(m_large), onDisk);
    expectEditedPageUntouched(0);
}

// A search result in a page still coming in is selected once the page is in,
// not in the empty text the tab holds meanwhile.
TEST_F(PageOpenFromWindow, SearchResultInALoadingPageIsSelectedOnceLoaded)
{
    startWithEditedPage();
    openThroughSearchResult(*m_window, m_large);
    ASSERT_TRUE(documents().isLoading(1));
    ASSERT_TRUE(waitForLoads());
    TEasyEditSource *source = documents().DocumentAt(1)->Src();
    EXPECT_EQ(documents().EditorAt(1)->selectionStart(), source->positionOf(1000, 3).value_or(-1));
    EXPECT_EQ(documents().EditorAt(1)->selectedText(), source->textRange(*source->positionOf(1000, 3), 4));
    EXPECT_EQ(documents().EditorAt(1)->caretLine(), 1000);
}

TEST_P(PageOpenFromWindow, CancelLeavesNoTabAndTheOtherTabsAlone)
{
    startWithEditedPage();
    GetParam().open(*m_window, m_large);
    QWidget *progress = progressWindow();
    ASSERT_TRUE(progress);
    progress->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
    ASSERT_TRUE(waitForLoads());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(tabNames(), QStringList{m_small});
    expectEditedPageUntouched(0);
    EXPECT_EQ(documents().ActiveDocumentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PageOpenFromWindow, ::testing::Values(
    OpenRouteCase{"OpenOtherFile", openThroughCommand},
    OpenRouteCase{"OpenHtmlFile", openThroughHtmlCommand},
    OpenRouteCase{"RecentFile", openThroughRecentFile},
    OpenRouteCase{"SearchResult", openThroughSearchResult}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace qv
