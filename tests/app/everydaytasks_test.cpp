// Everyday tasks on the real window, done as a user of a Linux desktop does
// them: a page of a small site (site/page.html with site/images/banner.png),
// a short script of keys and clicks, and what the user sees afterwards. The
// image dialog is the image library's own, the Tidy copies come from the
// real HTML Tidy.
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "app/previewpane.h"
#include "app/resultspanes.h"
#include "app/windoweditorsettings.h"
#include "assistants/filemgrdialogs.h"
#include "dialogdriver.h"
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "search/frmfindinfiles.h"
#include "search/frmreplace.h"
#include "search/searchwindows.h"
#include "testfiles.h"
#include "text/easyeditsource.h"
#include "tidy/datatidy.h"
#include "waituntil.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using testing::click;
using testing::whenShown;

// Looks up a child control of owner by its object name through the shared helper, which takes a
// non-const owner.
template <typename Control = QWidget>
Control *find(const QWidget *owner, const char *name)
{
    return testing::control<Control>(const_cast<QWidget *>(owner), name);
}

// The item of the file list's shown folder named name, once the list has it.
QModelIndex listed(QAbstractItemView *view, const QString &name)
{
    // The list may fill after the folder is shown, so the rows under the view's root are scanned
    // again until name appears or 5000 ms pass; an invalid index means it never appeared.
    QModelIndex item;
    waitUntil(
        [&] {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                if (model->index(row, 0, view->rootIndex()).data().toString() == name)
                    item = model->index(row, 0, view->rootIndex());
            return item.isValid();
        },
        5000);
    return item;
}

// In the image dialog: opens the folder name shown in its list, as a double
// click does.
void openListedFolder(QWidget *selectImage, const QString &name)
{
    // The image dialog's file list, in which the folder is looked for.
    auto *view = find<QTreeView>(selectImage, "DetailsView");
    const QModelIndex folder = listed(view, name);
    // ASSERT only leaves this function; the test goes on, but the failure is recorded with the
    // folder's name.
    ASSERT_TRUE(folder.isValid()) << name.toStdString();
    // The current index is set before activated is emitted, as a double click would leave it, so
    // the dialog sees the same row either way.
    view->setCurrentIndex(folder);
    emit view->activated(folder);
}

// A key pressed where the focus is, as the user presses it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to whatever has the focus, so the test fails here if nothing has it, instead of
    // sending the key nowhere.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// The width a column of view needs for what it shows.
int neededWidth(const QAbstractItemView *view, int column)
{
    // sizeHintForColumn asks the view's delegates for the width of the widest item now shown in
    // that column.
    return view->sizeHintForColumn(column);
}

