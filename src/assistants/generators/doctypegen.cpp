/*
 * Builds DOCTYPE lines from a fixed table. The table has one row for each version and definition
 * pair, or a single row for a version without definitions. rowOf picks the row, which supplies
 * both the public part and the default system identifier. docTypeForVersion sets the controls to
 * Transitional and that row's identifier, and docTypeLine joins the row's public part with
 * whatever identifier the options hold.
 */
#include "assistants/generators/doctypegen.h"

namespace qv::assistants {

namespace {

struct DocTypeRow
{
    DocTypeVersion version;
    DocTypeDefinition definition; // read only for versions with definitions
    // The keyword (upper-case only for HTML 3.2 and 4.01) and the public
    // identifier.
    const char *publicPart;
    const char *systemIdentifier; // "" for versions that carry none
};

using V = DocTypeVersion;
using D = DocTypeDefinition;

// rowOf returns the first row of a version without definitions, whatever definition is asked. The
// Transitional entry in those rows is therefore never compared.
constexpr DocTypeRow kRows[] = {
    {V::Html20, D::Transitional, "html PUBLIC \"-//IETF//DTD HTML 2.0//EN\"", ""},
    {V::Html32, D::Transitional, "HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"", ""},
    {V::Html401, D::Strict, "HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", "http://www.w3.org/TR/html4/strict.dtd"},
    {V::Html401, D::Transitional, "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"",
     "http://www.w3.org/TR/html4/loose.dtd"},
    {V::Html401, D::Frameset, "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\"",
     "http://www.w3.org/TR/html4/frameset.dtd"},
    {V::Xhtml10, D::Strict, "html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"},
    {V::Xhtml10, D::Transitional, "html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"},
    {V::Xhtml10, D::Frameset, "html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\"",
     "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd"},
    {V::Xhtml11, D::Transitional, "html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"",
     "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd"},
};

const DocTypeRow &rowOf(DocTypeVersion version, DocTypeDefinition definition)
{
    // For HTML 2.0, 3.2 and XHTML 1.1 the definition is ignored, so (Xhtml11, Strict) still finds
    // the XHTML 1.1 row.
    const bool byDefinition = docTypeHasDefinitions(version);
    for (const DocTypeRow &row : kRows)
        if (row.version == version && (!byDefinition || row.definition == definition))
            return row;
    // kRows[3] is the HTML 4.01 Transitional row, the same as the default document type.
    return kRows[3]; // not reached: every version has a row
}

} // namespace

QStringList docTypeVersionNames()
{
    return {QStringLiteral("HTML 2.0"), QStringLiteral("HTML 3.2"), QStringLiteral("HTML 4.01"),
            QStringLiteral("XHTML 1.0"), QStringLiteral("XHTML 1.1")};
}

QStringList docTypeDefinitionNames()
{
    return {QStringLiteral("Strict"), QStringLiteral("Transitional"), QStringLiteral("Frameset")};
}

bool docTypeHasDefinitions(DocTypeVersion version)
{
    return version == DocTypeVersion::Html401 || version == DocTypeVersion::Xhtml10;
}

bool docTypeHasUri(DocTypeVersion version)
{
    return version != DocTypeVersion::Html20 && version != DocTypeVersion::Html32;
}

QString docTypeSystemIdentifier(DocTypeVersion version, DocTypeDefinition definition)
{
    return QString::fromLatin1(rowOf(version, definition).systemIdentifier);
}

DocTypeOptions docTypeForVersion(DocTypeVersion version)
{
    DocTypeOptions options;
    options.Version = version;
    // Versions without definitions get nullopt, matching a ComboDTD with nothing selected.
    options.Definition = docTypeHasDefinitions(version)
        ? std::optional<DocTypeDefinition>(DocTypeDefinition::Transitional)
        : std::nullopt;
    // Transitional is passed even where rowOf ignores it. HTML 2.0 and 3.2 get "" here, because
    // their rows carry no identifier.
    options.Uri = docTypeSystemIdentifier(version, DocTypeDefinition::Transitional);
    return options;
}

DocTypeOptions defaultDocType()
{
    return docTypeForVersion(DocTypeVersion::Html401);
}

QString docTypeLine(const DocTypeOptions &options)
{
    // A missing definition reads as Transitional, so the row lookup never sees an empty optional.
    const DocTypeRow &row =
        rowOf(options.Version, options.Definition.value_or(DocTypeDefinition::Transitional));
    QString line = QStringLiteral("<!DOCTYPE ") + QString::fromLatin1(row.publicPart);
    // The typed Uri is used rather than the row's identifier, so the field goes out as it stands.
    // HTML 4.01 Strict with Uri "x.dtd" gives <!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN"
    // "x.dtd">. An empty field gives "".
    if (docTypeHasUri(options.Version))
        line += QStringLiteral(" \"") + options.Uri + QLatin1Char('"');
    return line + QLatin1Char('>');
}

} // namespace qv::assistants
