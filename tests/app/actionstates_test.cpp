// The enabling of the commands by document kind, project and editor state,
// and that a command without a handler never comes out enabled.
#include "app/actionstates.h"
#include "app/commandtable.h"

#include <gtest/gtest.h>
#include <ostream>

namespace qv {
namespace {

// Every command of the table plus the two combo names. The tests pass it as the set of commands
// that have a handler, so no state is lowered for lack of one.
QSet<QString> everything()
{
    QSet<QString> all{QStringLiteral("HtmlCombo"), QStringLiteral("ComboChars")};
    for (const CommandEntry &entry : commandTable())
        all.insert(QLatin1String(entry.name));
    return all;
}

// Expected on exactly when a document is open; the four lists below follow the html, style, script
// and project flags of each case.
const QStringList kDocumentOnly = {
    "ActionEditorOptions", "ActionClose", "ActionCloseAll", "ActionSaveAll", "ActionSaveAs", "ActionTextView",
    "ActionFind", "ActionFindNext", "ActionReplace", "ActionGotoLine", "ActionDoColor", "ActionPrint",
    "ActionPrintPreview"};
const QStringList kHtml = {
    "HtmlCombo", "ComboChars", "ActionDocType", "ActionMetaTag", "ActionLists", "ActionInsertLink",
    "ActionInsertImage", "ActionTables", "ActionForm", "ActionImportScript", "ActionImportStyleSheet",
    "ActionStyleAss2", "ActionTidy", "ActionFullTidy", "ActionPreview", "ActionPrevDefault"};
const QStringList kStyle = {"ActionStyleAss0", "ActionStyleAss1", "ActionPseudo"};
const QStringList kScript = {"ActionjsFunction", "ActionjsArray", "ActionjsCondition", "ActionjsLoop"};
const QStringList kProject = {"ActionProjectOptions", "ActionRemoveProjectFile", "ActionAddHtmltFile",
                              "ActionAddImageFile",   "ActionAddJSFile",         "ActionAddCssFile",
                              "ActionAddCgiFile",     "ActionAddOtherFile",      "ActionNewTemplatePage"};

// One document kind and the command groups it should enable; fileName is empty when there is no
// document.
struct KindCase
{
    const char *label;
    bool hasDocument;
    const char *fileName;
    bool html, style, script;
};

// gtest calls this to print a failing parameter by its label instead of its raw bytes.
void PrintTo(const KindCase &c, std::ostream *os) { *os << c.label; }

// "UpperShtml" and "UpperCss" show that the case of the extension does not matter. "Untitled" has
// a document but no extension, so only kDocumentOnly comes on.
const KindCase kKinds[] = {
    {"NoDocument", false, "", false, false, false},
    {"Untitled", true, "Untitled", false, false, false},
    {"LowerHtml", true, "/site/a.html", true, true, true},
    {"UpperShtml", true, "/site/A.SHTML", true, true, true},
    {"UpperCss", true, "/site/s.CSS", false, true, false},
    {"Script", true, "/site/x.js", false, false, true},
    {"Text", true, "/site/r.txt", false, false, false},
    {"XhtmlAndAsp", true, "/site/p.asp", true, true, true},
    // Only the five extensions count: a dotted folder or ".htmlx" does not.
    {"HtmlxIsNotHtml", true, "/site/p.htmlx", false, false, false},
    {"DotInFolder", true, "/site.html/readme", false, false, false},
};

// Each kind is combined with both project states, giving 20 cases.
class EnablingByKind : public ::testing::TestWithParam<std::tuple<KindCase, bool>>
{
};

TEST_P(EnablingByKind, FollowsKindAndProject)
{
    const auto &[kind, project] = GetParam();
    ActionStateInput in;
    in.hasDocument = kind.hasDocument;
    in.fileName = QLatin1String(kind.fileName);
    in.projectOpen = project;
    // Template pages are allowed here, so ActionNewTemplatePage in kProject follows the project
    // alone.
    in.templatePagesAllowed = true;
    const ActionStates states = UpdateActionStates(in, everything());

    auto check = [&](const QStringList &names, bool expected) {
        for (const QString &name : names) {
            // A failing ASSERT inside the lambda returns only from the lambda: it ends the loop
            // over this list while the later checks still run.
            ASSERT_TRUE(states.enabled.contains(name)) << name.toStdString();
            EXPECT_EQ(states.enabled.value(name), expected) << name.toStdString();
        }
    };
    check(kDocumentOnly, kind.hasDocument);
    check(kHtml, kind.html);
    check(kStyle, kind.style);
    check(kScript, kind.script);
    check(kProject, project);
    // External browsers are expected only for the HTML kinds.
    EXPECT_EQ(states.externalBrowsers, kind.html);
    // Without a selection, clipboard, undo, changes or text.
    check({"ActionCut", "ActionCopy", "ActionDelete", "ActionIndent", "ActionOutdent", "ActionPaste",
           "ActionUndo", "ActionRedo", "ActionSelectAll", "ActionSave"},
          false);
    // Commands outside the table keep their state.
    for (const char *untouched : {"ActionOpenHtml", "ActionNewFile", "ActionMru0", "ActionInsert", "ActionTagHelp",
                                  "ActionCodeHtml", "ActionAbout", "ActionB1"})
        EXPECT_FALSE(states.enabled.contains(QLatin1String(untouched))) << untouched;
}

// Produces names such as "LowerHtmlWithProject"; the labels hold only letters, as gtest test names
// require.
INSTANTIATE_TEST_SUITE_P(Kinds, EnablingByKind,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).label)
                                    + (std::get<1>(info.param) ? "WithProject" : "NoProject");
                         });