// Each test gets a fresh temporary folder with the program's data, a small site and a main window
// wired to its search windows and Tidy runner, with dialog answers scripted and logged.
class EverydayTasks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Everything the test writes lies below this folder and goes away with it.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("program/Data"));
        // A tag library in CR LF lines with <b> (class) and <img> (src, alt, src by ctrl_image);
        // the tag list tests pick these entries.
        writeTestFile(dir.filePath(QStringLiteral("program/Data/def_html.lib")),
                      "[<b>]\r\nattribs=class\r\n\r\n[<img>]\r\nattribs=src alt\r\nsrc=ctrl_image\r\n");
        QDir(dir.path()).mkpath(QStringLiteral("site/images"));
        // A 3 by 2 picture, so the image dialog's status must read "Width:3".
        QImage banner(3, 2, QImage::Format_RGB32);
        banner.fill(Qt::darkBlue);
        ASSERT_TRUE(banner.save(site(QStringLiteral("images/banner.png"))));
        // The window's parts live in the temporary folder and use the image library's own Select
        // Image dialog.
        parts = testing::MainWindowParts::inFolder(dir.path(), testing::MainWindowParts::ImageDialog::Library);
        // The assistant dialogs take parts' files and settings, so they are reset before parts in
        // TearDown.
        dialogs = std::make_unique<assistants::FileMgrDialogs>(parts->files, parts->settings);
        parts->files.setAssistantDialogs(dialogs.get());
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        // Search windows and the Tidy runner need the window's hosts, so they are made after it
        // and then handed back to it.
        searchWindows = std::make_unique<search::TSearchWindows>(window->searchHost());
        window->setSearchWindows(searchWindows.get());
        dataTidy = std::make_unique<tidy::TDataTidy>(window->tidyHost(), parts->settings,
                                                     window->PResults()->ListTidy());
        window->setDataTidy(dataTidy.get());
        // From here each dialog takes a scripted answer and is logged; asked reads that log.
        DialogService::beginScript();
        window->show();
        // Keys sent by QTest reach only an active window, so the test stops if it never becomes
        // active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // Closing may ask whether to save changed pages; eight queued No answers meet such
        // questions without saving.
        DialogService::beginScript(QList<DialogAnswer>(8, DialogAnswer::pressing(BtnNo)));
        // The window lets go of Tidy and search before it closes, and is destroyed before them;
        // the order is the reverse of SetUp.
        window->setDataTidy(nullptr);
        window->setSearchWindows(nullptr);
        window->close();
        window.reset();
        dataTidy.reset();
        searchWindows.reset();
        parts->files.setAssistantDialogs(nullptr);
        dialogs.reset();
        parts.reset();
        // Ends the dialog script and resets the program folders so the next test starts from none
        // of this test's state.
        DialogService::endScript();
        AppFolders::reset();
    }

    // A path inside the site folder, where page.html and images/ lie.
    QString site(const QString &name) const { return dir.filePath(QStringLiteral("site/") + name); }

    // Opens site/name holding text; its editor, with the focus.
    TEasyEdit *openPage(const QString &name = QStringLiteral("page.html"),
                        const QByteArray &text = "<p>hello</p>\n")
    {
        // writeTestFile returns the path it wrote, so the page is written and opened in one step.
        EXPECT_TRUE(window->documents().OpenDocument(writeTestFile(site(name), text)));
        TEasyEdit *editor = window->documents().CurrentEditor();
        editor->setFocus();
        // Lets the focus change take effect before any key is sent.
        QApplication::processEvents();
        return editor;
    }

    void run(const char *command) const
    {
        // A missing or disabled action fails the test with its name instead of doing nothing.
        QAction *action = window->action(QLatin1String(command));
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }

    // The widget now on top of the editing area: the editor, or the preview while it is up.
    QWidget *front() const { return window->findChild<QStackedWidget *>(QStringLiteral("PEdit"))->currentWidget(); }

    // True if any dialog shown so far, as logged by the script, contained words.
    bool asked(const QString &words) const
    {
        for (const DialogRecord &record : DialogService::log())
            if (record.text.contains(words))
                return true;
        return false;
    }

    // Declared first, so it is destroyed last, after everything that uses its files.
    QTemporaryDir dir;
    std::unique_ptr<testing::MainWindowParts> parts;
    std::unique_ptr<assistants::FileMgrDialogs> dialogs;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<search::TSearchWindows> searchWindows;
    std::unique_ptr<tidy::TDataTidy> dataTidy;
};

// Insert Image, "...", the images folder, "banner.png" typed and Return: the
// typed name lost its folder (the picture was copied beside the page without
// a word) and showed no preview until the dialog was opened again.
TEST_F(EverydayTasks, SelectImageKeepsTheFolderOfATypedNameCopiesNothingAndPreviewsIt)
{
    // The page is open and has the focus, so Insert Image writes into it.
    TEasyEdit *editor = openPage();
    QString field;
    bool previewed = false;
    QString width;
    // Handlers are set up before the action runs: the outer one meets Insert Image, the inner one
    // meets Select Image, which Button3 opens.
    whenShown([&](QWidget *insertImage) {
        whenShown([&](QWidget *selectImage) {
            openListedFolder(selectImage, QStringLiteral("images"));
            auto *name = find<QLineEdit>(selectImage, "EditName");
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("banner.png"));
            // Preview and width are read after typing and before Return, since Return closes the
            // dialog.
            previewed = !find<QLabel>(selectImage, "Image")->pixmap().isNull();
            width = find<QLabel>(selectImage, "StatPanel2")->text();
            QTest::keyClick(name, Qt::Key_Return);
            // If Return left the dialog open, Button1 closes it so the outer handler can go on.
            if (selectImage->isVisible())
                click(selectImage, "Button1");
        });
        click(insertImage, "Button3");
        // The field is read before OK, which inserts the tag and closes the dialog.
        field = find<QLineEdit>(insertImage, "EditImg")->text();
        click(insertImage, "ButtonOK");
    });
    run("ActionInsertImage");

    EXPECT_TRUE(previewed);
    EXPECT_EQ(width, QStringLiteral("Width:3"));
    // The name stays relative to the page's folder, and no copy of the picture is left beside the
    // page.
    EXPECT_EQ(field, QStringLiteral("images/banner.png"));
    EXPECT_TRUE(editor->text().contains(QStringLiteral("src=\"images/banner.png\""))) << editor->text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(site(QStringLiteral("banner.png"))));
}

