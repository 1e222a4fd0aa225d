// The HTML assistants' commands on the real window with the real file
// services: the tag list filled from the tag library at start-up, choosing a
// tag, Edit Html Tag on the tag at the caret, the page wizard writing and
// opening a page, the imports building their tags from the copied file, and
// the assistant rows' insertion (link, list, meta).
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "app/resultspanes.h"
#include "assistants/filemgrdialogs.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "testfiles.h"
#include "tidy/datatidy.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// Runs act on the modal dialog about to run.
void whenShown(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

void click(QWidget *dialog, const char *button)
{
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

class HtmlCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("program/Data"));
        writeTestFile(dir.filePath(QStringLiteral("program/Data/def_html.lib")),
                      "[<b>]\r\nattribs=class\r\n\r\n[<a>]\r\nattribs=href target\r\nhref=ctrl_url\r\n\r\n"
                      "[<br>]\r\nnoend=1\r\nattribs=clear\r\n");
        parts = testing::MainWindowParts::inFolder(dir.path());
        dialogs = std::make_unique<assistants::FileMgrDialogs>(parts->files, parts->settings);
        parts->files.setAssistantDialogs(dialogs.get());
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        dataTidy = std::make_unique<tidy::TDataTidy>(window->tidyHost(), parts->settings,
                                                     window->PResults()->ListTidy());
        window->setDataTidy(dataTidy.get());
        DialogService::beginScript();
    }
    void TearDown() override
    {
        DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo),
                                    DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo)});
        window->setDataTidy(nullptr);
        window->close();
        window.reset();
        dataTidy.reset();
        parts->files.setAssistantDialogs(nullptr);
        dialogs.reset();
        parts.reset();
        DialogService::endScript();
        AppFolders::reset();
    }

    // Opens a page holding text with [start, start + length) selected.
    TEasyEdit *openPage(const char *name, const QByteArray &text, int start, int length)
    {
        window->documents().OpenDocument(writeTestFile(dir.filePath(QLatin1String(name)), text));
        TEasyEdit *editor = window->documents().CurrentEditor();
        editor->setSelection(start, length);
        return editor;
    }
    QAction *action(const char *name) const { return window->action(QLatin1String(name)); }

    QTemporaryDir dir;
    std::unique_ptr<testing::MainWindowParts> parts;
    std::unique_ptr<assistants::FileMgrDialogs> dialogs;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<tidy::TDataTidy> dataTidy;
};

