#include "app/commandtable.h"

#include <QAction>
#include <QActionEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace qv {

namespace {

constexpr unsigned Doc = NeedsDocument;

const std::vector<CommandSpec> kCommands = {
    // Files
    {"ActionNewProject", "Create New Project", "", "", "folder-new", NoFlags},
    {"ActionNewHtmlWiz", "Basic Page Wizard", "", "", "text-html", NoFlags},
    {"ActionFrames", "New Frame Document", "", "", "view-split-left-right", NoFlags},
    {"ActionNewCss", "New Style Sheet", "", "", "text-css", NoFlags},
    {"ActionNewJs", "New JavaScript File", "", "", "text-x-script", NoFlags},
    {"ActionOpenProject", "Project", "", "", "folder-open", NoFlags},
    {"ActionOpenHtml", "Html File", "", "Open", "document-open", NoFlags},
    {"ActionOpenCSS", "CSS File", "", "", "", NoFlags},
    {"ActionOpenJSFile", "JavaScript File", "", "", "", NoFlags},
    {"ActionOpenAny", "Other File", "", "", "", NoFlags},
    {"ActionMru0", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru1", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru2", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru3", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru4", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru5", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru6", "", "", "", "", Hidden | StartsDisabled},
    {"ActionMru7", "", "", "", "", Hidden | StartsDisabled},
    {"ActionNewFile", "New", "", "New Blank File", "document-new", NoFlags},
    {"ActionSave", "Save", "Ctrl+S", "Save", "document-save", Doc},
    {"ActionSaveAs", "Save As", "", "Save As", "document-save-as", Doc},
    {"ActionSaveAll", "Save All", "", "Save All", "document-save-all", Doc},
    {"ActionClose", "Close", "", "Close", "document-close", Doc},
    {"ActionCloseAll", "Close All", "", "Close All", "", Doc},
    {"ActionPreferences", "Application Preferences", "", "", "preferences-system", NoFlags},
    {"ActionPageSetup", "Printer Setup", "", "", "document-page-setup", NoFlags},
    {"ActionPrintPreview", "Print Preview", "", "", "document-print-preview", Doc},
    {"ActionPrint", "Print", "", "", "document-print", Doc},
    {"ActionExit", "Exit", "", "", "application-exit", NoFlags},
    // Projects
    {"ActionProjectOptions", "Project Options", "", "", "document-properties", NoFlags},
    {"ActionAddHtmltFile", "Html File", "", "", "", NoFlags},
    {"ActionAddImageFile", "Image File", "", "", "", NoFlags},
    {"ActionAddCssFile", "Css File", "", "", "", NoFlags},
    {"ActionAddJSFile", "Javascript File", "", "", "", NoFlags},
    {"ActionAddCgiFile", "Cgi File", "", "", "", NoFlags},
    {"ActionAddOtherFile", "Other File", "", "", "", NoFlags},
    {"ActionRemoveProjectFile", "Remove File From Project", "", "", "list-remove", NoFlags},
    {"ActionNewTemplatePage", "New Page From Template", "", "", "", NoFlags},
    {"ActionTreeRemove", "Remove File From Project", "", "", "list-remove", NoFlags},
    // Edit
    {"ActionUndo", "Undo", "Ctrl+Z", "Undo", "edit-undo", Doc},
    {"ActionRedo", "Redo", "Ctrl+Shift+Z", "Redo", "edit-redo", Doc},
    {"ActionCut", "Cut", "Ctrl+X", "Cut", "edit-cut", Doc},
    {"ActionCopy", "Copy", "Ctrl+C", "Copy", "edit-copy", Doc},
    {"ActionPaste", "Paste", "Ctrl+V", "Paste", "edit-paste", Doc},
    {"ActionSelectAll", "Select All", "Ctrl+A", "Select All", "edit-select-all", Doc},
    {"ActionDelete", "Delete", "Ctrl+Del", "Delete", "edit-delete", Doc},
    {"ActionIndent", "Indent Text", "", "Indent", "format-indent-more", Doc},
    {"ActionOutdent", "Unindent Text", "", "Unindent", "format-indent-less", Doc},
    {"ActionEditorOptions", "Editor Options", "", "Editor Options", "preferences-other", Doc},
    {"ActionTagHelp", "Edit Html Tag", "Ctrl+T", "", "", Doc},
    {"ActionInsert", "", "Ins", "", "", Doc},
    {"ActionT0", "Bookmark 0", "", "", "", Hidden | Doc},
    {"ActionT1", "Bookmark 1", "", "", "", Doc},
    {"ActionT2", "Bookmark 2", "", "", "", Doc},
    {"ActionT3", "Bookmark 3", "", "", "", Doc},
    {"ActionT4", "Bookmark 4", "", "", "", Doc},
    {"ActionT5", "Bookmark 5", "", "", "", Doc},
    {"ActionT6", "Bookmark 6", "", "", "", Doc},
    {"ActionT7", "Bookmark 7", "", "", "", Doc},
    {"ActionT8", "Bookmark 8", "", "", "", Doc},
    {"ActionT9", "Bookmark 9", "", "", "", Doc},
    {"ActionB0", "Bookmark 0", "", "", "", Hidden | Doc},
    {"ActionB1", "Bookmark 1", "", "", "", Doc},
    {"ActionB2", "Bookmark 2", "", "", "", Doc},
    {"ActionB3", "Bookmark 3", "", "", "", Doc},
    {"ActionB4", "Bookmark 4", "", "", "", Doc},
    {"ActionB5", "Bookmark 5", "", "", "", Doc},
    {"ActionB6", "Bookmark 6", "", "", "", Doc},
    {"ActionB7", "Bookmark 7", "", "", "", Doc},
    {"ActionB8", "Bookmark 8", "", "", "", Doc},
    {"ActionB9", "Bookmark 9", "", "", "", Doc},
    {"ActionCodeHtml", "", "Ctrl+Alt+H", "", "", Doc},
    {"ActionCodeJS", "", "Ctrl+Alt+J", "", "", Doc},
    {"ActionCodeCSS", "", "Ctrl+Alt+S", "", "", Doc},
    // Search
    {"ActionFind", "Find", "Ctrl+F", "Find", "edit-find", Doc},
    {"ActionFindInFiles", "Find In Files", "", "", "system-search", NoFlags},
    {"ActionReplace", "Replace", "Ctrl+R", "Replace", "edit-find-replace", Doc},
    {"ActionFindNext", "Search Again", "F3", "Find Next", "go-next", Doc},
    {"ActionGotoLine", "Go To Line Number", "Alt+G", "Go to Line number", "go-jump", Doc},
    {"ActionGoToResult", "Go To Result", "", "", "", NoFlags},
    {"ActionClearResults", "Clear Results", "", "", "edit-clear", NoFlags},
    // View
    {"ActionResultVisible", "Search Results", "", "", "", Checkable},
    {"ActionProjectPanel", "Project View", "", "", "", Checkable | Checked},
    // HTML, CSS and JavaScript
    {"ActionDocType", "Insert DocType Tag", "", "Insert DocType Tag", "", Doc},
    {"ActionMetaTag", "Insert Meta Tag", "", "Insert Meta Tag", "", Doc},
    {"ActionInsertLink", "Insert Link or Anchor", "", "Insert Link or Anchor", "insert-link", Doc},
    {"ActionInsertImage", "Insert Image", "", "Insert Image", "insert-image", Doc},
    {"ActionLists", "Insert Bullet List", "", "Insert Bullet List", "format-list-unordered", Doc},
    {"ActionTables", "Insert Table", "", "Insert Table", "insert-table", Doc},
    {"ActionForm", "Insert Form", "", "Insert Form", "", Doc},
    {"ActionImportScript", "Import Script File", "", "", "", Doc},
    {"ActionStyleAss0", "Insert Inline Style", "", "", "format-text-color", Doc},
    {"ActionStyleAss1", "Insert Style Declaration Block", "", "", "", Doc},
    {"ActionStyleAss2", "Insert Style Tag", "", "", "", Doc},
    {"ActionPseudo", "Insert Pseudo-Class", "", "", "", Doc},
    {"ActionImportStyleSheet", "Import Style Sheet", "", "", "", Doc},
    {"ActionjsFunction", "Basic Function", "", "", "", Doc},
    {"ActionjsArray", "Basic Array", "", "", "", Doc},
    {"ActionjsCondition", "Basic Condition Statement", "", "", "", Doc},
    {"ActionjsLoop", "Basic Loops", "", "", "", Doc},
    {"ActionDoColor", "Colors", "", "Color Picker", "color-picker", Doc},
    // Tidy
    {"ActionTidy", "Run Tidy Scan", "", "", "tools-check-spelling", Doc},
    {"ActionFullTidy", "Pretty Print with Tidy Engine", "", "", "", Doc},
    {"ActionTidyConfig", "Tidy Engine Configuration", "", "", "configure", NoFlags},
    {"ActionShowTidyOutput", "View Entire Tidy Output", "", "", "", NoFlags},
    {"ActionGoToTidyLine", "Go To this Line", "", "", "", NoFlags},
    {"ActionClearTidy", "Clear Tidy Results", "", "", "edit-clear", NoFlags},
    // Preview and tools
    {"ActionPreview", "Quick Preview", "Ctrl+F12", "Quick Preview", "document-preview", Doc},
    {"ActionTextView", "", "Ctrl+F11", "Text View", "text-x-generic", Doc},
    {"ActionPrevDefault", "Preview with Default Browser", "", "", "internet-web-browser", Doc},
    {"ActionImgPreview", "Preview Images", "", "Image Preview", "image-x-generic", NoFlags},
    // Help
    {"ActionMainHelp", "Help", "", "", "help-contents", NoFlags},
    {"ActionAbout", "About Quorvane", "", "", "help-about", NoFlags},
    {"ActionOXOnline", "Oxbrin Online", "", "", "applications-internet", NoFlags},
};

const std::vector<MenuSpec> kMainMenu = {
    {"MenuFiles", "&Files",
     {">MenuNew", "-", ">MenuOpen", "-", ">MenuReOpen", "-", "ActionSave", "ActionSaveAs",
      "ActionSaveAll", "-", "ActionClose", "ActionCloseAll", "-", "ActionPreferences", "-",
      "ActionPageSetup", "ActionPrintPreview", "ActionPrint", "-", "ActionExit"}},
    {"MenuProjects", "&Projects",
     {"ActionProjectOptions", "-", ">MenuAddFile", "ActionRemoveProjectFile", "-",
      "ActionNewTemplatePage"}},
    {"MenuEdit", "&Edit",
     {"ActionUndo", "ActionRedo", "-", "ActionCut", "ActionCopy", "ActionPaste", "ActionSelectAll",
      "ActionDelete", "-", "ActionIndent", "ActionOutdent", "-", "ActionEditorOptions"}},
    {"MenuSearch", "&Search",
     {"ActionFind", "ActionFindInFiles", "ActionReplace", "ActionFindNext", "-", "ActionGotoLine"}},
    {"MenuView", "View", {"ActionResultVisible", "ActionProjectPanel"}},
    {"MenuHtml", "H&TML",
     {"ActionDocType", "ActionMetaTag", "-", "ActionInsertLink", "ActionInsertImage", "ActionLists",
      "ActionTables", "ActionForm", "-", "ActionImportScript"}},
    {"MenuCss", "&CSS",
     {"ActionStyleAss0", "ActionStyleAss1", "ActionStyleAss2", "-", "ActionPseudo", "-",
      "ActionImportStyleSheet"}},
    {"MenuJavaScript", "JavaScript",
     {"ActionjsFunction", "ActionjsArray", "ActionjsCondition", "ActionjsLoop"}},
    {"MenuExtras", "Extras", {">MenuTidy"}},
    {"MenuHelp", "&Help", {"ActionMainHelp", "-", "ActionAbout", "-", "ActionOXOnline"}},
    // submenus
    {"MenuNew", "New",
     {"ActionNewProject", "-", "ActionNewHtmlWiz", "ActionFrames", "-", "ActionNewCss", "ActionNewJs"}},
    {"MenuOpen", "Open",
     {"ActionOpenProject", "-", "ActionOpenHtml", "ActionOpenCSS", "ActionOpenJSFile", "ActionOpenAny"}},
    {"MenuReOpen", "Re-Open",
     {"ActionMru0", "ActionMru1", "ActionMru2", "ActionMru3", "ActionMru4", "ActionMru5", "ActionMru6",
      "ActionMru7"}},
    {"MenuAddFile", "Add File to Project",
     {"ActionAddHtmltFile", "ActionAddImageFile", "ActionAddCssFile", "ActionAddJSFile",
      "ActionAddCgiFile", "ActionAddOtherFile"}},
    {"MenuTidy", "Tidy", {"ActionTidy", "-", "ActionFullTidy", "-", "ActionTidyConfig"}},
};

const std::vector<MenuSpec> kPopups = {
    {"PopEdit", "",
     {"ActionTagHelp", "-", "ActionUndo", "ActionRedo", "-", "ActionCut", "ActionCopy", "ActionPaste",
      "ActionDelete", "ActionSelectAll", "-", ">MenuToggleBookmarks", ">MenuGotoBookmarks"}},
    {"MenuToggleBookmarks", "Toggle Bookmarks",
     {"ActionT0", "ActionT1", "ActionT2", "ActionT3", "ActionT4", "ActionT5", "ActionT6", "ActionT7",
      "ActionT8", "ActionT9"}},
    {"MenuGotoBookmarks", "Go to Bookmarks",
     {"ActionB0", "ActionB1", "ActionB2", "ActionB3", "ActionB4", "ActionB5", "ActionB6", "ActionB7",
      "ActionB8", "ActionB9"}},
    // PopTab's items are stand-ins for these three, see buildPopTab.
    {"PopTab", "", {}},
    {"PopOpen", "",
     {"ActionOpenProject", "-", "ActionOpenHtml", "ActionOpenCSS", "ActionOpenJSFile", "ActionOpenAny"}},
    {"PopNew", "", {"ActionNewHtmlWiz", "ActionFrames", "-", "ActionNewCss", "ActionNewJs"}},
    {"PopStyle", "",
     {"ActionStyleAss0", "ActionStyleAss1", "ActionStyleAss2", "-", "ActionPseudo", "-",
      "ActionImportStyleSheet"}},
    // The external programs module appends its six browsers after the separator.
    {"PopPreview", "", {"ActionPreview", "ActionPrevDefault", "-"}},
    // Filled by the external programs module.
    {"PopupExes", "", {}},
    {"PopResults", "", {"ActionGoToResult", "-", "ActionClearResults"}},
    {"PopTidy", "", {"ActionGoToTidyLine", "ActionShowTidyOutput", "-", "ActionClearTidy"}},
    {"PopTree", "", {"ActionTreeRemove"}},
};

const std::vector<ToolBarSpec> kToolBars = {
    {"ToolBarFiles",
     {"ToolButtonNew", "ToolButtonOpen", "ActionSave", "ActionSaveAs", "ActionSaveAll", "-", "ActionClose"}},
    {"ToolBarEdit", {"ActionUndo", "ActionRedo", "-", "ActionCut", "ActionCopy", "ActionPaste", "ActionDelete"}},
    {"ToolBarSearch", {"ActionFind", "ActionFindNext", "-", "ActionReplace"}},
    {"ToolBarCombos", {"HtmlCombo", "-", "ComboChars"}},
    {"ToolBarHtml",
     {"ActionDocType", "ActionMetaTag", "-", "ActionInsertLink", "ActionInsertImage", "ActionLists",
      "ActionTables", "ActionForm", "-", "ActionStyleAss0"}},
    {"ToolBarExtra",
     {"ActionTextView", "ActionPreview", "-", "ActionDoColor", "ActionImgPreview", "-", "ToolButtonExes"}},
};

const std::vector<DropDownSpec> kDropDowns = {
    {"ToolButtonNew", "New Files", "PopNew", "document-new"},
    {"ToolButtonOpen", "Open", "PopOpen", "document-open"},
    {"ToolButtonExes", "External Applications", "PopupExes", "system-run"},
    {"ActionStyleAss0", "Styles", "PopStyle", ""},
    {"ActionPreview", "", "PopPreview", ""},
};

const char *const kPopTabCommands[] = {"ActionSave", "ActionSaveAs", "ActionClose"};

struct ComboSpec
{
    const char *name;
    int width;
};
const ComboSpec kCombos[] = {{"HtmlCombo", 95}, {"ComboChars", 54}};
constexpr int kComboVisibleRows = 32;

const DropDownSpec *findDropDown(const QString &button)
{
    for (const DropDownSpec &d : kDropDowns)
        if (button == QLatin1String(d.button))
            return &d;
    return nullptr;
}

// A tool button whose tool tip is its own rather than its command's: the
// button copies the command's tip again on every change of the command.
class HintToolButton : public QToolButton
{
public:
    HintToolButton(const QString &hint, QWidget *parent) : QToolButton(parent), m_hint(hint) {}
    void applyHint()
    {
        if (!m_hint.isEmpty())
            setToolTip(m_hint);
    }

protected:
    void actionEvent(QActionEvent *e) override
    {
        QToolButton::actionEvent(e);
        applyHint();
    }

private:
    QString m_hint;
};

QAction *createAction(const CommandSpec &spec, QMainWindow *host)
{
    auto *action = new QAction(host);
    action->setObjectName(QLatin1String(spec.name));
    action->setText(QString::fromUtf8(spec.caption));
    const QString hint = QString::fromUtf8(spec.hint);
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    if (*spec.shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut), QKeySequence::PortableText));
    if (*spec.icon)
        action->setIcon(QIcon::fromTheme(QLatin1String(spec.icon)));
    action->setCheckable(spec.flags & Checkable);
    action->setChecked(spec.flags & Checked);
    action->setVisible(!(spec.flags & Hidden));
    action->setEnabled(!(spec.flags & StartsDisabled));
    // Menu items and buttons show the icon; the action stays reachable by its
    // key from every widget of the window, including the editors.
    action->setShortcutContext(Qt::WindowShortcut);
    host->addAction(action);
    return action;
}

