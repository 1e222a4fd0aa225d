#pragma once
// The "Document Type" dialog's text: one DOCTYPE line chosen by version and
// definition, with the system identifier the user may edit. No line break.
#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

// The entries of ComboVersion, in list order.
enum class DocTypeVersion { Html20, Html32, Html401, Xhtml10, Xhtml11 };
// The entries of ComboDTD, in list order.
enum class DocTypeDefinition { Strict, Transitional, Frameset };

struct DocTypeOptions
{
    DocTypeVersion Version = DocTypeVersion::Html401; // ComboVersion
    // ComboDTD; nothing selected for the versions without definitions, where
    // it is not read. A version with definitions and none chosen counts as
    // Transitional.
    std::optional<DocTypeDefinition> Definition = DocTypeDefinition::Transitional;
    QString Uri; // EditURI: the system identifier as the field holds it

    friend bool operator==(const DocTypeOptions &, const DocTypeOptions &) = default;
};

// "HTML 2.0", "HTML 3.2", "HTML 4.01", "XHTML 1.0", "XHTML 1.1".
QStringList docTypeVersionNames();
// "Strict", "Transitional", "Frameset".
QStringList docTypeDefinitionNames();

// HTML 4.01 and XHTML 1.0 offer a definition (ComboDTD enabled).
bool docTypeHasDefinitions(DocTypeVersion version);
// HTML 2.0 and 3.2 carry no system identifier (EditURI emptied and disabled).
bool docTypeHasUri(DocTypeVersion version);
// The W3C's address of the DTD; "" for HTML 2.0 and 3.2. The definition is
// read only by the versions that have definitions.
QString docTypeSystemIdentifier(DocTypeVersion version,
                                DocTypeDefinition definition = DocTypeDefinition::Transitional);

// The controls' values after choosing a version: Transitional and its
// identifier where the version has definitions, no definition otherwise.
// Choosing a version or a definition overwrites a typed URI.
DocTypeOptions docTypeForVersion(DocTypeVersion version);
// What the dialog shows when opened: HTML 4.01 Transitional.
DocTypeOptions defaultDocType();

QString docTypeLine(const DocTypeOptions &options);

} // namespace qv::assistants
