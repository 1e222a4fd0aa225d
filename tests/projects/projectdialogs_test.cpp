// The project dialogs driven for real: the New Project Wizard, Project Options
// and Remove File From Project, alone and through the file services.
#include "filemgrfixture.h"

#include "projects/frmproject.h"
#include "projects/frmremovefile.h"
#include "projects/frmwizproject.h"
#include "platform/helpwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

using namespace qv;
using namespace qv::testing;

namespace {

// Finds a control by object name anywhere below the dialog. EXPECT_NE is used rather than
// ASSERT_NE because gtest's ASSERT macros need a function returning void; a missing name is
// recorded as a failure naming the control, and null is returned to the caller.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget *dialog, const char *name)
{
    // QPushButton::click emits clicked at once, so the dialog's handlers have run by the time this
    // returns, as they would after a user's click.
    child<QPushButton>(dialog, name)->click();
}

// Runs what the modal dialog's user does once it is up.
void whenModal(std::function<void(QWidget *)> act)
{
    // A zero-delay single shot fires only when an event loop runs, which here is the loop of the
    // modal dialog that the call following whenModal opens; by then the dialog is QApplication's
    // active modal widget. The actions must end by closing the dialog, since the waiting call
    // returns only then.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

} // namespace

// Every test starts from a fresh wizard over the fixture's manager, built with the same two flags.
class WizardTest : public FileMgrFixture
{
protected:
    // Held by pointer so it can be built in SetUp, after FileMgrFixture::SetUp has made mgr.
    std::unique_ptr<TfrmWizProject> wizard;

    void SetUp() override
    {
        FileMgrFixture::SetUp();
        wizard = std::make_unique<TfrmWizProject>(mgr.get(), true, false);
    }

    // The wizard's pages are the stacked widget named "Page1"; its current index runs from 0 to 4,
    // the last page being the one where Next reads "Finish".
    int page() { return child<QStackedWidget>(wizard.get(), "Page1")->currentIndex(); }
    // From the first page next(4) reaches the last page, and one more press is Finish.
    void next(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            click(wizard.get(), "BtNext");
    }
};

// A fresh wizard has XHTML on, wrapping off, the template and author edits disabled, and Cancelled
// set; Cancelled only clears when a Finish is accepted.
TEST_F(WizardTest, StartsOnTheFirstPageWithTheGlobalOptions)
{
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("New Project Wizard"));
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(child<QPushButton>(wizard.get(), "BtBack")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(wizard.get(), "CheckXhtml")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(wizard.get(), "CheckWrap")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(wizard.get(), "EditTemplate")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(wizard.get(), "EditAuthor")->isEnabled());
    EXPECT_TRUE(wizard->Cancelled);
}

// One press enables Back; three more reach index 4, where Next turns into "Finish", and going back
// to index 3 restores "Next".
TEST_F(WizardTest, ButtonsFollowThePages)
{
    auto *back = child<QPushButton>(wizard.get(), "BtBack");
    auto *nextButton = child<QPushButton>(wizard.get(), "BtNext");
    next();
    EXPECT_TRUE(back->isEnabled());
    next(3);
    EXPECT_EQ(page(), 4);
    EXPECT_EQ(nextButton->text(), QStringLiteral("Finish"));
    EXPECT_TRUE(back->isEnabled());
    click(wizard.get(), "BtBack");
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(nextButton->text(), QStringLiteral("Next"));
}

// A path typed into the edit is not accepted as a choice. answer(BtnOk) is queued before Finish so
// the message box it raises is answered; Finish then logs exactly one information message, jumps
// back to page 1 where the project file is browsed for, restores "Next" and leaves Cancelled set.
TEST_F(WizardTest, FinishWithATypedNameOnlyAsksForTheBrowseButton)
{
    child<QLineEdit>(wizard.get(), "EditProjectFile")->setText(QStringLiteral("/typed/name.prj"));
    next(4);
    answer(BtnOk);
    next(); // Finish
    EXPECT_TRUE(wizard->Cancelled);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(child<QPushButton>(wizard.get(), "BtNext")->text(), QStringLiteral("Next"));
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].caption, QStringLiteral("No File Name"));
    EXPECT_EQ(DialogService::log()[0].text, QStringLiteral("You must select a name and location for the new project."));
    EXPECT_EQ(DialogService::log()[0].icon, MsgIcon::Information);
}

