// The editing commands on the real window: bookmarks and the editor pop-up's
// marks, Go to Line, indent and unindent, the code-template pop-ups, the
// character list and the scroll hint; none does anything without a document.
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "openwindow.h"
#include "settings/editorprofile.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace qv {
namespace {

using testing::OpenWindowTest;

// Ten lines "l0" to "l9", each ending in "\n", so the editor holds eleven lines numbered 0 to 10,
// the last one empty.
const QByteArray TenLines = "l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\n";

// Fixture over the real opened window, with helpers that reach commands, the editor pop-up and the
// character list through the window's registry.
class EditingCommands : public OpenWindowTest
{
protected:
    // bookmark("ActionT", 3) gives "ActionT3".
    QString bookmark(const char *prefix, int n) const { return QLatin1String(prefix) + QString::number(n); }

    // Opens PopEdit over the editor as a right click does, and closes it.
    void openPopEdit(TEasyEdit *editor)
    {
        // The bookmark items' check marks and enabling are read only after the pop-up has been
        // shown, so the tests depend on the menu refreshing them as it opens.
        QMenu *popEdit = window->commands().registry().menu("PopEdit");
        ASSERT_NE(popEdit, nullptr);
        popEdit->popup(editor->mapToGlobal(QPoint(10, 10)));
        // Lets the pop-up actually show before it is hidden again.
        QApplication::processEvents();
        popEdit->hide();
    }

    QComboBox *chars() const { return window->commands().registry().comboBox("ComboChars"); }

