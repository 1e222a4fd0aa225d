// The style-sheet link and script tags built from the import dialogs'
// choices, and the dialogs' refusals without a file.
#include "assistants/generators/importtags.h"

#include "expectproblem.h"

#include <gtest/gtest.h>

using namespace qv::assistants;

// importStyleSheetTagText takes only the address, and its tag always closes with " />".
TEST(ImportTags, StyleSheetLinkAlwaysEndsXhtml)
{
    EXPECT_EQ(importStyleSheetTagText(QStringLiteral("css-bin/site.css")).toStdString(),
              "<link href=\"css-bin/site.css\" rel=\"stylesheet\" type=\"text/css\" />");
}

// The language argument only fills the language attribute. The type attribute stays
// "text/javascript" even for VBScript.
TEST(ImportTags, ScriptTypeStaysJavaScriptForEveryLanguage)
{
    EXPECT_EQ(importScriptTagText(QStringLiteral("JavaScript1.2"), QStringLiteral("js-bin/run.js")).toStdString(),
              "<script language=\"JavaScript1.2\" src=\"js-bin/run.js\" type=\"text/javascript\"></script>");
    EXPECT_EQ(importScriptTagText(QStringLiteral("VBScript"), QStringLiteral("a.vbs")).toStdString(),
              "<script language=\"VBScript\" src=\"a.vbs\" type=\"text/javascript\"></script>");
}

// Percent signs in both arguments come out unchanged, so text such as %1 or %2 in the input is
// never replaced by the other argument.
TEST(ImportTags, AddressesWithPercentSignsKeptAsTheyAre)
{
    EXPECT_EQ(importScriptTagText(QStringLiteral("%2"), QStringLiteral("a%1b.js")).toStdString(),
              "<script language=\"%2\" src=\"a%1b.js\" type=\"text/javascript\"></script>");
}

TEST(ImportTags, LanguagesInListOrder)
{
    // The default ImportScriptOptions language is the first entry of this list.
    EXPECT_EQ(scriptLanguages(), (QStringList{"JavaScript", "JavaScript1.1", "JavaScript1.2", "JavaScript1.3",
                                              "JavaScript1.4", "JavaScript1.5", "JavaScript1.6", "JavaScript2.0",
                                              "VBScript"}));
    EXPECT_EQ(ImportScriptOptions{}.ScriptLanguage, QStringLiteral("JavaScript"));
}

TEST(ImportTags, OkWithoutABrowsedFileIsRefused)
{
    // Empty options are refused, with a title naming the file to select. Brace initialisation
    // gives the path first and then the language, and a non-empty path is accepted whatever the
    // language.
    expectProblem(checkImportScript(ImportScriptOptions{}), "You must select a script file to be imported.",
                  "Select Script File");
    expectProblem(checkImportScript({QStringLiteral("/x/run.js"), QStringLiteral("VBScript")}), "");
    expectProblem(checkImportStyleSheet(ImportStyleSheetOptions{}),
                  "You must select a style sheet file to be imported.", "Select Style Sheet File");
    expectProblem(checkImportStyleSheet({QStringLiteral("/x/site.css")}), "");
}
