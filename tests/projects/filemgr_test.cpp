// The file services core and the project's life: prompts by file kind and what
// the dialogs keep between uses, addresses, and creating, loading, saving and
// closing projects with the "Save Project?" question.
#include "filemgrfixture.h"
#include "projectofsize.h"

#include "projects/projectfilecheck.h"

#include <functional>

#include "projects/filedialogs.h"

#include <QDirIterator>

using namespace qv;
using namespace qv::testing;
namespace filters = qv::projects::filters;

using FileMgrTest = FileMgrFixture;

// SetUp builds the manager with the program folder at <tmp>/app. That alone must make the Projects
// folder, give the image picker its title and start folder, and leave no project open. With no
// project, ProjectSaved still reads true.
TEST_F(FileMgrTest, CreationMakesTheProjectsFolderAndStartsWithoutProject)
{
    EXPECT_TRUE(QFileInfo(mgr->ProjectsDir()).isDir());
    EXPECT_EQ(mgr->ProjectsDir(), dir() + QStringLiteral("app/Projects/"));
    EXPECT_EQ(mgr->AppDir(), dir() + QStringLiteral("app/"));
    EXPECT_EQ(picker->initTitle, QStringLiteral("Quorvane"));
    EXPECT_EQ(picker->initFolder, mgr->AppDir());
    EXPECT_FALSE(mgr->ProjectOpen());
    EXPECT_TRUE(mgr->ProjectSaved());
}

// One row of the open-dialog table: the kind passed to PromptOpenFile, and the filter and title
// its request must carry. name only labels the generated test.
struct OpenKindCase
{
    const char *name;
    FileDialogKind kind;
    QString filter;
    QString title;
};

// gtest finds this overload by argument lookup when printing a parameter; printing just the name
// keeps failure output to the row's label.
void PrintTo(const OpenKindCase &c, std::ostream *os) { *os << c.name; }

class OpenKindTest : public FileMgrFixture, public ::testing::WithParamInterface<OpenKindCase> {};

TEST_P(OpenKindTest, SetsFilterTitleAndClearsStartAndName)
{
    // The first OpenHtmlFile accepts /web/a.html, so a name is kept. The PromptOpenFile call that
    // follows finds the queue empty, is cancelled and returns an empty string.
    answers << chosen(QStringLiteral("/web/a.html"));
    mgr->OpenHtmlFile(true);
    EXPECT_EQ(mgr->PromptOpenFile(GetParam().kind), QString());
    // Two uses: the OpenHtmlFile dialog, then the one under test, read through last().
    ASSERT_EQ(uses.size(), 2);
    const DialogUse &use = uses.last();
    EXPECT_FALSE(use.save);
    EXPECT_EQ(use.request.filter, GetParam().filter);
    EXPECT_EQ(use.request.title, GetParam().title);
    // Even with a name accepted just before, PromptOpenFile offers neither a start folder nor that
    // name.
    EXPECT_EQ(use.request.initialDir, QString());
    EXPECT_EQ(use.request.fileName, QString()) << "the name chosen before is not offered";
}

// Only Html has its own title; every other kind shares "Open File" and differs by filter alone.
// The lambda names each test after its row, e.g.
// Table/OpenKindTest.SetsFilterTitleAndClearsStartAndName/Css.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenKindTest,
    ::testing::Values(OpenKindCase{"Html", FileDialogKind::Html, filters::HtmlOpen, QStringLiteral("Open Html File")},
                      OpenKindCase{"Any", FileDialogKind::Any, filters::AllFiles, QStringLiteral("Open File")},
                      OpenKindCase{"Script", FileDialogKind::Script, filters::Script, QStringLiteral("Open File")},
                      OpenKindCase{"Css", FileDialogKind::Css, filters::StyleSheet, QStringLiteral("Open File")},
                      OpenKindCase{"Cgi", FileDialogKind::Cgi, filters::Cgi, QStringLiteral("Open File")}),
    [](const auto &info) { return std::string(info.param.name); });

// folderUnderRoot is appended to RootDir() to form the expected start folder, and an empty string
// means the root itself. ext is the default extension without its dot.
struct SaveKindCase
{
    const char *name;
    FileDialogKind kind;
    const char *folderUnderRoot;
    const char *ext;
    QString filter;
    QString title;
};

void PrintTo(const SaveKindCase &c, std::ostream *os) { *os << c.name; }

class SaveKindTest : public FileMgrFixture, public ::testing::WithParamInterface<SaveKindCase> {};

TEST_P(SaveKindTest, StartsInTheProjectFolderOfTheKind)
{
    const SaveKindCase &c = GetParam();
    // A project must be open so that RootDir() names its site folder. The accepted path comes back
    // unchanged, not made relative to that root.
    createProject();
    answers << chosen(QStringLiteral("/somewhere/x"));
    EXPECT_EQ(mgr->PromptSaveFile(c.kind), QStringLiteral("/somewhere/x"));
    ASSERT_EQ(uses.size(), 1);
    const DialogUse &use = uses.first();
    EXPECT_TRUE(use.save);
    // Save requests ask before overwriting an existing file.
    EXPECT_TRUE(use.request.overwritePrompt);
    EXPECT_EQ(use.request.initialDir, mgr->RootDir() + QString::fromUtf8(c.folderUnderRoot));
    EXPECT_EQ(use.request.defaultExt, QString::fromUtf8(c.ext));
    EXPECT_EQ(use.request.filter, c.filter);
    EXPECT_EQ(use.request.title, c.title);
    EXPECT_EQ(use.request.fileName, QString());
}