// Creates every menu of table; those that are no other menu's submenu go on
// bar (when given) in table order.
void fillMenus(const std::vector<MenuSpec> &table, QWidget *parent, QMenuBar *bar, CommandRegistry &registry)
{
    QSet<QString> submenus;
    for (const MenuSpec &spec : table) {
        auto *menu = new QMenu(QString::fromUtf8(spec.caption), parent);
        menu->setObjectName(QLatin1String(spec.objectName));
        registry.addMenu(menu);
        for (const char *entry : spec.entries)
            if (entry[0] == '>')
                submenus.insert(QLatin1String(entry + 1));
    }
    for (const MenuSpec &spec : table) {
        QMenu *menu = registry.menu(QLatin1String(spec.objectName));
        for (const char *entry : spec.entries) {
            const QString name = QLatin1String(entry);
            if (name == QLatin1String("-"))
                menu->addSeparator();
            else if (name.startsWith(QLatin1Char('>')))
                menu->addMenu(registry.menu(name.mid(1)));
            else
                menu->addAction(registry.action(name));
        }
        if (bar && !submenus.contains(menu->objectName()))
            bar->addMenu(menu);
    }
}

// PopTab renames its items for the current document, which must not rename
// the same commands in the Files menu and on the tool bar; so its items are
// stand-ins that run the commands and copy their state when the menu opens.
void buildPopTab(CommandRegistry &registry)
{
    QMenu *popTab = registry.menu(QStringLiteral("PopTab"));
    for (const char *name : kPopTabCommands) {
        QAction *command = registry.action(QLatin1String(name));
        QAction *item = popTab->addAction(command->icon(), command->text());
        item->setObjectName(QStringLiteral("PopTab") + QLatin1String(name));
        QObject::connect(item, &QAction::triggered, command, [command] {
            if (command->isEnabled())
                command->trigger();
        });
    }
}