// fact points at one bool member of ActionStateInput, so each case raises a different flag through
// in.*c.fact. enables lists the commands that this flag alone should turn on.
struct FactCase
{
    const char *label;
    bool ActionStateInput::*fact;
    QStringList enables;
};

void PrintTo(const FactCase &c, std::ostream *os) { *os << c.label; }

class EnablingByEditorState : public ::testing::TestWithParam<FactCase>
{
};

TEST_P(EnablingByEditorState, EachFactEnablesItsCommands)
{
    const FactCase &c = GetParam();
    // The same ten commands that EnablingByKind expects off; in the Selection case, five come on
    // and the other five must stay off.
    const QStringList factCommands = {"ActionCut", "ActionCopy", "ActionDelete", "ActionIndent", "ActionOutdent",
                                      "ActionPaste", "ActionUndo", "ActionRedo", "ActionSelectAll", "ActionSave"};
    ActionStateInput in;
    in.hasDocument = true;
    in.fileName = QStringLiteral("Untitled");
    in.*c.fact = true;
    const ActionStates states = UpdateActionStates(in, everything());
    for (const QString &name : factCommands)
        EXPECT_EQ(states.enabled.value(name), c.enables.contains(name)) << name.toStdString();

    // The same fact without a document enables nothing.
    in.hasDocument = false;
    // value() yields false for a missing name, so a command left out of the result also passes
    // here.
    const ActionStates none = UpdateActionStates(in, everything());
    for (const QString &name : factCommands)
        EXPECT_FALSE(none.enabled.value(name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Facts, EnablingByEditorState,
    ::testing::Values(
        FactCase{"Selection", &ActionStateInput::canCopy,
                 {"ActionCut", "ActionCopy", "ActionDelete", "ActionIndent", "ActionOutdent"}},
        FactCase{"Clipboard", &ActionStateInput::canPaste, {"ActionPaste"}},
        FactCase{"Undo", &ActionStateInput::canUndo, {"ActionUndo"}},
        FactCase{"Redo", &ActionStateInput::canRedo, {"ActionRedo"}},
        FactCase{"Text", &ActionStateInput::hasText, {"ActionSelectAll"}},
        FactCase{"Modified", &ActionStateInput::modified, {"ActionSave"}}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(EnablingTemplatePage, NeedsProjectAndTemplate)
{
    // All four combinations run, and only an open project together with allowed templates enables
    // the command.
    for (bool project : {false, true})
        for (bool templates : {false, true}) {
            ActionStateInput in;
            in.projectOpen = project;
            in.templatePagesAllowed = templates;
            EXPECT_EQ(UpdateActionStates(in, everything()).enabled.value("ActionNewTemplatePage"), project && templates);
        }
}

TEST(EnablingUnconnected, CommandsWithoutHandlerStayDisabled)
{
    ActionStateInput in;
    in.hasDocument = true;
    in.fileName = QStringLiteral("/site/a.html");
    in.projectOpen = true;
    in.templatePagesAllowed = true;
    in.canCopy = in.canPaste = in.canUndo = in.canRedo = in.modified = in.hasText = true;
    // Only three commands have a handler. ActionNewFile is expected to be absent from the result,
    // as in EnablingByKind, while ActionSave and ActionCut follow the raised facts.
    const QSet<QString> connected{"ActionSave", "ActionCut", "ActionNewFile"};
    const ActionStates states = UpdateActionStates(in, connected);
    EXPECT_TRUE(states.enabled.value("ActionSave"));
    EXPECT_TRUE(states.enabled.value("ActionCut"));
    EXPECT_FALSE(states.enabled.contains("ActionNewFile"));
    // None of these names has a handler, so each must be listed and off even with every fact
    // raised. This includes names such as ActionAbout that EnablingByKind expects to be left out
    // when they are connected.
    for (const char *waiting : {"ActionDocType", "ActionProjectOptions", "ActionTagHelp", "ActionFindInFiles",
                                "ActionAbout", "ActionCodeHtml", "HtmlCombo", "ComboChars", "ActionB1"}) {
        ASSERT_TRUE(states.enabled.contains(QLatin1String(waiting))) << waiting;
        EXPECT_FALSE(states.enabled.value(QLatin1String(waiting))) << waiting;
    }
}

} // namespace
} // namespace qv