TEST_F(HtmlCommands, TagListHoldsTheLibrarysSectionsAndFillingItOpensNothing)
{
    auto *tags = window->findChild<QComboBox *>(QStringLiteral("HtmlCombo"));
    ASSERT_NE(tags, nullptr);
    QStringList entries;
    for (int i = 0; i < tags->count(); ++i)
        entries << tags->itemText(i);
    EXPECT_EQ(entries, (QStringList{"<b>", "<a>", "<br>"}));
    EXPECT_EQ(tags->currentIndex(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Choosing a tag wraps the selection; the new text stays selected.
TEST_F(HtmlCommands, ChoosingATagWrapsTheSelection)
{
    TEasyEdit *editor = openPage("page.html", "say hello now", 4, 5);
    auto *tags = window->findChild<QComboBox *>(QStringLiteral("HtmlCombo"));
    whenShown([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tag Assistant - <b>"));
        click(dialog, "ButtonOK");
    });
    tags->setCurrentIndex(0);
    emit tags->activated(0);
    EXPECT_EQ(editor->text(), QStringLiteral("say <b>hello</b> now"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("<b>hello</b>"));
}

TEST_F(HtmlCommands, EditHtmlTagRebuildsTheTagAtTheCaret)
{
    TEasyEdit *editor = openPage("page.html", "x <a target=_top href=\"x.html\" rel=\"y\">link</a>", 6, 0);
    whenShown([](QWidget *dialog) {
        auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("HtmlGrid"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("x.html"));
        click(dialog, "ButtonOK");
    });
    action("ActionTagHelp")->trigger();
    // Wrapped output (the program-wide default): the later attribute lines
    // indent from the tag's column by the block indent.
    const QString rebuilt = QStringLiteral("<a href=\"x.html\"\n      target=\"_top\">");
    EXPECT_EQ(editor->text(), QStringLiteral("x ") + rebuilt + QStringLiteral("link</a>"));
    EXPECT_EQ(editor->selectedText(), rebuilt);
}

// Text selected, or the caret in a closing tag: the message, no assistant.
TEST_F(HtmlCommands, EditHtmlTagNeedsTheCaretInAStartTag)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk), DialogAnswer::pressing(BtnOk)});
    TEasyEdit *editor = openPage("page.html", "<b>bold</b>", 1, 1);
    action("ActionTagHelp")->trigger();
    editor->setSelection(9, 0);
    action("ActionTagHelp")->trigger();
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    for (const DialogRecord &record : log)
        EXPECT_EQ(record.caption, QStringLiteral("Edit Html Tag"));
    EXPECT_EQ(editor->text(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(editor->selectionStart(), 9);
}

TEST_F(HtmlCommands, PageWizardWritesTheNewPageAndOpensIt)
{
    const QString page = dir.filePath(QStringLiteral("new.html"));
    DialogService::beginScript({DialogAnswer::accept(page)});
    whenShown([](QWidget *wizard) {
        click(wizard, "ButtonNext");
        click(wizard, "ButBrowse");
        for (int page = 1; page < 5; ++page)
            click(wizard, "ButtonNext");
    });
    action("ActionNewHtmlWiz")->trigger();
    ASSERT_TRUE(QFile::exists(page));
    EXPECT_EQ(window->documents().CurrentDocumentName(), page);
    EXPECT_TRUE(window->documents().CurrentEditor()->text().startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
}

// The import dialog's file is copied beside the document (here it lies there
// already) and opened; the tag, a line break and the former selection go into
// the document the command started from.
TEST_F(HtmlCommands, ImportStyleSheetPutsTheLinkBeforeTheSelection)
{
    const QString css = writeTestFile(dir.filePath(QStringLiteral("site.css")), "p {}\n");
    TEasyEdit *editor = openPage("page.html", "a word b", 2, 4);
    DialogService::beginScript({DialogAnswer::accept(css)});
    whenShown([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import Style Sheet"));
        click(dialog, "Button3");
        click(dialog, "ButtonOK");
    });
    action("ActionImportStyleSheet")->trigger();
    EXPECT_EQ(editor->text(),
              QStringLiteral("a <link href=\"site.css\" rel=\"stylesheet\" type=\"text/css\" />\nword b"));
    EXPECT_EQ(window->documents().CurrentDocumentName(), css);
}

TEST_F(HtmlCommands, ImportScriptTagNamesTheLanguage)
{
    const QString js = writeTestFile(dir.filePath(QStringLiteral("run.js")), "go();\n");
    TEasyEdit *editor = openPage("page.html", "", 0, 0);
    DialogService::beginScript({DialogAnswer::accept(js)});
    whenShown([](QWidget *dialog) {
        click(dialog, "Button3");
        auto *language = dialog->findChild<QComboBox *>(QStringLiteral("ComboLang"));
        language->setCurrentIndex(8);
        click(dialog, "ButtonOK");
    });
    action("ActionImportScript")->trigger();
    EXPECT_EQ(editor->text(),
              QStringLiteral("<script language=\"VBScript\" src=\"run.js\" type=\"text/javascript\"></script>\n"));
}

// Cancelling the link dialog leaves the text and puts the caret at the end of
// the former selection; OK wraps it and steps past.
TEST_F(HtmlCommands, LinkWrapsTheSelectionOrCollapsesItOnCancel)
{
    TEasyEdit *editor = openPage("page.html", "go home now", 3, 4);
    whenShown([](QWidget *dialog) { click(dialog, "ButtonCancel"); });
    action("ActionInsertLink")->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("go home now"));
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(editor->caretPosition(), 7);

    editor->setSelection(3, 4);
    whenShown([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("EditHref"))->setText(QStringLiteral("index.html"));
        click(dialog, "ButtonOK");
    });
    action("ActionInsertLink")->trigger();
    const QString link = QStringLiteral("<a href=\"index.html\">home</a>");
    EXPECT_EQ(editor->text(), QStringLiteral("go ") + link + QStringLiteral(" now"));
    EXPECT_EQ(editor->caretPosition(), 3 + link.size());
}

// The list goes after the selection and a line break, in the document's own
// line breaks, its items indented by the caret column and the block indent;
// the meta element wraps and ends as the program-wide options say.
TEST_F(HtmlCommands, ListAndMetaRowsInsertTheirText)
{
    TEasyEdit *editor = openPage("page.html", "ab", 1, 1);
    whenShown([](QWidget *dialog) { click(dialog, "ButtonOK"); });
    action("ActionLists")->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("ab\n<ul type=\"circle\">\n      <li>List Item 1</li>\n</ul>\n"));
    whenShown([](QWidget *dialog) { click(dialog, "ButtonOK"); });
    action("ActionMetaTag")->trigger();
    EXPECT_TRUE(editor->text().endsWith(QStringLiteral("</ul>\n<meta http-equiv=\"Content-Type\" \n"
                                                       "    content=\"text/html; charset=iso-8859-1\" />")));
}

// Insert Table puts the caret after the whole table, nothing selected,
// wherever on its line the caret stood.
struct TableCaretCase
{
    const char *name;
    const char *before; // the text before the caret
    const char *after;  // and after it
};
void PrintTo(const TableCaretCase &c, std::ostream *os) { *os << c.name; }

class TableCaret : public HtmlCommands, public ::testing::WithParamInterface<TableCaretCase>
{
};

TEST_P(TableCaret, EndsAfterTheInsertedTable)
{
    const TableCaretCase &c = GetParam();
    const QString before = QString::fromUtf8(c.before);
    const QString after = QString::fromUtf8(c.after);
    TEasyEdit *editor = openPage("page.html", (before + after).toUtf8(), int(before.size()), 0);
    whenShown([](QWidget *wizard) {
        for (int page = 0; page < 6; ++page)
            click(wizard, "ButtonNext");
    });
    action("ActionTables")->trigger();
    const QString text = editor->text();
    ASSERT_TRUE(text.startsWith(before) && text.endsWith(after)) << text.toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("</table>")));
    EXPECT_EQ(editor->caretPosition(), text.size() - after.size());
    EXPECT_FALSE(editor->hasSelection());
}

INSTANTIATE_TEST_SUITE_P(
    HtmlCommands, TableCaret,
    ::testing::Values(TableCaretCase{"EmptyLine", "", "\n"},
                      TableCaretCase{"AfterAnImageInTheLine", "<p><img src=\"a.gif\" />", " text</p>\n"},
                      TableCaretCase{"IndentedLine", "    <div>", "</div>\n"},
                      TableCaretCase{"EndOfTheLastLine", "<p>one</p>\n<p>two</p>", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