// Html and Any start at the root, while Script and Css start in their js-bin/ and css-bin/
// subfolders. Any defaults to txt.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveKindTest,
    ::testing::Values(
        SaveKindCase{"Html", FileDialogKind::Html, "", "html", filters::HtmlSave, QStringLiteral("Save Html File As")},
        SaveKindCase{"Any", FileDialogKind::Any, "", "txt", filters::AllFiles, QStringLiteral("Save File As")},
        SaveKindCase{"Script", FileDialogKind::Script, "js-bin/", "js", filters::Script,
                     QStringLiteral("Save JavaScript File As")},
        SaveKindCase{"Css", FileDialogKind::Css, "css-bin/", "css", filters::StyleSheet,
                     QStringLiteral("Save Style Sheet File As")}),
    [](const auto &info) { return std::string(info.param.name); });

// No project has existed since start and no answer is queued. The Script kind still brings its js
// default extension, but there is no folder to start in.
TEST_F(FileMgrTest, SaveWithoutAnyProjectSinceStartHasNoStartingFolder)
{
    mgr->PromptSaveFile(FileDialogKind::Script);
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses[0].request.initialDir, QString());
    EXPECT_EQ(uses[0].request.defaultExt, QStringLiteral("js"));
}

// The prompts that name no folder of their own (or only a project's, and no
// project is open) opened in the folder the program was started from; they
// start where the current page lies.
struct PageFolderCase
{
    const char *name;
    // When true the test creates a project first, so RootDir() and Folders() have values to
    // compare with.
    bool projectOpen;
    // Runs one prompt; its return is ignored and only the recorded request is checked.
    std::function<void(TFileMgr &)> prompt;
    const char *start; // "page", "root" or "styles" (the project's)
};
void PrintTo(const PageFolderCase &c, std::ostream *os) { *os << c.name; }

class PageFolderTest : public FileMgrFixture, public ::testing::WithParamInterface<PageFolderCase> {};

TEST_P(PageFolderTest, IsWherePromptsStart)
{
    const PageFolderCase &c = GetParam();
    if (c.projectOpen)
        createProject();
    // Set after any project creation, so every case's prompt sees the same page folder
    // <tmp>/pages/. The single recorded use shows that creating the project ran no file dialog.
    main.documentFolder = dir() + QStringLiteral("pages/");
    c.prompt(*mgr);
    ASSERT_EQ(uses.size(), 1);
    const QString start = QString::fromUtf8(c.start);
    // Turns the case's word into a path: "page" gives the document folder, "root" gives RootDir(),
    // and anything else gives the project's StylesDir.
    const QString expected = start == QLatin1String("page")   ? main.documentFolder
                             : start == QLatin1String("root") ? mgr->RootDir()
                                                              : mgr->Folders().StylesDir;
    EXPECT_EQ(uses[0].request.initialDir, expected);
}

// Open prompts start at the page even inside a project. Only saves inside a project stay in the
// project's folders: styles for Css, root for Html.
INSTANTIATE_TEST_SUITE_P(
    Table, PageFolderTest,
    ::testing::Values(
        PageFolderCase{"OpenCss", false, [](TFileMgr &m) { m.PromptOpenFile(FileDialogKind::Css); }, "page"},
        PageFolderCase{"OpenCssInAProject", true, [](TFileMgr &m) { m.PromptOpenFile(FileDialogKind::Css); },
                       "page"},
        PageFolderCase{"OpenHtmlFileWithNoneChosenBefore", false, [](TFileMgr &m) { m.OpenHtmlFile(true); }, "page"},
        PageFolderCase{"OpenDataFileWithNoneChosenBefore", false, [](TFileMgr &m) { m.OpenDataFile(); }, "page"},
        PageFolderCase{"SaveCssWithoutProject", false, [](TFileMgr &m) { m.PromptSaveFile(FileDialogKind::Css); },
                       "page"},
        PageFolderCase{"SaveCssInAProjectStaysInItsFolder", true,
                       [](TFileMgr &m) { m.PromptSaveFile(FileDialogKind::Css); }, "styles"},
        PageFolderCase{"SaveHtmlInAProjectStaysInItsRoot", true,
                       [](TFileMgr &m) { m.PromptSaveFile(FileDialogKind::Html); }, "root"}),
    [](const auto &info) { return std::string(info.param.name); });

// No page folder is set here, so an open prompt inside a project starts at RootDir(). Compare
// OpenCssInAProject, where a set page folder wins.
TEST_F(FileMgrTest, WithoutAPageTheProjectsRootIsWherePromptsStart)
{
    createProject();
    mgr->PromptOpenFile(FileDialogKind::Any);
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses[0].request.initialDir, mgr->RootDir());
}

