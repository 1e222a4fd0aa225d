// The tag assistant on a fixture library, driven through its grids: the edit
// round trip on the tag at the caret, insert mode around the selection, the
// value editors (pick lists, the screen fonts, the picker buttons and the
// image pick that fills width and height), a tag the library does not know,
// and its size kept under TfrmHtml.
#include "assistants/frmhtml.h"
#include "assistants/htmlmod.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "settings/treg.h"
#include "testfiles.h"

#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace qv::assistants {
namespace {

using namespace qv::testing;

// The fixture library. Each section is named by its tag in angle brackets. attribs and events list
// the names that become grid rows. A key named after an attribute picks that attribute's value
// editor: ctrl_ words name an editor, ctrl_file may carry a filter after '|', and any other words
// become pick-list entries. noend=1 marks <img> as an element without an end tag. <body> has
// events but no attributes.
const char kLibrary[] = "[<a>]\r\n"
                        "attribs=target href name style\r\n"
                        "events=onmouseover onclick\r\n"
                        "href=ctrl_url\r\n"
                        "target=_blank _self _parent _top\r\n"
                        "\r\n"
                        "[<img>]\r\n"
                        "noend=1\r\n"
                        "attribs=src alt width height align\r\n"
                        "events=onclick\r\n"
                        "src=ctrl_image\r\n"
                        "align=top middle bottom\r\n"
                        "\r\n"
                        "[<font>]\r\n"
                        "attribs=face color\r\n"
                        "face=ctrl_font\r\n"
                        "color=ctrl_color\r\n"
                        "\r\n"
                        "[<object>]\r\n"
                        "attribs=data archive\r\n"
                        "data=ctrl_data\r\n"
                        "archive=ctrl_file|Archives (*.jar)|*.jar\r\n"
                        "\r\n"
                        "[<body>]\r\n"
                        "events=onload onunload\r\n";

QTableWidget *grid(QDialog *dialog, const char *name)
{
    return control<QTableWidget>(dialog, name);
}

// Collects the text of one column, row by row; it expects every row to hold an item in that
// column.
QStringList column(QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, column)->text();
    return texts;
}

// Chooses a value cell as the user does, which opens its editor.
QWidget *editCell(QTableWidget *table, int row)
{
    // Making a value cell current opens its editor.
    table->setCurrentCell(row, 1);
    // The editor closed before is only hidden until it is deleted.
    QWidget *open = nullptr;
    // Keeps the last visible direct child of the viewport; returns null if no editor is visible.
    for (QWidget *child : table->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(table))
            open = child;
    return open;
}

class TagAssistant : public ::testing::Test
{
protected:
    // Writes the library into the temporary directory before each test; the ASSERT stops the test
    // if the directory could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        library = writeTestFile(dir.filePath(QStringLiteral("def_html.lib")), kLibrary);
        DialogService::beginScript();
    }
    void TearDown() override { DialogService::endScript(); }

    // Puts the tag text at the fake caret and runs the edit entry point; the rebuilt tag is
    // appended to host.inserted.
    void edit(const char *tag)
    {
        host.tagAtCaret = QLatin1String(tag);
        EditHtmlTagAtCaret(host, files, &settings, library);
    }
    // The section, such as "<a>", picks the library entry; the selection is the text the new tag
    // wraps.
    void insert(const char *section, const char *selection = "")
    {
        host.selection = QLatin1String(selection);
        InsertHtmlTag(host, files, &settings, library, QLatin1String(section));
    }

    QTemporaryDir dir;
    QString library;
    // The settings file lives in the temporary directory, so a size saved by one run is read by
    // the next run in the same test.
    TReg settings{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    testing::FakeAssistantHost host;
    testing::FakeAssistantFiles files;
};

