#pragma once
// The "Insert Image" dialog's text: an img element, optionally inside a
// link, followed by the editor's selection. Also the reading of the image
// picker's answer, which the tag assistant shares.
#include "assistants/generators/inputproblem.h"
#include "assistants/generators/outputstyle.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace qv::assistants {

struct ImageOptions
{
    QString Image;       // EditImg: the src as the field holds it
    QString AltText;     // EditAlt
    // The pixel size of the image last picked ("" until one is picked).
    // Typing a name into EditImg keeps them.
    QString ImageWidth;
    QString ImageHeight;
    bool MakeLink = false; // CheckLink
    QString Href;        // EditHref
    QString Anchor;      // EditAnchor
    QString Target;      // ComboTarget's text
    QString Selection;   // the editor's selection when the command started
    // As many blanks as the caret column (without the block indent), read
    // when the dialog is built: the indent of "</a>" in a wrapped image link.
    QString CaretIndent;

    friend bool operator==(const ImageOptions &, const ImageOptions &) = default;
};

// <img src alt height width border="0"> (alt, height and width only when
// not empty), then the selection; with MakeLink inside <a href [target]>.
QString buildImageTag(const ImageOptions &options, const OutputStyle &style);

// The image needs a name; a link needs an href.
std::optional<InputProblem> checkImage(const ImageOptions &options);

// The image picker answers "file=ADDRESS,width=W,height=H". Split at the
// commas into name=value pairs; a piece without "=" belongs to the value
// before it, so an address with a comma survives.
QList<std::pair<QString, QString>> imageSelectionPairs(const QString &imageSelectionText);

struct ImagePick
{
    QString File;
    QString Width;
    QString Height;

    friend bool operator==(const ImagePick &, const ImagePick &) = default;
};
// The "file", "width" and "height" pairs (names without case).
ImagePick parseImageSelection(const QString &imageSelectionText);

} // namespace qv::assistants
