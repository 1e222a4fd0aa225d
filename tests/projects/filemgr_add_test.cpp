// Adding files: category folders and addresses, the folder and overwrite
// questions, copies that must not destroy or pretend, names a project file
// cannot hold, the pickers, starter files, template pages, and opening the
// tree's entries.
#include "filemgrfixture.h"
#include "projectofsize.h"

#include "projects/projectfilecheck.h"
#include "projects/projecttree.h"

using namespace qv;
using namespace qv::testing;

using AddFileTest = FileMgrFixture;

// Exercises the project file manager's adding and opening of files through the shared
// FileMgrFixture. Each test lays out files under dir() and sets up the answers that a question,
// folder dialog, file dialog or image picker will give, before the call that asks. It then calls
// one mgr method and checks the copies on disk, the category lists, the project file text,
// main.opened and the dialog and message logs. Table-driven suites cover the six add categories,
// linked destinations, the choice of category by extension, and runnable tree entries, each case
// named through PrintTo and the suite's name generator. In tests that call createProject the site
// root lies at site/root/ below the temporary folder, so addresses outside it begin with "../".
struct CategoryCase
{
    // Used both as the printed case name and as the generated test-name suffix, so it must be a
    // valid identifier.
    const char *name;
    // Menu index handed to AddProjectFile; the table below maps 0 to 5 onto the six categories in
    // order.
    int addIndex;
    // Image selects the fake image picker; every other kind takes its file from the queued
    // file-dialog answers.
    FileDialogKind prompt;
    // Both the bracketed section name written into the project file and the key for CategoryFiles.
    const char *section;
    // Empty for Html, so HTML copies land directly in the root and are addressed by bare file
    // name.
    const char *folder; // below the root
    // True when the add first asks "Save this file to the default directory?", which then needs a
    // queued Yes.
    bool asksFolder;
    // Whether the copy should appear in main.opened after the add.
    bool opensCopy;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CategoryCase &c, std::ostream *os) { *os << c.name; }

class AddProjectFileTest : public FileMgrFixture, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(AddProjectFileTest, CopiesIntoTheCategoryFolderAndListsIt)
{
    const CategoryCase &c = GetParam();
    const QString prj = createProject();
    const QString source = dir() + QStringLiteral("in/file.dat");
    write(source, "content");
    // Image adds read their source from the picker fake, so the file-dialog queue stays untouched
    // for them.
    if (c.prompt == FileDialogKind::Image) {
        picker->answer = true;
        picker->file = source;
    } else {
        answers << chosen(source);
    }
    // Yes keeps the copy in the category folder; without it a folder dialog would follow.
    if (c.asksFolder)
        answer(BtnYes);

    mgr->AddProjectFile(c.addIndex);

