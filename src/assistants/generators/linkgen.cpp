/*
 * Builds the link dialog's text and checks its fields. linkText chooses by kind between buildLink
 * and buildAnchor. buildLink writes href, name and target through an AttributeList that follows
 * the style; buildAnchor writes only a quoted name and ignores the style. hrefValue joins the
 * address and the anchor and also serves the image dialog's link.
 */
#include "assistants/generators/linkgen.h"

#include "assistants/generators/attributes.h"

namespace qv::assistants {

QStringList linkTargets()
{
    return {QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
            QStringLiteral("_top"), QStringLiteral("_search")};
}

QString hrefValue(const QString &href, const QString &anchor)
{
    // Example: href "page.htm" with anchor "top" gives "page.htm#top"; an empty href with anchor
    // "top" gives "#top".
    return anchor.isEmpty() ? href : href + QLatin1Char('#') + anchor;
}

QString buildLink(const LinkOptions &options, const OutputStyle &style)
{
    // The href comes first, so it always stays on the tag's line.
    AttributeList attributes(style);
    attributes.add(QStringLiteral("href"), hrefValue(options.Href, options.Anchor));
    attributes.addIfNotEmpty(QStringLiteral("name"), options.Name);
    attributes.addIfNotEmpty(QStringLiteral("target"), options.Target);
    // The selection goes between the tags unchanged, even when it is empty.
    return QStringLiteral("<a") + attributes.text() + QLatin1Char('>') + options.Selection + QStringLiteral("</a>");
}

QString buildAnchor(const LinkOptions &options)
{
    return QStringLiteral("<a ") + quotedAttribute(QStringLiteral("name"), options.Name) + QLatin1Char('>')
        + options.Selection + QStringLiteral("</a>");
}

QString linkText(const LinkOptions &options, const OutputStyle &style)
{
    return options.Kind == LinkKind::Anchor ? buildAnchor(options) : buildLink(options, style);
}

std::optional<InputProblem> checkLink(const LinkOptions &options)
{
    // Each kind checks only its own field, so an anchor may have an empty href and a link an empty
    // name.
    if (options.Kind == LinkKind::Link && options.Href.isEmpty())
        return InputProblem{QStringLiteral("You must provide at least a URL for the href attribute of a link."),
                            QStringLiteral("Missing Field"), QStringLiteral("EditHref")};
    if (options.Kind == LinkKind::Anchor && options.Name.isEmpty())
        return InputProblem{QStringLiteral("You must provide a name for the Anchor."),
                            QStringLiteral("Missing Field"), QStringLiteral("EditName")};
    return std::nullopt;
}

} // namespace qv::assistants