    // QComboBox emits activated only on user interaction, not on setCurrentIndex. The helper
    // therefore emits it by hand to stand for a user's pick.
    void choose(QComboBox *list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
};

// Bookmarks 2 and 5 are set. Only those Toggle items get checked and only those Go to items get
// enabled, while both number-0 items stay hidden.
TEST_F(EditingCommands, PopEditChecksTheSetBookmarksAndOffersOnlyThose)
{
    TEasyEdit *editor = open("page.html", TenLines);
    editor->gotoLine(2);
    run("ActionT2");
    editor->gotoLine(5);
    run("ActionT5");
    openPopEdit(editor);
    for (int n = 0; n < 10; ++n) {
        const bool set = n == 2 || n == 5;
        EXPECT_EQ(action(bookmark("ActionT", n))->isChecked(), set) << n;
        EXPECT_EQ(action(bookmark("ActionB", n))->isEnabled(), set) << n;
    }
    EXPECT_FALSE(action("ActionT0")->isVisible());
    EXPECT_FALSE(action("ActionB0")->isVisible());

    // Toggling on the bookmark's own line clears it.
    run("ActionT5");
    openPopEdit(editor);
    EXPECT_FALSE(action("ActionT5")->isChecked());
    EXPECT_FALSE(action("ActionB5")->isEnabled());
    EXPECT_TRUE(action("ActionB2")->isEnabled());
}

// Bookmarks belong to their document: bookmark 3 set in a.html is neither checked nor offered in
// b.html's pop-up.
TEST_F(EditingCommands, PopEditShowsTheBookmarksOfTheCurrentDocument)
{
    TEasyEdit *first = open("a.html", TenLines);
    first->gotoLine(1);
    run("ActionT3");
    TEasyEdit *second = open("b.html", TenLines);
    openPopEdit(second);
    EXPECT_FALSE(action("ActionT3")->isChecked());
    EXPECT_FALSE(action("ActionB3")->isEnabled());
}

TEST_F(EditingCommands, BookmarkMovesWithEditsAndGoToFollowsIt)
{
    TEasyEdit *editor = open("page.html", TenLines);
    editor->gotoLine(4);
    run("ActionT7");
    editor->setCaretPosition(0);
    editor->replaceSelection("new\nnew\n");
    editor->gotoLine(0);
    run("ActionB7");
    EXPECT_EQ(editor->caretLine(), 6);
    EXPECT_EQ(editor->source()->lineText(6), "l4");

    // Lines above deleted: it moves up with its text.
    editor->setSelection(0, 8);
    editor->replaceSelection(QString());
    editor->gotoLine(9);
    run("ActionB7");
    EXPECT_EQ(editor->source()->lineText(editor->caretLine()), "l4");

    // A line typed at its start pushes the bookmark along with the text.
    editor->setCaretPosition(editor->source()->positionOf(4, 0).value());
    editor->replaceSelection("above\n");
    editor->gotoLine(0);
    run("ActionB7");
    EXPECT_EQ(editor->source()->lineText(editor->caretLine()), "l4");
}

TEST_F(EditingCommands, GoToLineTakesTheTypedLineCountingFromZeroClampedToTheText)
{
    TEasyEdit *editor = open("page.html", TenLines); // lines 0 to 10, the last one empty
    const std::pair<const char *, int> cases[] = {
        {"0", 0}, {"3", 3}, {" 7 ", 7}, {"10", 10}, {"11", 10}, {"99999999999", 10}, {"-5", 0},
    };
    for (const auto &[typed, line] : cases) {
        editor->gotoLine(5);
        DialogService::beginScript({DialogAnswer::accept(QLatin1String(typed))});
        run("ActionGotoLine");
        EXPECT_EQ(editor->caretLine(), line) << typed;
        EXPECT_EQ(editor->caretColumn(), 0) << typed;
        EXPECT_FALSE(editor->hasSelection());
        ASSERT_EQ(DialogService::log().size(), 1) << typed << ": no message";
        const DialogRecord prompt = DialogService::log().at(0);
        EXPECT_EQ(prompt.kind, "input");
        EXPECT_EQ(prompt.caption, "Go to Line");
        EXPECT_EQ(prompt.text, "Type in the line number to go to.");
        EXPECT_EQ(prompt.value, "");
    }
}

TEST_F(EditingCommands, GoToLineRefusesWhatIsNoNumberAndIgnoresAnEmptyAnswer)
{
    TEasyEdit *editor = open("page.html", TenLines);
    editor->gotoLine(5);
    // The script answers the prompt with "12a", then presses OK on the message that follows.
    DialogService::beginScript({DialogAnswer::accept("12a"), DialogAnswer::pressing(BtnOk)});
    run("ActionGotoLine");
    ASSERT_EQ(DialogService::log().size(), 2);
    const DialogRecord message = DialogService::log().at(1);
    EXPECT_EQ(message.kind, "message");
    EXPECT_EQ(message.text, "You must type in numbers only.");
    EXPECT_EQ(message.caption, "Invalid Line Number");
    EXPECT_EQ(message.icon, MsgIcon::Information);
    EXPECT_EQ(message.buttons, int(BtnOk));
    EXPECT_EQ(editor->caretLine(), 5);

    for (const DialogAnswer &answer : {DialogAnswer::accept(""), DialogAnswer::cancel()}) {
        DialogService::beginScript({answer});
        run("ActionGotoLine");
        EXPECT_EQ(DialogService::log().size(), 1) << "only the prompt";
        EXPECT_EQ(editor->caretLine(), 5);
    }
}

TEST_F(EditingCommands, IndentAndUnindentTheSelectedLinesOnlyWhileTextIsSelected)
{
    TEasyEdit *editor = open("page.html", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n");
    EXPECT_FALSE(action("ActionIndent")->isEnabled());
    EXPECT_FALSE(action("ActionOutdent")->isEnabled());
    editor->setSelection(editor->source()->positionOf(1, 2).value(), 12);
    run("ActionIndent");
    EXPECT_EQ(editor->text(), "<ul>\n    <li>a</li>\n    <li>b</li>\n</ul>\n");
    EXPECT_TRUE(editor->hasSelection()) << "the lines stay selected";
    EXPECT_TRUE(editor->hasFocus());
    run("ActionOutdent");
    EXPECT_EQ(editor->text(), "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n");
    // One undo restores the indented text, so the unindent was a single undo step.
    editor->undo();
    EXPECT_EQ(editor->text(), "<ul>\n    <li>a</li>\n    <li>b</li>\n</ul>\n") << "one undo step each";
}

class TemplatePopup : public EditingCommands
{
protected:
    void SetUp() override
    {
        EditingCommands::SetUp();
        // Each template has a name, a description with a trailing space, and code lines in which
        // "|" marks the caret.
        parts->profile.setTemplates(DocumentKind::Html, {{"b", "Bold ", {"<b>|</b>"}},
                                                         {"hr", "Rule ", {"<hr>"}},
                                                         {"a", "Link ", {"<a href=\"|\">|</a>"}},
                                                         {"ul", "List ", {"<ul>", "  <li>|</li>", "</ul>"}}});
        // Script gets one template and CSS none; KindWithoutTemplatesOpensNothing relies on that.
        parts->profile.setTemplates(DocumentKind::Script, {{"if", "Condition ", {"if (|) {", "}"}}});
    }

    // Opens the kind's list in the editor and chooses entry row with Enter.
    void insertTemplate(TEasyEdit *editor, const QString &command, int row)
    {
        run(command);
        QListWidget *list = editor->popupList();
        ASSERT_NE(list, nullptr) << "no pop-up list";
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);
    }
};

TEST_F(TemplatePopup, ListShowsTheKindsTemplatesByNameAndDescription)
{
    TEasyEdit *editor = open("page.html", "");
    run("ActionCodeHtml");
    ASSERT_NE(editor->popupList(), nullptr);
    QStringList lines;
    for (int i = 0; i < editor->popupList()->count(); ++i)
        lines << editor->popupList()->item(i)->text();
    // The names line up in one column ahead of the descriptions, and the trailing spaces of the
    // descriptions are gone.
    EXPECT_EQ(lines, (QStringList{"b   Bold", "hr  Rule", "a   Link", "ul  List"}));
    QTest::keyClick(editor->popupList(), Qt::Key_Escape);
    EXPECT_EQ(editor->popupList(), nullptr);
    EXPECT_EQ(editor->text(), "") << "dismissed: nothing inserted";
}

struct TemplateCaretCase
{
    const char *name;
    const char *command;
    int row;
    // Case name, the command that opens the list, the row chosen in it, and the expected document
    // with "^" for the caret.
    const char *text;  // the document afterwards; "^" marks the caret
};

void PrintTo(const TemplateCaretCase &c, std::ostream *os) { *os << c.name; }

class TemplateCaret : public TemplatePopup, public ::testing::WithParamInterface<TemplateCaretCase> {};

// Into "ab [XX] cd" with XX selected: the list collapses the selection to its
// end, the code goes in there with its line breaks, the caret where the
// first marker stood, nothing selected.
TEST_P(TemplateCaret, CodeGoesInAtTheEndOfTheSelectionCaretAtTheMarker)
{
    // The selection covers "XX" (positions 3 to 5). For row 0 the expected document is "ab
    // XX<b></b>\n cd", with the caret at 8, just after "<b>".
    TEasyEdit *editor = open("page.html", "ab XX cd");
    editor->setSelection(3, 2);
    insertTemplate(editor, QLatin1String(GetParam().command), GetParam().row);
    QString expected = QString::fromUtf8(GetParam().text);
    // The caret index is taken before the "^" is removed, so it counts only the characters in
    // front of the mark.
    const int caret = int(expected.indexOf('^'));
    expected.remove('^');
    EXPECT_EQ(editor->text(), expected);
    EXPECT_EQ(editor->caretPosition(), caret);
    EXPECT_FALSE(editor->hasSelection());
    // A single undo must take back the whole insertion.
    editor->undo();
    EXPECT_EQ(editor->text(), "ab XX cd") << "one undo step";
}

// "<hr>" has no marker, so the caret lands after the inserted line break, at the start of " cd".
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCaret,
    ::testing::Values(TemplateCaretCase{"MarkerBetweenTags", "ActionCodeHtml", 0, "ab XX<b>^</b>\n cd"},
                      TemplateCaretCase{"NoMarkerStartOfTheNextLine", "ActionCodeHtml", 1, "ab XX<hr>\n^ cd"},
                      TemplateCaretCase{"TwoMarkersBothGoneCaretAtTheFirst", "ActionCodeHtml", 2,
                                        "ab XX<a href=\"^\"></a>\n cd"},
                      TemplateCaretCase{"MarkerOnTheSecondLine", "ActionCodeHtml", 3,
                                        "ab XX<ul>\n  <li>^</li>\n</ul>\n cd"},
                      TemplateCaretCase{"ScriptTemplates", "ActionCodeJS", 0, "ab XXif (^) {\n}\n cd"}),
    [](const ::testing::TestParamInfo<TemplateCaretCase> &info) { return std::string(info.param.name); });

TEST_F(TemplatePopup, CrlfDocumentGetsItsOwnLineBreaksAndTheSameCaret)
{
    TEasyEdit *editor = open("page.html", "x\r\ny\r\n");
    editor->setCaretPosition(2);
    insertTemplate(editor, "ActionCodeHtml", 3);
    // "<ul>\n  <li>" is 5 + 6 = 11 characters, so the caret is counted with one character per line
    // break. The encoded text checked next still carries "\r\n".
    EXPECT_EQ(editor->caretPosition(), 2 + 11);
    EXPECT_EQ(QString::fromLatin1(editor->source()->encodedText()), "x\r\n<ul>\r\n  <li></li>\r\n</ul>\r\ny\r\n");
}

// Every template the program ships goes in as its own text: each of its
// lines followed by a line break, the markers gone, and nothing else; the
// caret where the first marker stood, else at the start of the line after
// the code.
TEST_F(EditingCommands, EveryShippedTemplateGoesInAsItsText)
{
    // Reads the template files shipped in the source tree's data directory, not test-made ones.
    parts->profile.loadTemplates(QStringLiteral(QV_SOURCE_DIR "/data/Data/"));
    const struct
    {
        DocumentKind kind;
        const char *file;
        const char *command;
    } kinds[] = {{DocumentKind::Html, "page.html", "ActionCodeHtml"},
                 {DocumentKind::Script, "code.js", "ActionCodeJS"},
                 {DocumentKind::Css, "style.css", "ActionCodeCSS"}};
    for (const auto &kind : kinds) {
        const CodeTemplates templates = parts->profile.templates(kind.kind);
        ASSERT_FALSE(templates.isEmpty()) << kind.file;
        TEasyEdit *editor = open(QLatin1String(kind.file), "");
        for (int row = 0; row < templates.size(); ++row) {
            const CodeTemplate &shipped = templates.at(row);
            SCOPED_TRACE(std::string(kind.file) + ": " + shipped.Name.toStdString());
            // Each row starts from an empty document, so the expected text is the template alone.
            editor->source()->setText(QString());
            run(QLatin1String(kind.command));
            QListWidget *list = editor->popupList();
            ASSERT_NE(list, nullptr);
            list->setCurrentRow(row);
            QTest::keyClick(list, Qt::Key_Return);
            QString expected;
            for (const QString &line : shipped.Code)
                expected += line + QLatin1Char('\n');
            // The first "|" gives the caret. Removing later markers does not shift it, and with no
            // marker the caret is expected at the end of the text.
            const qsizetype marker = expected.indexOf(QLatin1Char('|'));
            expected.remove(QLatin1Char('|'));
            EXPECT_EQ(editor->text(), expected);
            EXPECT_EQ(editor->caretPosition(), marker < 0 ? expected.size() : marker);
        }
    }
}

// This fixture gives CSS no templates, so no list opens and the text stays as it was.
TEST_F(TemplatePopup, KindWithoutTemplatesOpensNothing)
{
    TEasyEdit *editor = open("style.css", "p {}\n");
    run("ActionCodeCSS");
    EXPECT_EQ(editor->popupList(), nullptr);
    EXPECT_EQ(editor->text(), "p {}\n");
}

TEST_F(TemplatePopup, TemplatesChangedInTheProfileReachTheNextList)
{
    TEasyEdit *editor = open("page.html", "");
    // Templates are replaced after the document is open, and the next list must still offer the
    // new set: "<p>|</p>" leaves the caret at 3.
    parts->profile.setTemplates(DocumentKind::Html, {{"p", "Paragraph ", {"<p>|</p>"}}});
    insertTemplate(editor, "ActionCodeHtml", 0);
    EXPECT_EQ(editor->text(), "<p></p>\n");
    EXPECT_EQ(editor->caretPosition(), 3);
}

// The list is as wide as its longest entries, so that each shows whole.
TEST_F(EditingCommands, CharacterListShowsItsEntriesWhole)
{
    open("page.html", "");
    QComboBox *list = chars();
    ASSERT_NE(list, nullptr);
    QStyleOptionComboBox option;
    option.initFrom(list);
    // The width of the edit field as the current style lays it out. Only the first three entries,
    // the named entities, are measured against it.
    const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(list->itemText(i))) << list->itemText(i).toStdString();
    EXPECT_TRUE(list->isVisible());
}