QWidget *createToolBarEntry(const QString &name, QToolBar *bar, CommandRegistry &registry)
{
    for (const ComboSpec &c : kCombos) {
        if (name == QLatin1String(c.name)) {
            auto *combo = new QComboBox(bar);
            combo->setObjectName(name);
            combo->setFixedWidth(c.width);
            combo->setMaxVisibleItems(kComboVisibleRows);
            combo->setEditable(false);
            bar->addWidget(combo);
            registry.addComboBox(combo);
            return combo;
        }
    }
    const DropDownSpec *drop = findDropDown(name);
    QAction *command = registry.action(name);
    if (!drop && command) {
        bar->addAction(command);
        return bar->widgetForAction(command);
    }
    if (!drop)
        return nullptr;
    auto *button = new HintToolButton(QString::fromUtf8(drop->hint), bar);
    // "ToolButtonPreview" for ActionPreview's button.
    button->setObjectName(command ? QStringLiteral("ToolButton") + name.mid(6) : name);
    button->setMenu(registry.menu(QLatin1String(drop->popup)));
    if (command) {
        button->setDefaultAction(command);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    } else {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setIcon(QIcon::fromTheme(QLatin1String(drop->icon)));
    }
    button->applyHint();
    bar->addWidget(button);
    registry.addToolButton(button);
    return button;
}

