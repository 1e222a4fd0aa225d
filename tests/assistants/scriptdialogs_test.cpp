// The four script dialogs driven through their real controls: the memo shows
// exactly the text OK returns (CRLF included), the checks of the function and
// array dialogs, the array grid, the conditional's enabling and indentation,
// and the loop's condition taken from its variable.
#include "assistants/frmjsarray.h"
#include "assistants/frmjscondition.h"
#include "assistants/frmjsfunction.h"
#include "assistants/frmjsloop.h"
#include "assistants/jscriptmod.h"
#include "dialogdriver.h"
#include "platform/dialogservice.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::assistants {
namespace {

using testing::click;
using testing::whenShown;

// A wrong control name records a failure that names the control, then returns nullptr to the
// caller.
QLineEdit *edit(QDialog *dialog, const char *name)
{
    auto *e = dialog->findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
}

void type(QDialog *dialog, const char *name, const char *text)
{
    // keyClicks sends one key event per character, so the dialog's change handlers run as they
    // would for a user typing.
    QTest::keyClicks(edit(dialog, name), QLatin1String(text));
}

void clickRadio(QDialog *dialog, const char *name)
{
    // click() emits the same signals as a mouse click, so the dialog switches its form and
    // controls.
    dialog->findChild<QRadioButton *>(QLatin1String(name))->click();
}

QString preview(QDialog *dialog)
{
    // Every dialog passed in must derive from ScriptAssistantDialog. previewText gives the CRLF
    // text that OK would return.
    return static_cast<ScriptAssistantDialog *>(dialog)->previewText();
}

QString memoText(QDialog *dialog)
{
    // QPlainTextEdit::toPlainText joins the lines with bare line feeds, so the memo's text differs
    // from the returned text only by the missing carriage returns.
    return dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo"))->toPlainText();
}

class ScriptDialogs : public ::testing::Test
{
protected:
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // No editor and no file service: only the indent matters to these dialogs, and it is given as
    // that many blanks.
    AssistantContext context(int indent = 0) const
    {
        OutputStyle style;
        style.IndentText = QString(indent, QLatin1Char(' '));
        return {nullptr, style, nullptr};
    }
};

TEST_F(ScriptDialogs, FunctionPreviewHoldsTheCrlfTextOkReturns)
{
    // Starts as "-" so that an unset value cannot pass the empty check at the end.
    QString shownBefore = QStringLiteral("-");
    QString shown;
    QString previewed;
    whenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create Basic JavaScript Function"));
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
        EXPECT_TRUE(memo->isReadOnly());
        shownBefore = memo->toPlainText();
        type(dialog, "EditName", "add");
        type(dialog, "EditPar", "a, b");
        shown = memoText(dialog);
        previewed = preview(dialog);
        EXPECT_EQ(dialog->findChild<QPushButton *>("Button1")->text(), QStringLiteral("&OK"));
        click(dialog, "Button1");
    });
    const QString text = TJScriptMod::GetFunctionCode(context());
    EXPECT_EQ(text, QStringLiteral("function add(a, b){\r\n\r\n}\r\n"));
    EXPECT_EQ(previewed, text);
    EXPECT_EQ(shown, QStringLiteral("function add(a, b){\n\n}\n"));
    // The memo stays empty until the first change, even though the dialog already has a form
    // chosen.
    EXPECT_EQ(shownBefore, QString()) << "empty until the first change";
}

TEST_F(ScriptDialogs, FunctionNeedsAName)
{
    // OK without a name shows one box, answered by the scripted OK. The dialog stays open with
    // focus on the name, and Escape then cancels it, returning an empty string.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    QString focused;
    whenShown([&focused](QDialog *dialog) {
        type(dialog, "EditPar", "x");
        click(dialog, "Button1");
        focused = dialog->focusWidget()->objectName();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(TJScriptMod::GetFunctionCode(context()), QString());
    EXPECT_EQ(focused, QStringLiteral("EditName"));
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].caption, QStringLiteral("Missing Name"));
    EXPECT_EQ(DialogService::log()[0].text, QStringLiteral("You must enter at least a name for the function."));
}

