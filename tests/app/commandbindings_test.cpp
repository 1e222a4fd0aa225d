// The areas' bindings on the real window: every row of the command table is
// bound exactly once or listed as not built; the document, project and view
// commands do their work; the assistant rows build their text with the
// generators and insert it by their rule.
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "app/insertionrules.h"
#include "app/resultspanes.h"
#include "app/searchresultsmodel.h"
#include "assistants/frmdoctype.h"
#include "dialogdriver.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "fakeassistantroles.h"
#include "mainwindowparts.h"
#include "testfiles.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "projects/projecttree.h"
#include "search/searchhost.h"
#include "search/searchwindows.h"
#include "tidy/datatidy.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// Fixture that builds the real main window from MainWindowParts in a temporary folder and hands it
// a data tidy and search windows; each test then drives the window through its named actions.
class CommandBindings : public ::testing::Test
{
protected:
    // Order matters: the window is built first because the tidy object is made from its tidy host
    // and results list, and the search windows from its search host. The script is started with no
    // answers, so a test that expects a dialog scripts its own.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        parts = testing::MainWindowParts::inFolder(dir.path());
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        dataTidy = std::make_unique<tidy::TDataTidy>(window->tidyHost(), parts->settings,
                                                     window->PResults()->ListTidy());
        window->setDataTidy(dataTidy.get());
        searchWindows = std::make_unique<search::TSearchWindows>(window->searchHost());
        window->setSearchWindows(searchWindows.get());
        DialogService::beginScript();
    }
    // Two No answers are scripted before closing, so save questions that close may raise for
    // modified documents are answered without saving. The window is given nullptr for the tidy and
    // search objects before they are destroyed, and it is closed and destroyed before the tidy
    // object and the parts it was built from.
    void TearDown() override
    {
        DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo)});
        window->setDataTidy(nullptr);
        window->setSearchWindows(nullptr);
        searchWindows.reset();
        window->close();
        window.reset();
        dataTidy.reset();
        parts.reset();
        DialogService::endScript();
        AppFolders::reset();
    }

    // Writes the bytes under the temporary folder and returns what writeTestFile returns; tests
    // pass that value to OpenDocument and compare it with document names, so it serves as the
    // file's path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return writeTestFile(dir.filePath(name), bytes);
    }

    // Looks the action up on the window by name; callers that dereference it assume the row
    // exists.
    QAction *action(const char *name) const { return window->action(QLatin1String(name)); }

    // Declared first so it is destroyed last, after the window and every object that may still
    // refer to files inside it.
    QTemporaryDir dir;
    std::unique_ptr<testing::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<tidy::TDataTidy> dataTidy;
    std::unique_ptr<search::TSearchWindows> searchWindows;
};

// The list of rows not built yet is what later changes shrink; every other
// row must have its handler, and a row on the list must not have one.
TEST_F(CommandBindings, EveryRowIsBoundOnceOrListedAsNotBuilt)
{
    // Each table row must fall in exactly one case: bound, or on the not-built list. Both lists
    // are collected over the whole table so that one failure message can name every offending row.
    const QStringList &notBuilt = commandsNotBuiltYet();
    QStringList unbound, boundButListed;
    for (const CommandEntry &row : commandTable()) {
        const QString name = QLatin1String(row.name);
        const bool bound = window->commands().isBound(name);
        if (!bound && !notBuilt.contains(name))
            unbound << name;
        if (bound && notBuilt.contains(name))
            boundButListed << name;
    }
    EXPECT_TRUE(unbound.isEmpty()) << unbound.join(' ').toStdString();
    EXPECT_TRUE(boundButListed.isEmpty()) << boundButListed.join(' ').toStdString();
    for (const QString &name : notBuilt)
        EXPECT_NE(findCommand(name), nullptr) << name.toStdString() << " is no row of the table";
    // A name listed twice would make the set smaller than the list.
    EXPECT_EQ(notBuilt.size(), QSet<QString>(notBuilt.begin(), notBuilt.end()).size()) << "listed twice";

    // A row not built yet stays disabled even where its rule would enable it.
    window->documents().OpenDocument(writeFile("page.html", "<p>x</p>\n"));
    // The action may not exist on the window for a listed name; only the actions that do exist are
    // checked. An open HTML document is what the enabling rules of the two bound rows after the
    // loop need, which shows that the document is enough to enable a row.
    for (const QString &name : notBuilt)
        if (QAction *command = window->action(name)) {
            EXPECT_FALSE(command->isEnabled()) << name.toStdString();
        }
    EXPECT_TRUE(action("ActionDocType")->isEnabled());
    EXPECT_TRUE(action("ActionMetaTag")->isEnabled());
}