// Attributes the library does not name are dropped; the rest come back in
// the library's order, every value in double quotes.
TEST_F(TagAssistant, EditRebuildsTheTagAtTheCaret)
{
    // The rows are lower-cased and sorted, and their values are read from the tag; target=_top
    // gives "_top" even without quotes.
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tag Assistant - <a>"));
        QTableWidget *attributes = grid(dialog, "HtmlGrid");
        EXPECT_EQ(column(attributes, 0), (QStringList{"href", "name", "style", "target"}));
        EXPECT_EQ(column(attributes, 1), (QStringList{"x.html", "", "", "_top"}));
        EXPECT_EQ(attributes->horizontalHeaderItem(0)->text(), QStringLiteral("Attributes"));
        EXPECT_EQ(attributes->horizontalHeaderItem(1)->text(), QStringLiteral("Values"));
        QTableWidget *events = grid(dialog, "EventGrid");
        EXPECT_EQ(column(events, 0), (QStringList{"onclick", "onmouseover"}));
        EXPECT_EQ(events->horizontalHeaderItem(1)->text(), QStringLiteral("Function"));
        click(dialog, "ButtonOK");
    });
    // rel is dropped and onmouseover has no value, so neither is written; the attributes come
    // before the events.
    edit("<a target=_top href=\"x.html\" rel=\"next\" onclick=\"go()\">");
    EXPECT_EQ(host.inserted, QStringList{"<a href=\"x.html\" target=\"_top\" onclick=\"go()\">"});
}

TEST_F(TagAssistant, EditWrapsLaterPairsAndKeepsTheUpperCaseName)
{
    // With wrapping and an indent column of 2, the second pair goes on a new CRLF line indented by
    // two blanks.
    host.wrapped = true;
    host.indentColumn = 2;
    whenShown([](QDialog *dialog) { click(dialog, "ButtonOK"); });
    // The tag name keeps its upper case, while the attribute names come out lower-case, taken from
    // the rows.
    edit("<A HREF=x.html TARGET=_top>");
    EXPECT_EQ(host.inserted, QStringList{"<A href=\"x.html\"\r\n  target=\"_top\">"});
}

TEST_F(TagAssistant, NoTagAtTheCaretShowsHowToUseIt)
{
    // The script answers the single message box with OK, and the log records what was shown.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    edit("");
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text, QStringLiteral("To Edit an Html tag in place, move the cursor within the brackets of "
                                               "the html tag you would like to edit."));
    EXPECT_EQ(log.first().caption, QStringLiteral("Edit Html Tag"));
    EXPECT_EQ(log.first().icon, MsgIcon::Information);
    EXPECT_TRUE(host.inserted.isEmpty());
}

// Typing a value and choosing one from a pick list, then OK, wraps the
// selection; the tag stays selected in the document (InsertAtSelection).
TEST_F(TagAssistant, InsertWrapsTheSelectionInTheNewTag)
{
    whenShown([](QDialog *dialog) {
        QTableWidget *attributes = grid(dialog, "HtmlGrid");
        // Row 3 is target in the sorted rows; its editable list keeps the library's order, not a
        // sorted one.
        auto *targets = qobject_cast<QComboBox *>(editCell(attributes, 3));
        ASSERT_NE(targets, nullptr);
        EXPECT_TRUE(targets->isEditable());
        QStringList entries;
        for (int i = 0; i < targets->count(); ++i)
            entries << targets->itemText(i);
        EXPECT_EQ(entries, (QStringList{"_blank", "_self", "_parent", "_top"}));
        targets->setCurrentIndex(0);
        // Row 1 is name. setText emits no textEdited, so the test emits it itself as typing would.
        auto *name = qobject_cast<QLineEdit *>(editCell(attributes, 1));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("n1"));
        emit name->textEdited(name->text());
        click(dialog, "ButtonOK"); // the name is still being edited
    });
    insert("<a>", "Home");
    // name comes before target, and the selection sits between the start and end tags.
    EXPECT_EQ(host.inserted, QStringList{"<a name=\"n1\" target=\"_blank\">Home</a>"});
}

