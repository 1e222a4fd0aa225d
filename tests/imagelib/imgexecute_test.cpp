// _ImgExecute in-process: the result handed to the caller, and the settings
// kept under ImgDlgSettings in the caller's key.
#include "imagelib/frmcont.h"
#include "imagelib/imagelibstate.h"
#include "imagelib/imgdlgsettings.h"
#include "imagelib/imgexecute.h"
#include "imagelib/shelllist.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"
#include "picturefolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::imagelib;

namespace {

// Fixture for driving the image dialog in-process. Each test gets its own PictureFolder and
// ScratchHive, so pictures and stored settings start empty every time.
class ExecuteTest : public ::testing::Test
{
protected:
    // The caller's folder is handed over with a trailing slash. DefaultsWhenNothingIsStored
    // compares against folder.folder() without one, and MissingRememberedFileAndFolderGiveNoPick
    // compares against QDir::cleanPath(appDir).
    void SetUp() override
    {
        appDir = folder.folder() + QLatin1Char('/');
        initModule("ExecTest", appDir.toUtf8().constData());
    }
    // Ends whatever script a test began, whether through pick or directly, as
    // SettingsRoundTripUnderImgDlgSettings does.
    void TearDown() override { DialogService::endScript(); }

    // Queues the given answers, then runs the dialog. True means executeImageDialog reported a
    // confirmed pick; false covers both cancel and a failed pick.
    bool pick(const QList<DialogAnswer> &answers)
    {
        DialogService::beginScript(answers);
        return executeImageDialog();
    }
    // Looks for a logged dialog whose text is exactly "Image Dialog Error!". The remembered-file
    // tests require that it never appears.
    bool loggedDialogError() const
    {
        for (const DialogRecord &r : DialogService::log()) {
            if (r.text == QStringLiteral("Image Dialog Error!"))
                return true;
        }
        return false;
    }
    // The settings key for the same title SetUp passes to initModule.
    // SettingsRoundTripUnderImgDlgSettings spells it out in full as
    // "Software/Oxbrin/ExecTest/ImgDlgSettings".
    QString key() const { return imgDlgSettingsKey(QStringLiteral("ExecTest")); }

    // Points XDG_CONFIG_HOME at a temporary folder for the fixture's lifetime, so the Registry
    // calls below only ever see this test's values.
    ScratchHive hive;
    PictureFolder folder;
    // The picture folder plus '/', used as the caller's folder both by initModule and by setAppDir
    // on forms built by hand.
    QString appDir;
};

// An accepted 40x30 JPEG fills the module state with its path, its pixel size and its byte size on
// disk. Exactly one dialog is logged: the image dialog with the caption "Select Image...".
TEST_F(ExecuteTest, ConfirmedPickFillsTheResult)
{
    const QString pic = folder.jpeg(QStringLiteral("pic.jpg"), 40, 30);
    ASSERT_TRUE(pick({DialogAnswer::accept(pic)}));
    EXPECT_EQ(QString::fromUtf8(moduleState().fileName), pic);
    EXPECT_EQ(moduleState().pixWidth, 40);
    EXPECT_EQ(moduleState().pixHeight, 30);
    EXPECT_EQ(moduleState().fileSize, QFileInfo(pic).size());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().at(0).kind, QStringLiteral("image"));
    EXPECT_EQ(DialogService::log().at(0).caption, QStringLiteral("Select Image..."));
}

// The second call is cancelled and returns false. The module state still holds the 7x5 GIF from
// the first call.
TEST_F(ExecuteTest, CancelAfterOkKeepsTheEarlierResult)
{
    const QString pic = folder.gif(QStringLiteral("pic.gif"), 7, 5);
    ASSERT_TRUE(pick({DialogAnswer::accept(pic)}));
    EXPECT_FALSE(pick({DialogAnswer::cancel()}));
    EXPECT_EQ(QString::fromUtf8(moduleState().fileName), pic);
    EXPECT_EQ(moduleState().pixWidth, 7);
    EXPECT_EQ(moduleState().pixHeight, 5);
}

// Regression: OK with no file chosen used to report success with an empty name.
TEST_F(ExecuteTest, OkWithNoFileIsNoSuccess)
{
    // Accepting with no path must return false and leave the file name as an empty string.
    EXPECT_FALSE(pick({DialogAnswer::accept()}));
    EXPECT_STREQ(moduleState().fileName.constData(), "");
}

