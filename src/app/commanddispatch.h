#pragma once
// Binds the main window's commands to their handlers. The document handlers
// call the window through CommandHost; commands whose module is not part of
// the program yet stay unconnected, and UpdateActionStates keeps every
// unconnected command disabled. A module that comes later connects its
// commands with connectCommand() or connectInsertion() and from then on the
// enabling table decides.
#include "app/actionstates.h"
#include "app/commandtable.h"
#include "app/insertionrules.h"
#include "platform/sharedtypes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QWidget;

namespace qv {

class TEasyEdit;

// What the handlers need of the main window. The names are the window's own,
// so the window implements it by inheriting it.
class CommandHost
{
public:
    virtual ~CommandHost() = default;
    virtual QWidget *dialogParent() = 0;
    // The editor of the selected tab; nullptr when no document is open.
    virtual TEasyEdit *CurrentEditor() const = 0;
    virtual int DocumentCount() const = 0;
    virtual TEasyEdit *EditorAt(int index) const = 0;
    virtual bool OpenDocument(const QString &fileName) = 0;
    // Closes every document with its save question; false at the first cancel.
    virtual bool CloseAllDocuments() = 0;
    virtual void UpdateActionStates() = 0;
    // Panel 1 of the status bar, after the insert mode changed.
    virtual void ShowInsertMode() = 0;
    // The project panel and its splitter.
    virtual void ShowProjectPanel(bool visible) = 0;

    // The document commands' handlers.
    virtual void ActionNewFileExecute() = 0;
    virtual void ActionOpenHtmlExecute() = 0;
    virtual void ActionCloseExecute() = 0;
    virtual void ActionCloseAllExecute() = 0;
    virtual void ActionSaveExecute() = 0;
    virtual void ActionSaveAsExecute() = 0;
    virtual void ActionSaveAllExecute() = 0;
    virtual void ActionCutExecute() = 0;
    virtual void ActionCopyExecute() = 0;
    virtual void ActionPasteExecute() = 0;
    virtual void ActionUndoExecute() = 0;
    virtual void ActionRedoExecute() = 0;
    virtual void ActionDeleteExecute() = 0;
    virtual void ActionSelectAllExecute() = 0;
    virtual void ActionExitExecute() = 0;
};

class TMainCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the handlers this class has.
    TMainCommands(CommandHost &host, const CommandRegistry &registry, QObject *parent = nullptr);

    // Gives a document editor the pop-up menu PopEdit.
    void attachPopEdit(TEasyEdit *editor) const;

    // Binds a command to a handler, in place of any handler bound before; for
    // the two tool-bar lists (HtmlCombo, ComboChars) the handler runs when
    // an entry is chosen and reads the list. A command that needs a document
    // does nothing while none is open.
    void connectCommand(const QString &name, std::function<void()> handler);
    // Binds a command to an assistant whose result goes into the current
    // document by rule.
    void connectInsertion(const QString &name, InsertionRule rule, InsertionLauncher launcher);
    // The open commands for style sheets, scripts and any file, once the
    // file services can ask for one: promptOpenFile(kind) returns a full path
    // or empty on cancel.
    void connectOpenCommands(std::function<QString(FileDialogKind)> promptOpenFile);
    // A command that another part of the window binds to a handler of its
    // own (the results pane's): from then on the enabling table decides, as
    // for a command connected here.
    void adoptCommand(const QString &name);

    // The enabling for the current moment, put on the commands: the facts
    // come from the current editor, the project's two from the caller.
    // Returns whether a document is open (the status panels need one). It
    // runs twice on every keystroke: the decision is taken again only when
    // the facts changed, and put on the commands each time (something else
    // may have changed one meanwhile).
    bool applyActionStates(bool projectOpen, bool templatePagesAllowed);
    ActionStateInput currentState(bool projectOpen, bool templatePagesAllowed);

    // What UpdateActionStates takes as its connected set.
    const QSet<QString> &connectedCommands() const { return m_connected; }
    bool isConnected(const QString &name) const { return m_connected.contains(name); }

    CommandHost &host() const { return m_host; }
    const CommandRegistry &registry() const { return m_registry; }

    // The handlers of this side; the document handlers are the host's.
    void ActionInsertExecute();
    void ActionMruExecute(const QAction *command);
    void ActionProjectPanelExecute();

private:
    void connectHandlers();

    CommandHost &m_host;
    CommandRegistry m_registry;
    QSet<QString> m_connected;
    QHash<QString, QMetaObject::Connection> m_handlers;

    // The last decision, resolved to the objects it enables or disables.
    std::optional<ActionStateInput> m_decidedFor;
    QList<QPair<QPointer<QAction>, bool>> m_decidedActions;
    QList<QPair<QPointer<QComboBox>, bool>> m_decidedLists;
};

} // namespace qv
