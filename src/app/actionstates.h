#pragma once
// Which of the main window's commands can be used right now, decided in one
// place from a few facts about the project and the current document. The
// decision is a pure function; TMainCommands puts it on the commands.
#include <QHash>
#include <QSet>
#include <QString>

namespace qv {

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

    bool operator==(const ActionStateInput &) const = default;
};

struct ActionStates
{
    // Enabled state by object name, for the commands and the two tool-bar
    // lists (HtmlCombo, ComboChars) that the decision covers. A command that
    // is missing keeps the state it has.
    QHash<QString, bool> enabled;
    // The six browser commands of the external programs module: they share
    // object names with this window's bookmark commands, hence apart.
    bool externalBrowsers = false;
};

// connected: the commands (and lists) that have a working handler. Every
// command of the window that is not connected comes out disabled whatever the
// facts say, so a command waiting for its module never pretends to work.
ActionStates UpdateActionStates(const ActionStateInput &input, const QSet<QString> &connected);

} // namespace qv