// The colour and style commands ask the file services, which open their
// dialogs; the colour stays selected, a style goes in with the caret at its
// start, and cancelling either changes nothing.
TEST_F(CommandBindings, ColourAndStyleCommandsFollowTheirInsertionRules)
{
    // The dialogs object is handed to the file services and taken back before the test ends,
    // because it lives on this test's stack while parts outlives it.
    testing::FakeAssistantDialogs dialogs;
    parts->files.setAssistantDialogs(&dialogs);
    window->documents().OpenDocument(writeFile("page.html", "ab cd\n"));
    TEasyEdit *editor = window->documents().CurrentEditor();
    editor->setSelection(0, 2);

    // This first trigger runs before a colour is set on the dialogs object; as the message says,
    // it counts as a cancel, so "ab" stays selected.
    action("ActionDoColor")->trigger();
    EXPECT_EQ(editor->selectedText(), QStringLiteral("ab")) << "cancelled";
    dialogs.colour = QStringLiteral("#FF0000");
    action("ActionDoColor")->trigger();
    // The colour replaces "ab" and stays selected: 7 characters from position 0.
    EXPECT_EQ(editor->text(), QStringLiteral("#FF0000 cd\n"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("#FF0000"));

    // The digit at the end of the style command's name reaches the dialog as its mode; no style is
    // set yet, so nothing changes.
    action("ActionStyleAss1")->trigger();
    EXPECT_EQ(dialogs.styleMode, 1);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("#FF0000")) << "cancelled";
    dialogs.style = QStringLiteral("p{ color:red; }");
    // After "#FF0000 " (8 characters), this selects "cd", which the style replaces; the caret is
    // then left at 8, the start of the style.
    editor->setSelection(8, 2);
    action("ActionStyleAss2")->trigger();
    EXPECT_EQ(dialogs.styleMode, 2);
    EXPECT_EQ(editor->text(), QStringLiteral("#FF0000 p{ color:red; }\n"));
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(editor->caretPosition(), 8);
    action("ActionStyleAss0")->trigger();
    EXPECT_EQ(dialogs.styleMode, 0);
    parts->files.setAssistantDialogs(nullptr);
}

// The pseudo-class dialog runs for real: its rule goes in with the caret after
// it; cancelling leaves the selection as it was.
TEST_F(CommandBindings, PseudoClassCommandPutsTheCaretAfterTheRule)
{
    // The pseudo-class dialog is the real one; the callback decides how it is answered.
    window->documents().OpenDocument(writeFile("site.css", "x\n"));
    TEasyEdit *editor = window->documents().CurrentEditor();
    editor->setSelection(0, 1);
    testing::whenShown([](QDialog *dialog) { testing::click(dialog, "ButtonCancel"); });
    action("ActionPseudo")->trigger();
    EXPECT_EQ(editor->selectedText(), QStringLiteral("x"));

    testing::whenShown([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditStyle")->setText(QStringLiteral("color:red;"));
        testing::click(dialog, "ButtonOK");
    });
    action("ActionPseudo")->trigger();
    // The rule replaces the selected "x" and ends with its own line break; the document's own "\n"
    // follows it.
    EXPECT_EQ(editor->text(), QStringLiteral("a:hover{ color:red; }\n\n"));
    EXPECT_FALSE(editor->hasSelection());
    // "a:hover{ color:red; }" is 21 characters, and its line break brings the caret to 22, the
    // start of the next line.
    EXPECT_EQ(editor->caretPosition(), 22);
}