// The styles folder is read while the project is open and compared after CloseProject. The save
// prompt still starts there, unlike a start with no project ever opened.
TEST_F(FileMgrTest, SaveAfterAProjectWasClosedStartsInItsFolders)
{
    createProject();
    const QString styles = mgr->Folders().StylesDir;
    mgr->CloseProject();
    mgr->PromptSaveFile(FileDialogKind::Css);
    EXPECT_EQ(uses.last().request.initialDir, styles);
}

// Traces the single kept name. uses[0] accepts /web/a.html, and uses[1], a cancelled OpenHtmlFile,
// offers it back. uses[2], PromptOpenFile, clears the name; although that use is cancelled,
// uses[3] offers nothing. An accepted OpenDataFile then sets /data/x.csv, which the next
// OpenHtmlFile offers.
TEST_F(FileMgrTest, KeptNameIsCarriedOnlyAfterOk)
{
    answers << chosen(QStringLiteral("/web/a.html"));
    EXPECT_EQ(mgr->OpenHtmlFile(true), QStringLiteral("/web/a.html"));

    mgr->OpenHtmlFile(true); // cancelled
    EXPECT_EQ(uses[1].request.fileName, QStringLiteral("/web/a.html")) << "OpenHtmlFile keeps the last OK";

    mgr->PromptOpenFile(FileDialogKind::Html); // cancelled, had set an empty name
    EXPECT_EQ(uses[2].request.fileName, QString());

    mgr->OpenHtmlFile(true);
    EXPECT_EQ(uses[3].request.fileName, QString()) << "a cancelled use does not bring the old name back";

    answers << chosen(QStringLiteral("/data/x.csv"));
    mgr->OpenDataFile();
    // Cleared so that the next request is uses[0].
    uses.clear();
    mgr->OpenHtmlFile(true);
    EXPECT_EQ(uses[0].request.fileName, QStringLiteral("/data/x.csv")) << "one open dialog serves every use";
}

TEST_F(FileMgrTest, FilterChoiceIsKeptWhereTheNewFilterHasIt)
{
    // The second argument is the filter choice the user is reported to have picked.
    answers << chosen(QStringLiteral("/web/a.shtml"), 5);
    mgr->OpenHtmlFile(true);
    mgr->OpenHtmlFile(true);
    // The cancelled second OpenHtmlFile starts with choice 5 again. OpenDataFile's all-files
    // filter has just one choice, so the kept 5 gives way to 1.
    EXPECT_EQ(uses[1].request.filterIndex, 5);
    mgr->OpenDataFile();
    EXPECT_EQ(uses[2].request.filterIndex, 1) << "the all-files filter has one choice";
}

// The first call accepts <tmp>/p/one.prj; the second, cancelled, is inspected. It starts in
// ProjectsDir, not in the folder of the earlier name, yet offers that full path as the name.
TEST_F(FileMgrTest, AskProjectFileNameUsesTheProjectsFolderAndKeepsTheName)
{
    answers << chosen(dir() + QStringLiteral("p/one.prj"));
    EXPECT_EQ(mgr->AskProjectFileName(), dir() + QStringLiteral("p/one.prj"));
    mgr->AskProjectFileName();
    ASSERT_EQ(uses.size(), 2);
    EXPECT_EQ(uses[1].request.initialDir, mgr->ProjectsDir());
    EXPECT_EQ(uses[1].request.defaultExt, QStringLiteral("prj"));
    EXPECT_EQ(uses[1].request.filter, filters::Project);
    EXPECT_EQ(uses[1].request.title, QStringLiteral("New Project Name?"));
    EXPECT_EQ(uses[1].request.fileName, dir() + QStringLiteral("p/one.prj"));
}

TEST_F(FileMgrTest, OpenHtmlFileRelativeFormIsTheAddress)
{
    createProject();
    answers << chosen(mgr->RootDir() + QStringLiteral("pages/a.html"));
    // With false, the chosen file comes back relative to RootDir(): <root>/pages/a.html becomes
    // pages/a.html. The second call has no answer queued and returns an empty string.
    EXPECT_EQ(mgr->OpenHtmlFile(false), QStringLiteral("pages/a.html"));
    EXPECT_EQ(mgr->OpenHtmlFile(false), QString());
}

// The Image kind uses only the fake picker, never the file dialog runner. The first run returns
// empty because the picker was not told to accept. Once answer and file are set, the second run
// returns that file. Two picker runs and no recorded uses confirm it.
TEST_F(FileMgrTest, ImagePromptRunsTheImageDialogOnly)
{
    EXPECT_EQ(mgr->PromptOpenFile(FileDialogKind::Image), QString());
    picker->answer = true;
    picker->file = QStringLiteral("/pics/a.png");
    EXPECT_EQ(mgr->PromptOpenFile(FileDialogKind::Image), QStringLiteral("/pics/a.png"));
    EXPECT_EQ(picker->runs, 2);
    EXPECT_TRUE(uses.isEmpty());
}

