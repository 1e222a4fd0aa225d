#include "app/commanddispatch.h"

#include "app/recentfiles.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QWidget>

namespace qv {

TMainCommands::TMainCommands(CommandHost &host, const CommandRegistry &registry, QObject *parent)
    : QObject(parent), m_host(host), m_registry(registry)
{
    connectHandlers();
    if (QMenu *popTab = m_registry.menu(QStringLiteral("PopTab"))) {
        connect(popTab, &QMenu::aboutToShow, this, [this] {
            TEasyEdit *editor = m_host.CurrentEditor();
            refreshPopTabCaptions(m_registry, editor ? editor->source()->fileName() : QString());
        });
    }
}

void TMainCommands::connectCommand(const QString &name, std::function<void()> handler)
{
    const CommandEntry *entry = findCommand(name);
    // Some keys were never disabled without a document (the tag assistant,
    // the code templates); the guard keeps them from reaching for an editor
    // that is not there. The two lists need one as well.
    const bool needsDocument = !entry || (entry->flags & NeedsDocument);
    auto guarded = [this, needsDocument, handler = std::move(handler)] {
        if (needsDocument && !m_host.CurrentEditor())
            return;
        handler();
    };
    disconnect(m_handlers.value(name));
    if (QAction *action = m_registry.action(name))
        m_handlers.insert(name, connect(action, &QAction::triggered, this, guarded));
    else if (QComboBox *list = m_registry.comboBox(name))
        m_handlers.insert(name, connect(list, &QComboBox::activated, this, guarded));
    adoptCommand(name);
}

void TMainCommands::adoptCommand(const QString &name)
{
    m_connected.insert(name);
    m_decidedFor.reset();
}

void TMainCommands::connectInsertion(const QString &name, InsertionRule rule, InsertionLauncher launcher)
{
    connectCommand(name, [this, rule, launcher = std::move(launcher)] {
        if (TEasyEdit *editor = m_host.CurrentEditor()) {
            EditorInsertionTarget target(*editor);
            applyInsertionRule(rule, target, launcher);
        }
    });
}

void TMainCommands::connectOpenCommands(std::function<QString(FileDialogKind)> promptOpenFile)
{
    const std::pair<const char *, FileDialogKind> opens[] = {
        {"ActionOpenCSS", FileDialogKind::Css},
        {"ActionOpenJSFile", FileDialogKind::Script},
        {"ActionOpenAny", FileDialogKind::Any},
    };
    for (const auto &[name, kind] : opens) {
        connectCommand(QLatin1String(name), [this, kind = kind, promptOpenFile] {
            const QString path = promptOpenFile(kind);
            if (!path.isEmpty())
                m_host.OpenDocument(path);
        });
    }
}

ActionStateInput TMainCommands::currentState(bool projectOpen, bool templatePagesAllowed)
{
    ActionStateInput input;
    input.projectOpen = projectOpen;
    input.templatePagesAllowed = templatePagesAllowed;
    const TEasyEdit *editor = m_host.CurrentEditor();
    if (!editor)
        return input;
    const TEasyEditSource *source = editor->source();
    input.hasDocument = true;
    input.fileName = source->fileName();
    input.canCopy = editor->hasSelection();
    input.canPaste = editor->canPaste();
    input.canUndo = source->canUndo();
    input.canRedo = source->canRedo();
    input.modified = source->modified();
    input.hasText = source->textLength() > 0;
    return input;
}

bool TMainCommands::applyActionStates(bool projectOpen, bool templatePagesAllowed)
{
    const ActionStateInput input = currentState(projectOpen, templatePagesAllowed);
    if (m_decidedFor != input) {
        const ActionStates states = UpdateActionStates(input, m_connected);
        m_decidedActions.clear();
        m_decidedLists.clear();
        for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
            if (QAction *action = m_registry.action(it.key()))
                m_decidedActions.append({action, it.value()});
            else if (QComboBox *list = m_registry.comboBox(it.key()))
                m_decidedLists.append({list, it.value()});
        }
        m_decidedFor = input;
    }
    for (const auto &[action, enabled] : std::as_const(m_decidedActions))
        if (action)
            action->setEnabled(enabled);
    for (const auto &[list, enabled] : std::as_const(m_decidedLists))
        if (list)
            list->setEnabled(enabled);
    return input.hasDocument;
}

void TMainCommands::attachPopEdit(TEasyEdit *editor) const
{
    QMenu *popEdit = m_registry.menu(QStringLiteral("PopEdit"));
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, popEdit,
            [editor, popEdit](const QPoint &pos) { popEdit->popup(editor->viewport()->mapToGlobal(pos)); });
}

void TMainCommands::connectHandlers()
{
    const std::pair<const char *, void (CommandHost::*)()> documentHandlers[] = {
        {"ActionNewFile", &CommandHost::ActionNewFileExecute},
        {"ActionOpenHtml", &CommandHost::ActionOpenHtmlExecute},
        {"ActionClose", &CommandHost::ActionCloseExecute},
        {"ActionCloseAll", &CommandHost::ActionCloseAllExecute},
        {"ActionSave", &CommandHost::ActionSaveExecute},
        {"ActionSaveAs", &CommandHost::ActionSaveAsExecute},
        {"ActionSaveAll", &CommandHost::ActionSaveAllExecute},
        {"ActionCut", &CommandHost::ActionCutExecute},
        {"ActionCopy", &CommandHost::ActionCopyExecute},
        {"ActionPaste", &CommandHost::ActionPasteExecute},
        {"ActionUndo", &CommandHost::ActionUndoExecute},
        {"ActionRedo", &CommandHost::ActionRedoExecute},
        {"ActionDelete", &CommandHost::ActionDeleteExecute},
        {"ActionSelectAll", &CommandHost::ActionSelectAllExecute},
        {"ActionExit", &CommandHost::ActionExitExecute},
    };
    for (const auto &[name, handler] : documentHandlers)
        connectCommand(QLatin1String(name), [this, handler = handler] { (m_host.*handler)(); });

    connectCommand(QStringLiteral("ActionInsert"), [this] { ActionInsertExecute(); });
    connectCommand(QStringLiteral("ActionProjectPanel"), [this] { ActionProjectPanelExecute(); });
    for (QAction *command : m_registry.recentFileActions())
        connectCommand(command->objectName(), [this, command] { ActionMruExecute(command); });
}

void TMainCommands::ActionInsertExecute()
{
    TEasyEdit *current = m_host.CurrentEditor();
    if (!current)
        return;
    QList<TEasyEdit *> editors;
    for (int i = 0; i < m_host.DocumentCount(); ++i)
        editors.append(m_host.EditorAt(i));
    switchInsertMode(editors, current);
    m_host.ShowInsertMode();
}

void TMainCommands::ActionMruExecute(const QAction *command)
{
    openRecentFile(command, [this](const QString &path) { m_host.OpenDocument(path); });
}

void TMainCommands::ActionProjectPanelExecute()
{
    m_host.ShowProjectPanel(m_registry.action(QStringLiteral("ActionProjectPanel"))->isChecked());
}

} // namespace qv
