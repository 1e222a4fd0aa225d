// The assistant dialog base and the DOCTYPE dialog, driven through their real
// controls: the result contract (OK, Cancel, the close box), Help, a refused
// OK, and a wizard's pages with Back and Next turning into Finish.
#include "assistants/assistantdialog.h"
#include "assistants/frmdoctype.h"
#include "dialogdriver.h"
#include "fakeassistantroles.h"
#include "platform/dialogservice.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::assistants {
namespace {

using namespace qv::testing;

// Fixture for the DOCTYPE dialog. `files` is the fake file role the dialog is given, and it
// records requests such as help topics so the tests can read them back afterwards.
class DocTypeDialog : public ::testing::Test
{
protected:
    // Every test runs between `beginScript` and `endScript`. The wizard test below shows that a
    // script can carry answers, and that any message the code shows is recorded in
    // `DialogService::log()`.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // Each call builds a new dialog, with `docTypeLine` as the text builder. This is why one test
    // can call `run()` twice. The optional is empty when the dialog ends without OK.
    std::optional<QString> run() { return runAssistant<TfrmDocType>(context(), docTypeLine); }
    // The first field is null and `OutputStyle` is default-built. The pointer to `files` stays
    // valid because the fake is a fixture member that outlives every run.
    AssistantContext context() { return {nullptr, OutputStyle{}, &files}; }

    testing::FakeAssistantFiles files;
};

// With no change to any control, OK yields HTML 4.01 Transitional. The public identifier is
// followed by the loose DTD URI.
TEST_F(DocTypeDialog, OkAtOnceGivesHtml401Transitional)
{
    whenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Document Type"));
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboVersion")->currentText(), QStringLiteral("HTML 4.01"));
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboDTD")->currentText(), QStringLiteral("Transitional"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                    "\"http://www.w3.org/TR/html4/loose.dtd\">"));
}