TEST_F(TagAssistant, InsertAnEmptyElementFollowsXhtml)
{
    // With XHTML on, the empty <img> closes with " />" and the selection follows it, since an
    // empty element has no end tag.
    host.xhtml = true;
    whenShown([](QDialog *dialog) { click(dialog, "ButtonOK"); });
    insert("<img>", "x");
    host.xhtml = false;
    whenShown([](QDialog *dialog) { click(dialog, "ButtonOK"); });
    insert("<img>");
    EXPECT_EQ(host.inserted, (QStringList{"<img />x", "<img>"}));
}

TEST_F(TagAssistant, CancelInsertsNothing)
{
    whenShown([](QDialog *dialog) { click(dialog, "ButtonCancel"); });
    insert("<a>", "Home");
    whenShown([](QDialog *dialog) { dialog->close(); });
    edit("<a href=\"x\">");
    EXPECT_TRUE(host.inserted.isEmpty());
}

// A tag the library does not know, or a missing library, shows no grid.
TEST_F(TagAssistant, UnknownTagHidesBothGrids)
{
    whenShown([](QDialog *dialog) {
        EXPECT_TRUE(grid(dialog, "HtmlGrid")->isHidden());
        EXPECT_TRUE(grid(dialog, "EventGrid")->isHidden());
        click(dialog, "ButtonOK");
    });
    // blink has no section, so its class attribute is dropped.
    edit("<blink class=\"x\">");
    // The fixture reads this member on each call, so the next insert uses a library file that does
    // not exist.
    library = dir.filePath(QStringLiteral("none.lib"));
    whenShown([](QDialog *dialog) { click(dialog, "ButtonOK"); });
    insert("<a>", "Home");
    // Without a library, <a> has no rows, but it still wraps the selection.
    EXPECT_EQ(host.inserted, (QStringList{"<blink>", "<a>Home</a>"}));
}

TEST_F(TagAssistant, EventsOnlyShowsOnlyTheEventGrid)
{
    whenShown([](QDialog *dialog) {
        EXPECT_TRUE(grid(dialog, "HtmlGrid")->isHidden());
        EXPECT_FALSE(grid(dialog, "EventGrid")->isHidden());
        click(dialog, "ButtonOK");
    });
    host.wrapped = true;
    host.indentColumn = 4;
    // The events are sorted, so onload comes first; it stays on the tag line and onunload wraps
    // with an indent of 4.
    edit("<body onunload=\"done()\" onload=\"init()\">");
    EXPECT_EQ(host.inserted, QStringList{"<body onload=\"init()\"\r\n    onunload=\"done()\">"});
}

// The image button fills src with the address and the rows width and height
// with the picked size.
TEST_F(TagAssistant, ImagePickFillsSourceWidthAndHeight)
{
    files.image = QStringLiteral("file=images/a.gif,width=20,height=30");
    whenShown([](QDialog *dialog) {
        QTableWidget *attributes = grid(dialog, "HtmlGrid");
        // Row 3 of the sorted rows is src.
        EXPECT_EQ(column(attributes, 0), (QStringList{"align", "alt", "height", "src", "width"}));
        QWidget *src = editCell(attributes, 3);
        ASSERT_NE(src, nullptr);
        // The editor holds a ValueButton tool button that runs the picker.
        src->findChild<QToolButton *>(QStringLiteral("ValueButton"))->click();
        // height and width take the picked size, and src takes the file.
        EXPECT_EQ(column(attributes, 1), (QStringList{"", "", "30", "images/a.gif", "20"}));
        click(dialog, "ButtonOK");
    });
    insert("<img>");
    EXPECT_EQ(host.inserted, QStringList{"<img height=\"30\" src=\"images/a.gif\" width=\"20\">"});
}