void fillToolBars(QMainWindow *host, CommandRegistry &registry)
{
    for (const ToolBarSpec &spec : kToolBars) {
        auto *bar = host->findChild<QToolBar *>(QLatin1String(spec.objectName));
        if (!bar)
            continue;
        for (const char *entry : spec.entries) {
            const QString name = QLatin1String(entry);
            if (name == QLatin1String("-"))
                bar->addSeparator();
            else
                createToolBarEntry(name, bar, registry);
        }
    }
}

} // namespace

const std::vector<CommandSpec> &commandTable() { return kCommands; }
const std::vector<MenuSpec> &mainMenuTable() { return kMainMenu; }
const std::vector<MenuSpec> &popupMenuTable() { return kPopups; }
const std::vector<ToolBarSpec> &toolBarTable() { return kToolBars; }
const std::vector<DropDownSpec> &dropDownTable() { return kDropDowns; }

const CommandSpec *findCommand(const QString &name)
{
    for (const CommandSpec &spec : kCommands)
        if (name == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

QAction *CommandRegistry::action(const QString &name) const { return m_actions.value(name); }
QMenu *CommandRegistry::menu(const QString &name) const { return m_menus.value(name); }
QToolButton *CommandRegistry::toolButton(const QString &name) const { return m_buttons.value(name); }
QComboBox *CommandRegistry::comboBox(const QString &name) const { return m_combos.value(name); }

QList<QAction *> CommandRegistry::actions() const
{
    QList<QAction *> list;
    for (const QPointer<QAction> &a : m_actionOrder)
        if (a)
            list.append(a);
    return list;
}

QList<QAction *> CommandRegistry::recentFileActions() const
{
    QList<QAction *> list;
    for (int i = 0; i < 8; ++i)
        list.append(action(QStringLiteral("ActionMru%1").arg(i)));
    return list;
}

void CommandRegistry::addAction(QAction *action)
{
    m_actionOrder.append(action);
    m_actions.insert(action->objectName(), action);
}
void CommandRegistry::addMenu(QMenu *menu) { m_menus.insert(menu->objectName(), menu); }
void CommandRegistry::addToolButton(QToolButton *button) { m_buttons.insert(button->objectName(), button); }
void CommandRegistry::addComboBox(QComboBox *combo) { m_combos.insert(combo->objectName(), combo); }

CommandRegistry buildCommands(QMainWindow *host)
{
    CommandRegistry registry;
    for (const CommandSpec &spec : kCommands)
        registry.addAction(createAction(spec, host));

    QMenuBar *bar = host->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    fillMenus(kMainMenu, host, bar, registry);
    fillMenus(kPopups, host, nullptr, registry);
    buildPopTab(registry);
    fillToolBars(host, registry);
    return registry;
}

QString literalMenuText(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

QStringList popTabCaptions(const QString &documentName)
{
    if (documentName.isEmpty())
        return {QStringLiteral("Save"), QStringLiteral("Save As"), QStringLiteral("Close")};
    const QString name = QFileInfo(documentName).fileName();
    return {QStringLiteral("Save ") + name, QStringLiteral("Save ") + name + QStringLiteral(" As..."),
            QStringLiteral("Close ") + name};
}

void refreshPopTabCaptions(const CommandRegistry &registry, const QString &documentName)
{
    const QStringList captions = popTabCaptions(documentName);
    for (int i = 0; i < 3; ++i) {
        const QString command = QLatin1String(kPopTabCommands[i]);
        QAction *item = registry.menu(QStringLiteral("PopTab"))
                            ->findChild<QAction *>(QStringLiteral("PopTab") + command);
        if (!item)
            continue;
        item->setText(literalMenuText(captions.at(i)));
        if (QAction *source = registry.action(command))
            item->setEnabled(source->isEnabled());
    }
}

} // namespace qv