TEST_F(EditingCommands, CharacterListHoldsTheNinetyEightEntriesFirstSelected)
{
    open("page.html", "");
    QComboBox *list = chars();
    ASSERT_NE(list, nullptr);
    // Three named entities followed by the characters 161 to 255 (95 of them) make 98 entries:
    // index 3 is character 161 and index 97 is character 255.
    ASSERT_EQ(list->count(), 98);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->itemText(0), "&amp");
    EXPECT_EQ(list->itemText(1), "&nbsp");
    EXPECT_EQ(list->itemText(2), "&quot");
    EXPECT_EQ(list->itemText(3), QString(QChar(161)));
    EXPECT_EQ(list->itemText(97), QString(QChar(255)));
}

TEST_F(EditingCommands, CharacterListReplacesTheSelectionAndLeavesTheInsertionSelected)
{
    TEasyEdit *editor = open("page.html", "a XX b");
    // A named entity goes in with ";" added, and a character goes in as a numeric reference, so
    // index 3 (character 161) inserts "&#161;". The result replaces "XX" and stays selected from
    // position 2.
    const std::tuple<int, const char *, const char *> cases[] = {
        {3, "&#161;", "a &#161; b"},
        {97, "&#255;", "a &#255; b"},
        {1, "&nbsp;", "a &nbsp; b"},
        {0, "&amp;", "a &amp; b"},
    };
    for (const auto &[index, inserted, text] : cases) {
        editor->source()->setText("a XX b");
        editor->setSelection(2, 2);
        choose(chars(), index);
        EXPECT_EQ(editor->text(), text) << index;
        EXPECT_EQ(editor->selectedText(), inserted) << index;
        EXPECT_EQ(editor->selectionStart(), 2) << index;
    }
}

