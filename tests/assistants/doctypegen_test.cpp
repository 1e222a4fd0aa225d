// DOCTYPE lines by version and definition, and what choosing a version does
// to the definition and the system identifier.
#include "assistants/generators/doctypegen.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

namespace {

// System identifiers the tables reuse both as the URI typed into the options and inside the
// expected lines, so changing one shows in both.
const char *const kHtml401Strict = "http://www.w3.org/TR/html4/strict.dtd";
const char *const kHtml401Loose = "http://www.w3.org/TR/html4/loose.dtd";
const char *const kHtml401Frameset = "http://www.w3.org/TR/html4/frameset.dtd";
const char *const kXhtml10Strict = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd";
const char *const kXhtml10Transitional = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd";
const char *const kXhtml10Frameset = "http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd";
const char *const kXhtml11 = "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd";

// One row of the line table: the options given to docTypeLine and the exact text it must return.
struct LineCase
{
    // Also the test name suffix, so it may hold only letters, digits and underscores, as gtest
    // requires of parameter names.
    const char *name;
    DocTypeVersion version;
    // Empty for versions that take no definition. An empty one on HTML 4.01 is read as
    // Transitional, as the last row checks.
    std::optional<DocTypeDefinition> definition;
    // Copied into the options' URI as typed. The generator writes it only for versions that have
    // an identifier.
    const char *uri;
    const char *expected;
};

// gtest finds this by argument lookup and prints the row's name on failure instead of the struct's
// raw bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class DocTypeLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DocTypeLineTest, WritesTheDeclaration)
{
    const LineCase &c = GetParam();
    // The brace order is version, definition, then URI, matching the Version, Definition and Uri
    // members the version test reads back.
    const DocTypeOptions options{c.version, c.definition, QString::fromLatin1(c.uri)};
    EXPECT_EQ(docTypeLine(options).toStdString(), c.expected);
}

using D = DocTypeDefinition;
using V = DocTypeVersion;

// The rows cover every version and definition, plus a leftover URI, a hand-typed URI and an empty
// one. The last argument names each run after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, DocTypeLineTest,
    ::testing::Values(
        LineCase{"Html20", V::Html20, std::nullopt, "", "<!DOCTYPE html PUBLIC \"-//IETF//DTD HTML 2.0//EN\">"},
        LineCase{"Html32", V::Html32, std::nullopt, "", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"},
        // A URI left over in the field is not written for versions without one.
        LineCase{"Html32IgnoresUri", V::Html32, std::nullopt, "http://x/",
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"},
        LineCase{"Html401Strict", V::Html401, D::Strict, kHtml401Strict,
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"},
        LineCase{"Html401Transitional", V::Html401, D::Transitional, kHtml401Loose,
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                 "\"http://www.w3.org/TR/html4/loose.dtd\">"},
        LineCase{"Html401Frameset", V::Html401, D::Frameset, kHtml401Frameset,
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                 "\"http://www.w3.org/TR/html4/frameset.dtd\">"},
        LineCase{"Xhtml10Strict", V::Xhtml10, D::Strict, kXhtml10Strict,
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"},
        LineCase{"Xhtml10Transitional", V::Xhtml10, D::Transitional, kXhtml10Transitional,
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"},
        LineCase{"Xhtml10Frameset", V::Xhtml10, D::Frameset, kXhtml10Frameset,
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" "
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\">"},
        LineCase{"Xhtml11", V::Xhtml11, std::nullopt, kXhtml11,
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                 "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"},
        LineCase{"TypedUriAsTyped", V::Xhtml10, D::Strict, "my.dtd",
                 "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"my.dtd\">"},
        LineCase{"EmptyUriStaysQuoted", V::Html401, D::Strict, "",
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"\">"},
        LineCase{"NoDefinitionCountsAsTransitional", V::Html401, std::nullopt, kHtml401Loose,
                 "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                 "\"http://www.w3.org/TR/html4/loose.dtd\">"}),
    [](const auto &info) { return std::string(info.param.name); });

// One row per version: whether it offers definitions and an identifier, and the definition and URI
// that choosing it fills in.
struct VersionCase
{
    const char *name;
    DocTypeVersion version;
    bool hasDefinitions;
    bool hasUri;
    // Transitional for the two versions with definitions, empty for the rest.
    std::optional<DocTypeDefinition> definition;
    const char *uri;
};

// Printed in failure messages, as for LineCase.
void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.name; }

class DocTypeVersionTest : public ::testing::TestWithParam<VersionCase> {};

// Checks both queries and docTypeForVersion against the same row, so they cannot disagree: a
// version without a URI must come back with an empty Uri.
TEST_P(DocTypeVersionTest, SetsDefinitionAndUri)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(docTypeHasDefinitions(c.version), c.hasDefinitions);
    EXPECT_EQ(docTypeHasUri(c.version), c.hasUri);
    const DocTypeOptions options = docTypeForVersion(c.version);
    EXPECT_EQ(options.Version, c.version);
    EXPECT_EQ(options.Definition, c.definition);
    EXPECT_EQ(options.Uri.toStdString(), c.uri);
}

// XHTML 1.1 is the only row with an identifier but no definitions, so its options carry the URI
// with no definition.
INSTANTIATE_TEST_SUITE_P(
    Table, DocTypeVersionTest,
    ::testing::Values(VersionCase{"Html20", V::Html20, false, false, std::nullopt, ""},
                      VersionCase{"Html32", V::Html32, false, false, std::nullopt, ""},
                      VersionCase{"Html401", V::Html401, true, true, D::Transitional, kHtml401Loose},
                      VersionCase{"Xhtml10", V::Xhtml10, true, true, D::Transitional, kXhtml10Transitional},
                      VersionCase{"Xhtml11", V::Xhtml11, false, true, std::nullopt, kXhtml11}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The starting options match what picking HTML 4.01 gives in the version table: Transitional with
// the loose identifier.
TEST(DocType, OpensOnHtml401TransitionalWithItsIdentifier)
{
    EXPECT_EQ(docTypeLine(defaultDocType()).toStdString(),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
              "\"http://www.w3.org/TR/html4/loose.dtd\">");
}

// The identifier is looked up by version and definition together. A version without identifiers
// gives an empty string whatever the definition.
TEST(DocType, DefinitionChangeGivesItsIdentifier)
{
    EXPECT_EQ(docTypeSystemIdentifier(V::Html401, D::Frameset).toStdString(), kHtml401Frameset);
    EXPECT_EQ(docTypeSystemIdentifier(V::Xhtml10, D::Strict).toStdString(), kXhtml10Strict);
    EXPECT_EQ(docTypeSystemIdentifier(V::Html32, D::Strict).toStdString(), "");
}

// The lists fill combo boxes. The index checks tie each entry's position to its enum value, so a
// combo's current index can be cast straight to the enum, and reordering either list or enum
// breaks this.
TEST(DocType, ListsInComboOrder)
{
    EXPECT_EQ(docTypeVersionNames(), (QStringList{"HTML 2.0", "HTML 3.2", "HTML 4.01", "XHTML 1.0", "XHTML 1.1"}));
    EXPECT_EQ(docTypeDefinitionNames(), (QStringList{"Strict", "Transitional", "Frameset"}));
    EXPECT_EQ(docTypeVersionNames().indexOf(QStringLiteral("XHTML 1.1")), int(V::Xhtml11));
    EXPECT_EQ(docTypeDefinitionNames().indexOf(QStringLiteral("Frameset")), int(D::Frameset));
}
