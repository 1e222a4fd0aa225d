// Images, with and without a link around them, the image dialog's refusals
// and the reading of the image picker's answer.
#include "assistants/generators/imagegen.h"

#include "expectproblem.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// Width and height are passed in that order, but the expected tags write height before width.
// Every case gets a two-space caret indent, which shows up only before the closing tag of a
// wrapped link. The selection defaults to empty, so most cases add nothing after the tag.
ImageOptions image(const char *src, const char *alt, const char *width, const char *height,
                   const char *selection = "")
{
    ImageOptions o;
    o.Image = QString::fromLatin1(src);
    o.AltText = QString::fromLatin1(alt);
    o.ImageWidth = QString::fromLatin1(width);
    o.ImageHeight = QString::fromLatin1(height);
    o.Selection = QString::fromLatin1(selection);
    o.CaretIndent = QStringLiteral("  ");
    return o;
}

// Takes the options by value and turns on MakeLink, so one image() result can be used with or
// without a link around it.
ImageOptions linked(ImageOptions o, const char *href, const char *anchor, const char *target)
{
    o.MakeLink = true;
    o.Href = QString::fromLatin1(href);
    o.Anchor = QString::fromLatin1(anchor);
    o.Target = QString::fromLatin1(target);
    return o;
}

// One table row: the image options, the XHTML and wrap flags for OutputStyle, and the exact tag
// text expected.
struct ImageCase
{
    const char *name;
    ImageOptions options;
    bool xhtml;
    bool wrap;
    const char *expected;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const ImageCase &c, std::ostream *os) { *os << c.name; }

class ImageTagTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageTagTest, WritesTheImage)
{
    const ImageCase &c = GetParam();
    // The third OutputStyle field is the continuation indent. With wrap on, each attribute after
    // src starts a new CRLF line with these four spaces.
    const OutputStyle style{c.xhtml, c.wrap, QStringLiteral("    ")};
    EXPECT_EQ(buildImageTag(c.options, style).toStdString(), c.expected);
}

// The cases pin several rules. border="0" is written even for a bare image. XHTML closes the tag
// with " />". The selection follows the img tag, inside any link. An anchor is joined to href with
// "#". A target gets its own wrapped line in the a tag.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageTagTest,
    ::testing::Values(
        ImageCase{"PickedWithAltXhtml", image("a.gif", "Logo", "20", "30", "sel"), true, false,
                  "<img src=\"a.gif\" alt=\"Logo\" height=\"30\" width=\"20\" border=\"0\" />sel"},
        ImageCase{"BareStillHasBorder", image("a.gif", "", "", ""), false, false,
                  "<img src=\"a.gif\" border=\"0\">"},
        ImageCase{"BareXhtml", image("a.gif", "", "", ""), true, false, "<img src=\"a.gif\" border=\"0\" />"},
        ImageCase{"OnlyHeight", image("a.gif", "", "", "7"), false, false,
                  "<img src=\"a.gif\" height=\"7\" border=\"0\">"},
        ImageCase{"Wrapped", image("a.gif", "Logo", "20", "30"), false, true,
                  "<img src=\"a.gif\"\r\n    alt=\"Logo\"\r\n    height=\"30\"\r\n    width=\"20\"\r\n"
                  "    border=\"0\">"},
        ImageCase{"WrappedXhtmlBare", image("a.gif", "", "", ""), true, true,
                  "<img src=\"a.gif\"\r\n    border=\"0\" />"},
        ImageCase{"Link", linked(image("a.gif", "", "", "", "x"), "p.html", "", ""), false, false,
                  "<a href=\"p.html\"><img src=\"a.gif\" border=\"0\">x</a>"},
        ImageCase{"LinkAnchorAndTarget", linked(image("a.gif", "", "", ""), "p.html", "top", "_blank"), true,
                  false, "<a href=\"p.html#top\" target=\"_blank\"><img src=\"a.gif\" border=\"0\" /></a>"},
        ImageCase{"WrappedLink", linked(image("a.gif", "", "", "", "x"), "p.html", "", "_top"), true, true,
                  "<a href=\"p.html\"\r\n    target=\"_top\">\r\n    <img src=\"a.gif\"\r\n    border=\"0\" />x"
                  "\r\n  </a>"}),
    [](const auto &info) { return std::string(info.param.name); });

// Refusal case. Empty text and focus mean checkImage is expected to accept the options.
struct CheckCase
{
    const char *name;
    ImageOptions options;
    const char *text;
    const char *focus;
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class ImageCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ImageCheckTest, RefusesMissingFields)
{
    const CheckCase &c = GetParam();
    expectProblem(checkImage(c.options), c.text, "Missing Field", c.focus);
}

// When both the image and the href are empty, the missing image is reported first. Only once an
// image is given does an empty href on a link raise the URL message, and a filled anchor does not
// count as a URL.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageCheckTest,
    ::testing::Values(
        CheckCase{"Image", image("a.gif", "", "", ""), "", ""},
        CheckCase{"NoImage", image("", "alt", "", ""), "You must provide an image file name.", "EditImg"},
        CheckCase{"NoImageBeforeNoHref", linked(image("", "", "", ""), "", "", ""),
                  "You must provide an image file name.", "EditImg"},
        CheckCase{"LinkWithoutHref", linked(image("a.gif", "", "", ""), "", "top", ""),
                  "You must provide a URL for the link.", "EditHref"},
        CheckCase{"LinkWithHref", linked(image("a.gif", "", "", ""), "p.html", "", ""), "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(ImagePick, ReadsFileWidthAndHeight)
{
    // The picker's answer is comma-separated key=value pairs. An empty string gives a default
    // ImagePick.
    EXPECT_EQ(parseImageSelection(QStringLiteral("file=images/a.png,width=20,height=30")),
              (ImagePick{"images/a.png", "20", "30"}));
    EXPECT_EQ(parseImageSelection(QString()), ImagePick{});
}

TEST(ImagePick, AddressWithACommaSurvives)
{
    // The comma inside the file name must not split the value, so the whole name a,b.png is kept
    // and width and height still come out.
    EXPECT_EQ(parseImageSelection(QStringLiteral("file=images/a,b.png,width=20,height=30")),
              (ImagePick{"images/a,b.png", "20", "30"}));
}
