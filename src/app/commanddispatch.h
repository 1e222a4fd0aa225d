#pragma once
// Binds the main window's commands to their handlers: the one way to give a
// row of the command table its work. Each area of the program binds its rows
// in one function, bind<Area>Commands(commands, the services it needs), for
// instance bindDocumentCommands(commands, documents, files). The row itself
// decides the rest: a handler of a row that needs a document does nothing
// while none is open, a WhenIdle row waits for long-running work, and
// UpdateActionStates enables only rows that are bound.
//
// A name that is no row of the table, or a row bound a second time, is a
// programmer's error: refused loudly (a soft assert in the log) and ignored.
#include "app/actionstates.h"
#include "app/commandtable.h"
#include "app/insertionrules.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QMenu;

namespace qv {

class BusyGate;
class TEasyEdit;

class CommandBinder : public QObject
{
    Q_OBJECT
public:
    // currentEditor: the editor of the selected tab; nullptr while no
    // document is open.
    CommandBinder(const CommandRegistry &registry, BusyGate &gate, std::function<TEasyEdit *()> currentEditor,
                  QObject *parent = nullptr);

    // Binds a row to its handler; for the two tool-bar lists (HtmlCombo,
    // ComboChars) the handler runs when an entry is chosen and reads the
    // list, and the current editor takes the focus afterwards. False (and a
    // soft assert) for an unknown name or a second binding.
    bool bind(const QString &name, std::function<void()> handler);
    // Binds a row to an assistant whose result goes into the current
    // document by rule.
    bool bindInsertion(const QString &name, InsertionRule rule, InsertionLauncher launcher);

    bool isBound(const QString &name) const { return m_bound.contains(name); }
    const QSet<QString> &bound() const { return m_bound; }

    // The enabling for these facts, put on the commands; the decision is
    // returned for the commands that are not the window's (the browsers).
    ActionStates applyEnabling(const ActionStateInput &facts) const;

    const CommandRegistry &registry() const { return m_registry; }
    TEasyEdit *currentEditor() const { return m_currentEditor(); }
    BusyGate &gate() const { return m_gate; }

private:
    CommandRegistry m_registry;
    BusyGate &m_gate;
    std::function<TEasyEdit *()> m_currentEditor;
    QSet<QString> m_bound;

    // The last decision, resolved to the objects it enables or disables.
    struct Decision
    {
        ActionStateInput facts;
        ActionStates states;
        QList<QPair<QPointer<QAction>, bool>> actions;
        QList<QPair<QPointer<QComboBox>, bool>> lists;
    };
    mutable std::optional<Decision> m_decision;
};

// The facts of the enabling that the current editor gives (none without one);
// the project's and the busy fact are the caller's.
ActionStateInput editorFacts(const TEasyEdit *editor);

// Shows menu at the place of a right click in view.
void attachContextMenu(QAbstractScrollArea *view, QMenu *menu);

} // namespace qv
