#include "app/actionstates.h"

#include "app/commandtable.h"
#include "platform/sharedtypes.h"

namespace qv {

namespace {

enum class When { Selection, CanPaste, CanUndo, CanRedo, HasText, Always, Modified, Html, HtmlOrCss, HtmlOrScript };

struct Rule
{
    When when;
    std::initializer_list<const char *> names;
};

// With a document open, in this order.
const Rule kDocumentRules[] = {
    {When::Selection, {"ActionCut", "ActionCopy", "ActionDelete"}},
    {When::CanPaste, {"ActionPaste"}},
    {When::CanUndo, {"ActionUndo"}},
    {When::CanRedo, {"ActionRedo"}},
    {When::HasText, {"ActionSelectAll"}},
    {When::Always, {"ActionEditorOptions", "ActionClose", "ActionCloseAll"}},
    {When::Modified, {"ActionSave"}},
    {When::Always, {"ActionSaveAll", "ActionSaveAs"}},
    {When::Selection, {"ActionIndent", "ActionOutdent"}},
    {When::Html, {"HtmlCombo", "ComboChars"}},
    {When::Always, {"ActionTextView", "ActionFind", "ActionFindNext", "ActionReplace", "ActionGotoLine"}},
    {When::Always, {"ActionDoColor", "ActionPrint", "ActionPrintPreview"}},
    {When::Html,
     {"ActionDocType", "ActionMetaTag", "ActionLists", "ActionInsertLink", "ActionInsertImage", "ActionTables",
      "ActionForm"}},
    {When::Html, {"ActionImportScript", "ActionImportStyleSheet"}},
    {When::HtmlOrCss, {"ActionStyleAss0", "ActionStyleAss1", "ActionPseudo"}},
    {When::Html, {"ActionStyleAss2"}},
    {When::Html, {"ActionTidy", "ActionFullTidy"}},
    {When::Html, {"ActionPreview", "ActionPrevDefault"}},
    {When::HtmlOrScript, {"ActionjsFunction", "ActionjsArray", "ActionjsCondition", "ActionjsLoop"}},
};

const char *const kProjectCommands[] = {
    "ActionProjectOptions", "ActionRemoveProjectFile", "ActionAddHtmltFile", "ActionAddImageFile",
    "ActionAddJSFile",      "ActionAddCssFile",        "ActionAddCgiFile",   "ActionAddOtherFile",
};

bool holds(When when, const ActionStateInput &in)
{
    const bool html = isHtmlExtension(in.fileName);
    switch (when) {
    case When::Selection: return in.canCopy;
    case When::CanPaste: return in.canPaste;
    case When::CanUndo: return in.canUndo;
    case When::CanRedo: return in.canRedo;
    case When::HasText: return in.hasText;
    case When::Always: return true;
    case When::Modified: return in.modified;
    case When::Html: return html;
    case When::HtmlOrCss: return html || isCssExtension(in.fileName);
    case When::HtmlOrScript: return html || isScriptExtension(in.fileName);
    }
    return false;
}

} // namespace

ActionStates UpdateActionStates(const ActionStateInput &input, const QSet<QString> &connected)
{
    ActionStates states;
    for (const char *name : kProjectCommands)
        states.enabled.insert(QLatin1String(name), input.projectOpen);
    states.enabled.insert(QStringLiteral("ActionNewTemplatePage"), input.projectOpen && input.templatePagesAllowed);

    for (const Rule &rule : kDocumentRules) {
        const bool on = input.hasDocument && holds(rule.when, input);
        for (const char *name : rule.names)
            states.enabled.insert(QLatin1String(name), on);
    }
    states.externalBrowsers = input.hasDocument && isHtmlExtension(input.fileName);

    for (const CommandEntry &entry : commandTable()) {
        const QString name = QLatin1String(entry.name);
        if (!connected.contains(name))
            states.enabled.insert(name, false);
    }
    for (const char *list : {"HtmlCombo", "ComboChars"})
        if (!connected.contains(QLatin1String(list)))
            states.enabled.insert(QLatin1String(list), false);
    return states;
}

} // namespace qv
