// The project model and its ".prj" file: what creation writes, what loading
// accepts (malformed and hostile files included), and the category lists.
#include "projects/projectmodel.h"

#include "printers.h"
#include "projectofsize.h"
#include "projects/projectfilecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::projects;
using qv::testing::projectOfSize;

namespace {

// An unopenable file gives an empty array, so a missing file compares equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first so tests can write straight to any path below the temporary
// folder. ASSERT_TRUE here ends only this helper, not the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets its own temporary folder, removed when the fixture is destroyed, and its project
// always lives at site/site.prj below it.
class ProjectModelTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    QString dir() const { return tmp.path() + QLatin1Char('/'); }
    QString prj() const { return dir() + QStringLiteral("site/site.prj"); }

    // Makes the site folder first and creates a project there with default options; the model is
    // returned by value, so ProjectModel must be movable or copyable.
    ProjectModel created()
    {
        QDir().mkpath(dir() + QStringLiteral("site"));
        ProjectModel model;
        EXPECT_TRUE(model.create(prj(), ProjectOptions()));
        return model;
    }
};

} // namespace

TEST_F(ProjectModelTest, CreateWritesProjectAndPathsInOrderWithCrlf)
{
    // The expected lines show the values create derives: path is the folder of the .prj,
    // desktopfile is the .prj name with ".dsk", openindex starts at -1, and each [Paths] folder
    // lies below root. For site/site.prj, root is site/root/ and images is site/root/images/.
    QDir().mkpath(dir() + QStringLiteral("site"));
    ProjectOptions options;
    options.BasePath = QStringLiteral("http://example.org/");
    options.BaseDir = QStringLiteral("file://") + dir() + QStringLiteral("site/root/");
    options.UseTemplate = true;
    options.TemplateFile = QStringLiteral("/t/template.html");
    options.Author = QStringLiteral("Ann");
    options.ProjectWrapping = true;
    options.SaveDesktop = true;
    ProjectModel model;
    ASSERT_TRUE(model.create(prj(), options));

    const QString site = dir() + QStringLiteral("site/");
    const QString root = site + QStringLiteral("root/");
    const QStringList expected = {
        QStringLiteral("[Project]"),
        QStringLiteral("name=") + prj(),
        QStringLiteral("path=") + site,
        QStringLiteral("basepath=http://example.org/"),
        QStringLiteral("basedir=file://") + root,
        QStringLiteral("template=1"),
        QStringLiteral("templatefile=/t/template.html"),
        QStringLiteral("comments=0"),
        QStringLiteral("author=Ann"),
        QStringLiteral("company="),
        QStringLiteral("copyright="),
        QStringLiteral("xhtml=0"),
        QStringLiteral("wrapping=1"),
        QStringLiteral("savedesktop=1"),
        QStringLiteral("desktopfile=") + site + QStringLiteral("site.dsk"),
        QStringLiteral("openindex=-1"),
        QStringLiteral("openfiles="),
        QStringLiteral("[Paths]"),
        QStringLiteral("root=") + root,
        QStringLiteral("images=") + root + QStringLiteral("images/"),
        QStringLiteral("css-bin=") + root + QStringLiteral("css-bin/"),
        QStringLiteral("cgi-bin=") + root + QStringLiteral("cgi-bin/"),
        QStringLiteral("js-bin=") + root + QStringLiteral("js-bin/"),
        QStringLiteral("other=") + root + QStringLiteral("other/"),
    };
    QByteArray bytes = readAll(prj());
    // replace removes every CRLF pair in place, so any '\n' left over was a bare line feed.
    EXPECT_FALSE(bytes.replace("\r\n", "").contains('\n')) << "every line ends with CRLF";
    // SkipEmptyParts drops the blank lines that end each section, so lines lines up index for
    // index with expected; lines past the end of expected are not checked.
    const QStringList lines =
        QString::fromUtf8(readAll(prj())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_LT(i, lines.size());
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    }
    // Each section ends with an empty line, the last one too.
    const QByteArray raw = readAll(prj());
    EXPECT_TRUE(raw.contains("openfiles=\r\n\r\n[Paths]\r\n"));
    EXPECT_TRUE(raw.endsWith("\r\n\r\n"));
    // Create also makes every folder the model knows of on disk.
    for (const QString &folder : model.folders().all())
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(model.isOpen());
    EXPECT_TRUE(model.isSaved());
}