// Ctrl+N, Next, a name typed into the file's field, Next to Finish: "You
// must select a name and directory for the file", as only Browse filled it.
struct TypedPageCase
{
    const char *name;
    // Replaced with the temporary folder's path before typing.
    const char *typed; // "<dir>" stands for the test's folder
    // Relative to the temporary folder, checked as the file Finish wrote and the document then
    // current.
    const char *written; // below the test's folder
};
void PrintTo(const TypedPageCase &c, std::ostream *os) { *os << c.name; }

class PageWizardTypedName : public EverydayTasks, public ::testing::WithParamInterface<TypedPageCase>
{
};

TEST_P(PageWizardTypedName, IsThePageFinishWrites)
{
    const TypedPageCase &c = GetParam();
    // The folder the whole-path case writes into.
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    openPage();
    bool stayedOpen = false;
    whenShown([&](QWidget *wizard) {
        click(wizard, "ButtonNext");
        auto *field = find<QLineEdit>(wizard, "EditFileName");
        field->setFocus();
        QTest::keyClicks(field, QString::fromUtf8(c.typed).replace(QStringLiteral("<dir>"), dir.path()));
        // Four more Next clicks, after the first, walk the wizard to its end.
        for (int page = 2; page <= 5; ++page)
            click(wizard, "ButtonNext");
        // Still shown means the wizard refused the name; Cancel closes it so the test can end.
        stayedOpen = wizard->isVisible();
        if (stayedOpen)
            click(wizard, "ButtonCancel");
    });
    // Ctrl+N opens the wizard, handled by the handler above.
    press(Qt::Key_N, Qt::ControlModifier);

    const QString written = dir.filePath(QString::fromUtf8(c.written));
    EXPECT_FALSE(stayedOpen);
    EXPECT_FALSE(asked(QStringLiteral("You must select a name")));
    // The file must exist and hold something, and become the current document.
    EXPECT_TRUE(QFile(written).size() > 0) << written.toStdString();
    EXPECT_EQ(window->documents().CurrentDocumentName(), written);
}

INSTANTIATE_TEST_SUITE_P(
    EverydayTasks, PageWizardTypedName,
    ::testing::Values(TypedPageCase{"NameGoesBesideTheCurrentPage", "new.html", "site/new.html"},
                      TypedPageCase{"NameWithoutExtensionIsAnHtmlPage", "new", "site/new.html"},
                      TypedPageCase{"WholePath", "<dir>/elsewhere/new.html", "elsewhere/new.html"}),
    [](const auto &info) { return std::string(info.param.name); });

