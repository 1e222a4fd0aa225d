// The assistants' commands: one row per command, naming the dialog, the
// generator and the insertion rule. To build an assistant's command: write
// its generator and its thin dialog (src/assistants), add its row here, and
// take the command off commandsNotBuiltYet().
#include "app/commandbindings.h"

#include "app/commanddispatch.h"
#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"
#include "assistants/generators/importtags.h"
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
