// "Select Image..." driven as a user drives it: the file list, the preview,
// the status bar, the tool bar and the buttons.
#include "imagelib/frmcont.h"
#include "imagelib/shelllist.h"
#include "platform/dialogservice.h"
#include "picturefolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::imagelib;

namespace {

class FormTest : public ::testing::Test
{
protected:
    // Each test starts with scripted dialogs and ends the script afterwards; DialogService::log()
    // holds the dialogs shown in between.
    void SetUp() override { DialogService::beginScript(); }
    void TearDown() override { DialogService::endScript(); }

    // Finds a widget or action of the form by object name. If it is absent, the test records a
    // failure, and nullptr comes back.
    template <typename T>
    T *child(const TfrmCont &form, const char *name)
    {
        T *found = form.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString panel(const TfrmCont &form, int i)
    {
        // Text of the status-bar label StatPanel0 to StatPanel3.
        return form.findChild<QLabel *>(QStringLiteral("StatPanel%1").arg(i))->text();
    }

    ScratchHive hive;
    // Creates the picture files each test uses; its gif, bmp, jpeg and ico calls return the new
    // file's path.
    PictureFolder folder;
};

// The list fills in the background: wait until the file shows in it.
QModelIndex waitForItem(QAbstractItemView *view, const QString &name)
{
    // qWaitFor processes events between tries, so the background listing can add rows. It gives up
    // after 5000 ms and returns an invalid index, which callers test before clicking. Matching is
    // on column 0 text under the view's root, and the last matching row wins.
    QModelIndex item;
    (void)QTest::qWaitFor([&] {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex i = model->index(row, 0, view->rootIndex());
            if (i.data().toString() == name)
                item = i;
        }
        return item.isValid();
    }, 5000);
    // Scrolling makes visualRect lie inside the viewport, so a click at its centre lands on the
    // item.
    if (item.isValid())
        view->scrollTo(item);
    return item;
}

TEST_F(FormTest, ClickingAFileInTheListAndOkPicksIt)
{
    const QString pic = folder.gif(QStringLiteral("pic.gif"), 7, 5);
    TfrmCont form;
    // The test then waits for pic.gif in the list, so it relies on the list showing this folder
    // after LoadSettings.
    form.setAppDir(folder.folder() + QLatin1Char('/'));
    form.setAppTitle(QStringLiteral("FormTest"));
    form.LoadSettings();
    bool clicked = false;
    // exec blocks in its own event loop, so the clicks are queued to run once that loop starts.
    // Rejecting a form still open makes exec return even when OK did not close it.
    QTimer::singleShot(0, &form, [&] {
        QAbstractItemView *view = child<ShellList>(form, "List")->currentView();
        const QModelIndex item = waitForItem(view, QStringLiteral("pic.gif"));
        if (item.isValid()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
            clicked = true;
        }
        // Button2 is the OK button, as the OkNeedsAPicture test shows.
        QTest::mouseClick(child<QPushButton>(form, "Button2"), Qt::LeftButton);
        if (form.isVisible())
            form.reject();
    });
    form.exec();
    ASSERT_TRUE(clicked) << "the file never showed in the list";
    EXPECT_FALSE(form.Cancelled());
    EXPECT_EQ(form.FileName(), pic);
    EXPECT_EQ(form.PixWidth(), 7);
    EXPECT_EQ(form.PixHeight(), 5);
    EXPECT_EQ(form.FileSize(), QFileInfo(pic).size());
    EXPECT_EQ(child<QLineEdit>(form, "EditName")->text(), QStringLiteral("pic.gif"));
}

TEST_F(FormTest, DoubleClickingAFilePicksIt)
{
    const QString pic = folder.bmp(QStringLiteral("pic.bmp"), 13, 9);
    TfrmCont form;
    form.setAppDir(folder.folder() + QLatin1Char('/'));
    form.LoadSettings();
    QTimer::singleShot(0, &form, [&] {
        QAbstractItemView *view = child<ShellList>(form, "List")->currentView();
        const QModelIndex item = waitForItem(view, QStringLiteral("pic.bmp"));
        if (item.isValid()) {
            const QPoint at = view->visualRect(item).center();
            // The single click selects the item first, then the double click confirms it.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        if (form.isVisible())
            form.reject();
    });
    form.exec();
    EXPECT_FALSE(form.Cancelled());
    EXPECT_EQ(form.FileName(), pic);
}

// "File name:" takes what is typed into it, as OK or Enter confirms it: a
// name in the folder shown or a whole path picks that file, a folder opens,
// and a name that is not there is told while the dialog stays open.
struct TypedNameCase
{
    const char *name;
    const char *typed; // "<folder>" stands for the picture folder
    bool accepted;
    const char *picked; // relative to the picture folder; "" for none
    const char *shownFolder; // the list's folder afterwards, relative; "" when closed
    // Number of message boxes the typed name must raise; one OK answer is queued for each.
    int messages;
};
void PrintTo(const TypedNameCase &c, std::ostream *os) { *os << c.name; }

class TypedName : public FormTest, public ::testing::WithParamInterface<TypedNameCase>
{
};

TEST_P(TypedName, IsTakenByOk)
{
    const TypedNameCase &c = GetParam();
    folder.gif(QStringLiteral("pic.gif"), 7, 5);
    ASSERT_TRUE(QDir(folder.folder()).mkdir(QStringLiteral("sub")));
    folder.gif(QStringLiteral("sub/deep.gif"), 3, 2);
    const QString root = folder.folder();
    TfrmCont form;
    form.setAppDir(root + QLatin1Char('/'));
    form.setAppTitle(QStringLiteral("FormTest"));
    form.LoadSettings();
    for (int i = 0; i < c.messages; ++i)
        DialogService::addAnswer(DialogAnswer::pressing(BtnOk));
    QString shownFolder;
    QTimer::singleShot(0, &form, [&] {
        auto *name = child<QLineEdit>(form, "EditName");
        name->setFocus();
        // The "<folder>" placeholder becomes the real picture folder before the text is typed.
        QTest::keyClicks(name, QString::fromUtf8(c.typed).replace(QStringLiteral("<folder>"), root));
        EXPECT_TRUE(child<QPushButton>(form, "Button2")->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        // The list's folder is only read while the dialog stayed open, i.e. when the name was not
        // accepted.
        if (form.isVisible()) {
            shownFolder = child<ShellList>(form, "List")->folder();
            form.reject();
        }
    });
    form.exec();
    EXPECT_EQ(!form.Cancelled(), c.accepted);
    if (*c.picked) {
        EXPECT_EQ(form.FileName(), root + QLatin1Char('/') + QLatin1String(c.picked));
    }
    if (*c.shownFolder) {
        // cleanPath turns the "." of MissingFileIsTold into the picture folder itself.
        EXPECT_EQ(shownFolder, QDir::cleanPath(root + QLatin1Char('/') + QLatin1String(c.shownFolder)));
    }
    EXPECT_EQ(DialogService::log().size(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    FormTest, TypedName,
    ::testing::Values(TypedNameCase{"NameInTheFolderShown", "pic.gif", true, "pic.gif", "", 0},
                      TypedNameCase{"NameBelowTheFolderShown", "sub/deep.gif", true, "sub/deep.gif", "", 0},
                      TypedNameCase{"WholePath", "<folder>/sub/deep.gif", true, "sub/deep.gif", "", 0},
                      TypedNameCase{"FolderOpens", "sub", false, "", "sub", 0},
                      TypedNameCase{"MissingFileIsTold", "none.gif", false, "", ".", 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Regression: a bitmap chosen after a JPEG used to keep the JPEG's size and
// dimensions, which then went into the generated image tag.
TEST_F(FormTest, EveryFormatSetsItsOwnSizeAndDimensions)
{
    // JPEG comes first and the bitmaps follow other formats, so stale values from an earlier pick
    // would show up as a wrong size.
    const struct
    {
        QString path;
        int width, height;
    } picks[] = {
        {folder.jpeg(QStringLiteral("a.jpg"), 40, 30), 40, 30},
        {folder.bmp(QStringLiteral("b.bmp"), 13, 9), 13, 9},
        {folder.ico(QStringLiteral("c.ico"), 32, 32), 32, 32},
        {folder.gif(QStringLiteral("d.gif"), 7, 5), 7, 5},
        {folder.bmp(QStringLiteral("e.bmp"), 3, 2), 3, 2},
    };
    TfrmCont form;
    for (const auto &pick : picks) {
        // selectAsUser drives the selection on a form that is never shown.
        form.selectAsUser(pick.path);
        EXPECT_EQ(form.FileName(), pick.path);
        EXPECT_EQ(form.PixWidth(), pick.width) << pick.path.toStdString();
        EXPECT_EQ(form.PixHeight(), pick.height) << pick.path.toStdString();
        EXPECT_EQ(form.FileSize(), QFileInfo(pick.path).size()) << pick.path.toStdString();
        // Status panels 1 to 3 read "Bytes:", "Width:" and "Height:" with the value directly
        // after, e.g. "Width:13".
        EXPECT_EQ(panel(form, 1), QStringLiteral("Bytes:%1").arg(QFileInfo(pick.path).size()));
        EXPECT_EQ(panel(form, 2), QStringLiteral("Width:%1").arg(pick.width));
        EXPECT_EQ(panel(form, 3), QStringLiteral("Height:%1").arg(pick.height));
    }
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(FormTest, SelectingAFolderClearsThePick)
{
    const QString pic = folder.jpeg();
    QDir(folder.folder()).mkdir(QStringLiteral("sub"));
    TfrmCont form;
    form.selectAsUser(pic);
    ASSERT_TRUE(child<QPushButton>(form, "Button2")->isEnabled());
    form.selectAsUser(folder.path(QStringLiteral("sub")));
    EXPECT_EQ(form.FileName(), QString());
    EXPECT_EQ(form.PixWidth(), 0);
    EXPECT_EQ(form.FileSize(), 0);
    // After a folder is picked, panels 0 and 1 are blank, while panels 2 and 3 keep their labels
    // with no number.
    EXPECT_EQ(panel(form, 0), QString());
    EXPECT_EQ(panel(form, 1), QString());
    EXPECT_EQ(panel(form, 2), QStringLiteral("Width:"));
    EXPECT_EQ(panel(form, 3), QStringLiteral("Height:"));
    EXPECT_FALSE(child<QPushButton>(form, "Button2")->isEnabled());
}

// Regression: OK with nothing chosen used to confirm an empty file name.
TEST_F(FormTest, OkNeedsAPicture)
{
    TfrmCont form;
    // show() is used instead of exec(), so pressOk returns at once and the form's state can be
    // checked right away.
    form.show();
    EXPECT_FALSE(child<QPushButton>(form, "Button2")->isEnabled());
    form.pressOk();
    EXPECT_TRUE(form.Cancelled());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FormTest, EscapeCancels)
{
    const QString pic = folder.jpeg();
    TfrmCont form;
    form.selectAsUser(pic);
    QTimer::singleShot(0, &form, [&] { QTest::keyClick(&form, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_TRUE(form.Cancelled());
}

TEST_F(FormTest, PreviewFitsThePanel)
{
    const QString pic = folder.bmp(QStringLiteral("big.bmp"), 1000, 800);
    TfrmCont form;
    form.show();
    auto *pimg = child<QFrame>(form, "PImg");
    // The same panel size as the LargePictureShrinksUntilBothFit placement case, so the label gets
    // 279x222 at (5, 15).
    pimg->setFixedSize(290, 253);
    form.selectAsUser(pic);
    // Lets the pending resize and layout run before the label's geometry is read.
    QApplication::processEvents();
    auto *image = child<QLabel>(form, "Image");
    EXPECT_EQ(image->geometry(), QRect(5, 15, 279, 222));
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().size(), QSize(279, 222));

    // Toggling the check box leaves proportional mode. The picture then keeps its 1000x800 pixmap
    // in the panel less its margins, as in the UnscaledCoversPanelLessMargin case.
    child<QCheckBox>(form, "CheckProp")->click();
    EXPECT_EQ(image->geometry(), QRect(5, 5, 280, 243));
    EXPECT_EQ(image->pixmap().size(), QSize(1000, 800));
}

TEST_F(FormTest, ListTypeMenuSetsTheView)
{
    TfrmCont form;
    form.show();
    auto *list = child<ShellList>(form, "List");
    EXPECT_EQ(list->viewStyle(), ShellList::DetailsView);
    EXPECT_TRUE(child<QAction>(form, "Details1")->isChecked());

    child<QAction>(form, "Icon1")->trigger();
    EXPECT_EQ(list->viewStyle(), ShellList::IconView);
    EXPECT_TRUE(child<QAction>(form, "Icon1")->isChecked());
    EXPECT_FALSE(child<QAction>(form, "Details1")->isChecked());

    child<QAction>(form, "List1")->trigger();
    EXPECT_EQ(list->viewStyle(), ShellList::ListView);

    // An unknown state shows details with no item marked.
    form.SetViewState(7);
    EXPECT_EQ(list->viewStyle(), ShellList::DetailsView);
    for (const char *name : {"Icon1", "List1", "Details1"})
        EXPECT_FALSE(child<QAction>(form, name)->isChecked()) << name;
}

// Icon view shows a picture for every folder and file.
TEST_F(FormTest, IconViewShowsIcons)
{
    folder.gif(QStringLiteral("pic.gif"), 7, 5);
    QDir(folder.folder()).mkdir(QStringLiteral("sub"));
    // A ShellList on its own, without the form, is enough to check its icons.
    ShellList list;
    list.setViewStyle(ShellList::IconView);
    ASSERT_TRUE(list.setFolder(folder.folder()));
    for (const char *name : {"pic.gif", "sub"}) {
        const QModelIndex item = waitForItem(list.currentView(), QLatin1String(name));
        ASSERT_TRUE(item.isValid()) << name;
        const QIcon icon = item.data(Qt::DecorationRole).value<QIcon>();
        EXPECT_FALSE(icon.isNull()) << name;
        // A non-null QIcon can still render nothing, so the icon is also drawn at 32x32.
        EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << name;
    }
}

TEST_F(FormTest, FilesOfTypeFiltersTheList)
{
    TfrmCont form;
    auto *combo = child<QComboBox>(form, "ComboExt");
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("All Supported Formats"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("JPEG Files(*.jpeg)"));
    auto *list = child<ShellList>(form, "List");
    combo->setCurrentIndex(3);
    EXPECT_EQ(list->masks(), QStringList{QStringLiteral("*.gif")});
    combo->setCurrentIndex(0);
    // QStringList equality depends on order, so the mask order is part of what is checked.
    EXPECT_EQ(list->masks(), (QStringList{QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"),
                                          QStringLiteral("*.ico"), QStringLiteral("*.bmp"), QStringLiteral("*.png")}));
}

TEST_F(FormTest, UpOneFolderAndLookIn)
{
    // folder.path only joins the name, so it can be taken before the folder exists.
    const QString sub = folder.path(QStringLiteral("sub"));
    QDir(folder.folder()).mkdir(QStringLiteral("sub"));
    TfrmCont form;
    auto *list = child<ShellList>(form, "List");
    ASSERT_TRUE(list->setFolder(sub));
    auto *combo = child<QComboBox>(form, "Combo");
    EXPECT_EQ(combo->currentData().toString(), sub);
    // Item 0 of "Look in:" holds the root folder "/".
    EXPECT_EQ(combo->itemData(0).toString(), QStringLiteral("/"));

    child<QToolButton>(form, "ToolButton1")->click();
    EXPECT_EQ(list->folder(), folder.folder());
    EXPECT_EQ(combo->currentData().toString(), folder.folder());

    // Choosing an outer folder in "Look in:" opens it.
    const int rootItem = 0;
    combo->setCurrentIndex(rootItem);
    // setCurrentIndex does not emit activated, the signal a user's choice sends, so the test emits
    // it itself.
    emit combo->activated(rootItem);
    EXPECT_EQ(list->folder(), QStringLiteral("/"));
}

TEST_F(FormTest, CreateNewFolderNumbersTheNames)
{
    TfrmCont form;
    ASSERT_TRUE(child<ShellList>(form, "List")->setFolder(folder.folder()));
    auto *button = child<QToolButton>(form, "ToolButton2");
    // The second click finds "New Folder" taken and creates "New Folder (2)".
    button->click();
    button->click();
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("New Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("New Folder (2)"))).isDir());
}

TEST_F(FormTest, FolderThatCannotBeListedLeavesTheListWhereItWas)
{
    const QString file = folder.jpeg();
    TfrmCont form;
    auto *list = child<ShellList>(form, "List");
    ASSERT_TRUE(list->setFolder(folder.folder()));
    // Both a path below a plain file and a missing folder must fail.
    EXPECT_FALSE(list->setFolder(file + QStringLiteral("/below-a-file")));
    EXPECT_FALSE(list->setFolder(folder.path(QStringLiteral("missing"))));
    EXPECT_EQ(list->folder(), folder.folder());
}

TEST_F(FormTest, BackgroundColourByName)
{
    // Restarts the script with one colour answer, so the colour dialog returns red without being
    // shown.
    DialogService::beginScript({DialogAnswer::accept(QStringLiteral("#ff0000"))});
    TfrmCont form;
    form.setAppTitle(QStringLiteral("ColourTest"));
    child<QToolButton>(form, "ToolButton4")->click();
    // The chosen colour is applied to the preview panel's Window colour.
    EXPECT_EQ(child<QFrame>(form, "PImg")->palette().color(QPalette::Window), QColor(255, 0, 0));
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log().at(0).kind, QStringLiteral("color"));
}

} // namespace
