// The new page's bytes, the wizard's defaults and its refusal without a
// file name.
#include "assistants/generators/pagegen.h"

#include "expectproblem.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// The doctype and meta line a wizard page gets when nothing else is chosen. The meta line ends in
// " />".
const char *const kDocType =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
const char *const kMeta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />";

// The options are given in the order doctype, meta line, title and base href. An empty base href
// leaves the base line out.
struct PageCase
{
    const char *name;
    HtmlPageOptions options;
    const char *expected;
    // The number of CRLF pairs expected. The same number is checked against bare line feeds, so
    // every line feed must belong to a CRLF.
    int lines;
};

void PrintTo(const PageCase &c, std::ostream *os) { *os << c.name; }

class HtmlPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(HtmlPageTest, WritesTheSkeleton)
{
    const PageCase &c = GetParam();
    const QString text = htmlPageText(c.options);
    EXPECT_EQ(text.toStdString(), c.expected);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), c.lines);
    EXPECT_EQ(text.count(QLatin1Char('\n')), c.lines);
    // Every page ends with a line break after the closing html tag.
    EXPECT_TRUE(text.endsWith(QStringLiteral("</html>\r\n")));
}

// The skeleton's lines: doctype, html, head, the given meta line, the generator meta, an optional
// base, title, /head, body, three empty lines, /body and /html. That makes 13 lines, or 14 with a
// base. The last row expects title and href to be written exactly as given.
INSTANTIATE_TEST_SUITE_P(
    Table, HtmlPageTest,
    ::testing::Values(
        PageCase{"WithoutBase",
                 {"<!DOCTYPE x>", "<meta m />", "My Page", ""},
                 "<!DOCTYPE x>\r\n<html>\r\n<head>\r\n<meta m />\r\n"
                 "<meta name=\"Generator\" content=\"Quorvane\" />\r\n"
                 "<title>My Page</title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n",
                 13},
        PageCase{"WithBase",
                 {"<!DOCTYPE x>", "<meta m />", "T", "http://example.org/site/"},
                 "<!DOCTYPE x>\r\n<html>\r\n<head>\r\n<meta m />\r\n"
                 "<meta name=\"Generator\" content=\"Quorvane\" />\r\n"
                 "<base href=\"http://example.org/site/\" />\r\n"
                 "<title>T</title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n",
                 14},
        PageCase{"EmptyTitle",
                 {"<!DOCTYPE x>", "<meta m />", "", ""},
                 "<!DOCTYPE x>\r\n<html>\r\n<head>\r\n<meta m />\r\n"
                 "<meta name=\"Generator\" content=\"Quorvane\" />\r\n"
                 "<title></title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n",
                 13},
        PageCase{"NothingEscaped",
                 {"<!DOCTYPE x>", "<meta m />", "Fish & <Chips>", "a\"b"},
                 "<!DOCTYPE x>\r\n<html>\r\n<head>\r\n<meta m />\r\n"
                 "<meta name=\"Generator\" content=\"Quorvane\" />\r\n<base href=\"a\"b\" />\r\n"
                 "<title>Fish & <Chips></title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n",
                 14}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// IncludeBase is left false here, so the Base value is not used. The check finds no problem, and
// the page gets the default doctype and meta line, an empty title and no base line.
TEST(PageWizard, OnlyAFileNameGivesTheDefaultPage)
{
    PageWizardOptions wizard;
    wizard.FileName = QStringLiteral("/site/new.html");
    wizard.Base = QStringLiteral("file:///site/");
    EXPECT_FALSE(checkPageWizard(wizard).has_value());
    EXPECT_EQ(htmlPageText(pageFromWizard(wizard)).toStdString(),
              std::string(kDocType) + "\r\n<html>\r\n<head>\r\n" + kMeta +
                  "\r\n<meta name=\"Generator\" content=\"Quorvane\" />\r\n"
                  "<title></title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n");
}

// Base reaches BaseHref only while IncludeBase is true. Otherwise BaseHref stays a null QString,
// which the page writer treats as no base.
TEST(PageWizard, BaseOnlyWhileTheBoxIsTicked)
{
    PageWizardOptions wizard;
    wizard.Base = QStringLiteral("file:///site/");
    EXPECT_EQ(pageFromWizard(wizard).BaseHref, QString());
    wizard.IncludeBase = true;
    EXPECT_EQ(pageFromWizard(wizard).BaseHref, QStringLiteral("file:///site/"));
}

TEST(PageWizard, FinishWithoutAFileNameIsRefused)
{
    // A default PageWizardOptions has no file name, so the check returns a problem. expectProblem
    // is given the expected text first and then the caption.
    expectProblem(checkPageWizard(PageWizardOptions{}),
                  "You must select a name and directory for the file. Please go Back and do so.", "Need Filename");
}