void setCell(QDialog *dialog, int row, int column, const char *text)
{
    auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("Grid"));
    // The grid takes ownership of the new item, which replaces any item already in that cell.
    grid->setItem(row, column, new QTableWidgetItem(QLatin1String(text)));
}

// In the named form each row with a key writes name[key] = "value". The key is unquoted, the value
// is quoted as given, and row 1, left empty, is skipped. The indexed form hides the value column,
// widens the first to 340 and writes name[row] = "key" by row number. The first OK, before a name
// is typed, only logs the message.
TEST_F(ScriptDialogs, ArrayNamedAndIndexed)
{
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    QString named;
    whenShown([&named](QDialog *dialog) {
        auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("Grid"));
        EXPECT_EQ(grid->rowCount(), 12);
        EXPECT_EQ(grid->columnWidth(0), 160);
        EXPECT_EQ(dialog->findChild<QSpinBox *>("Up")->toolTip(), QStringLiteral("Change Count"));
        click(dialog, "Button1"); // no name yet
        type(dialog, "EditName", "colours");
        setCell(dialog, 0, 0, "red");
        setCell(dialog, 0, 1, "#FF0000");
        setCell(dialog, 2, 0, "say");
        setCell(dialog, 2, 1, "a \"quote\"");
        named = preview(dialog);

        clickRadio(dialog, "RadioI");
        EXPECT_TRUE(grid->isColumnHidden(1));
        EXPECT_EQ(grid->columnWidth(0), 340);
        EXPECT_EQ(dialog->findChild<QLabel *>("LName")->text(), QStringLiteral("Value:"));
        EXPECT_TRUE(dialog->findChild<QLabel *>("LValue")->isHidden());
        click(dialog, "Button1");
    });
    EXPECT_EQ(TJScriptMod::GetArrayCode(context()),
              QStringLiteral("var colours = new Array();\r\ncolours[0] = \"red\";\r\ncolours[2] = \"say\";\r\n"));
    EXPECT_EQ(named, QStringLiteral("var colours = new Array();\r\ncolours[red] = \"#FF0000\";\r\n"
                                    "colours[say] = \"a \"quote\"\";\r\n"));
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].text, QStringLiteral("You must enter at least a name for the array."));
}

