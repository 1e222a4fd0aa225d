// The assistants' commands: one row per command, naming the dialog, the
// generator and the insertion rule. To build an assistant's command: write
// its generator and its thin dialog (src/assistants), add its row here, and
// take the command off commandsNotBuiltYet().
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"
#include "assistants/frmdoctype.h"
#include "assistants/frmtableswiz.h"
#include "assistants/frmwizforms.h"
#include "assistants/frmwizframe.h"
#include "assistants/frmpsuedo.h"
#include "assistants/generators/doctypegen.h"
#include "assistants/generators/formgen.h"
#include "assistants/generators/tablegen.h"
#include "assistants/generators/importtags.h"
#include "assistants/generators/pseudoclassgen.h"
#include "assistants/jscriptmod.h"
#include "assistants/htmlmod.h"
#include "assistants/taglibrary.h"

#include <QComboBox>

namespace qv {

using namespace assistants;

namespace {

// What a row's launcher gets: the window's and the file services' roles,
// and the text selected when the command started.
struct AssistantRun
{
    AssistantHost &host;
    AssistantFiles &files;

    // Read when the command runs; the dialog keeps it while it is open.
    AssistantContext context() const { return commandContext(host, files); }
};

using Launcher = QString (*)(const AssistantRun &run, const QString &selection);

struct AssistantRow
{
    const char *command;
    InsertionRule rule;
    Launcher launch;
};

const AssistantRow kAssistantRows[] = {
    {"ActionDocType", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return GetDocTypeTag(run.context()); }},
    {"ActionMetaTag", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return GetMetaTag(run.context(), false); }},
    {"ActionInsertLink", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &selection) { return GetLinkTag(run.context(), selection); }},
    {"ActionInsertImage", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &selection) {
         return GetImageTag(run.context(), selection, run.host.IndentString());
     }},
    {"ActionLists", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &selection) { return GetListCode(run.context(), selection); }},
    {"ActionImportStyleSheet", InsertionRule::TagBeforeSelection,
     [](const AssistantRun &run, const QString &) {
         const QString address = run.files.ImportStyleSheet();
         return address.isEmpty() ? QString() : importStyleSheetTagText(address);
     }},
    {"ActionImportScript", InsertionRule::TagBeforeSelection,
     [](const AssistantRun &run, const QString &) {
         const std::optional<AssistantFiles::ScriptImport> script = run.files.ImportScript();
         return script ? importScriptTagText(script->language, script->address) : QString();
     }},
    {"ActionStyleAss0", InsertionRule::CaretAtStart,
     [](const AssistantRun &run, const QString &) { return run.files.RunStyleAssistant(0); }},
    {"ActionStyleAss1", InsertionRule::CaretAtStart,
     [](const AssistantRun &run, const QString &) { return run.files.RunStyleAssistant(1); }},
    {"ActionStyleAss2", InsertionRule::CaretAtStart,
     [](const AssistantRun &run, const QString &) { return run.files.RunStyleAssistant(2); }},
    {"ActionDoColor", InsertionRule::KeepSelected,
     [](const AssistantRun &run, const QString &) { return run.files.PickColor(); }},
    {"ActionTables", InsertionRule::StepPast, [](const AssistantRun &run, const QString &selection) {
         const AssistantContext context = run.context();
         const TableIndents indents{readIndentStep(run.host), run.host.IndentString()};
         return runAssistant<TfrmTablesWiz>(context, [&](const TableWizardOptions &options) {
                    return BuildTableText(options, selection, context.style, indents);
                }).value_or(QString());
     }},
    {"ActionForm", InsertionRule::StepPast, [](const AssistantRun &run, const QString &selection) {
         return runAssistant<TfrmWizForms>(run.context(), [&](const FormWizardOptions &options) {
                    return BuildFormText(options, selection);
                }, CheckFormFields).value_or(QString());
     }},
    {"ActionPseudo", InsertionRule::PseudoClass,
     [](const AssistantRun &run, const QString &) {
         return runAssistant<TfrmPsuedo>(run.context(), pseudoClassRuleText, checkPseudoClass).value_or(QString());
     }},
    {"ActionjsFunction", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return TJScriptMod::GetFunctionCode(run.context()); }},
    {"ActionjsArray", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return TJScriptMod::GetArrayCode(run.context()); }},
    {"ActionjsCondition", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return TJScriptMod::GetConditionCode(run.context()); }},
    {"ActionjsLoop", InsertionRule::StepPast,
     [](const AssistantRun &run, const QString &) { return TJScriptMod::GetLoopCode(run.context()); }},
};

} // namespace

void bindAssistantCommands(CommandBinder &commands, AssistantHost &host, AssistantFiles &files, TReg &settings)
{
    const AssistantRun run{host, files};
    for (const AssistantRow &row : kAssistantRows) {
        // A row whose dialog is not built yet stays unbound, and so disabled.
        if (commandsNotBuiltYet().contains(QLatin1String(row.command)))
            continue;
        commands.bindInsertion(QLatin1String(row.command), row.rule,
                               [run, launch = row.launch](const QString &selection) { return launch(run, selection); });
    }
    // The frameset wizard writes its files and opens them; it inserts nothing.
    commands.bind(QStringLiteral("ActionFrames"), [run] {
        TfrmWizFrame wizard(run.context(), run.host);
        wizard.run();
    });
    // The assistants that write a file or insert their own text.
    commands.bind(QStringLiteral("ActionNewHtmlWiz"), [run] { RunPageWizard(run.context(), run.host); });
    commands.bind(QStringLiteral("ActionTagHelp"), [&host, &files, &settings] {
        EditHtmlTagAtCaret(host, files, &settings, TagLibrary::defaultPath());
    });
    // The tag list: the library's sections in file order, the first shown;
    // filling it opens nothing, choosing a tag opens the tag assistant.
    if (QComboBox *tags = commands.registry().comboBox(QStringLiteral("HtmlCombo"))) {
        tags->addItems(TagLibrary::fromFile(TagLibrary::defaultPath()).tagSections());
        tags->setCurrentIndex(tags->count() > 0 ? 0 : -1);
        commands.bind(QStringLiteral("HtmlCombo"), [tags, &host, &files, &settings] {
            InsertHtmlTag(host, files, &settings, TagLibrary::defaultPath(), tags->currentText());
        });
    }
}

InsertionLauncher assistantLauncher(const QString &command, AssistantHost &host, AssistantFiles &files)
{
    for (const AssistantRow &row : kAssistantRows)
        if (command == QLatin1String(row.command))
            return [run = AssistantRun{host, files}, launch = row.launch](const QString &selection) {
                return launch(run, selection);
            };
    return {};
}

} // namespace qv