TEST_F(WizardTest, BrowsingSetsRootAndReplacesTheBasePath)
{
    auto *base = child<QLineEdit>(wizard.get(), "EditBasePath");
    base->setText(QStringLiteral("typed before"));
    answers << chosen(QStringLiteral("/Sites/Shop/shop.prj"));
    click(wizard.get(), "ButBrowseProject");
    EXPECT_EQ(wizard->ProjectFileName, QStringLiteral("/Sites/Shop/shop.prj"));
    EXPECT_EQ(child<QLineEdit>(wizard.get(), "EditProjectFile")->text(), QStringLiteral("/Sites/Shop/shop.prj"));
    EXPECT_EQ(wizard->RootDir, QStringLiteral("/Sites/Shop/root/"));
    EXPECT_EQ(base->text(), QStringLiteral("file:///Sites/Shop/root/"));

    click(wizard.get(), "ButBrowseProject"); // cancelled
    EXPECT_EQ(wizard->ProjectFileName, QStringLiteral("/Sites/Shop/shop.prj"));
}

// Ticking the template box enables its edit; a cancelled Browse keeps the previous text, unlike
// the Options dialog below, and unticking both clears and disables the edit.
TEST_F(WizardTest, TemplateEditEmptiesWhenUncheckedAndKeepsOnCancelledBrowse)
{
    auto *check = child<QCheckBox>(wizard.get(), "CheckTemplate");
    auto *edit = child<QLineEdit>(wizard.get(), "EditTemplate");
    check->click();
    EXPECT_TRUE(edit->isEnabled());
    answers << chosen(QStringLiteral("/t/template.html"));
    click(wizard.get(), "ButTemplate");
    EXPECT_EQ(edit->text(), QStringLiteral("/t/template.html"));
    click(wizard.get(), "ButTemplate"); // cancelled
    EXPECT_EQ(edit->text(), QStringLiteral("/t/template.html"));
    check->click();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(edit->isEnabled());
}

// With a project file chosen and the template box ticked but no template file given, Finish logs a
// "No Template File" message and returns to page 2 instead of closing, still Cancelled.
TEST_F(WizardTest, FinishWithTemplateCheckedButEmptyGoesToTheTemplatePage)
{
    answers << chosen(QStringLiteral("/Sites/a/a.prj"));
    click(wizard.get(), "ButBrowseProject");
    child<QCheckBox>(wizard.get(), "CheckTemplate")->click();
    next(4);
    answer(BtnOk);
    next();
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(wizard->Cancelled);
    EXPECT_EQ(DialogService::log().last().caption, QStringLiteral("No Template File"));
}

TEST_F(WizardTest, FinishHandsBackEveryValue)
{
    answers << chosen(QStringLiteral("/Sites/a/a.prj"));
    click(wizard.get(), "ButBrowseProject");
    child<QCheckBox>(wizard.get(), "CheckComments")->click();
    child<QLineEdit>(wizard.get(), "EditAuthor")->setText(QStringLiteral("Ann"));
    child<QLineEdit>(wizard.get(), "EditCompany")->setText(QStringLiteral("Shop Ltd"));
    child<QCheckBox>(wizard.get(), "CheckWrap")->click();
    next(5);
    EXPECT_FALSE(wizard->Cancelled);
    EXPECT_EQ(wizard->Values.BasePath, QStringLiteral("file:///Sites/a/root/"));
    EXPECT_EQ(wizard->Values.BaseDir, QStringLiteral("file:///Sites/a/root/"));
    EXPECT_TRUE(wizard->Values.UseComments);
    EXPECT_EQ(wizard->Values.Author, QStringLiteral("Ann"));
    EXPECT_EQ(wizard->Values.Company, QStringLiteral("Shop Ltd"));
    EXPECT_TRUE(wizard->Values.ProjectXhtml);
    EXPECT_TRUE(wizard->Values.ProjectWrapping);
}

TEST_F(WizardTest, CancelLeavesItCancelled)
{
    // Cancel rejects the dialog and leaves Cancelled at its initial true.
    click(wizard.get(), "BtCancel");
    EXPECT_TRUE(wizard->Cancelled);
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
}