    // For example the Cgi row gives RootDir() + "cgi-bin/file.dat", and the Html row gives
    // RootDir() + "file.dat".
    const QString copy = mgr->RootDir() + QString::fromUtf8(c.folder) + QStringLiteral("file.dat");
    EXPECT_EQ(read(copy), QByteArray("content"));
    EXPECT_EQ(mgr->CategoryFiles(QString::fromUtf8(c.section)),
              QStringList{QString::fromUtf8(c.folder) + QStringLiteral("file.dat")});
    // The project file uses CRLF line ends, so the Cgi row must contain
    // "[Cgi]\r\nFiles=cgi-bin/file.dat".
    EXPECT_TRUE(read(prj).contains(QStringLiteral("[%1]\r\nFiles=%2file.dat").arg(c.section, c.folder).toUtf8()));
    EXPECT_EQ(main.opened, c.opensCopy ? QStringList{copy} : QStringList());
    // Any successful add marks the project as changed but not yet saved.
    EXPECT_FALSE(mgr->ProjectSaved());
    // The folder question is the only dialog an add should raise, so the log holds one record or
    // none.
    EXPECT_EQ(DialogService::log().size(), c.asksFolder ? 1 : 0);
    if (c.asksFolder) {
        EXPECT_EQ(DialogService::log()[0].caption, QStringLiteral("Path Location..."));
        EXPECT_EQ(DialogService::log()[0].text, QStringLiteral("Save this file to the default directory?"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddProjectFileTest,
    ::testing::Values(CategoryCase{"Html", 0, FileDialogKind::Html, "Html", "", true, true},
                      CategoryCase{"Images", 1, FileDialogKind::Image, "Images", "images/", false, false},
                      CategoryCase{"Other", 2, FileDialogKind::Any, "Other", "other/", true, false},
                      CategoryCase{"JavaScript", 3, FileDialogKind::Script, "JavaScript", "js-bin/", false, true},
                      CategoryCase{"StyleSheets", 4, FileDialogKind::Css, "StyleSheets", "css-bin/", false, true},
                      CategoryCase{"Cgi", 5, FileDialogKind::Cgi, "Cgi", "cgi-bin/", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Index 0 with no queued file choice cancels the HTML prompt, and 6 lies past the last category;
// neither may change the project or show a dialog.
TEST_F(AddFileTest, CancelledPromptOrUnknownIndexDoesNothing)
{
    createProject();
    mgr->AddProjectFile(0);
    mgr->AddProjectFile(6);
    EXPECT_TRUE(mgr->ProjectSaved());
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// No to the default folder leads to a folder dialog. Choosing site/drafts beside the root
// site/root/ gives the address "../drafts/page.html", written relative to the root.
TEST_F(AddFileTest, HtmlIntoAnotherFolderIsListedRelativeToTheRoot)
{
    createProject();
    const QString source = dir() + QStringLiteral("in/page.html");
    write(source, "<p>");
    QDir().mkpath(dir() + QStringLiteral("site/drafts"));
    answer(BtnNo);
    DialogService::addAnswer(DialogAnswer::accept(dir() + QStringLiteral("site/drafts")));
    EXPECT_EQ(mgr->AddHtmlFile(source, false), QStringLiteral("../drafts/page.html"));
    EXPECT_EQ(read(dir() + QStringLiteral("site/drafts/page.html")), QByteArray("<p>"));
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Html")), QStringList{QStringLiteral("../drafts/page.html")});
}

// The open flag is true here, so the empty main.opened shows that cancelling the folder dialog
// stops the add before any copy, listing or opening.
TEST_F(AddFileTest, CancelledFolderChoiceListsCopiesAndOpensNothing)
{
    createProject();
    const QString source = dir() + QStringLiteral("in/page.html");
    write(source, "<p>");
    answer(BtnNo);
    DialogService::addAnswer(DialogAnswer::cancel());
    EXPECT_EQ(mgr->AddHtmlFile(source, true), QString());
    EXPECT_TRUE(mgr->CategoryFiles(QStringLiteral("Html")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mgr->RootDir() + QStringLiteral("page.html")));
    EXPECT_TRUE(main.opened.isEmpty());
}

// With no project open, the copy is placed in the current document's folder instead of a category
// folder.
TEST_F(AddFileTest, WithoutProjectTheCopyGoesBesideTheCurrentDocument)
{
    main.documentFolder = dir() + QStringLiteral("web/");
    QDir().mkpath(main.documentFolder);
    const QString source = dir() + QStringLiteral("pics/a.png");
    write(source, "png");
    picker->answer = true;
    picker->file = source;
    picker->width = 10;
    picker->height = 20;
    // The picker's width and height are passed straight into the returned descriptor string, next
    // to the copy's name relative to the document folder.
    EXPECT_EQ(mgr->SelectImage(), QStringLiteral("file=a.png,width=10,height=20"));
    EXPECT_EQ(read(dir() + QStringLiteral("web/a.png")), QByteArray("png"));
    EXPECT_EQ(mgr->PickedImage(), QStringLiteral("a.png"));
    EXPECT_EQ(mgr->PickedSize(), 123);
}

// A picture already in the page's folder or below it was copied beside the
// page: a second, identical file that the page then used instead.
TEST_F(AddFileTest, WithoutProjectAFileBelowThePageIsUsedWhereItLies)
{
    main.documentFolder = dir() + QStringLiteral("web/");
    const QString source = dir() + QStringLiteral("web/images/banner.png");
    write(source, "png");
    picker->answer = true;
    picker->file = source;
    picker->width = 3;
    picker->height = 2;
    // The address is taken relative to the page's folder, web/images/banner.png becoming
    // images/banner.png, and no second copy is made beside the page.
    EXPECT_EQ(mgr->SelectImage(), QStringLiteral("file=images/banner.png,width=3,height=2"));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("web/banner.png")));
    write(dir() + QStringLiteral("web/css/site.css"), "p {}");
    answers << chosen(dir() + QStringLiteral("web/css/site.css"));
    // The data-file path follows the same rule, so css/site.css is returned with no copy and no
    // question.
    EXPECT_EQ(mgr->OpenDataFile(), QStringLiteral("css/site.css"));
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("web/site.css")));
    EXPECT_TRUE(DialogService::log().isEmpty()) << "nothing to ask about";
}

TEST_F(AddFileTest, SelectImageCancelledGivesNothing)
{
    // No picker answer was set, so the selection counts as cancelled and yields an empty string.
    EXPECT_EQ(mgr->SelectImage(), QString());
}

// A clash with a file already in the category folder raises one Yes/No overwrite question per add.
TEST_F(AddFileTest, OverwriteQuestionNamesTheFileYesReplacesNoKeeps)
{
    createProject();
    const QString source = dir() + QStringLiteral("in/a.css");
    const QString existing = mgr->Folders().StylesDir + QStringLiteral("a.css");
    write(source, "new");
    write(existing, "old");

    // No keeps "old" on disk, yet the existing file is still listed, addressed and, since the open
    // flag is true, opened.
    answer(BtnNo);
    EXPECT_EQ(mgr->AddStyleSheetFile(source, true), QStringLiteral("css-bin/a.css"));
    EXPECT_EQ(read(existing), QByteArray("old"));
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("StyleSheets")), QStringList{QStringLiteral("css-bin/a.css")})
        << "the file kept in place is listed and addressed";
    EXPECT_EQ(main.opened, QStringList{existing});

    // Yes copies "new" over the existing file; the open flag is false this time, so main.opened is
    // not checked again.
    answer(BtnYes);
    EXPECT_EQ(mgr->AddStyleSheetFile(source, false), QStringLiteral("css-bin/a.css"));
    EXPECT_EQ(read(existing), QByteArray("new"));

    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].caption, QStringLiteral("Overwrite File?"));
    EXPECT_EQ(log[0].text, QStringLiteral("There is already a file named a.css in that directory, Overwrite?"));
    EXPECT_EQ(log[0].buttons, BtnYes | BtnNo);
    EXPECT_EQ(log[0].icon, MsgIcon::Question);
}