// The script commands run their dialogs for real and step past the text,
// which takes the document's line breaks; cancel collapses the selection.
TEST_F(CommandBindings, ScriptCommandsStepPastTheirText)
{
    // In this dialog, clicking Button2 cancels: the text stays "ab\n" and the caret goes to 2, the
    // end of the former selection.
    window->documents().OpenDocument(writeFile("run.js", "ab\n"));
    TEasyEdit *editor = window->documents().CurrentEditor();
    editor->setSelection(0, 2);
    testing::whenShown([](QDialog *dialog) { testing::click(dialog, "Button2"); });
    action("ActionjsLoop")->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("ab\n"));
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(editor->caretPosition(), 2);

    // Each command inserts at the caret and steps past its text, so the array follows the
    // function, and both sit before the document's final "\n".
    for (const char *command : {"ActionjsFunction", "ActionjsArray"}) {
        testing::whenShown([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("EditName")->setText(QStringLiteral("f"));
            testing::click(dialog, "Button1");
        });
        action(command)->trigger();
    }
    EXPECT_EQ(editor->text(), QStringLiteral("abfunction f(){\n\n}\nvar f = new Array();\n\n"));
    EXPECT_EQ(editor->caretPosition(), editor->textLength() - 1);

    testing::whenShown([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditCond")->setText(QStringLiteral("a"));
        testing::click(dialog, "Button1");
    });
    // Indented by the caret's column (2, the selection's end) and the block
    // indent (4).
    editor->setSelection(0, 2);
    // The condition block replaces the selected "ab", so the text now begins with the block and
    // "function" follows it.
    action("ActionjsCondition")->trigger();
    EXPECT_TRUE(editor->text().startsWith(QStringLiteral("      if(a){\n      true statements;\n      }\nfunction")))
        << editor->text().toStdString();
}

// The first scripted answer opens s.css for the CSS command; the second cancels the open-any
// command, which then opens nothing. Both answers are used, and the log holds two dialogs.
TEST_F(CommandBindings, OpenCommandOpensTheChosenFileAndNothingOnCancel)
{
    const QString css = writeFile("s.css", "p {}\n");
    DialogService::beginScript({DialogAnswer::accept(css), DialogAnswer::cancel()});
    action("ActionOpenCSS")->trigger();
    action("ActionOpenAny")->trigger();
    EXPECT_EQ(window->documents().DocumentCount(), 1);
    EXPECT_EQ(window->documents().CurrentDocumentName(), css);
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
    EXPECT_EQ(DialogService::log().size(), 2);
}

// Cancelling a save question while the documents close leaves the project alone.
TEST_F(CommandBindings, NewAndOpenProjectStopWhenClosingIsCancelled)
{
    // The typed text leaves the blank document modified, so each project command first asks
    // whether to save it; Cancel to that question stops the command, and no project gets opened.
    window->documents().NewBlankDocument();
    window->documents().CurrentEditor()->replaceSelection(QStringLiteral("unsaved"));
    DialogService::beginScript({DialogAnswer::pressing(BtnCancel), DialogAnswer::pressing(BtnCancel)});
    action("ActionNewProject")->trigger();
    action("ActionOpenProject")->trigger();
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    for (const DialogRecord &record : log)
        EXPECT_EQ(record.caption, QStringLiteral("Save File?"));
    EXPECT_FALSE(parts->files.ProjectOpen());
}

// The PopTree menu re-evaluates Remove each time it is about to show. Remove stays off with no
// current item, on the top-level category, and on a child with empty text; it turns on only for
// the named file under the category.
TEST_F(CommandBindings, TreeRemoveOnlyOnAFileNode)
{
    auto *tree = window->findChild<projects::ProjectTree *>();
    ASSERT_NE(tree, nullptr);
    // Items created with the tree or an item as parent are owned by that parent, so nothing here
    // deletes them.
    auto *category = new QTreeWidgetItem(tree, QStringList{"Html"});
    auto *file = new QTreeWidgetItem(category, QStringList{"index.html"});
    auto *unnamed = new QTreeWidgetItem(category, QStringList{""});
    QMenu *popTree = window->commands().registry().menu("PopTree");
    QAction *remove = action("ActionTreeRemove");

    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree->setCurrentItem(category);
    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree->setCurrentItem(unnamed);
    emit popTree->aboutToShow();
    EXPECT_FALSE(remove->isEnabled());
    tree->setCurrentItem(file);
    emit popTree->aboutToShow();
    EXPECT_TRUE(remove->isEnabled());
}

