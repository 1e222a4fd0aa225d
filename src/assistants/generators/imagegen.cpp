/*
 * Builds the text of the image dialog. imageElement assembles the img element through an
 * AttributeList that follows the style, and buildImageTag appends the editor's selection to it.
 * When MakeLink is set, buildImageTag wraps both in an anchor whose href comes from hrefValue.
 * checkImage reports the first empty required field. imageSelectionPairs and parseImageSelection
 * turn the picker's comma-separated answer into file, width and height fields.
 */
#include "assistants/generators/imagegen.h"

#include "assistants/generators/attributes.h"
#include "assistants/generators/linkgen.h"

namespace qv::assistants {

namespace {

// src and border are added whatever their value; alt, height and width are added only when they
// hold text. The element's end comes from emptyElementEnd, which depends on the style.
QString imageElement(const ImageOptions &options, const OutputStyle &style)
{
    AttributeList attributes(style);
    attributes.add(QStringLiteral("src"), options.Image);
    attributes.addIfNotEmpty(QStringLiteral("alt"), options.AltText);
    attributes.addIfNotEmpty(QStringLiteral("height"), options.ImageHeight);
    attributes.addIfNotEmpty(QStringLiteral("width"), options.ImageWidth);
    attributes.add(QStringLiteral("border"), QStringLiteral("0"));
    return QStringLiteral("<img") + attributes.text() + emptyElementEnd(style);
}

} // namespace

QString buildImageTag(const ImageOptions &options, const OutputStyle &style)
{
    const QString image = imageElement(options, style);
    // Without a link, the selection follows the image directly with nothing between them.
    if (!options.MakeLink)
        return image + options.Selection;

    AttributeList head(style);
    head.add(QStringLiteral("href"), hrefValue(options.Href, options.Anchor));
    head.addIfNotEmpty(QStringLiteral("target"), options.Target);
    const QString open = QStringLiteral("<a") + head.text() + QLatin1Char('>');
    // Unwrapped, the start tag, image, selection and end tag all stay on one line.
    if (!style.WrapAttributes)
        return open + image + options.Selection + QStringLiteral("</a>");
    // Wrapped, the image goes on its own line after IndentText, and "</a>" goes on the next line
    // after CaretIndent, so it lines up with the caret column.
    return open + kCrlf + style.IndentText + image + options.Selection + kCrlf + options.CaretIndent
        + QStringLiteral("</a>");
}

std::optional<InputProblem> checkImage(const ImageOptions &options)
{
    // The image is checked before the link, so with both fields empty only the image problem is
    // returned. Page keeps its default of -1.
    if (options.Image.isEmpty())
        return InputProblem{QStringLiteral("You must provide an image file name."),
                            QStringLiteral("Missing Field"), QStringLiteral("EditImg")};
    if (options.MakeLink && options.Href.isEmpty())
        return InputProblem{QStringLiteral("You must provide a URL for the link."),
                            QStringLiteral("Missing Field"), QStringLiteral("EditHref")};
    return std::nullopt;
}

QList<std::pair<QString, QString>> imageSelectionPairs(const QString &imageSelectionText)
{
    QList<std::pair<QString, QString>> pairs;
    if (imageSelectionText.isEmpty())
        return pairs;
    // Example: "file=a,b.png,width=10" splits into "file=a", "b.png" and "width=10"; "b.png" has
    // no "=", so it joins the value before it and gives file = "a,b.png".
    for (const QString &piece : imageSelectionText.split(QLatin1Char(','))) {
        // Only the first "=" splits a piece, so a value may itself contain "=". A piece without
        // "=" that comes before any pair becomes a name with an empty value.
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0 && !pairs.isEmpty())
            pairs.last().second += QLatin1Char(',') + piece;
        else if (eq < 0)
            pairs.append({piece, QString()});
        else
            pairs.append({piece.left(eq), piece.mid(eq + 1)});
    }
    return pairs;
}

ImagePick parseImageSelection(const QString &imageSelectionText)
{
    ImagePick pick;
    // Other names are ignored, and a repeated name overwrites, so the last one wins; names not
    // given leave their field empty.
    for (const auto &[name, value] : imageSelectionPairs(imageSelectionText)) {
        if (name.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            pick.File = value;
        else if (name.compare(QLatin1String("width"), Qt::CaseInsensitive) == 0)
            pick.Width = value;
        else if (name.compare(QLatin1String("height"), Qt::CaseInsensitive) == 0)
            pick.Height = value;
    }
    return pick;
}

} // namespace qv::assistants