// The destination is a link: the question says where it leads when that is
// outside the site, and Yes replaces the link, never the file it points to.
struct LinkedDestinationCase
{
    // Printed case name and test-name suffix.
    const char *name;
    // Relative to dir(); only targets outside site/root/ count as leaving the site.
    const char *target;  // below the temporary folder; "site/root/" is the site
    // False leaves a dangling link whose target file is never created.
    bool targetExists;
    // When true the overwrite question gains a second paragraph that names the link's target.
    bool outsideSite;
};

void PrintTo(const LinkedDestinationCase &c, std::ostream *os) { *os << c.name; }

class LinkedDestinationTest : public FileMgrFixture, public ::testing::WithParamInterface<LinkedDestinationCase>
{
protected:
    // The file being added, the symbolic link that stands at its destination in the images folder,
    // and the path that link points to.
    QString source, link, target;

    void SetUp() override
    {
        FileMgrFixture::SetUp();
        createProject();
        source = dir() + QStringLiteral("in/logo.gif");
        link = mgr->Folders().ImagesDir + QStringLiteral("logo.gif");
        target = dir() + QString::fromUtf8(GetParam().target);
        write(source, "new");
        if (GetParam().targetExists)
            write(target, "theirs");
        // The target's parent folder is created even when the target is not, so a dangling link
        // can still be made.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // On this platform QFile::link makes a symbolic link, which is what lets isSymLink tell
        // later whether Yes replaced it.
        ASSERT_TRUE(QFile::link(target, link));
    }

    // Returns the text of the latest dialog, or an empty string if none was shown, so a missing
    // question fails the comparison instead of indexing an empty list.
    QString question() const
    {
        const QList<DialogRecord> log = DialogService::log();
        return log.isEmpty() ? QString() : log.last().text;
    }
};