struct RelativeUrlCase
{
    const char *name;
    // When true a project is created first, and its root at <tmp>/site/root/ becomes the base.
    bool project;
    const char *documentFolder; // below the temporary folder
    const char *path;           // below the temporary folder
    const char *expected;       // "%1" stands for the temporary folder
};

void PrintTo(const RelativeUrlCase &c, std::ostream *os) { *os << c.name; }

class RelativeUrlTest : public FileMgrFixture, public ::testing::WithParamInterface<RelativeUrlCase> {};

TEST_P(RelativeUrlTest, IsRelativeToRootOrDocument)
{
    const RelativeUrlCase &c = GetParam();
    if (c.project)
        createProject();
    // An empty documentFolder leaves the page folder empty instead of setting it to <tmp>/, so the
    // rows meant to have no document really have none.
    main.documentFolder = *c.documentFolder ? dir() + QString::fromUtf8(c.documentFolder) : QString();
    // arg() puts tmp.path(), which has no trailing slash, in place of %1; rows without %1 are
    // compared as written.
    EXPECT_EQ(mgr->RelativeUrl(dir() + QString::fromUtf8(c.path)),
              QString::fromUtf8(c.expected).arg(tmp.path()));
}

// Without a project, paths are relative to the document folder: from <tmp>/web/, <tmp>/x.html is
// ../x.html. With a project, the root wins even over a set page: site/root/images/a.gif gives
// images/a.gif. With neither, the absolute path comes back.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativeUrlTest,
    ::testing::Values(
        RelativeUrlCase{"SameFolder", false, "web/", "web/a.html", "a.html"},
        RelativeUrlCase{"SubFolder", false, "web/", "web/img/a.gif", "img/a.gif"},
        RelativeUrlCase{"Parent", false, "web/", "x.html", "../x.html"},
        RelativeUrlCase{"ProjectRoot", true, "web/", "site/root/images/a.gif", "images/a.gif"},
        RelativeUrlCase{"ProjectRootItself", true, "", "site/root/index.html", "index.html"},
        RelativeUrlCase{"OutsideProjectRoot", true, "", "site/notes.txt", "../notes.txt"},
        RelativeUrlCase{"NoProjectNoDocument", false, "", "web/a.html", "%1/web/a.html"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileMgrTest, BaseUrlWithAndWithoutProject)
{
    EXPECT_EQ(mgr->BaseUrl(QStringLiteral("/home/u/site/page.html")), QStringLiteral("file:///home/u/site/"));
    EXPECT_EQ(mgr->BaseUrl(QString()), QStringLiteral("file:///"));
    createProject();
    EXPECT_EQ(mgr->BaseUrl(QStringLiteral("/home/u/site/page.html")), QString())
        << "the project's base path, even when empty";
    const QString prj = dir() + QStringLiteral("p/p.prj");
    write(prj, "[Project]\r\nbasepath=http://example.org/\r\n");
    mgr->LoadProject(prj);
    EXPECT_EQ(mgr->BaseUrl(QStringLiteral("/x/y.html")), QStringLiteral("http://example.org/"));
}

// An accepted folder is kept without its trailing slash, and a cancel returns false while leaving
// the last choice. "/" keeps its slash, since removing it would leave an empty path.
TEST_F(FileMgrTest, BrowseForFolderLeavesTheChoiceWithoutTrailingSlash)
{
    DialogService::addAnswer(DialogAnswer::accept(dir() + QStringLiteral("chosen/")));
    EXPECT_TRUE(mgr->BrowseForFolder(QString(), QStringLiteral("Pick")));
    EXPECT_EQ(mgr->BrowsedFolder(), tmp.path() + QStringLiteral("/chosen"));
    DialogService::addAnswer(DialogAnswer::cancel());
    EXPECT_FALSE(mgr->BrowseForFolder(QString(), QStringLiteral("Pick")));
    EXPECT_EQ(mgr->BrowsedFolder(), tmp.path() + QStringLiteral("/chosen"));
    DialogService::addAnswer(DialogAnswer::accept(QStringLiteral("/")));
    EXPECT_TRUE(mgr->BrowseForFolder(QString(), QStringLiteral("Pick")));
    EXPECT_EQ(mgr->BrowsedFolder(), QStringLiteral("/")) << "the file system's root keeps its slash";
}

// createProject makes <tmp>/site/site.prj. The site folder is root/ beside it, the caption names
// the file, and the host's page wizard runs once.
TEST_F(FileMgrTest, CreateProjectOpensItAndOffersAFirstPage)
{
    const QString prj = createProject();
    EXPECT_TRUE(mgr->ProjectOpen());
    EXPECT_TRUE(mgr->ProjectSaved());
    EXPECT_EQ(mgr->RootDir(), dir() + QStringLiteral("site/root/"));
    EXPECT_EQ(main.captions.last(), QStringLiteral("Quorvane - site.prj"));
    EXPECT_EQ(main.pageWizardRuns, 1);
    // The host was asked to refresh its actions at least once.
    EXPECT_GT(main.actionUpdates, 0);
    EXPECT_TRUE(QFileInfo(prj).isFile());
}

TEST_F(FileMgrTest, CreateProjectThatCannotBeWrittenSaysSoAndOpensNothing)
{
    // A plain file named "plain" sits where the project's folder would be, so the .prj below it
    // cannot be written. One message with caption "Save Project" is shown, nothing opens and no
    // wizard runs.
    write(dir() + QStringLiteral("plain"), "file");
    mgr->CreateProject(dir() + QStringLiteral("plain/site.prj"));
    EXPECT_FALSE(mgr->ProjectOpen());
    EXPECT_EQ(main.pageWizardRuns, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Save Project: ")));
}

struct SaveQuestionCase
{
    const char *name;
    // The button pressed at the question; result is what QueryCloseProject must return, and saved
    // tells whether the open list reached the file.
    int button;
    bool result;
    bool openAfter;
    bool saved;
};

void PrintTo(const SaveQuestionCase &c, std::ostream *os) { *os << c.name; }

class SaveQuestionTest : public FileMgrFixture, public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestionTest, AnswersDecide)
{
    const SaveQuestionCase &c = GetParam();
    const QString prj = createProject();
    // The open list is set only after createProject wrote the file, so openfiles=/w/a.html,
    // appears in it only if the question's Yes saved.
    main.openList = QStringLiteral("/w/a.html,");
    main.activeIndex = 0;
    mgr->MarkProjectModified();
    answer(c.button);
    EXPECT_EQ(mgr->QueryCloseProject(), c.result);
    EXPECT_EQ(mgr->ProjectOpen(), c.openAfter);
    EXPECT_EQ(read(prj).contains("openfiles=/w/a.html,"), c.saved);
    const QList<DialogRecord> log = DialogService::log();
    // Exactly one dialog was shown, the question itself, with no report after it.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, QStringLiteral("Save Project?"));
    EXPECT_EQ(log[0].text, QStringLiteral("Do you want to save changes made to the project file?"));
    EXPECT_EQ(log[0].icon, MsgIcon::Question);
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo | BtnCancel);
    // Only a closed project resets the caption to the bare program name.
    if (!c.openAfter) {
        EXPECT_EQ(main.captions.last(), QStringLiteral("Quorvane"));
    }
}