// The PopTab texts are refreshed when the menu is about to show. With no document, the entry at
// index 2 reads "Close"; once index.html is open, the entry at index 1 names it.
TEST_F(CommandBindings, PopTabNamesTheCurrentDocumentWhenItOpens)
{
    QMenu *popTab = window->commands().registry().menu("PopTab");
    emit popTab->aboutToShow();
    EXPECT_EQ(popTab->actions().at(2)->text(), QStringLiteral("Close"));
    window->documents().OpenDocument(writeFile("index.html", "x\n"));
    emit popTab->aboutToShow();
    EXPECT_EQ(popTab->actions().at(1)->text(), QStringLiteral("Save index.html As..."));
}

TEST_F(CommandBindings, ProjectViewFollowsItsCheckMark)
{
    // The window is shown so that isVisible reflects the panel's real state; the project panel
    // starts shown, so the first trigger hides it.
    window->show();
    QWidget *panel = window->findChild<QWidget *>("PRight");
    action("ActionProjectPanel")->trigger();
    EXPECT_FALSE(panel->isVisible());
    action("ActionProjectPanel")->trigger();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(CommandBindings, InsertKeySwitchesEveryDocumentAndShowsTheMode)
{
    // Two documents are opened so the check can see that the Insert key reaches both, not just the
    // current one, and that status panel 1 names the new mode.
    window->documents().NewBlankDocument();
    window->documents().NewBlankDocument();
    action("ActionInsert")->trigger();
    EXPECT_TRUE(window->documents().EditorAt(0)->overwriteMode());
    EXPECT_TRUE(window->documents().EditorAt(1)->overwriteMode());
    EXPECT_EQ(window->findChild<QWidget *>("StatPanel1")->property("text").toString(), QStringLiteral("Overwrite"));
}

// --- the assistant rows, on fakes of their roles

class AssistantRows : public ::testing::Test
{
protected:
    // Runs a row's launcher by its rule on an editor holding text with
    // [start, start + length) selected.
    QString runRow(const char *command, const QString &text, int start, int length)
    {
        // The text is set through the editor's source and the selection is made before the target
        // wraps the editor. A missing launcher fails the expectation and skips the insertion, so
        // the returned text is then unchanged.
        editor.source()->setText(text);
        editor.setSelection(start, length);
        EditorInsertionTarget target(editor);
        const InsertionLauncher launcher = assistantLauncher(QLatin1String(command), host, files);
        EXPECT_TRUE(bool(launcher)) << command;
        if (launcher)
            applyInsertionRule(rowRule(command), target, launcher);
        return editor.text();
    }
    // Rows whose names begin with ActionImport put their tag before the selection; every other row
    // steps past its text.
    static InsertionRule rowRule(const char *command)
    {
        return QByteArray(command).startsWith("ActionImport") ? InsertionRule::TagBeforeSelection
                                                              : InsertionRule::StepPast;
    }

    testing::FakeAssistantHost host;
    testing::FakeAssistantFiles files;
    TEasyEdit editor;
};

// "word" is selected at 2; the tag and "\n" go in at 2, ahead of it.
TEST_F(AssistantRows, ImportStyleSheetPutsTheTagBeforeTheSelection)
{
    files.styleSheetAddress = QStringLiteral("css-bin/site.css");
    EXPECT_EQ(runRow("ActionImportStyleSheet", "a word b", 2, 4),
              QStringLiteral("a <link href=\"css-bin/site.css\" rel=\"stylesheet\" type=\"text/css\" />\nword b"));
    // textLength - 2 is the end of "word", just before " b": the caret stays at the end of the
    // former selection, now shifted by the tag.
    EXPECT_EQ(editor.caretPosition(), editor.textLength() - 2);
}

// The tag lists language, src and type, and type stays text/javascript even when the language is
// VBScript.
TEST_F(AssistantRows, ImportScriptBuildsTheTagFromAddressAndLanguage)
{
    files.script = assistants::AssistantFiles::ScriptImport{QStringLiteral("js-bin/run.js"), QStringLiteral("VBScript")};
    EXPECT_EQ(runRow("ActionImportScript", "", 0, 0),
              QStringLiteral("<script language=\"VBScript\" src=\"js-bin/run.js\" type=\"text/javascript\"></script>\n"));
}

// Nothing is set on the files object, so the import counts as cancelled: "keep" is unchanged and
// its selection collapses.
TEST_F(AssistantRows, CancelledImportInsertsNothing)
{
    EXPECT_EQ(runRow("ActionImportStyleSheet", "keep", 0, 4), QStringLiteral("keep"));
    EXPECT_FALSE(editor.hasSelection());
}

// The DOCTYPE row runs the real dialog; OK at once gives HTML 4.01 Transitional.
TEST_F(AssistantRows, DocTypeRowRunsTheDialogAndStepsPastTheLine)
{
    // runRow blocks inside the dialog's modal loop, and the zero timer fires from that loop, so
    // the active modal widget is the dialog. A failing ASSERT inside the lambda only leaves the
    // lambda.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<assistants::TfrmDocType *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton *>("ButtonOK")->click();
    });
    // Start 1 with length 0 puts the caret between "x" and "y", and the line goes in there with no
    // break added.
    const QString text = runRow("ActionDocType", "xy", 1, 0);
    EXPECT_EQ(text, QStringLiteral("x<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                   "\"http://www.w3.org/TR/html4/loose.dtd\">y"));
    EXPECT_FALSE(editor.hasSelection());
}