TEST_P(LinkedDestinationTest, YesReplacesTheLinkAndNeverItsTarget)
{
    const LinkedDestinationCase &c = GetParam();
    const QString plain = QStringLiteral("There is already a file named logo.gif in that directory, Overwrite?");

    answer(BtnNo);
    EXPECT_EQ(mgr->AddImageFile(source), QStringLiteral("images/logo.gif"));
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "No keeps the link";
    if (c.outsideSite) {
        // Outside the site the question is the plain overwrite text, a blank line, then a note
        // naming the target.
        EXPECT_TRUE(question().startsWith(plain + QStringLiteral("\n\n"))) << question().toStdString();
        EXPECT_TRUE(question().contains(QStringLiteral("is a link to %1, outside the site").arg(target)))
            << question().toStdString();
    } else {
        EXPECT_EQ(question(), plain);
    }

    answer(BtnYes);
    EXPECT_EQ(mgr->AddImageFile(source), QStringLiteral("images/logo.gif"));
    // Yes turns the destination into a regular file holding "new" rather than writing through the
    // link.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(link), QByteArray("new"));
    // A dangling target stays absent and an existing one keeps "theirs".
    EXPECT_EQ(QFileInfo::exists(target), c.targetExists) << "the link's target is neither made nor removed";
    if (c.targetExists) {
        EXPECT_EQ(read(target), QByteArray("theirs"));
    }
    // One question for each of the two adds.
    EXPECT_EQ(DialogService::log().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkedDestinationTest,
    ::testing::Values(LinkedDestinationCase{"OutsideTheSite", "outside/logo.gif", true, true},
                      LinkedDestinationCase{"MissingFileOutsideTheSite", "outside/none.gif", false, true},
                      LinkedDestinationCase{"InsideTheSite", "site/root/other/logo.gif", true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A source that already sits at its destination is listed and addressed without copying onto
// itself and without asking.
TEST_F(AddFileTest, AFileAlreadyInItsFolderIsListedWithoutCopyOrQuestion)
{
    createProject();
    const QString inPlace = mgr->Folders().ScriptsDir + QStringLiteral("a.js");
    write(inPlace, "js");
    EXPECT_EQ(mgr->AddScriptFile(inPlace, false), QStringLiteral("js-bin/a.js"));
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(read(inPlace), QByteArray("js"));
}

// Regression: the same file under another spelling was copied onto itself,
// which truncates it.
TEST_F(AddFileTest, CopyOntoItselfUnderAnotherSpellingKeepsTheFile)
{
    createProject();
    const QString file = mgr->Folders().ImagesDir + QStringLiteral("logo.gif");
    write(file, "GIF89a");
    // The alias link makes alias/logo.gif a second spelling of the same file.
    QFile::link(mgr->Folders().ImagesDir, dir() + QStringLiteral("alias"));
    EXPECT_TRUE(mgr->CopyFileAsk(dir() + QStringLiteral("alias/logo.gif"), file));
    // The "./" and "../images" segments resolve back to the same file, so this also must not
    // truncate it.
    EXPECT_TRUE(mgr->CopyFileAsk(mgr->RootDir() + QStringLiteral("./images/../images/logo.gif"), file));
    EXPECT_EQ(read(file), QByteArray("GIF89a"));
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// Regression: a failed copy was listed in the project and its address returned.
TEST_F(AddFileTest, AFailedCopyIsReportedAndNothingIsListed)
{
    createProject();
    // The source does not exist, so the copy fails: no address comes back and nothing is listed.
    EXPECT_EQ(mgr->AddImageFile(dir() + QStringLiteral("gone.png")), QString());
    EXPECT_TRUE(mgr->CategoryFiles(QStringLiteral("Images")).isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Copy Failed: ")));
    // CopyFileAsk reports the same failure with false.
    EXPECT_FALSE(mgr->CopyFileAsk(dir() + QStringLiteral("gone.png"), dir() + QStringLiteral("x.png")));
}

TEST_F(AddFileTest, NamesTheProjectFileCannotHoldAreRefused)
{
    createProject();
    // Covers a comma, a backslash, line feed, tab, carriage return, DEL and the C1 control U+0085.
    const QStringList names = {QStringLiteral("a,b.html"), QStringLiteral("back\\slash.js"),
                               QStringLiteral("line\nbreak.html"), QStringLiteral("tab\t.js"),
                               QStringLiteral("cr\r.html"), QStringLiteral("del\x7f.js"),
                               QString::fromUtf8("c1\u0085.html")};
    for (const QString &name : names) {
        const QString source = dir() + QStringLiteral("in/") + name;
        write(source, "x");
        const bool html = name.endsWith(QStringLiteral(".html"));
        // HTML adds first ask about the default folder; script adds do not, so only they skip the
        // queued Yes.
        if (html)
            answer(BtnYes); // "Save this file to the default directory?"
        const QString address = html ? mgr->AddHtmlFile(source, false) : mgr->AddScriptFile(source, false);
        EXPECT_EQ(address, QString()) << name.toStdString();
    }
    EXPECT_TRUE(mgr->CategoryFiles(QStringLiteral("Html")).isEmpty());
    EXPECT_TRUE(mgr->CategoryFiles(QStringLiteral("JavaScript")).isEmpty());
    // A refused name is not copied into the root either.
    EXPECT_FALSE(QFileInfo::exists(mgr->RootDir() + QStringLiteral("a,b.html")));
    EXPECT_FALSE(QFileInfo::exists(mgr->RootDir() + QStringLiteral("line\nbreak.html")));
    // Each refused name yields exactly one "Cannot Add File: " message that gives the reason.
    EXPECT_EQ(messages().filter(QStringLiteral("Cannot Add File: ")).size(), names.size());
    EXPECT_EQ(messages().filter(QStringLiteral("a project file cannot hold a name with a comma, a backslash or "
                                               "a control character")).size(),
              names.size())
        << "one message for every name the file cannot hold";
}

// Regression: one add to a project just under the largest file a load
// accepts wrote a file that the next start refused to open.
TEST_F(AddFileTest, AnAddTheProjectFileCannotHoldCopiesListsAndWritesNothing)
{
    const QString prj = createProject();
    mgr->CloseProject();
    // The loaded project file is rewritten to kMaxProjectFileSize - 6 bytes, just inside the size
    // a load accepts.
    write(prj, projectOfSize(read(prj), projects::kMaxProjectFileSize - 6));
    mgr->LoadProject(prj);
    ASSERT_TRUE(mgr->ProjectOpen());
    // Attaching a tree lets the test check that a refused add grows no node and an accepted one
    // appends a node.
    projects::ProjectTree tree;
    mgr->setProjectTree(&tree);
    const int pages = tree.topLevelItem(0)->childCount();
    const QByteArray before = read(prj);
    const QString source = dir() + QStringLiteral("in/a.html");
    write(source, "<p>");

    answer(BtnYes); // "Save this file to the default directory?"
    // Adding "a.html", six characters, would make the file kMaxProjectFileSize + 1 bytes, so the
    // add is refused before anything is copied.
    EXPECT_EQ(mgr->AddHtmlFile(source, true), QString());

    EXPECT_FALSE(QFileInfo::exists(mgr->RootDir() + QStringLiteral("a.html"))) << "nothing copied";
    EXPECT_TRUE(main.opened.isEmpty());
    EXPECT_EQ(read(prj), before);
    EXPECT_TRUE(mgr->ProjectSaved());
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), pages);
    // The refusal is the second message; it names the file, the project file and the size it would
    // reach.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith(QStringLiteral("Cannot Add File: The file a.html cannot be added to the "
                                                        "project file %1.\n\nIt would be %2 bytes long")
                                             .arg(prj)
                                             .arg(projects::kMaxProjectFileSize + 1)))
        << messages()[1].toStdString();

    // A name one character shorter still fits, up to the last byte.
    const QString shorter = dir() + QStringLiteral("in/b.htm");
    write(shorter, "<p>");
    answer(BtnYes);
    // "b.htm", five characters, brings the file to exactly kMaxProjectFileSize, which still
    // passes.
    EXPECT_EQ(mgr->AddHtmlFile(shorter, false), QStringLiteral("b.htm"));
    EXPECT_EQ(read(prj).size(), projects::kMaxProjectFileSize);
    // The new entry is appended after the existing pages, at index pages.
    EXPECT_EQ(tree.topLevelItem(0)->child(pages)->text(0), QStringLiteral("b.htm"));
}

// Names are matched without regard to case, so the second add finds "Notes.txt" already listed and
// keeps the first spelling.
TEST_F(AddFileTest, AddingTwiceInAnyCaseListsOnce)
{
    createProject();
    const QString file = mgr->Folders().OtherDir + QStringLiteral("Notes.txt");
    write(file, "n");
    answer(BtnYes);
    mgr->AddOtherFile(file);
    // Saving in between shows that the second add still leaves the project marked unsaved.
    mgr->SaveProject();
    answer(BtnYes);
    mgr->AddOtherFile(mgr->Folders().OtherDir + QStringLiteral("notes.TXT"));
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Other")), QStringList{QStringLiteral("other/Notes.txt")});
    EXPECT_FALSE(mgr->ProjectSaved());
}

struct ExtensionCase
{
    // Printed case name and test-name suffix.
    const char *name;
    // File name created under in/; its extension alone picks the category.
    const char *file;
    // Address expected from OpenDataFile, relative to the root.
    const char *address;
};

void PrintTo(const ExtensionCase &c, std::ostream *os) { *os << c.name; }

class OpenDataFileTest : public FileMgrFixture, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(OpenDataFileTest, ExtensionPicksTheCategory)
{
    createProject();
    const QString source = dir() + QStringLiteral("in/") + QString::fromUtf8(GetParam().file);
    write(source, "x");
    // A single Yes covers the default-folder question that only HTML and other files ask; the
    // remaining categories leave it unused.
    DialogService::addAnswer(DialogAnswer::pressing(BtnYes)); // used by HTML and other files only
    answers << chosen(source);
    EXPECT_EQ(mgr->OpenDataFile(), QString::fromUtf8(GetParam().address));
    // The uses log records each file-dialog request, so its last entry is the data-file prompt.
    EXPECT_EQ(uses.last().request.title, QStringLiteral("Open Data File"));
    EXPECT_TRUE(main.opened.isEmpty()) << "no picker opens the copy";
}

// Extensions are compared without case (GIF, SHTML), .pl goes to cgi-bin, and a name with no
// extension falls to other/.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenDataFileTest,
    ::testing::Values(ExtensionCase{"Gif", "Logo.GIF", "images/Logo.GIF"},
                      ExtensionCase{"Jpeg", "p.jpeg", "images/p.jpeg"},
                      ExtensionCase{"Html", "a.SHTML", "a.SHTML"},
                      ExtensionCase{"Script", "s.js", "js-bin/s.js"},
                      ExtensionCase{"Css", "c.css", "css-bin/c.css"},
                      ExtensionCase{"Perl", "x.pl", "cgi-bin/x.pl"},
                      ExtensionCase{"Other", "data.csv", "other/data.csv"},
                      ExtensionCase{"NoExtension", "README", "other/README"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AddFileTest, OpenFileWithFilterUsesTheCallersFilter)
{
    // No answer is queued, so the dialog cancels; the test only checks that the caller's filter is
    // passed through unchanged with the title "Open File".
    mgr->OpenFileWithFilter(QStringLiteral("Sounds (*.wav)|*.wav"));
    ASSERT_EQ(uses.size(), 1);
    EXPECT_EQ(uses[0].request.filter, QStringLiteral("Sounds (*.wav)|*.wav"));
    EXPECT_EQ(uses[0].request.title, QStringLiteral("Open File"));
}

TEST_F(AddFileTest, PickersOfTheAssistantsPassThrough)
{
    // Before any assistant dialogs are set, PickColor returns an empty string, the same as a
    // cancel.
    EXPECT_EQ(mgr->PickColor(), QString()) << "no assistants yet: as if cancelled";
    FakeAssistantDialogs assistants;
    assistants.colour = QStringLiteral("#FF8000");
    assistants.style = QStringLiteral("color: red;");
    mgr->setAssistantDialogs(&assistants);
    EXPECT_EQ(mgr->PickColor(), QStringLiteral("#FF8000"));
    // The style mode is passed on to the assistant unchanged, which the fake records in styleMode.
    EXPECT_EQ(mgr->RunStyleAssistant(2), QStringLiteral("color: red;"));
    EXPECT_EQ(assistants.styleMode, 2);
    // The fake has no style sheet or script set, so both imports come back empty.
    EXPECT_EQ(mgr->ImportStyleSheet(), QString());
    EXPECT_FALSE(mgr->ImportScript().has_value());
}

// The file services hand back the copy's address; the command builds the tag.
TEST_F(AddFileTest, ImportsGiveTheAddressOfTheOpenedCopy)
{
    createProject();
    write(dir() + QStringLiteral("in/site.css"), "css");
    write(dir() + QStringLiteral("in/run.js"), "js");
    FakeAssistantDialogs assistants;
    assistants.styleSheet = dir() + QStringLiteral("in/site.css");
    // The fake returns sources outside the project; the imports copy them into css-bin/ and
    // js-bin/ and return those addresses.
    assistants.script = projects::AssistantDialogs::ScriptChoice{dir() + QStringLiteral("in/run.js"),
                                                                 QStringLiteral("VBScript")};
    mgr->setAssistantDialogs(&assistants);
    EXPECT_EQ(mgr->ImportStyleSheet(), QStringLiteral("css-bin/site.css"));
    const std::optional<TFileMgr::ScriptImport> script = mgr->ImportScript();
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->address, QStringLiteral("js-bin/run.js"));
    EXPECT_EQ(script->language, QStringLiteral("VBScript"));
    // Both copies are opened, the style sheet first and then the script, in the order the imports
    // ran.
    EXPECT_EQ(main.opened, QStringList({mgr->Folders().StylesDir + QStringLiteral("site.css"),
                                        mgr->Folders().ScriptsDir + QStringLiteral("run.js")}));
}

TEST_F(AddFileTest, StarterFilesHoldOneLineAndOpen)
{
    // The style sheet already exists with other content, while the script file is new.
    const QString css = dir() + QStringLiteral("w/new.css");
    const QString js = dir() + QStringLiteral("w/new.js");
    write(css, "old content that is replaced");
    mgr->NewStyleSheet(css);
    mgr->NewScriptFile(js);
    // Each starter file holds exactly one comment line ending in CRLF, replacing any old content.
    EXPECT_EQ(read(css), QByteArray("/* Add style definitions below */\r\n"));
    EXPECT_EQ(read(js), QByteArray("/* Add JavaScript functions and scripting below */\r\n"));
    EXPECT_EQ(main.opened, QStringList({css, js}));
}

TEST_F(AddFileTest, StarterFileThatCannotBeWrittenIsReported)
{
    // "plain" is an ordinary file, so "plain/new.css" cannot be created beneath it.
    write(dir() + QStringLiteral("plain"), "file");
    mgr->NewStyleSheet(dir() + QStringLiteral("plain/new.css"));
    EXPECT_TRUE(main.opened.isEmpty());
    EXPECT_EQ(messages().filter(QStringLiteral("Write Failed: ")).size(), 1);
}

TEST_F(AddFileTest, PageFromAMissingTemplateAsksForNoName)
{
    const QString prj = dir() + QStringLiteral("p/p.prj");
    // The project asks for a template whose file does not exist.
    write(prj, "[Project]\r\ntemplate=1\r\ntemplatefile=/no/such/template.html\r\n");
    mgr->LoadProject(prj);
    mgr->NewPageFromTemplate();
    // The missing template is found before any save dialog, so no file name is ever asked for.
    EXPECT_TRUE(uses.isEmpty());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].caption, QStringLiteral("Cant Find Template File"));
    EXPECT_EQ(DialogService::log()[0].text, QStringLiteral("The project template file has been moved or does not exist."));
    EXPECT_EQ(DialogService::log()[0].icon, MsgIcon::Information);
}

