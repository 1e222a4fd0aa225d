// The commands that the file services serve, bound to a window.
#include "app/filecommands.h"
#include "fakecommandhost.h"
#include "platform/dialogservice.h"
#include "projects/imagepicker.h"
#include "projects/projecttree.h"
#include "projects/tfilemgr.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// Builds the command table on the host's window, binds a TMainCommands to the fake host and that
// table, then connects the file commands to a real TFileMgr. Tests trigger the table's actions and
// check what the host recorded.
class FileCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry = buildCommands(&host.window);
        commands = std::make_unique<TMainCommands>(host, registry);
        connectFileCommands(*commands, fileMgr);
    }
    // Ends any scripted dialog answers, so that answers left over from one test do not reach the
    // next.
    void TearDown() override { DialogService::endScript(); }

    FakeHost host;
    CommandRegistry registry;
    std::unique_ptr<TMainCommands> commands;
    TFileMgr fileMgr;
};

// connectFileCommands binds the plain file commands but leaves the picker commands unbound until
// connectPickerCommands is called.
TEST_F(FileCommands, ServedCommandsAreConnectedAndPickersWaitForTheAssistants)
{
    for (const char *name : {"ActionNewProject", "ActionOpenProject", "ActionOpenHtml", "ActionOpenCSS",
                             "ActionOpenJSFile", "ActionOpenAny", "ActionNewCss", "ActionNewJs",
                             "ActionProjectOptions", "ActionAddHtmltFile", "ActionAddOtherFile",
                             "ActionRemoveProjectFile", "ActionNewTemplatePage", "ActionImgPreview", "ActionMainHelp"})
        EXPECT_TRUE(commands->isConnected(QLatin1String(name))) << name;
    // ActionTreeRemove stays unbound here as well; only connectProjectTree binds it, as the tree
    // test below does.
    for (const char *name : {"ActionImportScript", "ActionStyleAss0", "ActionDoColor", "ActionTreeRemove"})
        EXPECT_FALSE(commands->isConnected(QLatin1String(name))) << name;
    connectPickerCommands(*commands, fileMgr);
    for (const char *name : {"ActionImportScript", "ActionImportStyleSheet", "ActionStyleAss0", "ActionStyleAss1",
                             "ActionStyleAss2", "ActionDoColor"})
        EXPECT_TRUE(commands->isConnected(QLatin1String(name))) << name;
}

TEST_F(FileCommands, OpenCommandOpensTheChosenFileAndNothingOnCancel)
{
    // Bound twice (the window may bind the open commands itself first): one run.
    connectFileCommands(*commands, fileMgr);
    // The first dialog accepts a path and the second is cancelled. Only the accepted path reaches
    // the host, both answers are used up, and exactly two dialogs are logged, so binding twice
    // still runs one dialog per trigger.
    DialogService::beginScript({DialogAnswer::accept("/site/s.css"), DialogAnswer::cancel()});
    registry.action("ActionOpenCSS")->trigger();
    registry.action("ActionOpenAny")->trigger();
    EXPECT_EQ(host.opened, QStringList{"/site/s.css"});
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
    EXPECT_EQ(DialogService::log().size(), 2);
}

// Cancelling a save question while the documents close leaves the project alone.
TEST_F(FileCommands, NewAndOpenProjectStopWhenClosingIsCancelled)
{
    // With the host refusing to close all documents, each project command calls CloseAllDocuments
    // once and then stops before it shows any dialog.
    host.closeAllAnswer = false;
    // Beginning an empty script makes any dialog shown show up in the log, which must stay empty.
    DialogService::beginScript();
    registry.action("ActionNewProject")->trigger();
    registry.action("ActionOpenProject")->trigger();
    EXPECT_EQ(host.calls, (QStringList{"CloseAllDocuments", "CloseAllDocuments"}));
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(FileCommands, TreeRemoveOnlyOnAFileNode)
{
    projects::ProjectTree tree;
    connectProjectTree(*commands, fileMgr, &tree);
    // A category item with two children: a named file and a file whose text is empty.
    auto *category = new QTreeWidgetItem(&tree, QStringList{"Html"});
    auto *file = new QTreeWidgetItem(category, QStringList{"index.html"});
    auto *unnamed = new QTreeWidgetItem(category, QStringList{""});
    QMenu *popTree = registry.menu("PopTree");
    QAction *remove = registry.action("ActionTreeRemove");

    // The signal is emitted by hand to run the menu's enabling step. Remove stays disabled with no
    // current item, on the category, and on the unnamed child, and becomes enabled only on the
    // named file.
    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree.setCurrentItem(category);
    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree.setCurrentItem(unnamed);
    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree.setCurrentItem(file);
    emit popTree->aboutToShow();
    EXPECT_TRUE(remove->isEnabled());
}

} // namespace
} // namespace qv