// The wizards' rows: a non-empty selection comes first, then CRLF (the
// document's line break); an empty one adds nothing before the text.
TEST_F(AssistantRows, TableAndFormRowsBeginWithTheSelectionOnlyWhenThereIsOne)
{
    // Schedules one set of Next clicks on the wizard that runRow is about to open. When an action
    // is given, EditAction is filled before the third click.
    const auto finish = [](int nexts, const char *action) {
        QTimer::singleShot(0, [nexts, action] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < nexts; ++i) {
                if (i == 2 && action)
                    dialog->findChild<QLineEdit *>("EditAction")->setText(QLatin1String(action));
                dialog->findChild<QPushButton *>("ButtonNext")->click();
            }
        });
    };
    const QString table = QStringLiteral("<table align=\"center\" border=\"0\">\n    <tr>\n        <td>Row:1 Col:1\n"
                                         "        </td>\n    </tr>\n</table>\n");
    finish(6, nullptr);
    // The selected "Hello" is kept, followed by "\n" and the table.
    EXPECT_EQ(runRow("ActionTables", "Hello", 0, 5), QStringLiteral("Hello\n") + table);
    finish(6, nullptr);
    // With only a caret between "a" and "b", the table goes in there, and the caret steps past it
    // to 1 + table.size(), just before "b".
    EXPECT_EQ(runRow("ActionTables", "ab", 1, 0), QStringLiteral("a") + table + QStringLiteral("b"));
    EXPECT_FALSE(editor.hasSelection());
    EXPECT_EQ(editor.caretPosition(), 1 + table.size());

    finish(5, "send.php");
    const QString form = runRow("ActionForm", "Hello", 0, 5);
    EXPECT_TRUE(form.startsWith(QStringLiteral("Hello\n<table>\n    <form action=\"send.php\" "))) << form.toStdString();
    finish(5, "send.php");
    EXPECT_TRUE(runRow("ActionForm", "", 0, 0).startsWith(QStringLiteral("<table>\n")));

    // Cancel inserts nothing and steps past the selection.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton *>("ButtonCancel")->click(); });
    EXPECT_EQ(runRow("ActionTables", "keep", 0, 4), QStringLiteral("keep"));
    EXPECT_EQ(editor.caretPosition(), 4);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// --- the window's side of the roles