TEST_F(AddFileTest, PageFromTemplateIsCopiedListedAndOpened)
{
    const QString templateFile = dir() + QStringLiteral("t/template.html");
    write(templateFile, "<html>template</html>");
    const QString prj = dir() + QStringLiteral("p/p.prj");
    // The template path is written into the project file, and the page is saved under the root and
    // chosen through the queued file answer.
    write(prj, QStringLiteral("[Project]\r\ntemplate=1\r\ntemplatefile=%1\r\n").arg(templateFile).toUtf8());
    mgr->LoadProject(prj);
    const QString page = mgr->RootDir() + QStringLiteral("new.html");
    answers << chosen(page);
    mgr->NewPageFromTemplate();
    EXPECT_EQ(uses[0].request.title, QStringLiteral("Save Html File As"));
    EXPECT_EQ(read(page), QByteArray("<html>template</html>"));
    // The page is listed under Html relative to the root and then opened.
    EXPECT_EQ(mgr->CategoryFiles(QStringLiteral("Html")), QStringList{QStringLiteral("new.html")});
    EXPECT_EQ(main.opened, QStringList{page});
}

class OpenItemTest : public FileMgrFixture
{
protected:
    // Paths handed to the desktop opener, recorded in place of launching anything.
    QStringList shellOpened;

