#pragma once
// The main window's commands as data: every action with its caption, keys,
// hint and icon, the main menu, the pop-up menus and the six tool bars'
// buttons. buildCommands() turns the tables into QActions, QMenus and tool-bar
// buttons on a main window and hands back a registry of them by object name.
//
// The browser commands of the external programs module carry the same object
// names as this window's go-to-bookmark commands (ActionB0...). They belong to
// that module and are not created here; the registry holds only the main
// window's own commands, and the module appends its browsers to PopPreview and
// its programs to PopupExes.
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QComboBox;
class QMainWindow;
class QToolButton;

namespace qv {

enum CommandFlag : unsigned {
    NoFlags = 0,
    Hidden = 1,         // created invisible (ActionT0, ActionB0, the recent files)
    StartsDisabled = 2, // the recent files until they are filled
    Checkable = 4,      // the check mark flips by itself when the command runs
    Checked = 8,
    NeedsDocument = 16, // the handler does nothing while no document is open
    NotWhileBusy = 32,  // disabled while long-running work (a Tidy run) waits
    WhenIdle = 64,      // run while work waits, it runs once the work is done
    ToolBarList = 128,  // one of the two lists of ToolBarCombos, no QAction
};

// When a command is enabled: the one rule per row that commandEnabled()
// decides. Every rule but Own and Always, ProjectOpen and TemplatePages needs
// an open document.
enum class Enable {
    Own,           // the enabling leaves it alone: its own part sets it (recent files, pop-ups) or it stays on
    Always,        // on (unless NotWhileBusy and busy)
    WithDocument,  // a document is open
    WithSelection, // text is selected
    CanPaste,
    CanUndo,
    CanRedo,
    HasText,       // the text is not empty
    Modified,
    HtmlDocument,  // one of the five HTML extensions
    HtmlOrCss,
    HtmlOrScript,
    ProjectOpen,
    TemplatePages, // a project is open that makes pages from its template
};

// One row says everything about a command: its look, its places come from
// the menu and tool-bar tables, its enabling rule and how its handler is run.
struct CommandEntry
{
    const char *name;     // object name, "ActionSave"
    const char *caption;  // as the menu shows it; empty for commands in no menu
    const char *shortcut; // portable key text ("Ctrl+Shift+Z"); empty for none
    const char *hint;     // tool tip and status tip; empty for none
    int image;            // index into the image list Images16; -1 for none
    unsigned flags;
    Enable enable;
};

// One menu: entries are command names, "-" for a separator, or ">" followed by
// the object name of a submenu listed in the same table.
struct MenuLayout
{
    const char *objectName;
    const char *caption;
    std::vector<const char *> entries;
};

// One tool bar: entries are command names, "-" for a divider, the drop-down
// buttons ToolButtonNew, ToolButtonOpen, ToolButtonExes, and the two lists
// HtmlCombo and ComboChars.
struct ToolBarLayout
{
    const char *objectName;
    std::vector<const char *> entries;
};

// A tool-bar button with a menu: a command's button (ActionPreview,
// ActionStyleAss0) gets an arrow beside it; a button bound to no command drops
// its menu down on any click.
struct DropDownLayout
{
    const char *button;
    const char *hint; // replaces the command's hint on the button; empty keeps it
    const char *popup;
    int image; // for a button bound to no command; index into Images16
};

// Every command, and the two tool-bar lists (flag ToolBarList), in menu order.
const std::vector<CommandEntry> &commandTable();
const CommandEntry *findCommand(const QString &name);
// The rows whose handlers are not built yet: no area binds them, so they stay
// disabled. One list, shrunk by each change that builds one; a test checks
// that every other row is bound exactly once.
const QStringList &commandsNotBuiltYet();
// The main menu's menus and submenus; the menus that are no submenu go on the
// menu bar in table order.
const std::vector<MenuLayout> &mainMenuTable();
// The pop-up menus and their submenus.
const std::vector<MenuLayout> &popupMenuTable();
const std::vector<ToolBarLayout> &toolBarTable();
const std::vector<DropDownLayout> &dropDownTable();

// What buildCommands created, by object name.
class CommandRegistry
{
public:
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolButton *toolButton(const QString &name) const;
    QComboBox *comboBox(const QString &name) const; // HtmlCombo, ComboChars
    // Every command in table order.
    QList<QAction *> actions() const;
    // ActionMru0 ... ActionMru7.
    QList<QAction *> recentFileActions() const;

    void addAction(QAction *action);
    void addMenu(QMenu *menu);
    void addToolButton(QToolButton *button);
    void addComboBox(QComboBox *combo);

private:
    QList<QPointer<QAction>> m_actionOrder;
    QHash<QString, QPointer<QAction>> m_actions;
    QHash<QString, QPointer<QMenu>> m_menus;
    QHash<QString, QPointer<QToolButton>> m_buttons;
    QHash<QString, QPointer<QComboBox>> m_combos;
};

// A menu of commands whose items show every key of their command
// ("Ctrl+R, Ctrl+H") where a plain menu shows only the first: the desktop's
// keys join a row's own.
class CommandMenu : public QMenu
{
public:
    using QMenu::QMenu;
    // What an item shows: its caption, then a tab and its keys when it has any.
    static QString itemText(const QAction *action);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

// Creates every command as a child of host (so each shortcut works anywhere in
// the window), the main menu in host's menu bar (object name MainMenu), the
// pop-up menus, and the buttons of the tool bars among host's children named
// as in toolBarTable(); a tool bar that does not exist is skipped. The pop-up
// menu PopTab shows the three tab commands under captions of its own, which
// refreshPopTabCaptions sets before it opens. Commands and buttons take their
// pictures from images (the window's Images16); without it they have none.
CommandRegistry buildCommands(QMainWindow *host, const QList<QIcon> &images = {});

// The captions of PopTab's items for the current document (its full name;
// empty when no document is open): "Save", "Save As", "Close" without one,
// else "Save <name>", "Save <name> As...", "Close <name>" with the file name
// without its folder.
QStringList popTabCaptions(const QString &documentName);
void refreshPopTabCaptions(const CommandRegistry &registry, const QString &documentName);

// A text shown as a menu caption exactly as it stands ("&" doubled).
QString literalMenuText(const QString &text);

} // namespace qv
