#include "app/commanddispatch.h"

#include "app/busygate.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "platform/softassert.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace qv {

CommandBinder::CommandBinder(const CommandRegistry &registry, BusyGate &gate,
                             std::function<TEasyEdit *()> currentEditor, QObject *parent)
    : QObject(parent), m_registry(registry), m_gate(gate), m_currentEditor(std::move(currentEditor))
{
}

bool CommandBinder::bind(const QString &name, std::function<void()> handler)
{
    const CommandEntry *row = findCommand(name);
    QV_CHECK(row != nullptr, QStringLiteral("no command named \"%1\" to bind").arg(name), return false);
    QV_CHECK(!m_bound.contains(name), QStringLiteral("command \"%1\" bound twice").arg(name), return false);

    // Some keys were never disabled without a document (the tag assistant,
    // the code templates); the guard keeps them from reaching for an editor
    // that is not there.
    std::function<void()> run = [this, needsDocument = bool(row->flags & NeedsDocument),
                                 handler = std::move(handler)] {
        if (needsDocument && !m_currentEditor())
            return;
        handler();
    };
    if (row->flags & WhenIdle)
        run = [this, run = std::move(run)] { m_gate.whenIdle(this, run); };

    if (QAction *action = m_registry.action(name))
        connect(action, &QAction::triggered, this, std::move(run));
    else if (QComboBox *list = m_registry.comboBox(name))
        connect(list, &QComboBox::activated, this, [this, run = std::move(run)] {
            run();
            // A list on the tool bar hands its choice to the page: typing
            // goes on there, not in the list.
            if (TEasyEdit *editor = m_currentEditor())
                editor->setFocus();
        });
    else
        QV_CHECK(false, QStringLiteral("command \"%1\" has no action or list in this window").arg(name), return false);
    m_bound.insert(name);
    m_decision.reset();
    return true;
}

bool CommandBinder::bindInsertion(const QString &name, InsertionRule rule, InsertionLauncher launcher)
{
    return bind(name, [this, rule, launcher = std::move(launcher)] {
        if (TEasyEdit *editor = m_currentEditor()) {
            EditorInsertionTarget target(*editor);
            applyInsertionRule(rule, target, launcher);
        }
    });
}

ActionStates CommandBinder::applyEnabling(const ActionStateInput &facts) const
{
    // This runs twice on every keystroke: the decision is taken again only
    // when the facts changed, and put on the commands each time (something
    // else may have changed one meanwhile).
    if (!m_decision || m_decision->facts != facts) {
        Decision decision{facts, UpdateActionStates(facts, m_bound), {}, {}};
        for (auto it = decision.states.enabled.cbegin(); it != decision.states.enabled.cend(); ++it) {
            if (QAction *action = m_registry.action(it.key()))
                decision.actions.append({action, it.value()});
            else if (QComboBox *list = m_registry.comboBox(it.key()))
                decision.lists.append({list, it.value()});
        }
        m_decision = std::move(decision);
    }
    for (const auto &[action, enabled] : std::as_const(m_decision->actions))
        if (action)
            action->setEnabled(enabled);
    for (const auto &[list, enabled] : std::as_const(m_decision->lists))
        if (list)
            list->setEnabled(enabled);
    return m_decision->states;
}

ActionStateInput editorFacts(const TEasyEdit *editor)
{
    ActionStateInput input;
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

void attachContextMenu(QAbstractScrollArea *view, QMenu *menu)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu](const QPoint &pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
}

} // namespace qv