    void SetUp() override
    {
        FileMgrFixture::SetUp();
        // The recorder replaces the shell opener before the project is created, so no test in this
        // fixture opens a real program.
        mgr->setShellOpener([this](const QString &path) { shellOpened << path; });
        createProject();
    }
};

// A Perl script opens as text in a tab, even though it begins with a shebang line.
TEST_F(OpenItemTest, TextEntriesOpenInATab)
{
    write(mgr->Folders().CgiDir + QStringLiteral("form.pl"), "#!/usr/bin/perl\n");
    mgr->OpenProjectItem(QStringLiteral("cgi-bin/form.pl"));
    EXPECT_EQ(main.opened, QStringList{mgr->Folders().CgiDir + QStringLiteral("form.pl")});
    EXPECT_TRUE(shellOpened.isEmpty());
}

// Entries resolve from the root site/root/, so "../notes.txt" becomes site/notes.txt.
TEST_F(OpenItemTest, AnEntryAboveTheRootIsFoundFromTheRoot)
{
    write(dir() + QStringLiteral("site/notes.txt"), "n");
    mgr->OpenProjectItem(QStringLiteral("../notes.txt"));
    EXPECT_EQ(main.opened, QStringList{dir() + QStringLiteral("site/notes.txt")});
}

// A picture goes to the desktop opener with no question.
TEST_F(OpenItemTest, OtherFilesGoToTheDesktopVisibly)
{
    write(mgr->Folders().ImagesDir + QStringLiteral("a.png"), "png");
    mgr->OpenProjectItem(QStringLiteral("images/a.png"));
    EXPECT_EQ(shellOpened, QStringList{mgr->Folders().ImagesDir + QStringLiteral("a.png")});
    EXPECT_TRUE(DialogService::log().isEmpty());
}

