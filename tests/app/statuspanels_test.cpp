// The texts of the status panels and the shortening of the path.
#include "app/statuspanels.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qv {
namespace {

TEST(StatusPanelTexts, CaretInsertModeAndModified)
{
    EXPECT_EQ(caretPanelText(0, 0), QStringLiteral("0 : 0"));
    EXPECT_EQ(caretPanelText(12, 7), QStringLiteral("12 : 7"));
    EXPECT_EQ(insertModePanelText(false), QStringLiteral("Insert"));
    EXPECT_EQ(insertModePanelText(true), QStringLiteral("Overwrite"));
    EXPECT_EQ(modifiedPanelText(true), QStringLiteral("Modified"));
    EXPECT_EQ(modifiedPanelText(false), QString());
}

struct SizeCase
{
    const char *label;
    QString text;
    TextEncoding encoding;
    LineBreak lineBreak;
    const char *expected;
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.label; }

class SizePanel : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SizePanel, CountsTheBytesASaveWouldWrite)
{
    const SizeCase &c = GetParam();
    EXPECT_EQ(sizePanelText(c.text, c.encoding, c.lineBreak), QLatin1String(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SizePanel,
    ::testing::Values(
        // A CRLF document: the text with CRLF breaks plus the final two bytes.
        SizeCase{"EmptyCrlf", "", TextEncoding::Utf8, LineBreak::CRLF, "Size: 2 bytes"},
        SizeCase{"EmptyLf", "", TextEncoding::Utf8, LineBreak::LF, "Size: 1 bytes"},
        SizeCase{"TwoLinesCrlf", "ab\ncd", TextEncoding::Utf8, LineBreak::CRLF, "Size: 8 bytes"},
        SizeCase{"TwoLinesLf", "ab\ncd", TextEncoding::Utf8, LineBreak::LF, "Size: 6 bytes"},
        SizeCase{"Utf8TakesTwoBytesForEAcute", QString::fromUtf8("caf\xc3\xa9"), TextEncoding::Utf8, LineBreak::LF,
                 "Size: 6 bytes"},
        SizeCase{"Windows1252TakesOne", QString::fromUtf8("caf\xc3\xa9"), TextEncoding::Windows1252, LineBreak::LF,
                 "Size: 5 bytes"}),
    [](const auto &info) { return std::string(info.param.label); });

struct ShortenCase
{
    const char *label;
    const char *path;
    int maxWidth; // in characters: the test measures one unit per character
    const char *expected;
};

void PrintTo(const ShortenCase &c, std::ostream *os) { *os << c.label; }

class PathShortening : public ::testing::TestWithParam<ShortenCase>
{
};

TEST_P(PathShortening, DropsWholeFoldersFromTheFront)
{
    const ShortenCase &c = GetParam();
    EXPECT_EQ(shortenPath(QString::fromUtf8(c.path), c.maxWidth, [](const QString &s) { return int(s.size()); }),
              QString::fromUtf8(c.expected));
}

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
