#pragma once
// The "Insert a Link or Anchor" dialog's text: a link or a named anchor
// around the editor's selection. The link dialog reads WrapAttributes and
// IndentText, not XhtmlMode.
#include "assistants/generators/inputproblem.h"
#include "assistants/generators/outputstyle.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

enum class LinkKind { Link, Anchor }; // RadioLink, RadioAnchor

struct LinkOptions
{
    LinkKind Kind = LinkKind::Link;
    QString Href;      // EditHref
    QString Name;      // EditName; a link writes it too, also while the field is disabled
    QString Anchor;    // EditAnchor: the part after "#"
    QString Target;    // ComboTarget's text, typed or chosen
    QString Selection; // the editor's selection when the command started

    friend bool operator==(const LinkOptions &, const LinkOptions &) = default;
};

// ComboTarget's entries: "_blank", "_self", "_parent", "_top", "_search".
QStringList linkTargets();

// The href value: HREF, or with an anchor HREF#ANCHOR. The image dialog's
// link uses it too.
QString hrefValue(const QString &href, const QString &anchor);

// <a href=... [name=...] [target=...]>SELECTION</a>; the href stays on the
// tag's line, name and target follow attributeSeparator.
QString buildLink(const LinkOptions &options, const OutputStyle &style);
// <a name="NAME">SELECTION</a>, never wrapped.
QString buildAnchor(const LinkOptions &options);
// The dialog's result for the chosen kind.
QString linkText(const LinkOptions &options, const OutputStyle &style);

// The link needs an href, the anchor a name.
std::optional<InputProblem> checkLink(const LinkOptions &options);

} // namespace qv::assistants
