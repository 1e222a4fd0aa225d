// The project tree: six category nodes, entries in their stored order, icons
// by extension, and what a double-click hands on.
#include "filemgrfixture.h"

#include "projects/projectcategories.h"
#include "projects/projecticons.h"

#include <QImage>
#include "projects/projecttree.h"

#include <QSignalSpy>
#include <QTest>

using namespace qv;
using namespace qv::testing;
using qv::projects::ProjectTree;

// One row of the extension-to-icon table: a name, a project entry, and the icon index expected for
// it.
struct IconCase
{
    const char *name;
    const char *entry;
    int index;
};

void PrintTo(const IconCase &c, std::ostream *os) { *os << c.name; }

class FileImageIndexTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(FileImageIndexTest, ByLowerCasedExtension)
{
    // The table maps html and asp to 1, jpeg to 2, gif to 3, png and ico to 4, js to 5, css to 6,
    // cgi, pl and exe to 7, and anything else to 8, including entries with no extension. Index 0
    // is the one category nodes get.
    EXPECT_EQ(projects::FileImageIndex(QString::fromUtf8(GetParam().entry)), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileImageIndexTest,
    ::testing::Values(IconCase{"Html", "Index.HTML", 1}, IconCase{"Asp", "a.asp", 1},
                      IconCase{"Jpeg", "pics/Photo.JPEG", 2}, IconCase{"Gif", "a.gif", 3},
                      IconCase{"Png", "a.png", 4}, IconCase{"Ico", "favicon.ico", 4}, IconCase{"Script", "a.js", 5},
                      IconCase{"StyleSheet", "a.css", 6}, IconCase{"Cgi", "a.cgi", 7}, IconCase{"Perl", "a.pl", 7},
                      IconCase{"Exe", "a.exe", 7}, IconCase{"NoExtension", "README", 8},
                      IconCase{"DotInFolderOnly", "v1.2/README", 8}, IconCase{"Other", "data.csv", 8}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProjectIcons, NineSixteenPixelIcons)
{
    // Nine icons: index 0 for category nodes and 1 to 8 for the file kinds in the table above.
    const QList<QIcon> &icons = projects::ImageProjects();
    ASSERT_EQ(icons.size(), 9);
    for (const QIcon &icon : icons)
        EXPECT_FALSE(icon.pixmap(16, 16).isNull());
}

// The commands' pictures: one per index, each drawn (not blank) and none the
// same as another, so that no two buttons look alike.
TEST(ProjectIcons, CommandPicturesAreDrawnAndDistinct)
{
    const QList<QIcon> &icons = projects::Images16();
    ASSERT_EQ(icons.size(), projects::Image16Count);
    QList<QImage> seen;
    for (int i = 0; i < icons.size(); ++i) {
        const QImage image = icons.at(i).pixmap(16, 16).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16)) << i;
        int painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(painted, 16) << i;
        // QImage equality compares pixels, so contains finds a copy of this picture at any earlier
        // index.
        EXPECT_FALSE(seen.contains(image)) << i;
        seen.append(image);
    }
}

// Adds a real ProjectTree to the file-manager fixture, so that project actions on mgr show up in
// this tree.
class ProjectTreeTest : public FileMgrFixture
{
protected:
    ProjectTree tree;

    void SetUp() override
    {
        FileMgrFixture::SetUp();
        // The tree is handed to the manager before any project is created or loaded, so every
        // later change reaches it.
        mgr->setProjectTree(&tree);
        // Wires a double-click on a file node to OpenProjectItem. With the tree as the context
        // object, the connection ends together with the tree.
        QObject::connect(&tree, &ProjectTree::fileActivated, &tree,
                         [this](const QString &entry) { mgr->OpenProjectItem(entry); });
    }

    // The column-0 texts of a node's children, in their order in the tree.
    QStringList captions(const QTreeWidgetItem *parent) const
    {
        QStringList result;
        for (int i = 0; i < parent->childCount(); ++i)
            result << parent->child(i)->text(0);
        return result;
    }
};

TEST_F(ProjectTreeTest, StartsDisabledAndEmpty)
{
    EXPECT_EQ(tree.objectName(), QStringLiteral("ProjectTree"));
    EXPECT_FALSE(tree.isEnabled());
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(ProjectTreeTest, ANewProjectShowsSixEmptyCategories)
{
    createProject();
    EXPECT_TRUE(tree.isEnabled());
    // The categories' order is fixed: Html, Images, JavaScript, Style Sheets, Cgi Files, Other.
    // The tests below depend on it, using index 1 for Images, 2 for JavaScript and 5 for Other.
    ASSERT_EQ(tree.topLevelItemCount(), 6);
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << tree.topLevelItem(i)->text(0);
        EXPECT_EQ(tree.topLevelItem(i)->childCount(), 0);
        EXPECT_EQ(ProjectTree::imageIndexOf(tree.topLevelItem(i)), 0);
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Html"), QStringLiteral("Images"), QStringLiteral("JavaScript"),
                                  QStringLiteral("Style Sheets"), QStringLiteral("Cgi Files"),
                                  QStringLiteral("Other")}));
}

