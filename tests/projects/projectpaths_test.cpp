// Addresses relative to a base folder, base addresses, and the "inside the
// project's folder" test that guards the project file's folders.
#include "projects/projectpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::projects;

// One row of the relativePath table: the name that becomes the test's name, the base folder, the
// path to express from it, and the address the test expects back.
struct RelativeCase
{
    const char *name;
    const char *base;
    const char *path;
    const char *expected;
};

// gtest calls PrintTo to show a parameter in a failure message; printing just the name keeps the
// output short and matches the instance names that the lambda at the end of
// INSTANTIATE_TEST_SUITE_P gives.
void PrintTo(const RelativeCase &c, std::ostream *os) { *os << c.name; }

class RelativePathTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePathTest, GivesAddressFromBase)
{
    const RelativeCase &c = GetParam();
    // The result is turned into a std::string, so EXPECT_EQ compares text with the table's C
    // strings and not pointers.
    EXPECT_EQ(relativePath(QString::fromUtf8(c.base), QString::fromUtf8(c.path)).toStdString(), c.expected);
}

// Each row runs as its own instance named after its name field. In Parent, base /s/root/ and
// /s/x.html share /s/, so one climb gives ../x.html. In OtherTree they share only /, so two climbs
// give ../../pics/p/a.gif.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativePathTest,
    ::testing::Values(
        RelativeCase{"SameFolder", "/s/root/", "/s/root/index.html", "index.html"},
        RelativeCase{"SubFolder", "/s/root/", "/s/root/images/a.gif", "images/a.gif"},
        RelativeCase{"Parent", "/s/root/", "/s/x.html", "../x.html"},
        RelativeCase{"OtherTree", "/s/root/", "/pics/p/a.gif", "../../pics/p/a.gif"},
        RelativeCase{"BaseWithoutSlash", "/s/root", "/s/root/a.html", "a.html"},
        RelativeCase{"DotsInPathResolved", "/s/root/", "/s/root/images/../a.html", "a.html"},
        // This file system tells case apart: Root and root are two folders.
        RelativeCase{"FolderCaseCounts", "/s/Root/", "/s/root/a.html", "../root/a.html"},
        RelativeCase{"NoBaseKeepsPath", "", "/s/root/a.html", "/s/root/a.html"},
        RelativeCase{"BackslashIsPartOfAName", "/s/root/", "/s/root/a\\b.png", "a\\b.png"}),
    [](const auto &info) { return std::string(info.param.name); });

// One row of the fileUrlOfFolder table: a name, the folder given, and the URL expected.
struct UrlCase
{
    const char *name;
    const char *folder;
    const char *expected;
};

void PrintTo(const UrlCase &c, std::ostream *os) { *os << c.name; }

class FileUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(FileUrlTest, HasThreeSlashesAndTrailingSlash)
{
    const UrlCase &c = GetParam();
    EXPECT_EQ(fileUrlOfFolder(QString::fromUtf8(c.folder)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileUrlTest,
    ::testing::Values(UrlCase{"Folder", "/home/u/site/", "file:///home/u/site/"},
                      UrlCase{"FolderWithoutSlash", "/home/u/site", "file:///home/u/site/"},
                      UrlCase{"DoubledSlashes", "//home//u/site/", "file:///home/u/site/"},
                      UrlCase{"Empty", "", "file:///"},
                      UrlCase{"FileSystemRoot", "/", "file:///"}),
    [](const auto &info) { return std::string(info.param.name); });

// folderOf is expected to keep everything up to and including the last slash, and to give an empty
// QString when there is none. lowerExtension keeps the dot and lowers the case, and a dot that
// stands only in a folder name, as in v1.2/README, is no extension.
TEST(ProjectPaths, FolderOfKeepsTrailingSlash)
{
    EXPECT_EQ(folderOf(QStringLiteral("/web/page.html")), QStringLiteral("/web/"));
    EXPECT_EQ(folderOf(QStringLiteral("page.html")), QString());
    EXPECT_EQ(lowerExtension(QStringLiteral("pics/Photo.JPEG")), QStringLiteral(".jpeg"));
    EXPECT_EQ(lowerExtension(QStringLiteral("v1.2/README")), QString());
}

TEST(ProjectPaths, InsideFolderSeesThroughDotsAndLinks)
{
    // The layout under the temporary folder: proj/root inside the project, elsewhere beside proj,
    // and proj/escape as a link that points at elsewhere.
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/proj/");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("root")));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/elsewhere")));
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), home + QStringLiteral("escape")));

    EXPECT_TRUE(isInsideFolder(home + QStringLiteral("root/"), home));
    // A folder that does not exist yet still counts as inside when its path lies under the
    // project.
    EXPECT_TRUE(isInsideFolder(home + QStringLiteral("root/not-yet/images/"), home));
    EXPECT_TRUE(isInsideFolder(home, home));
    EXPECT_FALSE(isInsideFolder(home + QStringLiteral("../x/"), home));
    EXPECT_FALSE(isInsideFolder(QStringLiteral("/tmp/"), home));
    // proj-other begins with the text of proj but is a sibling folder, so a plain string prefix
    // test would wrongly accept it.
    EXPECT_FALSE(isInsideFolder(tmp.path() + QStringLiteral("/proj-other/"), home)) << "prefix of a name is no folder";
    EXPECT_FALSE(isInsideFolder(home + QStringLiteral("escape/images/"), home)) << "a link out of the folder";

    // Creating below a link whose target is missing would create that target.
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/gone/deeper"), home + QStringLiteral("dangling")));
    // The link's target is missing, and the test still expects the path to be judged by where the
    // link leads. resolvedPath is expected to follow the link and keep the rest of the path. The
    // expected value is built from the canonical form of the temporary folder, because that
    // folder's own path may itself pass through links.
    EXPECT_FALSE(isInsideFolder(home + QStringLiteral("dangling/images/"), home));
    EXPECT_EQ(resolvedPath(home + QStringLiteral("dangling/images")),
              QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/gone/deeper/images"));
    // When no part of the path exists, it comes back unchanged.
    EXPECT_EQ(resolvedPath(QStringLiteral("/no-such-folder/x")), QStringLiteral("/no-such-folder/x"));
}

TEST(ProjectPaths, CleanAbsolutePathDropsClimbsAboveTheTop)
{
    // A .. at the top has nowhere to climb to and is dropped: /a/../../.. ends at /. A name that
    // only starts with dots, such as ..x, is kept as a name.
    EXPECT_EQ(cleanAbsolutePath(QStringLiteral("/../../usr/bin/id")), QStringLiteral("/usr/bin/id"));
    EXPECT_EQ(cleanAbsolutePath(QStringLiteral("/a/../../..")), QStringLiteral("/"));
    EXPECT_EQ(cleanAbsolutePath(QStringLiteral("/..x/y")), QStringLiteral("/..x/y")) << "a name, no climb";
    EXPECT_EQ(folderPath(QStringLiteral("/../srv/")), QStringLiteral("/srv/"));
}

TEST(ProjectPaths, DrivePrefixes)
{
    // A drive prefix is expected to be a letter and a colon, in either case and with either kind
    // of slash after it. Paths without one, absolute or relative, give false.
    EXPECT_TRUE(hasDrivePrefix(QStringLiteral("C:\\site\\root\\")));
    EXPECT_TRUE(hasDrivePrefix(QStringLiteral("d:/x")));
    EXPECT_FALSE(hasDrivePrefix(QStringLiteral("/home/u")));
    EXPECT_FALSE(hasDrivePrefix(QStringLiteral("root/")));
}
