// Ordered and unordered lists, the list command's framing with the
// selection, and the bullet types of each kind.
#include "assistants/generators/listgen.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

struct ListCase
{
    const char *name;
    // Kind, bullet index and item count, given in that order by brace initialisation.
    ListOptions options;
    // Goes into OutputStyle's indent and leads each li line.
    const char *indent;
    const char *expected;
};

void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class ListTextTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListTextTest, WritesTheList)
{
    const ListCase &c = GetParam();
    // The list dialog reads only IndentText.
    for (bool flag : {false, true}) {
        // Both flags take the same value on each pass, so XHTML and wrap are each tried off and
        // on. The text must not change.
        const OutputStyle style{flag, flag, QString::fromLatin1(c.indent)};
        EXPECT_EQ(buildList(c.options, style).toStdString(), c.expected);
    }
}

using K = ListKind;

// The bullet index picks from the kind's own list. For unordered lists, 1 is disc and 2 is square.
// For ordered lists, 3 is I, 4 is 1 and 0 is a. The indent leads only the li lines, not the ul or
// ol lines. A count below one still writes one item.
INSTANTIATE_TEST_SUITE_P(
    Table, ListTextTest,
    ::testing::Values(
        ListCase{"UnorderedDiscTwo", {K::Unordered, 1, 2}, "    ",
                 "<ul type=\"disc\">\r\n    <li>List Item 1</li>\r\n    <li>List Item 2</li>\r\n</ul>\r\n"},
        ListCase{"SquareSpeltRight", {K::Unordered, 2, 1}, "",
                 "<ul type=\"square\">\r\n<li>List Item 1</li>\r\n</ul>\r\n"},
        ListCase{"OrderedUpperRoman", {K::Ordered, 3, 1}, "  ",
                 "<ol type=\"I\">\r\n  <li>List Item 1</li>\r\n</ol>\r\n"},
        ListCase{"OrderedNumbers", {K::Ordered, 4, 3}, " ",
                 "<ol type=\"1\">\r\n <li>List Item 1</li>\r\n <li>List Item 2</li>\r\n <li>List Item 3</li>\r\n"
                 "</ol>\r\n"},
        ListCase{"CountBelowOneGivesOne", {K::Ordered, 0, 0}, "",
                 "<ol type=\"a\">\r\n<li>List Item 1</li>\r\n</ol>\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(List, CodePutsSelectionAndLineBreakFirst)
{
    // The style here is no XHTML, no wrap and a four-space indent.
    const QString list = buildList({ListKind::Unordered, 1, 2}, {false, false, QStringLiteral("    ")});
    // Even with no selection the code starts with CRLF. With a selection, the selection comes
    // first and then CRLF, so the list always starts on a new line.
    EXPECT_EQ(listCode(QString(), list).toStdString(),
              "\r\n<ul type=\"disc\">\r\n    <li>List Item 1</li>\r\n    <li>List Item 2</li>\r\n</ul>\r\n");
    EXPECT_EQ(listCode(QStringLiteral("abc"), list), QStringLiteral("abc\r\n") + list);
}

TEST(List, HundredItemsNumberedAndNoMore)
{
    // A default OutputStyle is enough here, since only the item count and the last item are
    // checked.
    const QString hundred = buildList({ListKind::Ordered, 4, 100}, {});
    EXPECT_EQ(hundred.count(QStringLiteral("<li>")), 100);
    EXPECT_TRUE(hundred.contains(QStringLiteral("<li>List Item 100</li>\r\n</ol>")));
    // Count 101 gives the same text as 100, so the item count is capped at one hundred.
    EXPECT_EQ(buildList({ListKind::Ordered, 4, 101}, {}), hundred);
}

TEST(List, BulletTypesPerKind)
{
    EXPECT_EQ(listBulletTypes(ListKind::Ordered),
              (QStringList{"a (Lowercase Letters)", "A (Uppercase Letters)", "i (Small Roman)", "I (Large Roman)",
                           "1 (Numbers)"}));
    EXPECT_EQ(listBulletTypes(ListKind::Unordered),
              (QStringList{"circle (Hollow Circle)", "disc (Solid Circle)", "sqaure (Solid Square)"}));
    // Each ordered bullet index gives the letter or digit that begins the matching label in
    // listBulletTypes.
    const char *const ordered[] = {"a", "A", "i", "I", "1"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(listTypeAttribute(ListKind::Ordered, i).toStdString(),
                  std::string("type=\"") + ordered[i] + "\"");
    EXPECT_EQ(listTypeAttribute(ListKind::Unordered, 0).toStdString(), "type=\"circle\"");
    // An unordered index past the list, here 7, falls back to circle, the same as index 0.
    EXPECT_EQ(listTypeAttribute(ListKind::Unordered, 7).toStdString(), "type=\"circle\"");
}