TEST_F(ExecuteTest, RememberedFileIsChosenFirst)
{
    const QString pic = folder.bmp(QStringLiteral("pic.bmp"), 13, 9);
    ASSERT_TRUE(pick({DialogAnswer::accept(pic)}));
    // Re-initialising with the same title makes the next call start from the LastFile stored by
    // the first pick.
    initModule("ExecTest", appDir.toUtf8().constData());
    // OK straight away confirms the remembered file, with its own dimensions.
    ASSERT_TRUE(pick({DialogAnswer::accept()}));
    EXPECT_EQ(QString::fromUtf8(moduleState().fileName), pic);
    EXPECT_EQ(moduleState().pixWidth, 13);
    EXPECT_EQ(moduleState().fileSize, QFileInfo(pic).size());
}

// Regression: a remembered file that exists but cannot be read as a picture
// used to make every call fail with "Image Dialog Error!" for as long as the
// file stayed.
TEST_F(ExecuteTest, UnreadableRememberedFileIsForgotten)
{
    // A file named .jpg that holds plain text is stored as LastFile directly in the registry,
    // without going through any dialog.
    const QString broken = folder.bytes(QStringLiteral("broken.jpg"), QByteArray("not a picture"));
    Registry().writeString(key(), QStringLiteral("LastFile"), broken);
    // Makes a valid 40x30 pic.jpg to pick later.
    const QString pic = folder.jpeg();

    // Accepting without a path gives no success, because the broken remembered file is not taken
    // as a pick. The log holds only the image dialog.
    EXPECT_FALSE(pick({DialogAnswer::accept()}));
    EXPECT_FALSE(loggedDialogError());
    EXPECT_EQ(DialogService::log().size(), 1) << "no message box for a remembered file";

    // A real pick afterwards succeeds and replaces the stored LastFile with the new path.
    ASSERT_TRUE(pick({DialogAnswer::accept(pic)}));
    EXPECT_FALSE(loggedDialogError());
    EXPECT_EQ(Registry().readString(key(), QStringLiteral("LastFile")).value_or(QString()), pic);
}

TEST_F(ExecuteTest, MissingRememberedFileAndFolderGiveNoPick)
{
    // Both remembered entries name things that were never created.
    Registry().writeString(key(), QStringLiteral("LastFile"), folder.path(QStringLiteral("gone.jpg")));
    Registry().writeString(key(), QStringLiteral("LastPath"), folder.path(QStringLiteral("gone")));
    // The form is built by hand so LoadSettings can be checked without running the dialog. The
    // list is expected to fall back to the caller's folder, compared with its trailing slash
    // removed.
    TfrmCont form;
    form.setAppTitle(QStringLiteral("ExecTest"));
    form.setAppDir(appDir);
    form.LoadSettings();
    EXPECT_EQ(form.FileName(), QString());
    const QString shown = form.findChild<ShellList *>(QStringLiteral("List"))->folder();
    EXPECT_EQ(shown, QDir::cleanPath(appDir)) << "the caller's folder, as with nothing remembered";
}

// With an empty hive: 560x400, the first filter, CheckProp on, the details view, and the image
// caption.
TEST_F(ExecuteTest, DefaultsWhenNothingIsStored)
{
    TfrmCont form;
    form.setAppTitle(QStringLiteral("ExecTest"));
    form.setAppDir(appDir);
    form.LoadSettings();
    form.show();
    EXPECT_EQ(form.size(), QSize(560, 400));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("ComboExt"))->currentIndex(), 0);
    EXPECT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("CheckProp"))->isChecked());
    auto *list = form.findChild<ShellList *>(QStringLiteral("List"));
    EXPECT_EQ(list->folder(), folder.folder());
    EXPECT_EQ(list->viewStyle(), ShellList::DetailsView);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select Image..."));
}

