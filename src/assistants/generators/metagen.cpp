/*
 * Builds the text of one HTML meta element and works out what each meta type does to the dialog's
 * content controls. Choosing a type goes through metaTypeSetup, and metaForType turns that setup
 * into starting options. metaElement then joins "<meta ", the type's naming attribute from
 * firstPart, an optional wrap break, the content attribute and the style's element end. Character
 * Set content gets the "text/html; charset=" prefix only at output time, so Content holds just the
 * set's name.
 */
#include "assistants/generators/metagen.h"

#include "assistants/generators/attributes.h"

namespace qv::assistants {

namespace {

// The attribute that names the meta element, with the blank that ends it.
QString firstPart(MetaType type)
{
    // Each case keeps its trailing blank, so metaElement can append the content attribute
    // directly.
    switch (type) {
    case MetaType::Author: return QStringLiteral("name=\"Author\" ");
    case MetaType::CharacterSet: return QStringLiteral("http-equiv=\"Content-Type\" ");
    case MetaType::Copyright: return QStringLiteral("name=\"Copyright\" ");
    case MetaType::Description: return QStringLiteral("name=\"Description\" ");
    case MetaType::Expires: return QStringLiteral("http-equiv=\"Expires\" ");
    case MetaType::Keywords: return QStringLiteral("name=\"Keywords\" ");
    case MetaType::Pragma: return QStringLiteral("http-equiv=\"Pragma\" ");
    case MetaType::Robots: return QStringLiteral("name=\"robots\" ");
    }
    // Reached only for a value outside the eight enumerators; the element then goes straight from
    // "<meta " to the content attribute.
    return QString();
}

} // namespace

QStringList metaTypeNames()
{
    // Position i names the i-th MetaType enumerator, e.g. index 1 is "Character Set" for
    // MetaType::CharacterSet.
    return {QStringLiteral("Author"),   QStringLiteral("Character Set"), QStringLiteral("Copyright"),
            QStringLiteral("Description"), QStringLiteral("Expires"),   QStringLiteral("Keywords"),
            QStringLiteral("Pragma"),   QStringLiteral("Robots")};
}

QStringList metaCharacterSets()
{
    return {QStringLiteral("iso-8859-1"),  QStringLiteral("iso-8859-2"),  QStringLiteral("iso-8859-3"),
            QStringLiteral("iso-8859-5"),  QStringLiteral("iso-8859-6"),  QStringLiteral("iso-8859-7"),
            QStringLiteral("iso-8859-8"),  QStringLiteral("iso-8859-9"),  QStringLiteral("iso-8859-13"),
            QStringLiteral("iso-8859-15"), QStringLiteral("US-ASCII"),    QStringLiteral("utf-7"),
            QStringLiteral("utf-8")};
}

QStringList metaRobotsDirectives()
{
    return {QStringLiteral("index,follow"),   QStringLiteral("noindex,follow"),
            QStringLiteral("index,nofollow"), QStringLiteral("noindex,nofollow"),
            QStringLiteral("all"),            QStringLiteral("none")};
}

MetaTypeSetup metaTypeSetup(MetaType type)
{
    switch (type) {
    case MetaType::Author: return {QStringLiteral("Author:"), {}, QString(), true};
    case MetaType::CharacterSet: return {QStringLiteral("Character Set:"), metaCharacterSets(), QString(), false};
    case MetaType::Copyright: return {QStringLiteral("Copyright:"), {}, QString(), true};
    case MetaType::Description: return {QStringLiteral("Description:"), {}, QString(), true};
    case MetaType::Expires: return {QStringLiteral("Expires:"), {}, QString(), true};
    case MetaType::Keywords: return {QStringLiteral("Keywords:"), {}, QString(), true};
    // Pragma leaves the focus where it is.
    case MetaType::Pragma: return {QStringLiteral("Pragma:"), {}, QStringLiteral("no-cache"), false};
    case MetaType::Robots: return {QStringLiteral("Directive:"), metaRobotsDirectives(), QString(), false};
    }
    return {};
}

MetaOptions metaForType(MetaType type)
{
    const MetaTypeSetup setup = metaTypeSetup(type);
    return {type, setup.usesList() ? setup.Entries.first() : setup.Preset};
}

QString metaElement(const MetaOptions &options, const OutputStyle &style)
{
    QString text = QStringLiteral("<meta ") + firstPart(options.Type);
    // The first line keeps the blank after the first attribute.
    if (style.WrapAttributes)
        text += kCrlf + style.IndentText;
    // With Character Set and content "utf-8", the attribute value becomes "text/html;
    // charset=utf-8"; every other type writes Content unchanged.
    const QString content = options.Type == MetaType::CharacterSet
        ? QStringLiteral("text/html; charset=") + options.Content
        : options.Content;
    return text + quotedAttribute(QStringLiteral("content"), content) + emptyElementEnd(style);
}

} // namespace qv::assistants
