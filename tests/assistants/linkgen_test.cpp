// Links and anchors around the selection, and what the link dialog's OK
// refuses.
#include "assistants/generators/linkgen.h"

#include "expectproblem.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

struct LinkCase
{
    const char *name;
    LinkOptions options;
    bool wrap;
    const char *expected;
};

void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }

// Builds the options in field order: kind, href, name, anchor, target, selection. The kind
// defaults to a plain link.
LinkOptions link(const char *href, const char *name, const char *anchor, const char *target, const char *selection,
                 LinkKind kind = LinkKind::Link)
{
    return {kind,
            QString::fromLatin1(href),
            QString::fromLatin1(name),
            QString::fromLatin1(anchor),
            QString::fromLatin1(target),
            QString::fromLatin1(selection)};
}

class LinkTextTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTextTest, WritesTheLink)
{
    const LinkCase &c = GetParam();
    // The link dialog does not read XhtmlMode: it must change nothing.
    for (bool xhtml : {false, true}) {
        const OutputStyle style{xhtml, c.wrap, QStringLiteral("    ")};
        // Both passes must give the same text, so any XHTML-dependent output would fail here.
        EXPECT_EQ(linkText(c.options, style).toStdString(), c.expected);
    }
}

// In a link, the anchor goes after "#" inside the href quotes, then name and target follow in that
// order. The target is copied as typed, blanks included. With wrap on, each attribute after href
// starts its own CRLF line with the four-space indent, and a lone href stays on one line. The
// Anchor kind writes only the name attribute, drops href, anchor and target, and stays on one line
// even with wrap.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkTextTest,
    ::testing::Values(
        LinkCase{"HrefOnly", link("page.html", "", "", "", "Home"), false, "<a href=\"page.html\">Home</a>"},
        LinkCase{"AnchorInsideQuotes", link("page.html", "", "top", "", "Up"), false,
                 "<a href=\"page.html#top\">Up</a>"},
        LinkCase{"NameAndTarget", link("a.html", "n1", "", "_top", "x"), false,
                 "<a href=\"a.html\" name=\"n1\" target=\"_top\">x</a>"},
        LinkCase{"EmptySelection", link("a.html", "", "", "_blank", ""), false,
                 "<a href=\"a.html\" target=\"_blank\"></a>"},
        LinkCase{"TypedTargetAsTyped", link("a.html", "", "", "main frame", "x"), false,
                 "<a href=\"a.html\" target=\"main frame\">x</a>"},
        LinkCase{"WrappedHrefStaysOnFirstLine", link("a.html", "n1", "", "_top", "x"), true,
                 "<a href=\"a.html\"\r\n    name=\"n1\"\r\n    target=\"_top\">x</a>"},
        LinkCase{"WrappedHrefAlone", link("a.html", "", "", "", "x"), true, "<a href=\"a.html\">x</a>"},
        LinkCase{"AnchorUsesOnlyTheName", link("a.html", "top", "sec", "_top", "Top", LinkKind::Anchor), false,
                 "<a name=\"top\">Top</a>"},
        LinkCase{"AnchorNeverWraps", link("", "top", "", "", "Top", LinkKind::Anchor), true,
                 "<a name=\"top\">Top</a>"}),
    [](const auto &info) { return std::string(info.param.name); });

struct CheckCase
{
    const char *name;
    LinkOptions options;
    const char *text; // "" when OK is accepted
    // Field expected to get focus on refusal; empty when accepted.
    const char *focus;
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class LinkCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LinkCheckTest, RefusesMissingFields)
{
    const CheckCase &c = GetParam();
    // Every refusal uses the same "Missing Field" title. Only the message and the focus field
    // change between cases.
    expectProblem(checkLink(c.options), c.text, "Missing Field", c.focus);
}

// A link without an href is refused even when an anchor is filled. An anchor with only a name
// passes, and an anchor with only an href is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkCheckTest,
    ::testing::Values(
        CheckCase{"LinkWithHref", link("a.html", "", "", "", ""), "", ""},
        CheckCase{"LinkWithoutHrefEvenWithAnchor", link("", "", "top", "", ""),
                  "You must provide at least a URL for the href attribute of a link.", "EditHref"},
        CheckCase{"AnchorWithName", link("", "n", "", "", "", LinkKind::Anchor), "", ""},
        CheckCase{"AnchorWithoutName", link("a.html", "", "", "", "", LinkKind::Anchor),
                  "You must provide a name for the Anchor.", "EditName"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(Link, TargetsInListOrder)
{
    // The targets are offered in this fixed order.
    EXPECT_EQ(linkTargets(), (QStringList{"_blank", "_self", "_parent", "_top", "_search"}));
}
