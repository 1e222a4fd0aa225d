// Each insertion the window makes into a page (a template, the character
// list, a paste, indent) is an undo step of its own: typed just
// before it, one Undo takes the insertion back and leaves the typing, with
// the caret where it was.
#include "app/commandbindings.h"
#include "app/commanddispatch.h"
#include "openwindow.h"
#include "settings/editorprofile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <functional>

namespace qv {
namespace {

using testing::OpenWindowTest;

// Declared ahead because each row's insert function takes the fixture by reference.
class InsertionUndo;

struct InsertionCase
{
    const char *name;
    std::function<void(InsertionUndo &, TEasyEdit *)> insert;
};

void PrintTo(const InsertionCase &c, std::ostream *os) { *os << c.name; }

class InsertionUndo : public OpenWindowTest, public ::testing::WithParamInterface<InsertionCase>
{
public:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        // Gives Html pages a single template, so the template popup has an entry to pick.
        parts->profile.setTemplates(DocumentKind::Html, {{"b", "Bold ", {"<b>|</b>"}}});
    }
    // Setting the index does not emit activated, so the signal is sent by hand to run the window's
    // handler for the chosen entry.
    void choose(const char *list, int index)
    {
        QComboBox *combo = window->commands().registry().comboBox(QLatin1String(list));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), index);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Lets the table's lambdas run a command by name through the fixture.
    void runCommand(const char *name) { run(QLatin1String(name)); }
};

TEST_P(InsertionUndo, IsAStepOfItsOwnAfterTyping)
{
    TEasyEdit *editor = open("page.html", "<p>ab</p>\n");
    editor->setFocus();
    // The caret sits at 5, between "ab" and "</p>", so typing "xy" leaves it at 7.
    editor->setCaretPosition(5);
    QTest::keyClicks(editor, "xy");
    ASSERT_EQ(editor->text(), "<p>abxy</p>\n");
    GetParam().insert(*this, editor);
    ASSERT_NE(editor->text(), "<p>abxy</p>\n") << "nothing was inserted";
    // The first Undo must remove only the insertion and bring the caret back to 7. The second must
    // remove the typing, which shows the typing was a separate step.
    run("ActionUndo");
    EXPECT_EQ(editor->text(), "<p>abxy</p>\n") << "undo took the typing with the insertion";
    EXPECT_EQ(editor->caretPosition(), 7);
    run("ActionUndo");
    EXPECT_EQ(editor->text(), "<p>ab</p>\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, InsertionUndo,
    ::testing::Values(InsertionCase{"Template",
                                    [](InsertionUndo &t, TEasyEdit *editor) {
                                        // Opens the template popup, where Return takes the entry
                                        // shown first.
                                        t.runCommand("ActionCodeHtml");
                                        ASSERT_NE(editor->popupList(), nullptr);
                                        QTest::keyClick(editor->popupList(), Qt::Key_Return);
                                    }},
                      InsertionCase{"CharacterList", [](InsertionUndo &t, TEasyEdit *) { t.choose("ComboChars", 1); }},
                      InsertionCase{"PasteCommand",
                                    [](InsertionUndo &t, TEasyEdit *) {
                                        QApplication::clipboard()->setText("zz");
                                        t.runCommand("ActionPaste");
                                    }},
                      InsertionCase{"IndentCommand", [](InsertionUndo &t, TEasyEdit *editor) {
                                        // Selects "<p>abxy", the first 7 characters, so Indent has
                                        // a line to work on.
                                        editor->setSelection(0, 7);
                                        t.runCommand("ActionIndent");
                                    }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