// A missing file neither reaches the desktop opener nor opens in a tab.
TEST_F(OpenItemTest, AMissingFileDoesNothing)
{
    mgr->OpenProjectItem(QStringLiteral("images/none.png"));
    EXPECT_TRUE(shellOpened.isEmpty());
    EXPECT_TRUE(main.opened.isEmpty());
}

struct RunnableCase
{
    // Printed case name and test-name suffix.
    const char *name;
    // Tree entry relative to the root, which is also where the file is written.
    const char *entry;
    QByteArray content;
    // When true the owner-execute permission is added after writing.
    bool runBit;
};

void PrintTo(const RunnableCase &c, std::ostream *os) { *os << c.name; }

class RunnableItemTest : public OpenItemTest, public ::testing::WithParamInterface<RunnableCase> {};

// A program handed to the desktop's opener would run unseen.
TEST_P(RunnableItemTest, IsNeverHandedToTheDesktopUnseen)
{
    const RunnableCase &c = GetParam();
    const QString path = mgr->RootDir() + QString::fromUtf8(c.entry);
    write(path, c.content);
    if (c.runBit)
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);

    // No leaves the entry unopened, and the one question shows the full path.
    answer(BtnNo);
    mgr->OpenProjectItem(QString::fromUtf8(c.entry));
    EXPECT_TRUE(shellOpened.isEmpty());
    EXPECT_TRUE(main.opened.isEmpty());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_TRUE(DialogService::log()[0].text.contains(path)) << "the question shows the full path";

    // Yes opens the file as text in a tab, never through the desktop opener.
    answer(BtnYes);
    mgr->OpenProjectItem(QString::fromUtf8(c.entry));
    EXPECT_EQ(main.opened, QStringList{path}) << "Yes opens it as text";
    EXPECT_TRUE(shellOpened.isEmpty());
}