// Index 1 of `ComboVersion` is HTML 3.2. It leaves `ComboDTD` disabled with no current item (-1),
// and `EditURI` disabled and empty. The resulting line therefore has no URI part at all.
TEST_F(DocTypeDialog, Html32EmptiesAndDisablesTheUri)
{
    whenShown([](QDialog *dialog) {
        choose(dialog, "ComboVersion", 1);
        auto *uri = dialog->findChild<QLineEdit *>("EditURI");
        EXPECT_FALSE(uri->isEnabled());
        EXPECT_TRUE(uri->text().isEmpty());
        EXPECT_FALSE(dialog->findChild<QComboBox *>("ComboDTD")->isEnabled());
        EXPECT_EQ(dialog->findChild<QComboBox *>("ComboDTD")->currentIndex(), -1);
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"));
}

// Changing the definition replaces a typed URI; a typed URI is used as it is.
TEST_F(DocTypeDialog, DefinitionOverwritesATypedUriWhichOtherwiseStands)
{
    // Index 3 selects XHTML 1.0. Picking definition 0 (Strict) replaces "typed.dtd" with the
    // Strict URI. "mine.dtd", typed after the last definition change, reaches the result
    // unchanged.
    whenShown([](QDialog *dialog) {
        choose(dialog, "ComboVersion", 3);
        auto *uri = dialog->findChild<QLineEdit *>("EditURI");
        uri->setText(QStringLiteral("typed.dtd"));
        choose(dialog, "ComboDTD", 0);
        EXPECT_EQ(uri->text(), QStringLiteral("http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"));
        uri->setText(QStringLiteral("mine.dtd"));
        click(dialog, "ButtonOK");
    });
    EXPECT_EQ(run(), QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"mine.dtd\">"));
}

// Cancel and `close()` both end the run with an empty optional. No text is built in either case.
TEST_F(DocTypeDialog, CancelAndTheCloseBoxGiveNothing)
{
    whenShown([](QDialog *dialog) { click(dialog, "ButtonCancel"); });
    EXPECT_FALSE(run().has_value());
    whenShown([](QDialog *dialog) { dialog->close(); });
    EXPECT_FALSE(run().has_value());
}

TEST_F(DocTypeDialog, HelpShowsItsTopicAndTheDialogStaysOpen)
{
    // `stillOpen` is read straight after Help and before Cancel closes the dialog. It shows that
    // Help does not end the dialog.
    bool stillOpen = false;
    whenShown([&stillOpen](QDialog *dialog) {
        click(dialog, "ButtonHelp");
        stillOpen = dialog->isVisible();
        click(dialog, "ButtonCancel");
    });
    EXPECT_FALSE(run().has_value());
    EXPECT_TRUE(stillOpen);
    // The fake records the topic as a path. A single click on Help gives exactly one entry.
    EXPECT_EQ(files.helpTopics, QStringList{QStringLiteral("root/doctype.html")});
}

// --- the base, as a wizard: two pages, a required field on the first.

struct TwoPageOptions
{
    // Filled by `options()` from the two edits when Finish is accepted. It is then handed to both
    // the text builder and `needsFirst`.
    QString first;
    QString second;
};

class TwoPageWizard : public AssistantDialog
{
public:
    // The test expects no `ButtonHelp` on this dialog, which is built with an empty third
    // argument.
    explicit TwoPageWizard(const AssistantContext &context)
        : AssistantDialog(context, QStringLiteral("Wizard"), QString())
    {
        // Pages are added in order, so `EditFirst` is page 0 and `EditSecond` is page 1. The
        // object names are how `options()`, `needsFirst` and the test reach each edit.
        for (const char *name : {"EditFirst", "EditSecond"}) {
            auto *edit = new QLineEdit;
            edit->setObjectName(QLatin1String(name));
            addPage(edit);
        }
    }
    TwoPageOptions options() const
    {
        return {findChild<QLineEdit *>("EditFirst")->text(), findChild<QLineEdit *>("EditSecond")->text()};
    }
    // Makes the protected `currentPage()` public, so the test can see which page a refusal returns
    // to.
    int page() const { return currentPage(); }
};

// Validator used by `runAssistant`. A problem carries the message, the caption, the object name of
// the field and its page (0). The test expects the wizard to go back to that page and keep the
// dialog open. It returns nullopt as soon as the first edit has text.
std::optional<InputProblem> needsFirst(const TwoPageOptions &options)
{
    if (options.first.isEmpty())
        return InputProblem{QStringLiteral("Type the first."), kMissingFieldCaption, QStringLiteral("EditFirst"), 0};
    return std::nullopt;
}

TEST(AssistantWizard, NextTurnsIntoFinishAndARefusalReturnsToItsPage)
{
    // This script answers, with OK, the single message box that the refusal raises.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    int pageAtRefusal = -1;
    whenShown([&pageAtRefusal](QDialog *dialog) {
        // The `static_cast` holds only because `runAssistant<TwoPageWizard>` built this dialog.
        auto *wizard = static_cast<TwoPageWizard *>(dialog);
        EXPECT_EQ(dialog->findChild<QPushButton *>("ButtonHelp"), nullptr);
        EXPECT_FALSE(dialog->findChild<QPushButton *>("ButtonBack")->isEnabled());
        EXPECT_EQ(dialog->findChild<QPushButton *>("ButtonNext")->text(), QStringLiteral("Next"));
        // Next from page 0 moves to page 1 and focuses `EditSecond`. The button reads Finish
        // because page 1 is the last page.
        click(dialog, "ButtonNext");
        EXPECT_EQ(wizard->page(), 1);
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit *>("EditSecond"));
        EXPECT_EQ(dialog->findChild<QPushButton *>("ButtonNext")->text(), QStringLiteral("Finish"));
        dialog->findChild<QLineEdit *>("EditSecond")->setText(QStringLiteral("b"));
        click(dialog, "ButtonNext"); // Finish, refused: the first is empty
        pageAtRefusal = wizard->page();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit *>("EditFirst")->setText(QStringLiteral("a"));
        // From page 0 the first Next moves to page 1. The second Next is Finish, which now passes
        // because both edits hold text.
        click(dialog, "ButtonNext");
        click(dialog, "ButtonNext");
    });
    // The builder joins the two texts, so "a" plus "b" gives "ab".
    const std::optional<QString> text = runAssistant<TwoPageWizard>(
        AssistantContext{}, [](const TwoPageOptions &o) { return o.first + o.second; }, needsFirst);
    EXPECT_EQ(text, QStringLiteral("ab"));
    EXPECT_EQ(pageAtRefusal, 0);
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().first().caption, kMissingFieldCaption);
    EXPECT_EQ(DialogService::log().first().icon, MsgIcon::Information);
    DialogService::endScript();
}

} // namespace
} // namespace qv::assistants
