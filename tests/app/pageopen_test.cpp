// A large page named on the command line: the window and the page's tab come
// at once, with a progress window, and the text once it is all decoded. Until
// then the page can be neither edited nor saved; a load that fails, is
// cancelled or is cut short by closing the window leaves no tab and the file
// as it was.
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "mainwindowfixture.h"
#include "platform/dialogservice.h"
#include "platform/filestamp.h"
#include "platform/frmprogress.h"
#include "text/documentfile.h"
#include "text/easyeditsource.h"
#include "waituntil.h"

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

} // namespace qv
