// The texts of the status panels and the shortening of the path.
#include "app/statuspanels.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qv {
namespace {

// The caret panel joins two numbers with " : ", and the modified panel is empty when the document
// is unmodified.
TEST(StatusPanelTexts, CaretInsertModeModifiedAndSize)
{
    EXPECT_EQ(caretPanelText(0, 0), QStringLiteral("0 : 0"));
    EXPECT_EQ(caretPanelText(12, 7), QStringLiteral("12 : 7"));
    EXPECT_EQ(insertModePanelText(false), QStringLiteral("Insert"));
    EXPECT_EQ(insertModePanelText(true), QStringLiteral("Overwrite"));
    EXPECT_EQ(modifiedPanelText(true), QStringLiteral("Modified"));
    EXPECT_EQ(modifiedPanelText(false), QString());
    EXPECT_EQ(sizePanelText(0), QStringLiteral("Size: 0 bytes"));
    EXPECT_EQ(sizePanelText(27), QStringLiteral("Size: 27 bytes"));
}

struct ShortenCase
{
    const char *label;
    const char *path;
    int maxWidth; // in characters: the test measures one unit per character
    const char *expected;
};

// Makes gtest print the case's label rather than the struct's raw bytes.
void PrintTo(const ShortenCase &c, std::ostream *os) { *os << c.label; }

class PathShortening : public ::testing::TestWithParam<ShortenCase>
{
};

// The width function counts characters, so maxWidth is a count of characters.
TEST_P(PathShortening, DropsWholeFoldersFromTheFront)
{
    const ShortenCase &c = GetParam();
    EXPECT_EQ(shortenPath(QString::fromUtf8(c.path), c.maxWidth, [](const QString &s) { return int(s.size()); }),
              QString::fromUtf8(c.expected));
}

// Worked example: "/home/ann/site/index.html" is 25 characters. At 24, "home" becomes "/..."
// (4+4+5+11=24). At 15 only "/.../index.html" fits, and at 14 its leading slash goes too. At 5
// nothing fits, so the bare name is returned even though it is over the width. A long folder is
// dropped whole, never cut, and a name with no folder is returned as it is.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathShortening,
    ::testing::Values(
        ShortenCase{"FitsUnchanged", "/home/ann/site/index.html", 100, "/home/ann/site/index.html"},
        ShortenCase{"FirstFolderGoes", "/home/ann/site/index.html", 24, "/.../ann/site/index.html"},
        ShortenCase{"TwoFoldersGo", "/home/ann/site/index.html", 20, "/.../site/index.html"},
        ShortenCase{"AllFoldersGo", "/home/ann/site/index.html", 15, "/.../index.html"},
        ShortenCase{"RootGoes", "/home/ann/site/index.html", 14, ".../index.html"},
        ShortenCase{"BareNameAtLast", "/home/ann/site/index.html", 5, "index.html"},
        ShortenCase{"WholeFolderNeverCut", "/home/averyveryverylongfolder/x/a.htm", 30, "/.../x/a.htm"},
        ShortenCase{"UntitledHasNoFolder", "Untitled (3)", 3, "Untitled (3)"},
        // A folder that begins with a dot is a folder like any other.
        ShortenCase{"DotFolder", "/home/.config/site/a.htm", 20, "/.../site/a.htm"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace qv