TEST_F(ProjectModelTest, CreateKeepsAnExistingRootAndItsFiles)
{
    // A file already in the root must keep its bytes, and create must not list it in any category.
    writeAll(dir() + QStringLiteral("site/root/old.html"), "<p>old</p>");
    ProjectModel model = created();
    EXPECT_EQ(readAll(dir() + QStringLiteral("site/root/old.html")), QByteArray("<p>old</p>"));
    EXPECT_TRUE(model.CategoryFiles(QStringLiteral("Html")).isEmpty());
}

TEST_F(ProjectModelTest, CreateIntoAnUnwritablePlaceFailsAndOpensNothing)
{
    // The parent "plain" is a file, so no project folder can be made there; create returns false
    // with an error and the model stays closed.
    writeAll(dir() + QStringLiteral("plain"), "a file, not a folder");
    ProjectModel model;
    QString error;
    EXPECT_FALSE(model.create(dir() + QStringLiteral("plain/site.prj"), ProjectOptions(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(model.isOpen());
}

TEST_F(ProjectModelTest, UnknownSectionsKeysAndCommentsSurviveASave)
{
    // The hand-written file holds a leading comment, an unknown key between known ones, a custom
    // section with blanks and a backslash, and a category list, but no [Paths] section.
    writeAll(prj(), "; written by hand\r\n"
                    "[Project]\r\n"
                    "name=old\r\n"
                    "mykey=kept\r\n"
                    "xhtml=1\r\n"
                    "\r\n"
                    "[Custom]\r\n"
                    "a = b,c\\d\r\n"
                    "\r\n"
                    "[Html]\r\n"
                    "Files=index.html,about.html\r\n");
    ProjectModel model;
    ASSERT_EQ(model.load(prj()).status, ProjectLoadResult::Loaded);
    // Every test that saves a loaded model calls finishOpening between the load and the save.
    model.finishOpening();
    // save takes the open index and the comma-joined open files; here they become openindex=2 and
    // the two paths.
    ASSERT_TRUE(model.save(2, QStringLiteral("/a.html,/b.html,")));

    const QString text = QString::fromUtf8(readAll(prj()));
    // name= is rewritten with the real path of the file even though the file said "old".
    EXPECT_TRUE(text.startsWith(QStringLiteral("; written by hand\r\n[Project]\r\nname=") + prj()));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nmykey=kept\r\nxhtml=1\r\n"))) << "known keys keep their place";
    EXPECT_TRUE(text.contains(QStringLiteral("[Custom]\r\na = b,c\\d\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Html]\r\nFiles=index.html,about.html\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("openindex=2\r\nopenfiles=/a.html,/b.html,")));
    EXPECT_LT(text.indexOf(QStringLiteral("[Html]")), text.indexOf(QStringLiteral("[Paths]")))
        << "a new section goes to the end";
}

TEST_F(ProjectModelTest, MissingFileChangesNothing)
{
    // A failed load leaves the project already open, its file name included, exactly as it was.
    ProjectModel model = created();
    const QString before = model.projectFile();
    EXPECT_EQ(model.load(dir() + QStringLiteral("nothing.prj")).status, ProjectLoadResult::Missing);
    EXPECT_EQ(model.projectFile(), before);
    EXPECT_TRUE(model.isOpen());
}

// One table row: the raw bytes of a project file and the XHTML flag, wrapping flag and open index
// expected after loading them.
struct MalformedCase
{
    const char *name;
    QByteArray bytes;
    bool xhtml;
    bool wrapping;
    int openIndex;
};

// Lets gtest print a row by its name in failure messages instead of dumping its fields.
void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }

class MalformedProjectTest : public ::testing::TestWithParam<MalformedCase>
{
protected:
    QTemporaryDir tmp;
};

// Whatever the file holds, the load succeeds and falls back to defaults: the folders go to root/
// beside the file and are created, and the base path becomes the file URL of that root. Reading a
// category and saving must still work afterwards.
TEST_P(MalformedProjectTest, OpensWithDefaults)
{
    const MalformedCase &c = GetParam();
    const QString prj = tmp.path() + QStringLiteral("/bad.prj");
    writeAll(prj, c.bytes);
    ProjectModel model;
    const ProjectLoadResult result = model.load(prj);
    ASSERT_EQ(result.status, ProjectLoadResult::Loaded);
    model.finishOpening();
    EXPECT_EQ(model.options().ProjectXhtml, c.xhtml);
    EXPECT_EQ(model.options().ProjectWrapping, c.wrapping);
    EXPECT_EQ(result.openIndex, c.openIndex);
    EXPECT_EQ(model.folders().RootDir, tmp.path() + QStringLiteral("/root/"));
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/root/images")).isDir());
    EXPECT_EQ(model.options().BasePath, QStringLiteral("file://") + tmp.path() + QStringLiteral("/root/"));
    model.CategoryFiles(QStringLiteral("Html"));
    EXPECT_TRUE(model.save(-1, QString()));
}

// Rows: junk lines are skipped while a later xhtml=1 is still read; "yes" reads as off and
// wrapping=2 as on; overflowing numbers read as off and -1; a negative index becomes -1; blanks
// around keys and values are trimmed and bare LF endings accepted; a line starting with ";" is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedProjectTest,
    ::testing::Values(
        MalformedCase{"JunkLines", QByteArray("[Project]\r\nthis is not a key\r\n]][[\r\n=\r\nxhtml=1\r\n"), true,
                      false, -1},
        MalformedCase{"NonNumericFlags", QByteArray("[Project]\r\nxhtml=yes\r\nwrapping=2\r\nopenindex=two\r\n"),
                      false, true, -1},
        MalformedCase{"HugeNumbers",
                      QByteArray("[Project]\r\nxhtml=99999999999999999999\r\nopenindex=99999999999999999999\r\n"),
                      false, false, -1},
        MalformedCase{"NegativeIndex", QByteArray("[Project]\r\nopenindex=-7\r\n"), false, false, -1},
        MalformedCase{"BlanksAroundValues", QByteArray("[Project]\n  xhtml =  1  \n wrapping=0\n openindex = 3\n"),
                      true, false, 3},
        MalformedCase{"CommentedOut", QByteArray("[Project]\r\n;xhtml=1\r\n"), false, false, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectModelTest, AFolderInPlaceOfTheFileIsReportedUnreadable)
{
    // A folder carrying the .prj name is reported Unreadable with a message, and the model does
    // not open.
    QDir().mkpath(dir() + QStringLiteral("folder.prj"));
    ProjectModel model;
    const ProjectLoadResult result = model.load(dir() + QStringLiteral("folder.prj"));
    EXPECT_EQ(result.status, ProjectLoadResult::Unreadable);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(model.isOpen());
}

// One table row: a name and a [Paths] section in which %1 is replaced by a folder outside the
// project's folder.
struct HostileCase
{
    const char *name;
    const char *paths; // %1: a folder outside the project's folder
};

void PrintTo(const HostileCase &c, std::ostream *os) { *os << c.name; }

class HostilePathsTest : public ::testing::TestWithParam<HostileCase>
{
protected:
    QTemporaryDir tmp;
};

TEST_P(HostilePathsTest, CreatesNothingOutsideItsFolder)
{
    // The project lives in a/b. The link a/b/up points back at the temporary folder, so "up/x"
    // leads outside just as "../../x" does; both resolve to tmp/x. A row must be rejected as a
    // whole: pathsRejected is set, no folder appears outside, and every folder falls back to root/
    // beside the file and is created there.
    const QString outside = tmp.path() + QStringLiteral("/outside/");
    const QString prj = tmp.path() + QStringLiteral("/a/b/p.prj");
    // arg replaces every %1 with the outside folder, which ends with '/'; the row strings rely on
    // that when they append "images/" and the like.
    writeAll(prj, QString::fromUtf8(GetParam().paths).arg(outside).toUtf8());
    QFile::link(tmp.path(), tmp.path() + QStringLiteral("/a/b/up"));

    ProjectModel model;
    const ProjectLoadResult result = model.load(prj);
    ASSERT_EQ(result.status, ProjectLoadResult::Loaded);
    model.finishOpening();

    EXPECT_TRUE(result.pathsRejected);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/a/x")));
    EXPECT_EQ(model.folders().RootDir, tmp.path() + QStringLiteral("/a/b/root/"));
    EXPECT_EQ(model.folders().ImagesDir, tmp.path() + QStringLiteral("/a/b/root/images/"));
    EXPECT_TRUE(QFileInfo(tmp.path() + QStringLiteral("/a/b/root/other")).isDir());
}

// OneFolderOutside keeps root inside, yet its one outside folder still sends images back to the
// default root/images/; WindowsDrive and BackslashClimb show drive letters and backslash climbs
// are rejected like their slash forms.
INSTANTIATE_TEST_SUITE_P(
    Table, HostilePathsTest,
    ::testing::Values(
        HostileCase{"RootClimbsOut", "[Paths]\r\nroot=../../x\r\nimages=../../x/images\r\ncss-bin=../../x/c\r\n"
                                     "cgi-bin=../../x/g\r\njs-bin=../../x/j\r\nother=../../x/o\r\n"},
        HostileCase{"AbsolutePaths", "[Paths]\r\nroot=%1\r\nimages=%1images/\r\ncss-bin=%1css/\r\ncgi-bin=%1cgi/\r\n"
                                     "js-bin=%1js/\r\nother=%1other/\r\n"},
        HostileCase{"OneFolderOutside", "[Paths]\r\nroot=root/\r\nimages=%1\r\ncss-bin=root/c/\r\ncgi-bin=root/g/\r\n"
                                        "js-bin=root/j/\r\nother=root/o/\r\n"},
        HostileCase{"WindowsDrive", "[Paths]\r\nroot=C:\\site\\root\\\r\nimages=C:\\site\\root\\images\\\r\n"
                                    "css-bin=C:\\c\\\r\ncgi-bin=C:\\g\\\r\njs-bin=C:\\j\\\r\nother=C:\\o\\\r\n"},
        HostileCase{"BackslashClimb", "[Paths]\r\nroot=..\\..\\x\\\r\nimages=..\\..\\x\\i\\\r\ncss-bin=..\\..\\x\\c\\\r\n"
                                      "cgi-bin=..\\..\\x\\g\\\r\njs-bin=..\\..\\x\\j\\\r\nother=..\\..\\x\\o\\\r\n"},
        HostileCase{"ThroughALink", "[Paths]\r\nroot=up/x/\r\nimages=up/x/i/\r\ncss-bin=up/x/c/\r\ncgi-bin=up/x/g/\r\n"
                                    "js-bin=up/x/j/\r\nother=up/x/o/\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectModelTest, PathsInsideTheFolderAreUsed)
{
    // Relative paths that stay inside the project's folder are accepted: backslashes are read as
    // slashes and each path is resolved against the folder of the .prj, so "web\pics\" becomes
    // site/web/pics/.
    writeAll(prj(), "[Paths]\r\nroot=web\\\r\nimages=web\\pics\\\r\ncss-bin=web\\css\\\r\ncgi-bin=web\\cgi\\\r\n"
                    "js-bin=web\\js\\\r\nother=web\\misc\\\r\n");
    ProjectModel model;
    const ProjectLoadResult result = model.load(prj());
    EXPECT_FALSE(result.pathsRejected);
    EXPECT_EQ(model.folders().RootDir, dir() + QStringLiteral("site/web/"));
    EXPECT_EQ(model.folders().ImagesDir, dir() + QStringLiteral("site/web/pics/"));
}

TEST_F(ProjectModelTest, AFileWithoutPathsGetsItsOwnFoldersNotThePreviousProjects)
{
    // The model already holds site's folders; loading a file with no [Paths] must derive root/
    // from the new file's own folder, move BaseDir with it, and not report the missing section as
    // rejected paths.
    ProjectModel model = created();
    const QString other = dir() + QStringLiteral("other/o.prj");
    writeAll(other, "[Project]\r\nxhtml=1\r\n");
    const ProjectLoadResult result = model.load(other);
    EXPECT_FALSE(result.pathsRejected) << "missing folders are no hostile ones";
    EXPECT_EQ(model.folders().RootDir, dir() + QStringLiteral("other/root/"));
    EXPECT_EQ(model.options().BaseDir, QStringLiteral("file://") + dir() + QStringLiteral("other/root/"));
}

TEST_F(ProjectModelTest, AddToCategoryListsRelativeEntriesOnce)
{
    // Entries are stored relative to the root: images/Logo.gif for a file in root/images and
    // ../notes.gif for one in the site folder beside root. The adds already reach the file on
    // disk, as the bytes read without a save show, yet the model reports itself unsaved.
    ProjectModel model = created();
    const QString root = model.folders().RootDir;
    EXPECT_EQ(model.AddToCategory(QStringLiteral("Images"), root + QStringLiteral("images/Logo.gif")).outcome,
              CategoryAdd::Added);
    EXPECT_EQ(model.AddToCategory(QStringLiteral("Images"), dir() + QStringLiteral("site/notes.gif")).outcome,
              CategoryAdd::Added);
    EXPECT_TRUE(model.isSaved() == false);
    EXPECT_TRUE(readAll(prj()).contains("[Images]\r\nFiles=images/Logo.gif,../notes.gif"));

    ASSERT_TRUE(model.save(-1, QString()));
    // The section, the folder and the file name all differ only in case from the first add, so it
    // reports AlreadyListed and the list keeps its two entries.
    EXPECT_EQ(model.AddToCategory(QStringLiteral("images"), root + QStringLiteral("IMAGES/logo.GIF")).outcome,
              CategoryAdd::AlreadyListed)
        << "entries compare without case";
    EXPECT_FALSE(model.isSaved()) << "the project counts as modified all the same";
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Images")),
              QStringList({QStringLiteral("images/Logo.gif"), QStringLiteral("../notes.gif")}));
}

TEST_F(ProjectModelTest, RemovingTheLastEntryLeavesAnEmptyKey)
{
    ProjectModel model = created();
    model.AddToCategory(QStringLiteral("Other"), model.folders().OtherDir + QStringLiteral("a.txt"));
    // The entry is matched without case, and removing the last one leaves the key with an empty
    // value rather than dropping it, whether or not a line end follows; a second removal finds
    // nothing and returns false.
    EXPECT_TRUE(model.RemoveProjectFile(QStringLiteral("OTHER/A.TXT")));
    EXPECT_TRUE(readAll(prj()).contains("[Other]\r\nFiles=\r\n") || readAll(prj()).endsWith("[Other]\r\nFiles="));
    EXPECT_FALSE(model.RemoveProjectFile(QStringLiteral("other/a.txt")));
}

TEST_F(ProjectModelTest, RemoveTakesTheEntryFromTheFirstCategoryOnly)
{
    // The entry is added to Other before Html, yet removal takes the Html one, so the first
    // category is found by category order, not by the order of the adds.
    ProjectModel model = created();
    const QString file = model.folders().RootDir + QStringLiteral("twice.html");
    model.AddToCategory(QStringLiteral("Other"), file);
    model.AddToCategory(QStringLiteral("Html"), file);
    EXPECT_TRUE(model.RemoveProjectFile(QStringLiteral("twice.html")));
    EXPECT_TRUE(model.CategoryFiles(QStringLiteral("Html")).isEmpty());
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Other")), QStringList{QStringLiteral("twice.html")});
}

TEST_F(ProjectModelTest, BackslashEntriesAreReadWithSlashes)
{
    // Backslashes in entries are read as slashes, and ".." parts are kept as written.
    writeAll(prj(), "[Images]\r\nFiles=images\\a.gif,..\\b.gif\r\n");
    ProjectModel model;
    model.load(prj());
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Images")),
              QStringList({QStringLiteral("images/a.gif"), QStringLiteral("../b.gif")}));
}

TEST_F(ProjectModelTest, SearchFilesLeaveOutImagesAndCgi)
{
    // Every category gets one file; the search list has absolute paths below the root for Html,
    // JavaScript, StyleSheets and Other, in that order, and leaves out Images and Cgi.
    writeAll(prj(), "[Html]\r\nFiles=index.html\r\n[Images]\r\nFiles=images/a.gif\r\n[JavaScript]\r\nFiles=js-bin/a.js\r\n"
                    "[StyleSheets]\r\nFiles=css-bin/a.css\r\n[Cgi]\r\nFiles=cgi-bin/a.cgi\r\n[Other]\r\nFiles=other/a.txt\r\n");
    ProjectModel model;
    model.load(prj());
    const QString root = dir() + QStringLiteral("site/root/");
    EXPECT_EQ(model.ProjectSearchFiles(),
              QStringList({root + QStringLiteral("index.html"), root + QStringLiteral("js-bin/a.js"),
                           root + QStringLiteral("css-bin/a.css"), root + QStringLiteral("other/a.txt")}));
}

// Looking an entry up in its category's list by its index, against lists as
// they are written by hand and as adds and removals leave them.
struct LookupCase
{
    const char *name;
    const char *files;       // the [Html] "Files" value on disk
    const char *removeFirst; // an entry removed before the adds, or ""
    // Each entry is added in turn with the outcome expected for it.
    std::vector<std::pair<const char *, CategoryAdd::Outcome>> adds; // entries below the site root
    const char *listedAfter; // the entries then, joined by ","
};

void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

class EntryLookupTest : public ProjectModelTest, public ::testing::WithParamInterface<LookupCase> {};

// Loads a project whose [Html] list is c.files, optionally removes one entry, runs the adds
// checking each outcome, compares the joined list, then loads the file again to show that what the
// adds wrote reads back the same.
TEST_P(EntryLookupTest, FindsEntriesAsTheyCompare)
{
    const LookupCase &c = GetParam();
    writeAll(prj(), QByteArray("[Project]\r\n\r\n[Html]\r\nFiles=") + c.files + "\r\n");
    ProjectModel model;
    ASSERT_EQ(model.load(prj()).status, ProjectLoadResult::Loaded);
    model.finishOpening();
    // An empty removeFirst has a NUL first character, so no removal is done.
    if (*c.removeFirst) {
        ASSERT_TRUE(model.RemoveProjectFile(QString::fromUtf8(c.removeFirst)));
    }
    for (const auto &[entry, outcome] : c.adds) {
        // Paths are built under RootDir, so each stores as the plain name given.
        EXPECT_EQ(model.AddToCategory(QStringLiteral("Html"), model.folders().RootDir + QString::fromUtf8(entry)).outcome,
                  outcome)
            << entry;
    }
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Html")).join(QLatin1Char(',')), QString::fromUtf8(c.listedAfter));
    ProjectModel reopened;
    ASSERT_EQ(reopened.load(prj()).status, ProjectLoadResult::Loaded);
    EXPECT_EQ(reopened.CategoryFiles(QStringLiteral("Html")), model.CategoryFiles(QStringLiteral("Html")))
        << "what the adds wrote reads back";
}

// Rows: a listed entry keeps its own spelling when a differently cased add matches it; backslashes
// written by hand read as slashes; blanks around entries are trimmed; a trailing comma adds no
// empty entry; a removed entry comes back appended at the end; and of two entries that differ only
// in case, one removal takes the first, so the second still matches.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryLookupTest,
    ::testing::Values(
        LookupCase{"OtherCase", "Pics/Logo.GIF", "", {{"pics/logo.gif", CategoryAdd::AlreadyListed}}, "Pics/Logo.GIF"},
        LookupCase{"BackslashesWrittenByHand", "pics\\a.gif", "", {{"PICS/A.gif", CategoryAdd::AlreadyListed}},
                   "pics/a.gif"},
        LookupCase{"BlanksAroundEntries", " a.html , b.html ,c.html", "",
                   {{"b.html", CategoryAdd::AlreadyListed}, {"c.html", CategoryAdd::AlreadyListed},
                    {"d.html", CategoryAdd::Added}},
                   "a.html,b.html,c.html,d.html"},
        LookupCase{"EachAppendedEntryIsFound", "a.html", "",
                   {{"b.html", CategoryAdd::Added}, {"c.html", CategoryAdd::Added}, {"B.HTML", CategoryAdd::AlreadyListed},
                    {"C.html", CategoryAdd::AlreadyListed}, {"A.html", CategoryAdd::AlreadyListed}},
                   "a.html,b.html,c.html"},
        LookupCase{"TrailingCommaWrittenByHand", "a.html,", "",
                   {{"b.html", CategoryAdd::Added}, {"B.html", CategoryAdd::AlreadyListed}}, "a.html,b.html"},
        LookupCase{"EmptyList", "", "", {{"a.html", CategoryAdd::Added}, {"A.HTML", CategoryAdd::AlreadyListed}},
                   "a.html"},
        LookupCase{"RemovedEntryCanComeBack", "a.html,b.html", "A.html", {{"a.html", CategoryAdd::Added}},
                   "b.html,a.html"},
        LookupCase{"EntryAfterARemovalIsFound", "a.html,b.html,c.html", "a.html",
                   {{"C.HTML", CategoryAdd::AlreadyListed}, {"d.html", CategoryAdd::Added},
                    {"D.html", CategoryAdd::AlreadyListed}},
                   "b.html,c.html,d.html"},
        LookupCase{"DuplicateWrittenByHandOutlivesOneRemoval", "a.html,A.HTML", "a.html",
                   {{"a.html", CategoryAdd::AlreadyListed}}, "A.HTML"},
        LookupCase{"FoldedLikeAComparisonWithoutCase", "Stra\xc3\x9f" "e.html,\xf0\x90\x90\x80.html", "",
                   {{"STRA\xc3\x9f" "E.HTML", CategoryAdd::AlreadyListed},
                    {"\xf0\x90\x90\xa8.html", CategoryAdd::AlreadyListed},
                    {"STRASSE.html", CategoryAdd::Added}},
                   "Stra\xc3\x9f" "e.html,\xf0\x90\x90\x80.html,STRASSE.html"}),
    [](const auto &info) { return std::string(info.param.name); });

// An add is staged before the file is copied and committed after; whatever
// changed the project in between must not be written over.
TEST_F(ProjectModelTest, AnAddStagedBeforeAnotherChangeKeepsThatChange)
{
    // stageAdd works out the add without writing it. A later add and a removal change the list
    // before commitAdd applies a.html on top of the current list, so old.html stays removed,
    // b.html stays, and the list becomes b.html, a.html, in memory and on disk. Committing the
    // same stage again looks a.html up anew and reports AlreadyListed.
    ProjectModel model = created();
    const QString root = model.folders().RootDir;
    model.AddToCategory(QStringLiteral("Html"), root + QStringLiteral("old.html"));
    const ProjectModel::StagedAdd staged = model.stageAdd(QStringLiteral("Html"), root + QStringLiteral("a.html"));
    ASSERT_EQ(staged.result.outcome, CategoryAdd::Added);
    model.AddToCategory(QStringLiteral("Html"), root + QStringLiteral("b.html"));
    ASSERT_TRUE(model.RemoveProjectFile(QStringLiteral("old.html")));

    EXPECT_EQ(model.commitAdd(staged).outcome, CategoryAdd::Added);
    const QStringList expected = {QStringLiteral("b.html"), QStringLiteral("a.html")};
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Html")), expected);
    ProjectModel reopened;
    ASSERT_EQ(reopened.load(prj()).status, ProjectLoadResult::Loaded);
    EXPECT_EQ(reopened.CategoryFiles(QStringLiteral("Html")), expected);
    EXPECT_EQ(model.commitAdd(staged).outcome, CategoryAdd::AlreadyListed) << "a stale stage is looked up again";
}

TEST_F(ProjectModelTest, NamesThatWouldReadBackAsOthersAreRefusedWithNothingWritten)
{
    ProjectModel model = created();
    const QByteArray before = readAll(prj());
    // Each name holds a comma, a backslash, a leading or trailing blank, a trailing non-breaking
    // space or a NUL. The tests above show the list is split at commas, backslashes are read as
    // slashes and blanks are trimmed, so these names could not read back unchanged; each is
    // refused with a message, the file bytes stay the same and the model stays saved.
    for (const QString &name : {QStringLiteral("a,b.html"), QStringLiteral("back\\slash.html"),
                                QStringLiteral(" lead.html"), QStringLiteral("trail.html "),
                                QString::fromUtf8("nbsp.html\u00a0"), QStringLiteral("nul") + QChar(0) + QStringLiteral(".html")}) {
        const CategoryAdd added = model.AddToCategory(QStringLiteral("Html"), model.folders().RootDir + name);
        EXPECT_EQ(added.outcome, CategoryAdd::Refused) << name.toStdString();
        EXPECT_TRUE(added.error.contains(QStringLiteral("Rename the file"))) << added.error.toStdString();
    }
    EXPECT_EQ(readAll(prj()), before);
    EXPECT_TRUE(model.isSaved()) << "a refused add changes nothing";
}

// A project file the program writes, it opens again: no add and no save may
// leave a file larger than a load accepts (one add to a project just under
// the limit used to write a file the next start refused).
struct LimitCase
{
    const char *name;
    qint64 belowLimit; // the file's size is kMaxProjectFileSize less this
    // The change made to the project once it is loaded.
    enum Action { AddPage, AddFirstImage, SaveAsItWas, SaveWithADocumentOpen } action;
    // Whether that change is expected to be written.
    bool written;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

class ProjectFileLimitTest : public ProjectModelTest, public ::testing::WithParamInterface<LimitCase> {};

// The starting file is a freshly created project padded by projectOfSize to exactly
// kMaxProjectFileSize minus belowLimit; the model that made it lives in its own block, so it is
// destroyed before the padded file is written over it and loaded again.
TEST_P(ProjectFileLimitTest, WhatIsWrittenOpensAgain)
{
    const LimitCase &c = GetParam();
    QByteArray start;
    {
        ProjectModel fresh = created();
        start = projectOfSize(readAll(prj()), kMaxProjectFileSize - c.belowLimit);
    }
    writeAll(prj(), start);
    ASSERT_EQ(start.size(), kMaxProjectFileSize - c.belowLimit);
    ProjectModel model;
    ASSERT_EQ(model.load(prj()).status, ProjectLoadResult::Loaded);
    model.finishOpening();
    const QStringList pages = model.CategoryFiles(QStringLiteral("Html"));

    bool written = false;
    QString error;
    // Keeps the error of the add and counts only Added as written; AlreadyListed or Refused count
    // as not written.
    auto add = [&](const QString &section, const QString &path) {
        const CategoryAdd added = model.AddToCategory(section, path);
        error = added.error;
        return added.outcome == CategoryAdd::Added;
    };
    switch (c.action) {
    case LimitCase::AddPage:
        written = add(QStringLiteral("Html"), model.folders().RootDir + QStringLiteral("a.html"));
        break;
    case LimitCase::AddFirstImage:
        written = add(QStringLiteral("Images"), model.folders().ImagesDir + QStringLiteral("a.gif"));
        break;
    case LimitCase::SaveAsItWas:
        written = model.save(-1, QString(), &error);
        break;
    case LimitCase::SaveWithADocumentOpen:
        // markModified makes the save write, and the open index and one open document make the
        // file grow by the bytes of that path.
        model.markModified();
        written = model.save(0, model.folders().RootDir + QStringLiteral("a.html,"), &error);
        break;
    }

    EXPECT_EQ(written, c.written) << error.toStdString();
    const QByteArray after = readAll(prj());
    EXPECT_LE(after.size(), kMaxProjectFileSize);
    ProjectModel reopened;
    ASSERT_EQ(reopened.load(prj()).status, ProjectLoadResult::Loaded) << "the file on disk always opens";
    // A written row must land exactly on the limit with no error, and the file must read back into
    // the same serialized form the model holds.
    if (c.written) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(after.size(), kMaxProjectFileSize) << "every row that writes ends at the limit";
        EXPECT_EQ(reopened.ini().serialize(), model.ini().serialize()) << "it reads back as the model holds it";
        return;
    }
    // Refused: a clear reason, nothing written, the project as it was.
    EXPECT_TRUE(error.contains(QStringLiteral("more than the %1 bytes").arg(kMaxProjectFileSize)))
        << error.toStdString();
    EXPECT_EQ(after, start);
    EXPECT_EQ(model.ini().serialize(), start);
    EXPECT_EQ(model.CategoryFiles(QStringLiteral("Html")), pages);
    EXPECT_EQ(model.isSaved(), c.action != LimitCase::SaveWithADocumentOpen);
}

// Rows come in pairs one byte apart, so each checks both that a change ending exactly at
// kMaxProjectFileSize is written and that one byte more is refused. At the limit, a save of the
// unchanged file writes it back at the same size, while a save that would add an open document is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectFileLimitTest,
    ::testing::Values(
        // ",a.html" adds 7 bytes.
        LimitCase{"JustUnderPlusAnAddThatReachesTheLimit", 7, LimitCase::AddPage, true},
        LimitCase{"JustUnderPlusAnAddOneByteTooMany", 6, LimitCase::AddPage, false},
        // "[Images]\r\nFiles=images/a.gif\r\n\r\n" adds 32 bytes.
        LimitCase{"JustUnderPlusANewCategoryThatReachesTheLimit", 32, LimitCase::AddFirstImage, true},
        LimitCase{"JustUnderPlusANewCategoryOneByteTooMany", 31, LimitCase::AddFirstImage, false},
        LimitCase{"AtTheLimitOpenedSavedReopened", 0, LimitCase::SaveAsItWas, true},
        LimitCase{"AtTheLimitASaveThatWouldGrowIsRefused", 0, LimitCase::SaveWithADocumentOpen, false}),
    [](const auto &info) { return std::string(info.param.name); });