// Yes saves and then closes, No closes without saving, and both return true. Cancel returns false
// and leaves the project open and its file unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SaveQuestionTest,
                         ::testing::Values(SaveQuestionCase{"Yes", BtnYes, true, false, true},
                                           SaveQuestionCase{"No", BtnNo, true, false, false},
                                           SaveQuestionCase{"Cancel", BtnCancel, false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// MarkProjectModified was never called, so QueryCloseProject closes at once and shows nothing.
TEST_F(FileMgrTest, AnUnchangedProjectClosesWithoutAQuestion)
{
    createProject();
    EXPECT_TRUE(mgr->QueryCloseProject());
    EXPECT_FALSE(mgr->ProjectOpen());
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(FileMgrTest, YesWhenTheFileCannotBeWrittenKeepsTheProjectOpen)
{
    const QString prj = createProject();
    mgr->MarkProjectModified();
    QFile::remove(prj);
    QDir().mkpath(prj); // a folder in the file's place: the rename must fail
    answer(BtnYes);
    // With a folder in the file's place the save fails. QueryCloseProject returns false, the
    // project stays open and still counts as unsaved.
    EXPECT_FALSE(mgr->QueryCloseProject());
    EXPECT_TRUE(mgr->ProjectOpen());
    EXPECT_FALSE(mgr->ProjectSaved());
    // Two messages: the question and the report of the failed write.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(FileMgrTest, MarkProjectModifiedNeedsAnOpenProject)
{
    // With no project, the mark is ignored and ProjectSaved stays true.
    mgr->MarkProjectModified();
    EXPECT_TRUE(mgr->ProjectSaved());
    createProject();
    mgr->MarkProjectModified();
    EXPECT_FALSE(mgr->ProjectSaved());
}

TEST_F(FileMgrTest, LoadProjectReopensItsDocumentsBeforeItCountsAsOpen)
{
    const QString prj = dir() + QStringLiteral("p/p.prj");
    // openfiles is a comma-terminated list that reaches the host unchanged together with
    // openindex, and xhtml=1 sets ProjectXhtml. With no Paths section, root/ beside the file is
    // used and its category folders, js-bin among them, are made.
    write(prj, "[Project]\r\nopenindex=1\r\nopenfiles=/w/b.html,/w/a.html,\r\nxhtml=1\r\n");
    mgr->LoadProject(prj);
    EXPECT_EQ(main.reopenedList, QStringLiteral("/w/b.html,/w/a.html,"));
    EXPECT_EQ(main.reopenedIndex, 1);
    EXPECT_TRUE(mgr->ProjectOpen());
    EXPECT_TRUE(mgr->ProjectSaved());
    EXPECT_TRUE(mgr->ProjectXhtml());
    EXPECT_EQ(main.captions.last(), QStringLiteral("Quorvane - p.prj"));
    EXPECT_TRUE(QFileInfo(dir() + QStringLiteral("p/root/js-bin")).isDir());
}

TEST_F(FileMgrTest, LoadProjectWithoutOpenIndexReopensNothing)
{
    const QString prj = dir() + QStringLiteral("p/p.prj");
    write(prj, "[Project]\r\nopenindex=-1\r\nopenfiles=/w/b.html,\r\n");
    mgr->LoadProject(prj);
    // The expected -2 is not the file's -1, which shows the file's index was not passed on for
    // reopening.
    EXPECT_EQ(main.reopenedIndex, -2);
}

TEST_F(FileMgrTest, LoadOfAMissingFileDoesNothingAndSaysNothing)
{
    // A path that does not exist is ignored: the project created before stays current and no
    // dialog is shown.
    const QString prj = createProject();
    mgr->LoadProject(dir() + QStringLiteral("none.prj"));
    EXPECT_EQ(mgr->ProjectFile(), prj);
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(FileMgrTest, HostileFoldersAreReplacedAndSaidOnce)
{
    const QString prj = dir() + QStringLiteral("a/b/p.prj");
    // The project at <tmp>/a/b/p.prj names folders that reach out of its folder (../../x) or to
    // the absolute /tmp/x/i. None of them is made. The root falls back to root/ beside the file,
    // and one "Project Folders" message reports it.
    write(prj, "[Paths]\r\nroot=../../x\r\nimages=/tmp/x/i\r\ncss-bin=../../x/c\r\ncgi-bin=../../x/g\r\n"
               "js-bin=../../x/j\r\nother=../../x/o\r\n");
    mgr->LoadProject(prj);
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("x")));
    EXPECT_EQ(mgr->RootDir(), dir() + QStringLiteral("a/b/root/"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Project Folders: ")));

    // Saving writes the fallback root as an absolute path, not the values that were refused.
    mgr->SaveProject();
    EXPECT_TRUE(read(prj).contains(QStringLiteral("root=%1a/b/root/").arg(dir()).toUtf8()))
        << "the folders in use are written back";
}

// A site folder that is a link to a folder outside the project: the fallback
// to the folder beside the project file is that same link, so it is used only
// once the user agreed to a question that names where it really leads.
struct SiteLinkCase
{
    const char *name;
    const char *linked;      // the folder below the project's folder that is a link
    const char *projectFile; // its content; null: a new project is created there
};

void PrintTo(const SiteLinkCase &c, std::ostream *os) { *os << c.name; }

class SiteFolderLinkTest : public FileMgrFixture, public ::testing::WithParamInterface<SiteLinkCase>
{
protected:
    // The link's target, outside the project's folder; anything appearing in it shows the link was
    // followed.
    QString elsewhere() const { return dir() + QStringLiteral("elsewhere"); }
    QString prj() const { return dir() + QStringLiteral("proj/p.prj"); }

    // Makes the target, then the link at proj/<linked> after creating its parent (proj/root for
    // root/images). Then writes the project file with %1 replaced by <tmp>/proj/. If the link
    // cannot be made, the fatal failure in SetUp keeps the test body from running.
    void SetUp() override
    {
        FileMgrFixture::SetUp();
        QDir().mkpath(elsewhere());
        const QString linked = dir() + QStringLiteral("proj/") + QString::fromUtf8(GetParam().linked);
        QDir().mkpath(QFileInfo(linked).absolutePath());
        ASSERT_TRUE(QFile::link(elsewhere(), linked));
        if (GetParam().projectFile) {
            write(prj(), QString::fromUtf8(GetParam().projectFile).arg(dir() + QStringLiteral("proj/")).toUtf8());
        }
    }

    void openProject()
    {
        // Loads the written file, or, for the row with no content, creates a new project at
        // proj/p.prj, whose root/ beside it is the link.
        if (GetParam().projectFile)
            mgr->LoadProject(prj());
        else
            mgr->CreateProject(prj());
    }

    QStringList createdElsewhere() const
    {
        // Every entry in the target, hidden ones included; an empty list means nothing was made
        // through the link.
        return QDir(elsewhere()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_P(SiteFolderLinkTest, IsUsedOnlyAfterAQuestionNamingWhereItLeads)
{
    // With No, the project does not open, nothing is made in the target, and the only dialog is a
    // Yes/No "Project Folders" question. Its text names the link's canonical target.
    answer(BtnNo);
    openProject();
    EXPECT_FALSE(mgr->ProjectOpen());
    EXPECT_TRUE(createdElsewhere().isEmpty()) << createdElsewhere().join(' ').toStdString();
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].caption, QStringLiteral("Project Folders"));
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo);
    EXPECT_TRUE(log[0].text.contains(QStringLiteral(" leads to ") + QFileInfo(elsewhere()).canonicalFilePath()))
        << log[0].text.toStdString();

    // With Yes, the same call opens the project, and an added image lands under the target; the
    // search goes through its subfolders.
    answer(BtnYes);
    openProject();
    ASSERT_TRUE(mgr->ProjectOpen());
    const QString image = dir() + QStringLiteral("in/x.gif");
    write(image, "GIF89a");
    // The returned path is relative to the root, while the copy itself ends up below the link's
    // target.
    EXPECT_EQ(mgr->AddImageFile(image), QStringLiteral("images/x.gif"));
    QDirIterator copies(elsewhere(), {QStringLiteral("x.gif")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_TRUE(copies.hasNext()) << "agreed: the site folder is used where it leads";
}

// RootWithPathsRejected lists every folder explicitly under the linked root.
// ImagesFolderOfARealRoot links only root/images while root itself is a real folder.
// NewProjectBesideIt goes through CreateProject.
INSTANTIATE_TEST_SUITE_P(
    Table, SiteFolderLinkTest,
    ::testing::Values(SiteLinkCase{"RootWithoutPaths", "root", "[Project]\r\nxhtml=1\r\n"},
                      SiteLinkCase{"RootWithPathsRejected", "root",
                                   "[Paths]\r\nroot=%1root/\r\nimages=%1root/images/\r\ncss-bin=%1root/c/\r\n"
                                   "cgi-bin=%1root/g/\r\njs-bin=%1root/j/\r\nother=%1root/o/\r\n"},
                      SiteLinkCase{"ImagesFolderOfARealRoot", "root/images", "[Project]\r\nxhtml=1\r\n"},
                      SiteLinkCase{"NewProjectBesideIt", "root", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// While the first project is open, a second project whose root/ is a link is refused with No. The
// first stays current, with its file and its root unchanged.
TEST_F(FileMgrTest, RefusedSiteFolderLeavesTheOpenProjectAsItWas)
{
    const QString first = createProject();
    QDir().mkpath(dir() + QStringLiteral("elsewhere"));
    QDir().mkpath(dir() + QStringLiteral("other"));
    QFile::link(dir() + QStringLiteral("elsewhere"), dir() + QStringLiteral("other/root"));
    write(dir() + QStringLiteral("other/o.prj"), "[Project]\r\nxhtml=1\r\n");
    answer(BtnNo);
    mgr->LoadProject(dir() + QStringLiteral("other/o.prj"));
    EXPECT_TRUE(mgr->ProjectOpen());
    EXPECT_EQ(mgr->ProjectFile(), first);
    EXPECT_EQ(mgr->RootDir(), dir() + QStringLiteral("site/root/"));
}

TEST_F(FileMgrTest, AnUnreadableProjectFileIsReportedAndOpensNothing)
{
    // A folder named dir.prj cannot be read as a file: one "Open Project" message is shown and no
    // project opens.
    QDir().mkpath(dir() + QStringLiteral("dir.prj"));
    mgr->LoadProject(dir() + QStringLiteral("dir.prj"));
    EXPECT_FALSE(mgr->ProjectOpen());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Open Project: ")));
}

TEST_F(FileMgrTest, SaveProjectRecordsTheOpenDocuments)
{
    const QString prj = createProject();
    // Index 2 and the three-entry list are written as they stand, on consecutive lines openindex=2
    // and openfiles=..., and the save clears the modified state.
    main.activeIndex = 2;
    main.openList = QStringLiteral("/w/c.html,/w/b.html,/w/a.html,");
    mgr->MarkProjectModified();
    mgr->SaveProject();
    EXPECT_TRUE(mgr->ProjectSaved());
    EXPECT_TRUE(read(prj).contains("openindex=2\r\nopenfiles=/w/c.html,/w/b.html,/w/a.html,"));
}

// A save never writes what the next start would refuse to open: it is
// refused with its reason, and "Save Project?" then keeps the project open.
TEST_F(FileMgrTest, ASaveThatWouldOutgrowTheProjectFileKeepsTheFileAndTheProject)
{
    const QString prj = createProject();
    mgr->CloseProject();
    // The closed project's file is made kMaxProjectFileSize bytes long by projectOfSize, and at
    // that size it still loads.
    write(prj, projectOfSize(read(prj), projects::kMaxProjectFileSize));
    mgr->LoadProject(prj);
    ASSERT_TRUE(mgr->ProjectOpen());
    const QByteArray before = read(prj);
    main.activeIndex = 0;
    main.openList = QStringLiteral("/w/a.html,");
    mgr->MarkProjectModified();

    answer(BtnYes); // "Save Project?"
    // Ok dismisses the size report that follows the Yes.
    answer(BtnOk);
    EXPECT_FALSE(mgr->QueryCloseProject());
    EXPECT_TRUE(mgr->ProjectOpen());
    EXPECT_FALSE(mgr->ProjectSaved());
    // The file keeps its old bytes; the larger content is never written.
    EXPECT_EQ(read(prj), before);
    ASSERT_EQ(messages().size(), 2);
    // The expected length is the limit plus 9, the growth that the one-entry open list brings over
    // the form with no documents. startsWith lets the message go on after the limit.
    EXPECT_TRUE(messages()[1].startsWith(
        QStringLiteral("Save Project: The project file %1 could not be written.\n\nIt would be %2 bytes long, "
                       "more than the %3 bytes (16 MiB) a project file may hold")
            .arg(prj)
            .arg(projects::kMaxProjectFileSize + 9)
            .arg(projects::kMaxProjectFileSize)))
        << messages()[1].toStdString();

    // With the document closed it fits again, and opens again.
    main.activeIndex = -1;
    main.openList.clear();
    mgr->SaveProject();
    EXPECT_TRUE(mgr->ProjectSaved());
    // Saving with no documents gives back the loaded bytes exactly, so the file is still at the
    // limit, which the reload below accepts.
    EXPECT_EQ(read(prj), before);
    mgr->CloseProject();
    mgr->LoadProject(prj);
    EXPECT_TRUE(mgr->ProjectOpen());
}

// With nothing open there is no question. One open dialog starts in ProjectsDir with the Project
// filter and title, and the chosen file becomes the current project.
TEST_F(FileMgrTest, OpenProjectAsksInTheProjectsFolder)
{
    const QString prj = dir() + QStringLiteral("p/p.prj");
    write(prj, "[Project]\r\n");
    answers << chosen(prj);
    mgr->OpenProject();
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses[0].request.initialDir, mgr->ProjectsDir());
    EXPECT_EQ(uses[0].request.filter, filters::Project);
    EXPECT_EQ(uses[0].request.title, QStringLiteral("Open Project..."));
    EXPECT_EQ(mgr->ProjectFile(), prj);
}

// Cancel at the "Save Project?" question stops OpenProject before any file dialog, so uses stays
// empty.
TEST_F(FileMgrTest, OpenProjectCancelledAtTheQuestionKeepsTheProject)
{
    const QString prj = createProject();
    mgr->MarkProjectModified();
    answer(BtnCancel);
    mgr->OpenProject();
    EXPECT_TRUE(uses.isEmpty());
    EXPECT_EQ(mgr->ProjectFile(), prj);
    EXPECT_TRUE(mgr->ProjectOpen());
}

TEST_F(FileMgrTest, SavingAfterCloseLeavesTheClosedProjectsFileAlone)
{
    const QString prj = createProject();
    const QString file = mgr->Folders().OtherDir + QStringLiteral("a.txt");
    write(file, "a");
    // Yes is queued before AddOtherFile so that any question it shows is answered.
    answer(BtnYes);
    mgr->AddOtherFile(file);
    // Taken after the add, so it holds what the open project last wrote. Every call after
    // CloseProject must leave it as it is.
    const QByteArray before = read(prj);
    mgr->CloseProject();
    mgr->SaveProject();
    mgr->AddToCategory(QStringLiteral("Html"), mgr->RootDir() + QStringLiteral("x.html"));
    mgr->RemoveProjectFile(QStringLiteral("other/a.txt"));
    EXPECT_EQ(read(prj), before);
}

namespace {

// Files that cannot be read as a project.
struct NotAProject
{
    const char *name;
    // Literals that hold zero bytes are given explicit lengths, so they are not cut at the first
    // zero.
    QByteArray bytes;
};

void PrintTo(const NotAProject &c, std::ostream *os) { *os << c.name; }

class NotAProjectTest : public FileMgrTest, public ::testing::WithParamInterface<NotAProject>
{
};

} // namespace

// Refused with a message before anything is made beside the file: no site
// folder, no category folders.
TEST_P(NotAProjectTest, IsRefusedBeforeAnythingIsCreated)
{
    const QString folder = dir() + QStringLiteral("p/");
    QDir().mkpath(folder);
    const QString prj = folder + QStringLiteral("p.prj");
    write(prj, GetParam().bytes);
    // One Ok is queued for the refusal message this load shows.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    mgr->LoadProject(prj);
    EXPECT_FALSE(mgr->ProjectOpen());
    // Afterwards the folder holds only p.prj: no root/ and no category folders were made.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("p.prj")});
    ASSERT_EQ(DialogService::log().size(), 1);
    // The refusal names the file's full path.
    EXPECT_TRUE(DialogService::log().first().text.contains(prj));
    DialogService::endScript();
}

// Rows cover raw bytes, zero bytes after a [Project] header, text with only unrelated sections,
// keys with no section, and an empty file; each must be refused before anything is made.
INSTANTIATE_TEST_SUITE_P(
    Files, NotAProjectTest,
    ::testing::Values(NotAProject{"JunkBytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[x]\0\x01", 24)},
                      NotAProject{"TextWithNoneOfAProjectsSections", QByteArray("[Colors]\r\nback=white\r\n")},
                      NotAProject{"ProjectSectionInBinary", QByteArray("[Project]\r\nname=a\0b\r\n", 20)},
                      NotAProject{"KeysWithoutSections", QByteArray("xhtml=1\r\nwrapping=1\r\n")},
                      NotAProject{"BinaryGarbage",
                                  QByteArray("\x00\xff\xfe[Proj\x00\x01\x02]\r\n\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR[Paths]\x00root=\xff",
                                             40)},
                      NotAProject{"Empty", QByteArray()}),
    [](const auto &info) { return std::string(info.param.name); });