// Removed rows are no longer written; neither Enter nor Esc closes the dialog.
TEST_F(ScriptDialogs, ArrayRowCountAndKeys)
{
    bool openAfterKeys = false;
    whenShown([&openAfterKeys](QDialog *dialog) {
        type(dialog, "EditName", "a");
        setCell(dialog, 0, 0, "k0");
        setCell(dialog, 3, 0, "k3");
        // Shrinking to two rows drops the k3 row. Growing back to five brings it back empty, so
        // only row 0 is written, with an empty value.
        dialog->findChild<QSpinBox *>("Up")->setValue(2);
        EXPECT_EQ(dialog->findChild<QTableWidget *>("Grid")->rowCount(), 2);
        dialog->findChild<QSpinBox *>("Up")->setValue(5);
        QTest::keyClick(edit(dialog, "EditName"), Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterKeys = dialog->isVisible();
        click(dialog, "Button1");
    });
    EXPECT_EQ(TJScriptMod::GetArrayCode(context()), QStringLiteral("var a = new Array();\r\na[k0] = \"\";\r\n"));
    EXPECT_TRUE(openAfterKeys);
}

TEST_F(ScriptDialogs, ConditionalFormsAndIndentation)
{
    QStringList texts;
    whenShown([&texts](QDialog *dialog) {
        EXPECT_FALSE(edit(dialog, "EditVar")->isEnabled());
        EXPECT_FALSE(edit(dialog, "EditFalse")->isEnabled());
        EXPECT_FALSE(edit(dialog, "EditEval")->isEnabled());
        type(dialog, "EditCond", "a");
        texts << preview(dialog);
        clickRadio(dialog, "RadioElse");
        texts << preview(dialog);
        clickRadio(dialog, "RadioE");
        EXPECT_TRUE(edit(dialog, "EditVar")->isEnabled());
        type(dialog, "EditVar", "x");
        // Index 4 of the operator combo is ">". Choosing it enables the value field used in the
        // ternary's comparison.
        dialog->findChild<QComboBox *>("ComboType")->setCurrentIndex(4); // ">"
        EXPECT_TRUE(edit(dialog, "EditEval")->isEnabled());
        type(dialog, "EditEval", "5");
        texts << preview(dialog);
        // The variable stays enabled, although if...else does not use it.
        clickRadio(dialog, "RadioElse");
        EXPECT_TRUE(edit(dialog, "EditVar")->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        // The second button returns nothing, so the condition call gives an empty string. Escape
        // before it left the dialog open.
        click(dialog, "Button2");
    });
    EXPECT_EQ(TJScriptMod::GetConditionCode(context(6)), QString());
    ASSERT_EQ(texts.size(), 3);
    // Each line carries the six-blank indent. In the expected if...else text the first line begins
    // with a tab, the following lines with the six blanks.
    EXPECT_EQ(texts[0], QStringLiteral("      if(a){\r\n      true statements;\r\n      }\r\n"));
    EXPECT_EQ(texts[1], QStringLiteral("\tif(a){\r\n      true statements;\r\n      }else{\r\n"
                                       "      false statements;\r\n      }\r\n"));
    EXPECT_EQ(texts[2], QStringLiteral("var x = (a>5) ? true statements : false statements;\r\n"));
}

TEST_F(ScriptDialogs, OkBeforeAnyChangeReturnsNothing)
{
    // OK before any change returns an empty string from both the conditional and the loop dialog.
    whenShown([](QDialog *dialog) { click(dialog, "Button1"); });
    EXPECT_EQ(TJScriptMod::GetConditionCode(context()), QString());
    whenShown([](QDialog *dialog) { click(dialog, "Button1"); });
    EXPECT_EQ(TJScriptMod::GetLoopCode(context()), QString());
}

TEST_F(ScriptDialogs, LoopConditionStartsFromTheVariable)
{
    QStringList texts;
    whenShown([&texts](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Looping"));
        type(dialog, "EditCond", "old");
        type(dialog, "EditVar", "i");
        // Leaving the variable field replaces the condition with the variable's name, so the typed
        // "old" is discarded.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit(dialog, "EditVar"), &leave);
        EXPECT_EQ(edit(dialog, "EditCond")->text(), QStringLiteral("i"));
        edit(dialog, "EditCond")->setText(QStringLiteral("i<10"));
        type(dialog, "EditInit", "0");
        texts << preview(dialog);
        clickRadio(dialog, "RadioW");
        // In the while form, index 1 of the type combo makes the step i--, which the do form then
        // keeps.
        dialog->findChild<QComboBox *>("ComboType")->setCurrentIndex(1);
        texts << preview(dialog);
        clickRadio(dialog, "RadioDo");
        click(dialog, "Button1");
    });
    // The returned loop text has no leading blanks, even though the context asks for a four-blank
    // indent.
    texts << TJScriptMod::GetLoopCode(context(4));
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("for(var i = 0; i<10; i++){\r\n\r\ncode statements;\r\n\r\n}\r\n"));
    EXPECT_EQ(texts[1], QStringLiteral("var i = 0;\r\nwhile(i<10){\r\n\r\ncode statements;\r\n\r\ni--;\r\n}\r\n"));
    EXPECT_EQ(texts[2], QStringLiteral("var i = 0;\r\ndo{\r\n\r\ncode statements;\r\n\r\ni--;\r\n}while(i<10);\r\n"));
}

} // namespace
} // namespace qv::assistants