TEST_F(WizardTest, HelpShowsItsPage)
{
    // The help window the button opens is the one HelpWindow::current() then returns.
    click(wizard.get(), "ButHelp");
    ASSERT_NE(HelpWindow::current(), nullptr);
    EXPECT_TRUE(HelpWindow::current()->isVisible());
}

TEST_F(FileMgrFixture, NewProjectRunsTheWizardAndCreatesTheProject)
{
    // The old project is loaded first, with savedesktop=1, so the test shows that options the
    // wizard does not show carry over from the project open before into the new file. The wizard
    // runs inside NewProject through whenModal: Browse picks shop/shop.prj, four presses reach the
    // last page and the fifth finishes.
    const QString prj = dir() + QStringLiteral("shop/shop.prj");
    QDir().mkpath(dir() + QStringLiteral("shop"));
    write(dir() + QStringLiteral("old/old.prj"), "[Project]\r\nsavedesktop=1\r\n");
    mgr->LoadProject(dir() + QStringLiteral("old/old.prj"));
    answers << chosen(prj);
    whenModal([](QWidget *wizard) {
        click(wizard, "ButBrowseProject");
        for (int i = 0; i < 5; ++i)
            click(wizard, "BtNext");
    });
    mgr->NewProject();
    EXPECT_EQ(mgr->ProjectFile(), prj);
    EXPECT_EQ(mgr->RootDir(), dir() + QStringLiteral("shop/root/"));
    EXPECT_EQ(mgr->Options().BasePath, QStringLiteral("file://") + dir() + QStringLiteral("shop/root/"));
    EXPECT_TRUE(mgr->Options().SaveDesktop) << "kept from the project open before";
    EXPECT_TRUE(read(prj).contains("savedesktop=1"));
    EXPECT_EQ(main.pageWizardRuns, 1);
}

TEST_F(FileMgrFixture, NewProjectCancelledInTheWizardLeavesNoProject)
{
    // The project from createProject does not stay open once the wizard that NewProject runs is
    // cancelled.
    createProject();
    whenModal([](QWidget *wizard) { click(wizard, "BtCancel"); });
    mgr->NewProject();
    EXPECT_FALSE(mgr->ProjectOpen());
}

// Every Options test starts from a loaded project whose file sets a base path, the template off
// but with a file named, comments on with an author, and save desktop on.
class OptionsTest : public FileMgrFixture
{
protected:
    QString prj;
    void SetUp() override
    {
        FileMgrFixture::SetUp();
        prj = dir() + QStringLiteral("p/p.prj");
        write(prj, "[Project]\r\nbasepath=http://x/\r\ntemplate=0\r\ntemplatefile=/t/t.html\r\ncomments=1\r\n"
                   "author=Ann\r\nsavedesktop=1\r\n");
        mgr->LoadProject(prj);
    }
};

TEST_F(OptionsTest, FillsTheControlsFromTheProject)
{
    // The dialog mirrors the file: the template file shows though its edit is disabled because
    // template=0, and the author edit is enabled with comments=1.
    whenModal([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Project Options"));
        EXPECT_EQ(child<QLineEdit>(dialog, "EditBasePath")->text(), QStringLiteral("http://x/"));
        EXPECT_EQ(child<QLineEdit>(dialog, "EditTemplate")->text(), QStringLiteral("/t/t.html"))
            << "shown even when the template is off";
        EXPECT_FALSE(child<QLineEdit>(dialog, "EditTemplate")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>(dialog, "EditAuthor")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(dialog, "EditAuthor")->text(), QStringLiteral("Ann"));
        click(dialog, "ButCancel");
    });
    mgr->EditProjectOptions();
    // The hand-written file had no name= line and a save writes one, so its absence shows that
    // Cancel saved nothing.
    EXPECT_FALSE(read(prj).contains("name=")) << "cancel writes nothing";
}

