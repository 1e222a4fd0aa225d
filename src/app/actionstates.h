#pragma once
// Which of the main window's commands can be used right now. Every row of the
// command table names its rule (Enable); commandEnabled() decides a row from a
// few facts about the project, the current document and the work that waits,
// and UpdateActionStates() decides the whole table. Both are pure;
// CommandBinder::applyEnabling() puts the decision on the actions.
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace qv {

class CommandRegistry;
struct CommandEntry;

struct ActionStateInput
{
    bool projectOpen = false;
    bool templatePagesAllowed = false; // the open project makes pages from its template
    bool hasDocument = false;
    // The current document's name (a path, or "Untitled..."); its extension
    // decides the HTML, style and script commands.
    QString fileName;
    bool canCopy = false;  // a selection exists
    bool canPaste = false;
    bool canUndo = false;
    bool canRedo = false;
    bool modified = false;
    bool hasText = false;
    // Long-running work waits (a Tidy run).
    bool busy = false;

    bool operator==(const ActionStateInput &) const = default;
};

// The row's state for these facts; nothing for a row whose rule is Own (and
// that is not held back while busy): it keeps the state it has.
std::optional<bool> commandEnabled(const CommandEntry &row, const ActionStateInput &input);

struct ActionStates
{
    // Enabled state by object name, for the commands and the two tool-bar
    // lists (HtmlCombo, ComboChars). A command that is missing keeps the
    // state it has.
    QHash<QString, bool> enabled;
    // The six browser commands of the external programs module: they share
    // object names with this window's bookmark commands, hence apart.
    bool externalBrowsers = false;
};

// bound: the commands (and lists) that have a handler. A row without one
// comes out disabled whatever the facts say, so a command waiting for its
// module never pretends to work.
ActionStates UpdateActionStates(const ActionStateInput &input, const QSet<QString> &bound);

} // namespace qv