// Each button asks its picker; a cancelled picker leaves the value.
TEST_F(TagAssistant, ButtonsRunTheirPickers)
{
    // Sets the fake's answer for each kind of picker.
    files.colour = QStringLiteral("#FF0000");
    files.dataFile = QStringLiteral("other/data.bin");
    files.filteredFile = QStringLiteral("other/a.jar");
    files.htmlFile = QStringLiteral("page.html");
    const auto press = [](QDialog *dialog, int row) {
        QWidget *cell = editCell(grid(dialog, "HtmlGrid"), row);
        ASSERT_NE(cell, nullptr);
        cell->findChild<QToolButton *>(QStringLiteral("ValueButton"))->click();
    };
    whenShown([&press](QDialog *dialog) {
        // The <object> rows sort to archive, data, so row 1 is data and row 0 is archive.
        press(dialog, 1); // data
        press(dialog, 0); // archive
        click(dialog, "ButtonOK");
    });
    insert("<object>");
    whenShown([&press, this](QDialog *dialog) {
        press(dialog, 0); // href
        // An empty htmlFile acts as a cancelled pick; href keeps "page.html".
        files.htmlFile.clear();
        press(dialog, 0); // cancelled
        click(dialog, "ButtonOK");
    });
    insert("<a>");
    whenShown([&press](QDialog *dialog) {
        // The <font> rows sort to color, face, so row 0 is color.
        press(dialog, 0); // color
        click(dialog, "ButtonOK");
    });
    insert("<font>");
    EXPECT_EQ(host.inserted, (QStringList{"<object archive=\"other/a.jar\" data=\"other/data.bin\"></object>",
                                          "<a href=\"page.html\"></a>", "<font color=\"#FF0000\"></font>"}));
    // Only the text after "ctrl_file|" reaches the file picker as its filter.
    EXPECT_EQ(files.filters, QStringList{"Archives (*.jar)|*.jar"});
    // Both html picks asked for a path that is not a full path.
    EXPECT_EQ(files.htmlFullPaths, (QList<bool>{false, false}));
}

TEST_F(TagAssistant, FontListHoldsEachScreenFontOnce)
{
    whenShown([](QDialog *dialog) {
        QTableWidget *attributes = grid(dialog, "HtmlGrid");
        // Opens the face editor twice, to check that reopening does not add the fonts again.
        for (int time = 0; time < 2; ++time) {
            // Moving to the colour cell first makes the face editor open anew.
            editCell(attributes, 0); // color: a button
            auto *faces = qobject_cast<QComboBox *>(editCell(attributes, 1));
            ASSERT_NE(faces, nullptr);
            QStringList entries;
            for (int i = 0; i < faces->count(); ++i)
                entries << faces->itemText(i);
            EXPECT_EQ(entries, screenFontNames());
            EXPECT_EQ(entries.size(), QSet<QString>(entries.begin(), entries.end()).size());
        }
        click(dialog, "ButtonCancel");
    });
    insert("<font>");
}

TEST_F(TagAssistant, ChoosingANameCellChoosesItsValue)
{
    whenShown([](QDialog *dialog) {
        QTableWidget *attributes = grid(dialog, "HtmlGrid");
        // Choosing the name column moves the current cell to the value column on the same row.
        attributes->setCurrentCell(2, 0);
        EXPECT_EQ(attributes->currentColumn(), 1);
        EXPECT_EQ(attributes->currentRow(), 2);
        click(dialog, "ButtonCancel");
    });
    insert("<a>");
}

TEST_F(TagAssistant, SizeIsKeptAndHelpShowsItsTopic)
{
    whenShown([](QDialog *dialog) {
        EXPECT_GE(dialog->minimumWidth(), 280);
        EXPECT_GE(dialog->minimumHeight(), 400);
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::Tool));
        // The size set here is saved although the dialog is cancelled; the second run opens at the
        // same size.
        dialog->resize(420, 520);
        click(dialog, "ButtonHelp");
        click(dialog, "ButtonCancel");
    });
    insert("<a>");
    EXPECT_EQ(files.helpTopics, QStringList{"root/tagassist.html"});
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->size(), QSize(420, 520));
        click(dialog, "ButtonCancel");
    });
    insert("<a>");
}

} // namespace
} // namespace qv::assistants