TEST_F(OptionsTest, OkStoresTheOptionsAndSaves)
{
    // XHTML is off in the loaded file, so the click turns it on; the dialog has no SaveDesktop
    // control, and the value loaded from the file must come through the OK unchanged.
    whenModal([](QWidget *dialog) {
        child<QCheckBox>(dialog, "CheckXhtml")->click();
        child<QLineEdit>(dialog, "EditBasePath")->setText(QStringLiteral("http://y/"));
        click(dialog, "ButOk");
    });
    mgr->EditProjectOptions();
    EXPECT_TRUE(mgr->ProjectXhtml());
    EXPECT_EQ(mgr->BaseUrl(QString()), QStringLiteral("http://y/"));
    EXPECT_TRUE(mgr->Options().SaveDesktop) << "passes through";
    EXPECT_TRUE(read(prj).contains("basepath=http://y/"));
    EXPECT_TRUE(read(prj).contains("xhtml=1"));
}

TEST_F(OptionsTest, CancelledTemplateBrowseEmptiesTheEdit)
{
    // In this dialog a cancelled template Browse empties the edit. OK with the template ticked but
    // empty raises a message, answered by the BtnOk queued just before, and keeps the dialog open;
    // Cancel then closes it, so UseTemplate stays off as loaded and exactly one message is
    // recorded, prefixed with its caption.
    whenModal([](QWidget *dialog) {
        child<QCheckBox>(dialog, "CheckTemplate")->click();
        child<QLineEdit>(dialog, "EditTemplate")->setText(QStringLiteral("/t/x.html"));
        click(dialog, "ButTemplate"); // cancelled
        EXPECT_EQ(child<QLineEdit>(dialog, "EditTemplate")->text(), QString());
        DialogService::addAnswer(DialogAnswer::pressing(BtnOk));
        click(dialog, "ButOk"); // template on but empty: stays open
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, "ButCancel");
    });
    mgr->EditProjectOptions();
    EXPECT_FALSE(mgr->UseTemplate());
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("No Template File: ")));
}

// The file lists twice.html under both Other and Html, and writes its sections in an order
// different from the one the dialog lists them in.
class RemoveDialogTest : public FileMgrFixture
{
protected:
    void SetUp() override
    {
        FileMgrFixture::SetUp();
        const QString prj = dir() + QStringLiteral("p/p.prj");
        write(prj, "[Other]\r\nFiles=twice.html,o.txt\r\n[Html]\r\nFiles=index.html,twice.html\r\n"
                   "[Images]\r\nFiles=images/a.gif\r\n");
        mgr->LoadProject(prj);
    }
};

TEST_F(RemoveDialogTest, ListsEveryEntryInCategoryOrder)
{
    // Entries are listed by category, Html, Images, Other, whatever the order in the file, and
    // duplicates each get a row; Remove stays disabled until a row is selected.
    TfrmRemoveFile dialog(mgr.get());
    auto *list = child<QListWidget>(&dialog, "ListBox");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    EXPECT_EQ(items, QStringList({QStringLiteral("index.html"), QStringLiteral("twice.html"),
                                  QStringLiteral("images/a.gif"), QStringLiteral("twice.html"),
                                  QStringLiteral("o.txt")}));
    EXPECT_FALSE(child<QPushButton>(&dialog, "ButRemove")->isEnabled());
}

TEST_F(RemoveDialogTest, RemoveTakesTheEntryFromTheFirstCategory)
{
    TfrmRemoveFile dialog(mgr.get());
    auto *list = child<QListWidget>(&dialog, "ListBox");
    // Row 3 is the second "twice.html", the one listed under Other, yet the Html entry is the one
    // removed: removal goes by name to the first category that holds it, not by row.
    list->setCurrentRow(3);
    EXPECT_TRUE(child<QPushButton>(&dialog, "ButRemove")->isEnabled());
    click(&dialog, "ButRemove");
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Html")), QStringList{QStringLiteral("index.html")});
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Other")),
              QStringList({QStringLiteral("twice.html"), QStringLiteral("o.txt")}));
}

TEST_F(RemoveDialogTest, CancelChangesNothing)
{
    TfrmRemoveFile dialog(mgr.get());
    child<QListWidget>(&dialog, "ListBox")->setCurrentRow(0);
    click(&dialog, "ButCancel");
    // Html keeps both of its entries after a row was selected and Cancel pressed.
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Html")).size(), 2);
}