TEST_F(ExecuteTest, SettingsRoundTripUnderImgDlgSettings)
{
    QDir(folder.folder()).mkdir(QStringLiteral("art"));
    const QString pic = folder.gif(QStringLiteral("art/pic.gif"), 7, 5);
    // The single scripted answer is consumed by the dialog that ToolButton4 opens. The stored
    // "clRed" and the red PImg background below show it was taken as the colour choice.
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("#ff0000"))});
    {
        TfrmCont form;
        form.setAppTitle(QStringLiteral("ExecTest"));
        form.setAppDir(appDir);
        form.LoadSettings();
        form.show();
        // Moved and resized after show(), so the stored Left/Top/Width/Height are 31, 42, 640 and
        // 480.
        form.move(31, 42);
        form.resize(640, 480);
        // Filter index 3, which the reloaded list shows as the single mask "*.gif".
        form.findChild<QComboBox *>(QStringLiteral("ComboExt"))->setCurrentIndex(3);
        // The List1 action gives ViewState 1, which reloads as ListView.
        form.findChild<QAction *>(QStringLiteral("List1"))->trigger();
        // Unchecks CheckProp from its default checked state, stored as Proportional 0.
        form.findChild<QCheckBox *>(QStringLiteral("CheckProp"))->click();
        form.findChild<QToolButton *>(QStringLiteral("ToolButton4"))->click();
        // The picture lies in the "art" subfolder, so LastPath becomes that folder rather than the
        // caller's.
        form.selectAsUser(pic);
        form.pressOk();
        ASSERT_FALSE(form.Cancelled());
    }
    const Registry registry;
    const QString k = QStringLiteral("Software/Oxbrin/ExecTest/ImgDlgSettings");
    EXPECT_EQ(registry.readString(k, QStringLiteral("LastPath")), folder.path(QStringLiteral("art")));
    EXPECT_EQ(registry.readString(k, QStringLiteral("LastFile")), pic);
    EXPECT_EQ(registry.readString(k, QStringLiteral("LastColor")), QStringLiteral("clRed"));
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("LastFilter")), 3);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("ViewState")), 1);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("Proportional")), 0);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("Width")), 640);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("Height")), 480);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("Left")), 31);
    EXPECT_EQ(registry.readInteger(k, QStringLiteral("Top")), 42);

    // A fresh form reads back every stored value. PixWidth 7 shows the remembered GIF is loaded
    // again, and EditName holds only its file name.
    TfrmCont again;
    again.setAppTitle(QStringLiteral("ExecTest"));
    again.setAppDir(appDir);
    again.LoadSettings();
    again.show();
    EXPECT_EQ(again.pos(), QPoint(31, 42));
    EXPECT_EQ(again.size(), QSize(640, 480));
    EXPECT_EQ(again.findChild<QComboBox *>(QStringLiteral("ComboExt"))->currentIndex(), 3);
    auto *list = again.findChild<ShellList *>(QStringLiteral("List"));
    EXPECT_EQ(list->masks(), QStringList{QStringLiteral("*.gif")});
    EXPECT_EQ(list->folder(), folder.path(QStringLiteral("art")));
    EXPECT_EQ(list->viewStyle(), ShellList::ListView);
    EXPECT_FALSE(again.findChild<QCheckBox *>(QStringLiteral("CheckProp"))->isChecked());
    EXPECT_EQ(again.findChild<QFrame *>(QStringLiteral("PImg"))->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(again.FileName(), pic);
    EXPECT_EQ(again.PixWidth(), 7);
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("EditName"))->text(), QStringLiteral("pic.gif"));
}

TEST_F(ExecuteTest, CancelWritesNoSettings)
{
    const QString pic = folder.jpeg();
    // Cancelling must not create the caller's settings key at all.
    EXPECT_FALSE(pick({DialogAnswer::cancel()}));
    EXPECT_FALSE(Registry().keyExists(key()));
}

// Each title gets its own key. The second initModule and pick leave the first caller's LastFile
// untouched.
TEST_F(ExecuteTest, TwoCallersKeepSeparateSettings)
{
    const QString a = folder.jpeg(QStringLiteral("a.jpg"));
    const QString b = folder.gif(QStringLiteral("b.gif"));
    initModule("FirstCaller", appDir.toUtf8().constData());
    ASSERT_TRUE(pick({DialogAnswer::accept(a)}));
    initModule("SecondCaller", appDir.toUtf8().constData());
    ASSERT_TRUE(pick({DialogAnswer::accept(b)}));
    const Registry registry;
    EXPECT_EQ(registry.readString(imgDlgSettingsKey(QStringLiteral("FirstCaller")), QStringLiteral("LastFile")), a);
    EXPECT_EQ(registry.readString(imgDlgSettingsKey(QStringLiteral("SecondCaller")), QStringLiteral("LastFile")), b);
}

} // namespace