TEST_F(ProjectTreeTest, EntriesKeepTheirStoredOrderAndIcons)
{
    const QString prj = dir() + QStringLiteral("p/p.prj");
    // The sections are written out of category order, and the entries mix backslashes with
    // slashes. The tree is expected to show slashes and to keep each section's own order unsorted,
    // so z.txt stays before a.doc.
    write(prj, "[Other]\r\nFiles=z.txt,a.doc\r\n[Images]\r\nFiles=images\\b.gif,pics\\Photo.JPEG,images/a.png\r\n"
               "[Html]\r\nFiles=Index.HTML\r\n");
    mgr->LoadProject(prj);
    const QTreeWidgetItem *images = tree.topLevelItem(1);
    EXPECT_EQ(captions(images), QStringList({QStringLiteral("images/b.gif"), QStringLiteral("pics/Photo.JPEG"),
                                             QStringLiteral("images/a.png")}));
    // The icons come from each entry's lower-cased extension: b.gif gives 3, Photo.JPEG gives 2,
    // a.png gives 4.
    EXPECT_EQ(ProjectTree::imageIndexOf(images->child(0)), 3);
    EXPECT_EQ(ProjectTree::imageIndexOf(images->child(1)), 2);
    EXPECT_EQ(ProjectTree::imageIndexOf(images->child(2)), 4);
    EXPECT_EQ(captions(tree.topLevelItem(5)), QStringList({QStringLiteral("z.txt"), QStringLiteral("a.doc")}));
    EXPECT_EQ(ProjectTree::imageIndexOf(tree.topLevelItem(0)->child(0)), 1);
}

// An add shows the one new node: the tree is not refilled (which cost time in
// the size of the whole project, and folded every category up).
TEST_F(ProjectTreeTest, AddingPutsOneNodeUnderItsCategoryAndKeepsTheRest)
{
    createProject();
    // Three files go on disk; B.JS differs from b.js only in case.
    for (const char *name : {"a.js", "b.js", "B.JS"})
        write(mgr->Folders().ScriptsDir + QString::fromUtf8(name), "js");
    mgr->AddScriptFile(mgr->Folders().ScriptsDir + QStringLiteral("a.js"), false);
    tree.expandAll();
    QTreeWidgetItem *scripts = tree.topLevelItem(2);
    QTreeWidgetItem *first = scripts->child(0);
    tree.setCurrentItem(first);

    mgr->AddScriptFile(mgr->Folders().ScriptsDir + QStringLiteral("b.js"), false);
    // Only a.js and b.js are expected as nodes afterwards, so adding B.JS is expected to leave the
    // JavaScript category with two entries.
    mgr->AddScriptFile(mgr->Folders().ScriptsDir + QStringLiteral("B.JS"), false);

    // The same pointer means the category node was not rebuilt. Neither was the child that already
    // existed, nor the current item, nor the expanded state of any category.
    ASSERT_EQ(tree.topLevelItem(2), scripts);
    EXPECT_EQ(captions(scripts), QStringList({QStringLiteral("js-bin/a.js"), QStringLiteral("js-bin/b.js")}));
    EXPECT_EQ(ProjectTree::imageIndexOf(scripts->child(1)), 5);
    EXPECT_EQ(scripts->child(0), first) << "the nodes there stay";
    EXPECT_EQ(tree.currentItem(), first);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(tree.topLevelItem(i)->isExpanded()) << i;
    // The tree's captions are checked against the manager's own list for the category.
    EXPECT_EQ(captions(scripts), mgr->CategoryFiles(QStringLiteral("JavaScript"))) << "the tree shows the list";
    // No dialog is expected along the way.
    EXPECT_TRUE(DialogService::log().isEmpty());
}

TEST_F(ProjectTreeTest, RemovingClosesTheTabAndRefills)
{
    createProject();
    const QString file = mgr->Folders().ScriptsDir + QStringLiteral("a.js");
    write(file, "js");
    mgr->AddScriptFile(file, false);
    // The file is removed by its entry relative to the project, js-bin/a.js, while main.closed
    // records the full path of the tab that was closed.
    mgr->RemoveProjectFile(QStringLiteral("js-bin/a.js"));
    EXPECT_EQ(main.closed, QStringList{file});
    EXPECT_EQ(tree.topLevelItem(2)->childCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(file)) << "the file stays on disk";
}

TEST_F(ProjectTreeTest, ClosingTheProjectEmptiesAndDisablesIt)
{
    createProject();
    mgr->CloseProject();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(tree.isEnabled());
}

TEST_F(ProjectTreeTest, DoubleClickOpensFilesNotCategories)
{
    createProject();
    const QString file = mgr->RootDir() + QStringLiteral("index.html");
    write(file, "<p>");
    // A Yes is made ready before the add, for any question it asks.
    answer(BtnYes);
    mgr->AddHtmlFile(file, false);
    QSignalSpy spy(&tree, &ProjectTree::fileActivated);

    // Emitting the view's signal by hand stands in for a double-click. On a category node,
    // fileActivated must not be emitted and nothing must be opened.
    emit tree.itemDoubleClicked(tree.topLevelItem(0), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(main.opened.isEmpty());

    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    // selectedEntry gives the entry as the project stores it, relative to the root folder.
    EXPECT_EQ(tree.selectedEntry(), QStringLiteral("index.html"));
    emit tree.itemDoubleClicked(tree.topLevelItem(0)->child(0), 0);
    EXPECT_EQ(spy.count(), 1);
    // The connection made in SetUp turns the entry into the full path RootDir() + entry before
    // anything is opened.
    EXPECT_EQ(main.opened, QStringList{file});

    tree.setCurrentItem(tree.topLevelItem(1));
    // A selected category node gives an empty string, so no remove command can act on it.
    EXPECT_EQ(tree.selectedEntry(), QString()) << "a category node is no file to remove";
}
