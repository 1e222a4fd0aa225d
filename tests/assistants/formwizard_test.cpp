// The form wizard driven through its pages: the fields in their order and
// starting ticks, the text of the defaults and of other choices, and the
// refused Finish returning to the action's page.
#include "assistants/frmwizforms.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"
#include "wizardtestlines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace qv::assistants {
namespace {

using testing::click;
using testing::control;
using testing::whenShown;

// Each test runs the real wizard dialog modally. Its clicks are queued with whenShown before run
// starts the modal loop.
class FormWizard : public ::testing::Test
{
protected:
    // Gives each test a fresh dialog script, ended in TearDown, so message boxes go through the
    // script and its log, which the refusal test reads.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // Returns the built text on Finish and nothing on Cancel. The builder lambda captures
    // selection by reference, so it is only valid while run is executing.
    std::optional<QString> run(const QString &selection = QString())
    {
        // CheckFormFields is the check Finish makes. A refusal keeps the dialog open.
        return runAssistant<TfrmWizForms>(
            AssistantContext{nullptr, OutputStyle{}, &files},
            [&](const FormWizardOptions &options) { return BuildFormText(options, selection); }, CheckFormFields);
    }

    // Records the help topics the dialog asks for. HelpShowsItsTopic reads them.
    testing::FakeAssistantFiles files;
};

// Next to the action's page, type it, then on to Finish.
void finishWithAction(QDialog *dialog, const QString &action)
{
    // Two Next clicks reach page index 2, the action's page, as the refusal test confirms.
    click(dialog, "ButtonNext");
    click(dialog, "ButtonNext");
    control<QLineEdit>(dialog, "EditAction")->setText(action);
    // Three more clicks pass the last two pages. The third press is Finish, so there are five
    // pages in all.
    click(dialog, "ButtonNext");
    click(dialog, "ButtonNext");
    click(dialog, "ButtonNext");
}

// Indices follow the list order, so 10 is Submit Button, 3 is Street Address, 6 is Country and 7
// is Zip Code.
void tickOnly(QDialog *dialog, QList<int> ticked)
{
    auto *list = control<QListWidget>(dialog, "CheckList");
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
}

QStringList row(const QString &first, const QString &second)
{
    return {"    <tr>", "        <td>" + first, "        </td>", "        <td>" + second, "        </td>", "    </tr>"};
}

TEST_F(FormWizard, FieldsInTheirOrderWithTheirTicks)
{
    QStringList entries;
    QList<bool> ticks;
    // Reads the starting state, then cancels so that run returns nothing.
    whenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Basic Form Wizard"));
        auto *list = control<QListWidget>(dialog, "CheckList");
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        for (int i = 0; i < list->count(); ++i) {
            entries << list->item(i)->text();
            ticks << (list->item(i)->checkState() == Qt::Checked);
        }
        EXPECT_EQ(control<QComboBox>(dialog, "ComboMethod")->currentText(), QStringLiteral("get"));
        EXPECT_EQ(control<QComboBox>(dialog, "ComboEnc")->currentText(),
                  QStringLiteral("application/x-www-form-urlencoded"));
        // Editable, so a typed encoding can be used in place of the listed ones.
        EXPECT_TRUE(control<QComboBox>(dialog, "ComboEnc")->isEditable());
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_EQ(entries, QStringList({"First Name", "Last Name", "Email Address", "Street Address", "City", "State",
                                    "Country", "Zip Code", "Comments (Text Area)", "Reset Button", "Submit Button"}));
    EXPECT_EQ(ticks, QList<bool>({true, true, true, false, false, false, false, false, true, true, true}));
}

TEST_F(FormWizard, DefaultsWithAnAction)
{
    whenShown([](QDialog *dialog) { finishWithAction(dialog, QStringLiteral("send.php")); });
    QStringList lines = {"<table>",
                         "    <form action=\"send.php\" enctype=\"application/x-www-form-urlencoded\" method=\"get\">"};
    lines << row("First Name:", "<input name=\"first_name\" type=\"text\">")
          << row("Last Name:", "<input name=\"last_name\" type=\"text\">")
          << row("Email:", "<input name=\"email\" type=\"text\">")
          << row("Comments:", "<textarea cols=\"40\" rows=\"4\"></textarea>")
          << row("", "<input type=\"reset\" value=\"Reset Form\"><input type=\"submit\" value=\"Submit Data\">")
          << "    </form>"
          << "</table>";
    EXPECT_EQ(run(), crlfLines(lines));
}

TEST_F(FormWizard, OtherChoicesThroughTheControls)
{
    const struct
    {
        const char *name;
        QList<int> ticked;
        const char *method;
        const char *encoding;
        QString selection;
        QStringList expected;
    } cases[] = {
        {"NothingTicked", {}, "get", nullptr, {},
         {"<table>", "    <form action=\"a\" enctype=\"application/x-www-form-urlencoded\" method=\"get\">",
          "    </form>", "</table>"}},
        {"OnlySubmitPostedAsTypedTextWithSelection", {10}, "post", "text/plain", "Hello",
         QStringList{"Hello", "<table>", "    <form action=\"a\" enctype=\"text/plain\" method=\"post\">"}
             + row("", "<input type=\"submit\" value=\"Submit Data\">") + QStringList{"    </form>", "</table>"}},
        {"AddressFieldsInListOrder", {7, 3, 6}, "get", "multipart/form-data", {},
         QStringList{"<table>", "    <form action=\"a\" enctype=\"multipart/form-data\" method=\"get\">"}
             + row("Street:", "<input name=\"street\" type=\"text\">")
             + row("Country:", "<input name=\"country\" type=\"text\">")
             + row("Zip Code:", "<input name=\"zip_code\" type=\"text\">") + QStringList{"    </form>", "</table>"}},
    };
    for (const auto &c : cases) {
        // Captures the case by reference. It stays valid because run finishes before the loop
        // moves on.
        whenShown([&c](QDialog *dialog) {
            tickOnly(dialog, c.ticked);
            control<QComboBox>(dialog, "ComboMethod")->setCurrentText(QLatin1String(c.method));
            // A null encoding keeps the combo's default.
            if (c.encoding)
                control<QComboBox>(dialog, "ComboEnc")->setCurrentText(QLatin1String(c.encoding));
            finishWithAction(dialog, QStringLiteral("a"));
        });
        // The case name in the message shows which row failed.
        EXPECT_EQ(run(c.selection), crlfLines(c.expected)) << c.name;
    }
}

TEST_F(FormWizard, AnEmptyActionReturnsToItsPageWithTheFocusInIt)
{
    // Queues one OK answer for the single message box the refused Finish shows.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    int pageAfterRefusal = -1;
    QString nextCaption;
    bool focusInAction = false;
    whenShown([&](QDialog *dialog) {
        // With the action still empty, the fifth click is Finish.
        for (int page = 0; page < 5; ++page)
            click(dialog, "ButtonNext"); // the last is Finish, refused
        EXPECT_TRUE(dialog->isVisible());
        pageAfterRefusal = control<QStackedWidget>(dialog, "Pages")->currentIndex();
        nextCaption = control<QPushButton>(dialog, "ButtonNext")->text();
        // The refusal sends the wizard back to the action's page, gives Next back its caption and
        // puts the focus in EditAction.
        focusInAction = dialog->focusWidget() == control<QLineEdit>(dialog, "EditAction");
        control<QLineEdit>(dialog, "EditAction")->setText("go.cgi");
        // From page 2, three clicks reach Finish again, and this time it is accepted.
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
    });
    const std::optional<QString> text = run();
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->startsWith("<table>\r\n    <form action=\"go.cgi\""));
    EXPECT_EQ(pageAfterRefusal, 2);
    EXPECT_EQ(nextCaption, QStringLiteral("Next"));
    EXPECT_TRUE(focusInAction);
    // Only the refusal showed a box: an information box with just OK, carrying the problem's
    // caption and text.
    ASSERT_EQ(DialogService::log().size(), 1);
    const DialogRecord refusal = DialogService::log().first();
    EXPECT_EQ(refusal.caption, QStringLiteral("Missing Field"));
    EXPECT_EQ(refusal.text, QStringLiteral("You must type in an action for the form."));
    EXPECT_EQ(refusal.icon, MsgIcon::Information);
    EXPECT_EQ(refusal.buttons, int(BtnOk));
}

TEST_F(FormWizard, HelpShowsItsTopic)
{
    whenShown([](QDialog *dialog) {
        // Help asks the files fake for the wizard's topic. Cancel then closes the dialog with no
        // text.
        click(dialog, "ButtonHelp");
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/formwiz.html")});
}

} // namespace
} // namespace qv::assistants