// The frameset wizard on the real window: the save dialog of the file
// services names the page, and the window opens the three written files.
TEST_F(CommandBindings, FramesWizardWritesItsFilesAndTheWindowOpensThem)
{
    // The site folder must exist before the save answer names index.html inside it.
    const QString index = dir.filePath(QStringLiteral("site/index.html"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("site"))));
    DialogService::beginScript({DialogAnswer::accept(index)});
    // Inside the wizard: Next, then Browse, which opens the save dialog that the script answers
    // with the index path, then four more Next clicks.
    QTimer::singleShot(0, [] {
        QWidget *wizard = QApplication::activeModalWidget();
        ASSERT_NE(wizard, nullptr);
        wizard->findChild<QPushButton *>("ButtonNext")->click();
        wizard->findChild<QPushButton *>("ButBrowse")->click();
        for (int i = 0; i < 4; ++i)
            wizard->findChild<QPushButton *>("ButtonNext")->click();
    });
    ASSERT_TRUE(action("ActionFrames")->isEnabled());
    action("ActionFrames")->trigger();
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().first().kind, QStringLiteral("save"));
    // The window opens the index first, then the two frame pages, which are written beside the
    // index.
    ASSERT_EQ(window->documents().DocumentCount(), 3);
    EXPECT_EQ(window->documents().documentName(0), index);
    EXPECT_EQ(window->documents().documentName(1), dir.filePath(QStringLiteral("site/LeftFrame.html")));
    EXPECT_EQ(window->documents().documentName(2), dir.filePath(QStringLiteral("site/RightFrame.html")));
    EXPECT_TRUE(window->documents().EditorAt(0)->text().contains(QStringLiteral("<frameset cols=\"25%,75%\">")));
}

// With no document, the search host has no current source. After the two opens, b.css is current,
// and the names come back in the order the files were opened.
TEST_F(CommandBindings, SearchRoleNamesTheCurrentSourceAndFillsTheResults)
{
    search::SearchHost &host = window->searchHost();
    EXPECT_EQ(host.CurrentSource(), nullptr);
    const QString a = writeFile("a.html", "one\ntwo\n");
    const QString b = writeFile("b.css", "p {}\n");
    window->documents().OpenDocument(a);
    window->documents().OpenDocument(b);
    EXPECT_EQ(host.CurrentSource(), window->documents().CurrentDocument()->Src());
    EXPECT_EQ(host.OpenDocumentNames(), (QStringList{a, b}));
    // Select(1, 2) on "p {}\n" picks " {", characters 1 and 2.
    host.Select(1, 2);
    EXPECT_EQ(host.SelectionStart(), 1);
    EXPECT_EQ(host.SelectionLength(), 2);
    EXPECT_EQ(window->documents().CurrentEditor()->selectedText(), QStringLiteral(" {"));

    // The results are cleared first so that the row added here is the only one. Showing them
    // selects the first results page and unhides the results pane; with no project open,
    // ProjectOpen is false.
    host.ClearSearchResults();
    search::TSearchResultRows rows;
    rows.Add(a, 1, 0, 3);
    host.AddSearchResults(rows);
    host.ShowSearchResults();
    EXPECT_EQ(window->PResults()->SearchResults()->rowCount(), 1);
    EXPECT_EQ(window->PResults()->PageInfo()->currentIndex(), 0);
    EXPECT_FALSE(window->PResults()->isHidden());
    EXPECT_FALSE(host.ProjectOpen());
}

// The layout values: without a document the block indent alone; with one, the
// caret column plus the block indent; the program-wide options without a project.
TEST_F(CommandBindings, AssistantRoleGivesTheLayoutValues)
{
    // With no document, only the block indent (4) counts and the indent string is empty. With the
    // caret at column 2, the column becomes 2 + 4 = 6, and the string is the caret's two spaces.
    assistants::AssistantHost &host = window->assistantHost();
    EXPECT_EQ(host.IndentColumn(), 4);
    EXPECT_EQ(host.IndentString(), QString());
    window->documents().OpenDocument(writeFile("page.html", "abc\n"));
    window->documents().CurrentEditor()->setCaretPosition(2);
    EXPECT_EQ(host.IndentColumn(), 6);
    EXPECT_EQ(host.IndentString(), QStringLiteral("  "));
    const assistants::OutputStyle style = assistants::readOutputStyle(host);
    EXPECT_TRUE(style.XhtmlMode);
    EXPECT_TRUE(style.WrapAttributes);
    // The output style's indent text is IndentColumn spaces: 6.
    EXPECT_EQ(style.IndentText, QString(6, QLatin1Char(' ')));
    // InsertAtSelection leaves the inserted text selected.
    host.InsertAtSelection(QStringLiteral("<br>"));
    EXPECT_EQ(window->documents().CurrentEditor()->selectedText(), QStringLiteral("<br>"));
}

} // namespace
} // namespace qv