// Each row makes a file count as runnable in a different way: a .cgi name, the execute bit, a
// shebang without an extension, a desktop entry, or an .exe name. The "\x7f" "ELF" literal is
// split so the hex escape does not also swallow the letter E.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnableItemTest,
    ::testing::Values(RunnableCase{"CgiScript", "cgi-bin/form.cgi", "#!/bin/sh\necho hi\n", false},
                      RunnableCase{"RunBit", "other/tool", "\x7f" "ELF", true},
                      RunnableCase{"ShebangWithoutExtension", "other/setup", "#!/bin/sh\n", false},
                      RunnableCase{"DesktopEntry", "other/open.desktop", "[Desktop Entry]\nExec=sh\n", false},
                      RunnableCase{"WindowsProgram", "cgi-bin/x.exe", "MZ", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Regression: an entry that climbs above "/" was shown as "/../../usr/bin/id".
TEST_F(OpenItemTest, TheRunQuestionShowsWhereTheEntryReallyLeads)
{
    const QString tool = dir() + QStringLiteral("tool");
    write(tool, "#!/bin/sh\n");
    const QString real = QFileInfo(tool).canonicalFilePath();
    // A link inside other/ leading to the same script, so that both an escaping path and a link
    // are checked.
    QFile::link(tool, mgr->Folders().OtherDir + QStringLiteral("run"));
    // Forty "../" climb past "/", where further ".." stays at "/", followed by the canonical path
    // minus its leading slash, so the entry resolves to the real script.
    const QString climbing = QStringLiteral("../").repeated(40) + real.mid(1);

    for (const QString &entry : {climbing, QStringLiteral("other/run")}) {
        // Clearing the log each time lets the size check count only this open's question.
        DialogService::clearLog();
        answer(BtnNo);
        mgr->OpenProjectItem(entry);
        ASSERT_EQ(DialogService::log().size(), 1);
        const QString text = DialogService::log()[0].text;
        // The question must begin with the resolved canonical path and a blank line, with no ".."
        // segment left anywhere in it.
        EXPECT_TRUE(text.startsWith(real + QStringLiteral("\n\n"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("/.."))) << text.toStdString();
    }
    answer(BtnYes);
    mgr->OpenProjectItem(climbing);
    ASSERT_EQ(main.opened.size(), 1);
    // After Yes the path opened in the tab is the resolved one too.
    EXPECT_FALSE(main.opened[0].contains(QStringLiteral("/.."))) << main.opened[0].toStdString();
}