// A typed name has had no save dialog to ask before it replaces a file.
TEST_F(EverydayTasks, PageWizardAsksBeforeATypedNameReplacesAFile)
{
    openPage();
    bool stayedOpen = false;
    // The question about replacing the file is answered No.
    DialogService::addAnswer(DialogAnswer::pressing(BtnNo));
    whenShown([&](QWidget *wizard) {
        click(wizard, "ButtonNext");
        // The name of the page already open, in the same folder.
        QTest::keyClicks(find<QLineEdit>(wizard, "EditFileName"), QStringLiteral("page.html"));
        for (int page = 2; page <= 5; ++page)
            click(wizard, "ButtonNext");
        stayedOpen = wizard->isVisible();
        if (stayedOpen)
            click(wizard, "ButtonCancel");
    });
    run("ActionNewHtmlWiz");

    // Answering No keeps the wizard open and page.html as it was written.
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(asked(QStringLiteral("There is already a file named page.html")));
    QFile page(site(QStringLiteral("page.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("<p>hello</p>\n"));
}

// Quick Preview (Ctrl+F12), then Escape, Ctrl+F12 again or the preview
// button: each left the preview up and the button pressed.
struct WayBackCase
{
    const char *name;
    // How the user leaves the preview; the button is passed for the case that clicks it.
    std::function<void(QToolButton *button)> leave;
};
void PrintTo(const WayBackCase &c, std::ostream *os) { *os << c.name; }

class QuickPreviewWayBack : public EverydayTasks, public ::testing::WithParamInterface<WayBackCase>
{
};

TEST_P(QuickPreviewWayBack, ShowsTheTextAgain)
{
    TEasyEdit *editor = openPage();
    auto *button = find<QToolButton>(window.get(), "ToolButtonPreview");
    ASSERT_NE(button, nullptr);
    // Quick Preview writes brz1.html beside the page and shows it.
    press(Qt::Key_F12, Qt::ControlModifier);
    ASSERT_TRUE(window->preview().previewShown());
    EXPECT_TRUE(button->isChecked()) << "the button shows the preview is up";
    ASSERT_TRUE(QFileInfo::exists(site(QStringLiteral("brz1.html"))));

    // Whichever way is used, the editor must be back on top, the button up and the file gone.
    GetParam().leave(button);

    EXPECT_FALSE(window->preview().previewShown());
    EXPECT_EQ(front(), editor);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(QFileInfo::exists(site(QStringLiteral("brz1.html"))));
}

INSTANTIATE_TEST_SUITE_P(
    EverydayTasks, QuickPreviewWayBack,
    ::testing::Values(WayBackCase{"Escape", [](QToolButton *) { press(Qt::Key_Escape); }},
                      WayBackCase{"QuickPreviewAgain",
                                  [](QToolButton *) { press(Qt::Key_F12, Qt::ControlModifier); }},
                      WayBackCase{"PreviewButton", [](QToolButton *button) { button->click(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// Pretty Print twice while its copy was open in a tab: "...has been changed
// by another program... Reload it?" about the program's own copy.
TEST_F(EverydayTasks, PrettyPrintAgainRefreshesItsOpenCopyWithoutAsking)
{
    const QByteArray html = "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body>\n<p>one</p>\n"
                            "</body>\n</html>\n";
    TEasyEdit *editor = openPage(QStringLiteral("page.html"), html);
    // Runs Tidy's pretty print, takes the output name dialog's Button1, and waits up to 30 s for
    // Tidy to finish.
    const auto prettyPrint = [this] {
        whenShown([](QWidget *outputName) { click(outputName, "Button1"); });
        run("ActionFullTidy");
        waitUntil([this] { return !dataTidy->IsRunning(); }, 30000);
    };
    prettyPrint();
    // The copy goes beside the page as page-tidy.html and opens as the current tab.
    const QString copy = site(QStringLiteral("page-tidy.html"));
    ASSERT_EQ(window->documents().CurrentDocumentName(), copy);

    // The original is changed so the second run writes a copy that differs, holding "two".
    window->documents().selectTab(0);
    editor->setSelection(editor->text().indexOf(QStringLiteral("one")), 3);
    editor->replaceSelection(QStringLiteral("two"));
    prettyPrint();

    // The open copy is reloaded with no question and not marked modified.
    EXPECT_FALSE(asked(QStringLiteral("changed by another program")));
    EXPECT_EQ(window->documents().CurrentDocumentName(), copy);
    EXPECT_TRUE(window->documents().CurrentEditor()->text().contains(QStringLiteral("two")));
    EXPECT_FALSE(window->documents().CurrentDocument()->Src()->modified());
}

// A tag chosen from the tool bar's list went in, and typing then went to the
// list instead of the page.
TEST_F(EverydayTasks, TypingAfterTheTagListGoesIntoThePage)
{
    TEasyEdit *editor = openPage();
    auto *tags = find<QComboBox>(window.get(), "HtmlCombo");
    ASSERT_NE(tags, nullptr);
    tags->setFocus();
    // The assistant the tag opens is answered with OK, which puts the tag in.
    whenShown([](QWidget *assistant) { click(assistant, "ButtonOK"); });
    tags->setCurrentIndex(tags->findText(QStringLiteral("<b>")));
    // Choosing in code does not emit activated, so it is emitted as a user's pick would.
    emit tags->activated(tags->currentIndex());
    QApplication::processEvents();

    // The widget of the window that has the keyboard when it is active.
    ASSERT_EQ(window->focusWidget(), editor);
    // Sent to the window's focus widget, the one the earlier ASSERT found to be the editor.
    QTest::keyClicks(window->focusWidget(), QStringLiteral("x"));
    EXPECT_TRUE(editor->text().contains(QLatin1Char('x'))) << editor->text().toStdString();
}

// The columns cut their text short: Select Image's size ("465 byte...") and
// the tag assistant's values ("images/...").
TEST_F(EverydayTasks, SelectImageShowsTheSizeTypeAndDateWhole)
{
    // A 465-byte file, so the size column has whole text to show.
    writeTestFile(site(QStringLiteral("images/logo.gif")), QByteArray(465, 'g'));
    openPage();
    std::vector<std::pair<int, int>> widths; // shown, needed
    whenShown([&](QWidget *insertImage) {
        whenShown([&](QWidget *selectImage) {
            openListedFolder(selectImage, QStringLiteral("images"));
            auto *view = find<QTreeView>(selectImage, "DetailsView");
            EXPECT_TRUE(listed(view, QStringLiteral("logo.gif")).isValid());
            QApplication::processEvents();
            // Column 0 is skipped; each other column's shown width is paired with the width its
            // items need.
            for (int column = 1; column < view->model()->columnCount(); ++column)
                widths.emplace_back(view->header()->sectionSize(column), neededWidth(view, column));
            click(selectImage, "Button1");
        });
        click(insertImage, "Button3");
        click(insertImage, "ButtonCancel");
    });
    run("ActionInsertImage");

    // Three columns after the name are expected.
    ASSERT_EQ(widths.size(), 3u);
    for (const auto &[shown, needed] : widths)
        EXPECT_GE(shown, needed);
}

TEST_F(EverydayTasks, TagAssistantShowsAnAddressWhole)
{
    openPage();
    // Needed starts above shown, so the check fails if the assistant never appears.
    int shown = 0, needed = 1;
    whenShown([&](QWidget *assistant) {
        auto *grid = find<QTableWidget>(assistant, "HtmlGrid");
        // A long value is put into the first row's value column, and the column's width is
        // compared after events run.
        grid->item(0, 1)->setText(QStringLiteral("images/banner.png"));
        QApplication::processEvents();
        shown = grid->columnWidth(1);
        needed = neededWidth(grid, 1);
        click(assistant, "ButtonCancel");
    });
    auto *tags = find<QComboBox>(window.get(), "HtmlCombo");
    // Picking <img> from the tag list opens its assistant, met by the handler above.
    tags->setCurrentIndex(tags->findText(QStringLiteral("<img>")));
    emit tags->activated(tags->currentIndex());

    EXPECT_GE(shown, needed);
}

// "Browse..." stood on the File Mask row, not on the Folder row it fills.
TEST_F(EverydayTasks, FindInFilesBrowseStandsOnTheFolderRow)
{
    openPage();
    run("ActionFindInFiles");
    QWidget *findInFiles = static_cast<QWidget *>(searchWindows->frmFindInFiles());
    // The window may show after run returns, so it is waited for up to 5000 ms.
    ASSERT_TRUE(waitUntil([&] { return findInFiles->isVisible(); }, 5000));
    // Each control's rectangle in the window's own coordinates, so rows can be compared.
    const auto rowOf = [findInFiles](const char *name) {
        QWidget *control = find(findInFiles, name);
        return QRect(control->mapTo(findInFiles, QPoint(0, 0)), control->size());
    };
    const QRect browse = rowOf("ButBrowse");
    const QRect folder = rowOf("EditFolder");
    const QRect mask = rowOf("EditFileMask");
    // Browse's middle lies within the Folder row, outside the File Mask row, and right of the
    // folder field.
    EXPECT_TRUE(browse.center().y() >= folder.top() && browse.center().y() <= folder.bottom());
    EXPECT_FALSE(browse.center().y() >= mask.top() && browse.center().y() <= mask.bottom());
    EXPECT_GT(browse.left(), folder.right());
}

// Zoom for the session: Ctrl with the wheel, Ctrl++ or Ctrl+=, Ctrl+- and
// Ctrl+0; the font size of the editor settings stays.
struct ZoomCase
{
    const char *name;
    // The zoom gesture applied to the editor.
    std::function<void(TEasyEdit *)> zoom;
    // How many points the editor's font must change, with the stored font size unchanged.
    int points; // the change of the text's size
};
void PrintTo(const ZoomCase &c, std::ostream *os) { *os << c.name; }

void wheel(TEasyEdit *editor, int delta)
{
    // A Ctrl wheel event at the middle of the viewport; 120 is one notch, sent straight to the
    // viewport.
    const QPointF at = editor->viewport()->rect().center();
    QWheelEvent event(at, editor->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->viewport(), &event);
}

class Zoom : public EverydayTasks, public ::testing::WithParamInterface<ZoomCase>
{
};

TEST_P(Zoom, ChangesTheTextsSizeButNotTheSettings)
{
    TEasyEdit *editor = openPage();
    const qreal before = editor->font().pointSizeF();
    const int stored = EasyEditSettings().fontSize();
    // The top line is noted so zooming can be shown not to scroll.
    const int topLine = editor->firstVisibleLine();

    GetParam().zoom(editor);

    EXPECT_EQ(editor->font().pointSizeF(), before + GetParam().points);
    EXPECT_EQ(editor->firstVisibleLine(), topLine) << "zooming does not scroll";
    EXPECT_EQ(EasyEditSettings().fontSize(), stored);
    // Saving the settings must still write the stored size, not the zoomed one, as a CR LF line in
    // editor.dlb.
    window->editorSettings().SaveEditorSettings();
    QFile settings(AppFolders::dataDir() + QStringLiteral("/editor.dlb"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("FontSize=" + QByteArray::number(stored) + "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    EverydayTasks, Zoom,
    ::testing::Values(ZoomCase{"CtrlWheelUp", [](TEasyEdit *e) { wheel(e, 120); }, 1},
                      ZoomCase{"CtrlWheelDownTwice", [](TEasyEdit *e) { wheel(e, -120); wheel(e, -120); }, -2},
                      ZoomCase{"CtrlPlus", [](TEasyEdit *) { press(Qt::Key_Plus, Qt::ControlModifier); }, 1},
                      ZoomCase{"CtrlEqual", [](TEasyEdit *) { press(Qt::Key_Equal, Qt::ControlModifier); }, 1},
                      ZoomCase{"CtrlMinus", [](TEasyEdit *) { press(Qt::Key_Minus, Qt::ControlModifier); }, -1},
                      ZoomCase{"CtrlZeroResets",
                               [](TEasyEdit *e) {
                                   // Two notches in, then Ctrl+0 brings the size back to where it
                                   // began.
                                   wheel(e, 240);
                                   press(Qt::Key_0, Qt::ControlModifier);
                               },
                               0}),
    [](const auto &info) { return std::string(info.param.name); });

// A modified document looked like a saved one on its tab.
TEST_F(EverydayTasks, AModifiedDocumentShowsItOnItsTab)
{
    TEasyEdit *editor = openPage();
    QTabBar *tabs = window->TabMdi();
    // A saved page has no icon on its tab.
    EXPECT_TRUE(tabs->tabIcon(0).isNull());

    QTest::keyClicks(editor, QStringLiteral("x"));
    // Typing gives the tab an icon while its text stays the file's name.
    EXPECT_FALSE(tabs->tabIcon(0).isNull());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("page.html"));

    // Saving with Ctrl+S clears the icon again.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(tabs->tabIcon(0).isNull());
}

// The file dialogs opened in the folder the program was started from, not
// where the page being edited lies.
struct DialogFolderCase
{
    const char *name;
    // The action whose file dialog is checked.
    const char *command;
};
void PrintTo(const DialogFolderCase &c, std::ostream *os) { *os << c.name; }

class FileDialogFolder : public EverydayTasks, public ::testing::WithParamInterface<DialogFolderCase>
{
};

TEST_P(FileDialogFolder, IsThePagesFolder)
{
    openPage();
    // The dialog is cancelled, so the command ends without opening or writing a file.
    DialogService::addAnswer(DialogAnswer::cancel());
    run(GetParam().command);
    ASSERT_FALSE(DialogService::log().isEmpty());
    // The last dialog logged must be an open or save dialog that starts in the page's folder; the
    // paths are cleaned before they are compared.
    const DialogRecord &dialog = DialogService::log().constLast();
    EXPECT_TRUE(dialog.kind == QStringLiteral("open") || dialog.kind == QStringLiteral("save"));
    EXPECT_EQ(QDir::cleanPath(dialog.request.initialDir), QDir::cleanPath(dir.filePath(QStringLiteral("site"))));
}

INSTANTIATE_TEST_SUITE_P(EverydayTasks, FileDialogFolder,
                         ::testing::Values(DialogFolderCase{"OpenHtmlFile", "ActionOpenHtml"},
                                           DialogFolderCase{"OpenCssFile", "ActionOpenCSS"},
                                           DialogFolderCase{"OpenOtherFile", "ActionOpenAny"},
                                           DialogFolderCase{"SaveAs", "ActionSaveAs"},
                                           DialogFolderCase{"NewStyleSheet", "ActionNewCss"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