// The list follows the kind of the current document: the .css file disables it, and the .htm file
// counts as HTML.
TEST_F(EditingCommands, CharacterListOnlyForHtmlDocuments)
{
    open("style.css", "p {}\n");
    EXPECT_FALSE(chars()->isEnabled());
    open("page.htm", "");
    EXPECT_TRUE(chars()->isEnabled());
}

TEST_F(EditingCommands, ScrollHintNamesTheLineComingToTheTop)
{
    QByteArray lines;
    for (int i = 0; i < 300; ++i)
        lines += "line\n";
    TEasyEdit *editor = open("page.html", lines);
    // Lets the editor lay out its 300 lines first, so the scroll bar's maximum is set before the
    // slider is moved.
    QApplication::processEvents();
    QStringList hints;
    QObject::connect(editor, &TEasyEdit::scrollHint, editor,
                     [&hints](TEasyEdit *, int, QString *hint) { hints << *hint; });
    QScrollBar *bar = editor->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 120);
    bar->setSliderDown(true);
    bar->setSliderPosition(120);
    bar->setSliderDown(false);
    // Dragging to 120 and releasing yields exactly one hint, the text the handler writes through
    // the QString pointer.
    EXPECT_EQ(hints, QStringList{"Line: 120"});
}

// Keys that are not disabled without a document, and commands a stale
// enabling might leave on: their handlers find no editor and do nothing.
TEST_F(EditingCommands, NothingHappensWithoutADocument)
{
    // Each command is forced on and triggered with no document open; ActionT1 and ActionB1 stand
    // in for the bookmark keys.
    const QStringList names = {"ActionT1", "ActionB1", "ActionGotoLine", "ActionIndent", "ActionOutdent",
                               "ActionCodeHtml", "ActionCodeJS", "ActionCodeCSS", "ActionPreview",
                               "ActionTextView", "ActionPrevDefault"};
    ASSERT_EQ(window->documents().DocumentCount(), 0);
    for (const QString &name : names) {
        action(name)->setEnabled(true);
        action(name)->trigger();
    }
    chars()->setEnabled(true);
    choose(chars(), 3);
    EXPECT_TRUE(window->WritePreviewCopy().isEmpty());
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(window->documents().DocumentCount(), 0);
    EXPECT_FALSE(window->HasBrowser());
    // Nothing the preview commands would write, such as "brz*" files, may appear in the test
    // directory.
    EXPECT_TRUE(QDir(dir.path()).entryList({"brz*"}, QDir::AllEntries | QDir::System).isEmpty());
    for (const char *name : {"ActionGotoLine", "ActionIndent", "ActionPreview"}) {
        // A state update with no document must switch these commands off again, even though they
        // were forced on.
        window->UpdateActionStates();
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(chars()->isEnabled());
}

} // namespace
} // namespace qv
