// The command table as the window shows it: every command's caption, keys and
// places, the order of the Files menu, the tool bars and their drop-downs.
#include "app/commandtable.h"
#include "projects/projecticons.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv {
namespace {

// name | caption | keys | places (menu paths, ";" between several)
const char *const kExpectedCommands[] = {
    "ActionNewProject|Create New Project||&Files/New",
    "ActionNewHtmlWiz|Basic Page Wizard|Ctrl+N|&Files/New;PopNew",
    "ActionFrames|New Frame Document||&Files/New;PopNew",
    "ActionNewCss|New Style Sheet||&Files/New;PopNew",
    "ActionNewJs|New JavaScript File||&Files/New;PopNew",
    "ActionOpenProject|Project||&Files/Open;PopOpen",
    "ActionOpenHtml|Html File|Ctrl+O|&Files/Open;PopOpen",
    "ActionOpenCSS|CSS File||&Files/Open;PopOpen",
    "ActionOpenJSFile|JavaScript File||&Files/Open;PopOpen",
    "ActionOpenAny|Other File||&Files/Open;PopOpen",
    "ActionMru0|||&Files/Re-Open", "ActionMru1|||&Files/Re-Open", "ActionMru2|||&Files/Re-Open",
    "ActionMru3|||&Files/Re-Open", "ActionMru4|||&Files/Re-Open", "ActionMru5|||&Files/Re-Open",
    "ActionMru6|||&Files/Re-Open", "ActionMru7|||&Files/Re-Open",
    "ActionNewFile|New||",
    "ActionSave|Save|Ctrl+S|&Files",
    "ActionSaveAs|Save As||&Files",
    "ActionSaveAll|Save All||&Files",
    "ActionClose|Close|Ctrl+F4|&Files",
    "ActionCloseAll|Close All||&Files",
    "ActionPreferences|Application Preferences||&Files",
    "ActionPageSetup|Printer Setup||&Files",
    "ActionPrintPreview|Print Preview||&Files",
    "ActionPrint|Print|Ctrl+P|&Files",
    "ActionExit|Exit|Ctrl+Q|&Files",
    "ActionProjectOptions|Project Options||&Projects",
    "ActionAddHtmltFile|Html File||&Projects/Add File to Project",
    "ActionAddImageFile|Image File||&Projects/Add File to Project",
    "ActionAddCssFile|Css File||&Projects/Add File to Project",
    "ActionAddJSFile|Javascript File||&Projects/Add File to Project",
    "ActionAddCgiFile|Cgi File||&Projects/Add File to Project",
    "ActionAddOtherFile|Other File||&Projects/Add File to Project",
    "ActionRemoveProjectFile|Remove File From Project||&Projects",
    "ActionNewTemplatePage|New Page From Template||&Projects",
    "ActionTreeRemove|Remove File From Project||PopTree",
    "ActionUndo|Undo|Ctrl+Z|&Edit;PopEdit",
    "ActionRedo|Redo|Ctrl+Shift+Z|&Edit;PopEdit",
    "ActionCut|Cut|Ctrl+X|&Edit;PopEdit",
    "ActionCopy|Copy|Ctrl+C|&Edit;PopEdit",
    "ActionPaste|Paste|Ctrl+V|&Edit;PopEdit",
    "ActionSelectAll|Select All|Ctrl+A|&Edit;PopEdit",
    "ActionDelete|Delete|Ctrl+Del|&Edit;PopEdit",
    "ActionIndent|Indent Text||&Edit",
    "ActionOutdent|Unindent Text||&Edit",
    "ActionEditorOptions|Editor Options||&Edit",
    "ActionTagHelp|Edit Html Tag|Ctrl+T|PopEdit",
    "ActionInsert||Ins|",
    "ActionT0|Bookmark 0||PopEdit/Toggle Bookmarks", "ActionT1|Bookmark 1||PopEdit/Toggle Bookmarks",
    "ActionT2|Bookmark 2||PopEdit/Toggle Bookmarks", "ActionT3|Bookmark 3||PopEdit/Toggle Bookmarks",
    "ActionT4|Bookmark 4||PopEdit/Toggle Bookmarks", "ActionT5|Bookmark 5||PopEdit/Toggle Bookmarks",
    "ActionT6|Bookmark 6||PopEdit/Toggle Bookmarks", "ActionT7|Bookmark 7||PopEdit/Toggle Bookmarks",
    "ActionT8|Bookmark 8||PopEdit/Toggle Bookmarks", "ActionT9|Bookmark 9||PopEdit/Toggle Bookmarks",
    "ActionB0|Bookmark 0||PopEdit/Go to Bookmarks", "ActionB1|Bookmark 1||PopEdit/Go to Bookmarks",
    "ActionB2|Bookmark 2||PopEdit/Go to Bookmarks", "ActionB3|Bookmark 3||PopEdit/Go to Bookmarks",
    "ActionB4|Bookmark 4||PopEdit/Go to Bookmarks", "ActionB5|Bookmark 5||PopEdit/Go to Bookmarks",
    "ActionB6|Bookmark 6||PopEdit/Go to Bookmarks", "ActionB7|Bookmark 7||PopEdit/Go to Bookmarks",
    "ActionB8|Bookmark 8||PopEdit/Go to Bookmarks", "ActionB9|Bookmark 9||PopEdit/Go to Bookmarks",
    "ActionCodeHtml||Ctrl+Alt+H|",
    "ActionCodeJS||Ctrl+Alt+J|",
    "ActionCodeCSS||Ctrl+Alt+S|",
    "ActionNextTab||Ctrl+Tab|",
    "ActionPriorTab||Ctrl+Shift+Backtab|",
    "ActionZoomIn||Ctrl++|",
    "ActionZoomOut||Ctrl+-|",
    "ActionZoomReset||Ctrl+0|",
    "ActionFind|Find|Ctrl+F|&Search",
    "ActionFindInFiles|Find In Files|Ctrl+Shift+F|&Search",
    "ActionReplace|Replace|Ctrl+R|&Search",
    "ActionFindNext|Search Again|F3|&Search",
    "ActionGotoLine|Go To Line Number|Alt+G|&Search",
    "ActionGoToResult|Go To Result||PopResults",
    "ActionClearResults|Clear Results||PopResults",
    "ActionResultVisible|Search Results||View",
    "ActionProjectPanel|Project View||View",
    "ActionDocType|Insert DocType Tag||H&TML",
    "ActionMetaTag|Insert Meta Tag||H&TML",
    "ActionInsertLink|Insert Link or Anchor||H&TML",
    "ActionInsertImage|Insert Image||H&TML",
    "ActionLists|Insert Bullet List||H&TML",
    "ActionTables|Insert Table||H&TML",
    "ActionForm|Insert Form||H&TML",
    "ActionImportScript|Import Script File||H&TML",
    "ActionStyleAss0|Insert Inline Style||&CSS;PopStyle",
    "ActionStyleAss1|Insert Style Declaration Block||&CSS;PopStyle",
    "ActionStyleAss2|Insert Style Tag||&CSS;PopStyle",
    "ActionPseudo|Insert Pseudo-Class||&CSS;PopStyle",
    "ActionImportStyleSheet|Import Style Sheet||&CSS;PopStyle",
    "ActionjsFunction|Basic Function||JavaScript",
    "ActionjsArray|Basic Array||JavaScript",
    "ActionjsCondition|Basic Condition Statement||JavaScript",
    "ActionjsLoop|Basic Loops||JavaScript",
    "ActionDoColor|Colors||",
    "ActionTidy|Run Tidy Scan||Extras/Tidy",
    "ActionFullTidy|Pretty Print with Tidy Engine||Extras/Tidy",
    "ActionTidyConfig|Tidy Engine Configuration||Extras/Tidy",
    "ActionShowTidyOutput|View Entire Tidy Output||PopTidy",
    "ActionGoToTidyLine|Go To this Line||PopTidy",
    "ActionClearTidy|Clear Tidy Results||PopTidy",
    "ActionPreview|Quick Preview|Ctrl+F12|PopPreview",
    "ActionTextView||Ctrl+F11|",
    "ActionPrevDefault|Preview with Default Browser||PopPreview",
    "ActionImgPreview|Preview Images||",
    "ActionMainHelp|Help|F1|&Help",
    "ActionAbout|About Quorvane||&Help",
    "ActionOXOnline|Oxbrin Online||&Help",
};

// The six tool bars the window must hold before the commands are built. SetUp makes an empty bar
// for each name, and toolBarEntries later finds each one again by the same object name among the
// window's children.
const char *const kToolBarNames[] = {"ToolBarFiles", "ToolBarEdit", "ToolBarSearch",
                                     "ToolBarCombos", "ToolBarHtml", "ToolBarExtra"};

// Fixture that builds the whole command set on a bare QMainWindow and flattens menus, pop-ups and
// tool bars into string lists. Each test can then compare what the window shows against one
// literal list.
class CommandTableTest : public ::testing::Test
{
protected:
    // The bars are created before buildCommands is called, so they already exist when it is handed
    // the window. The registry it returns is the only handle the tests use to find commands,
    // menus, tool buttons and combo boxes by name.
    void SetUp() override
    {
        for (const char *name : kToolBarNames) {
            auto *bar = new QToolBar(&window);
            bar->setObjectName(QLatin1String(name));
        }
        registry = buildCommands(&window);
    }

    // Every place of every command: the menu path of each item bound to it.
    void collectPlaces(QMenu *menu, const QString &path, QHash<QString, QStringList> &places)
    {
        // Walks the menu depth first and extends the path with "/" and each submenu's title. An
        // item under Files > New is recorded as "&Files/New". Separators are skipped. Every other
        // item appends its path under its object name, so a command placed in several menus
        // collects several places.
        for (QAction *item : menu->actions()) {
            // Items that open a submenu are descended into and never recorded themselves.
            if (item->menu())
                collectPlaces(item->menu(), path + QLatin1Char('/') + item->menu()->title(), places);
            else if (!item->isSeparator())
                places[item->objectName()].append(path);
        }
    }

    // Menu-bar menus are walked first and the pop-ups after them, in the listed order. Because
    // places are appended, the ";"-joined places of a row follow that order, for example
    // "&Files/New;PopNew" with the menu-bar path before the pop-up.
    QHash<QString, QStringList> allPlaces()
    {
        QHash<QString, QStringList> places;
        for (QAction *top : window.menuBar()->actions())
            collectPlaces(top->menu(), top->menu()->title(), places);
        // Pop-ups are not on the menu bar, so each is fetched by name and its name starts the
        // path. PopTab and PopupExes are walked even though no expected row names them. Any
        // registry command placed there would therefore gain an extra place and fail the
        // comparison.
        for (const char *popup : {"PopEdit", "PopTab", "PopOpen", "PopNew", "PopStyle", "PopPreview",
                                  "PopupExes", "PopResults", "PopTidy", "PopTree"})
            collectPlaces(registry.menu(QLatin1String(popup)), QLatin1String(popup), places);
        return places;
    }

    // One string per item: "-" for a separator, the submenu's title followed by " >" for a
    // submenu, else the item's text. Mnemonic ampersands are kept, so the Files menu reads "&Files
    // >".
    static QStringList entriesOf(const QList<QAction *> &items)
    {
        QStringList entries;
        for (QAction *item : items)
            entries.append(item->isSeparator() ? QStringLiteral("-")
                           : item->menu()      ? item->menu()->title() + QStringLiteral(" >")
                                               : item->text());
        return entries;
    }

    // Separators become "-". A widget on the bar whose action is not named "Action..." reports the
    // widget's own object name, such as "ToolButtonNew" or "HtmlCombo". Everything else reports
    // the action's object name, so a plain command button reads "ActionSave".
    QStringList toolBarEntries(const char *name)
    {
        auto *bar = window.findChild<QToolBar *>(QLatin1String(name));
        QStringList entries;
        for (QAction *item : bar->actions()) {
            if (item->isSeparator())
                entries.append(QStringLiteral("-"));
            else if (QWidget *w = bar->widgetForAction(item); w && !item->objectName().startsWith(QLatin1String("Action")))
                entries.append(w->objectName());
            else
                entries.append(item->objectName());
        }
        return entries;
    }

    QMainWindow window;
    CommandRegistry registry;
};

// Builds one line per registry command, in registry order and in the same format as
// kExpectedCommands. The table therefore fixes the order of registry.actions() as well as each
// caption, key and place. A command with no menu place ends in an empty field, as in
// "ActionNewFile|New||".
TEST_F(CommandTableTest, EveryCommandHasItsCaptionKeysAndPlaces)
{
    const QHash<QString, QStringList> places = allPlaces();
    QStringList expected, actual;
    for (const char *line : kExpectedCommands)
        expected.append(QString::fromUtf8(line));
    // shortcut() yields only the primary key sequence. ActionReplace reads "Ctrl+R" here, while
    // the menu item tested in MenuKeys shows "Ctrl+R, Ctrl+H".
    for (QAction *action : registry.actions()) {
        actual.append(action->objectName() + QLatin1Char('|') + action->text() + QLatin1Char('|')
                      + action->shortcut().toString(QKeySequence::PortableText) + QLatin1Char('|')
                      + places.value(action->objectName()).join(QLatin1Char(';')));
    }
    // The two texts are compared as whole std::strings, so a failure prints both tables in full.
    EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// The desktop's keys join a row's own, where no row uses them; a menu item
// shows them all, not only the first.
struct MenuKeysCase
{
    // Object name of the command, looked up through registry.action.
    const char *command;
    // Object name of the menu that must list the command as a direct item.
    const char *menu;
    // The expected item text: caption, then a tab, then every key joined by ", ". A command
    // without keys has no tab at all.
    const char *shown;
};
// Only the command name is printed, which keeps gtest's parameter output short.
void PrintTo(const MenuKeysCase &c, std::ostream *os) { *os << c.command; }

// Reuses CommandTableTest's SetUp, so each case gets a freshly built window and registry.
class MenuKeys : public CommandTableTest, public ::testing::WithParamInterface<MenuKeysCase>
{
};

TEST_P(MenuKeys, ShowEveryKeyOfTheCommand)
{
    const MenuKeysCase &c = GetParam();
    // The menu must be a CommandMenu for itemText to apply; the assertion stops the case with the
    // menu's name if it is not.
    auto *menu = dynamic_cast<CommandMenu *>(registry.menu(QLatin1String(c.menu)));
    ASSERT_NE(menu, nullptr) << c.menu;
    QAction *action = registry.action(QLatin1String(c.command));
    // Checks that the command sits in this menu itself, since actions() lists only direct items.
    ASSERT_TRUE(menu->actions().contains(action));
    // itemText is static and depends only on the action. ActionCloseAll has no keys, so the
    // expected text is just "Close All".
    EXPECT_EQ(CommandMenu::itemText(action).toStdString(), std::string(c.shown));
}

// Each instance is named after its command, as in
// Table/MenuKeys.ShowEveryKeyOfTheCommand/ActionReplace.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(MenuKeysCase{"ActionReplace", "MenuSearch", "Replace\tCtrl+R, Ctrl+H"},
                      MenuKeysCase{"ActionGotoLine", "MenuSearch", "Go To Line Number\tAlt+G, Ctrl+G, Ctrl+L"},
                      MenuKeysCase{"ActionFindInFiles", "MenuSearch", "Find In Files\tCtrl+Shift+F"},
                      MenuKeysCase{"ActionPrint", "MenuFiles", "Print\tCtrl+P"},
                      MenuKeysCase{"ActionRedo", "MenuEdit", "Redo\tCtrl+Shift+Z"},
                      MenuKeysCase{"ActionCloseAll", "MenuFiles", "Close All"}),
    [](const auto &info) { return std::string(info.param.command); });

// Checks the menu bar's object name, the order of its ten menus, and the separators that group the
// Files, New and PopEdit items.
TEST_F(CommandTableTest, MenuBarAndFilesMenuOrder)
{
    EXPECT_EQ(window.menuBar()->objectName(), QStringLiteral("MainMenu"));
    EXPECT_EQ(entriesOf(window.menuBar()->actions()),
              (QStringList{"&Files >", "&Projects >", "&Edit >", "&Search >", "View >", "H&TML >", "&CSS >",
                           "JavaScript >", "Extras >", "&Help >"}));
    EXPECT_EQ(entriesOf(registry.menu("MenuFiles")->actions()),
              (QStringList{"New >", "-", "Open >", "-", "Re-Open >", "-", "Save", "Save As", "Save All", "-",
                           "Close", "Close All", "-", "Application Preferences", "-", "Printer Setup",
                           "Print Preview", "Print", "-", "Exit"}));
    EXPECT_EQ(entriesOf(registry.menu("MenuNew")->actions()),
              (QStringList{"Create New Project", "-", "Basic Page Wizard", "New Frame Document", "-",
                           "New Style Sheet", "New JavaScript File"}));
    // PopEdit's order differs from the Edit menu's. Edit Html Tag comes first, and Delete comes
    // before Select All, while the command table lists Select All first.
    EXPECT_EQ(entriesOf(registry.menu("PopEdit")->actions()),
              (QStringList{"Edit Html Tag", "-", "Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete",
                           "Select All", "-", "Toggle Bookmarks >", "Go to Bookmarks >"}));
}

// Hints can differ from captions: ActionFindNext is captioned "Search Again" but its tool tip
// reads "Find Next". Bookmark 0 is hidden in both lists, and every recent-file item starts hidden
// and disabled.
TEST_F(CommandTableTest, HintsStartStatesAndCheckMarks)
{
    EXPECT_EQ(registry.action("ActionFindNext")->toolTip(), QStringLiteral("Find Next"));
    EXPECT_EQ(registry.action("ActionGotoLine")->statusTip(), QStringLiteral("Go to Line number"));
    EXPECT_EQ(registry.action("ActionDoColor")->toolTip(), QStringLiteral("Color Picker"));
    EXPECT_EQ(registry.action("ActionNewFile")->toolTip(), QStringLiteral("New Blank File"));
    EXPECT_FALSE(registry.action("ActionT0")->isVisible());
    EXPECT_FALSE(registry.action("ActionB0")->isVisible());
    EXPECT_TRUE(registry.action("ActionB1")->isVisible());
    for (QAction *mru : registry.recentFileActions()) {
        EXPECT_FALSE(mru->isVisible()) << mru->objectName().toStdString();
        EXPECT_FALSE(mru->isEnabled()) << mru->objectName().toStdString();
    }
    EXPECT_TRUE(registry.action("ActionResultVisible")->isCheckable());
    EXPECT_FALSE(registry.action("ActionResultVisible")->isChecked());
    EXPECT_TRUE(registry.action("ActionProjectPanel")->isChecked());
    // Triggering a checkable action flips its check, so the change to false also shows
    // ActionProjectPanel is checkable.
    registry.action("ActionProjectPanel")->trigger();
    EXPECT_FALSE(registry.action("ActionProjectPanel")->isChecked());
}

// Commands such as ActionZoomIn sit in no menu, so their keys can reach them only if the action
// belongs to the window itself.
TEST_F(CommandTableTest, EveryCommandIsReachableByItsKeyFromTheWindow)
{
    for (QAction *action : registry.actions())
        EXPECT_TRUE(window.actions().contains(action)) << action->objectName().toStdString();
}

// A tool-bar button shows only its picture, so every command and drop-down on a
// tool bar names one; and every picture of the list is some command's.
TEST(CommandTableImages, EveryToolBarEntryHasAPictureAndEveryPictureIsUsed)
{
    // Collects every image index named by any command or drop-down, for the coverage check at the
    // end.
    QSet<int> used;
    for (const CommandEntry &entry : commandTable())
        used.insert(entry.image);
    for (const DropDownLayout &drop : dropDownTable())
        used.insert(drop.image);
    // Each tool-bar entry name is matched against the command table and against the drop-down
    // buttons; if several drop-downs share a name, the last one wins.
    for (const ToolBarLayout &bar : toolBarTable()) {
        for (const char *entry : bar.entries) {
            const QString name = QLatin1String(entry);
            const CommandEntry *command = findCommand(name);
            const DropDownLayout *drop = nullptr;
            for (const DropDownLayout &d : dropDownTable())
                if (name == QLatin1String(d.button))
                    drop = &d;
            // A command without the ToolBarList flag must carry an image. A flagged command falls
            // through to the drop-down check. Names matching neither, such as combo names, are not
            // checked.
            if (command && !(command->flags & ToolBarList))
                EXPECT_NE(command->image, projects::ImgNone) << entry;
            else if (drop) {
                EXPECT_NE(drop->image, projects::ImgNone) << entry;
            }
        }
    }
    // Every index from 0 up to Image16Count - 1 must appear in the collected set, so no picture of
    // the list goes unused.
    for (int image = 0; image < projects::Image16Count; ++image)
        EXPECT_TRUE(used.contains(image)) << image;
}

// Expected left-to-right order of each bar as toolBarEntries reports it: drop-down buttons and
// combos by widget name, commands by action name, separators as "-".
TEST_F(CommandTableTest, ToolBarsLeftToRight)
{
    EXPECT_EQ(toolBarEntries("ToolBarFiles"),
              (QStringList{"ToolButtonNew", "ToolButtonOpen", "ActionSave", "ActionSaveAs", "ActionSaveAll", "-",
                           "ActionClose"}));
    EXPECT_EQ(toolBarEntries("ToolBarEdit"),
              (QStringList{"ActionUndo", "ActionRedo", "-", "ActionCut", "ActionCopy", "ActionPaste",
                           "ActionDelete"}));
    EXPECT_EQ(toolBarEntries("ToolBarSearch"), (QStringList{"ActionFind", "ActionFindNext", "-", "ActionReplace"}));
    EXPECT_EQ(toolBarEntries("ToolBarCombos"), (QStringList{"HtmlCombo", "-", "ComboChars"}));
    EXPECT_EQ(toolBarEntries("ToolBarHtml"),
              (QStringList{"ActionDocType", "ActionMetaTag", "-", "ActionInsertLink", "ActionInsertImage",
                           "ActionLists", "ActionTables", "ActionForm", "-", "ToolButtonStyleAss0"}));
    EXPECT_EQ(toolBarEntries("ToolBarExtra"),
              (QStringList{"ActionTextView", "ToolButtonPreview", "-", "ActionDoColor", "ActionImgPreview", "-",
                           "ToolButtonExes"}));
}

// One drop-down button: its object name, the pop-up it must open, its tool tip, and its
// QToolButton popup mode.
struct DropDownCase
{
    const char *button;
    const char *popup;
    const char *hint;
    QToolButton::ToolButtonPopupMode mode;
};

TEST_F(CommandTableTest, DropDownButtonsShowTheirMenusAndHints)
{
    // InstantPopup opens the menu on any press. MenuButtonPopup gives the button a separate arrow,
    // and its main part triggers the command instead.
    const DropDownCase cases[] = {
        {"ToolButtonNew", "PopNew", "New Files", QToolButton::InstantPopup},
        {"ToolButtonOpen", "PopOpen", "Open", QToolButton::InstantPopup},
        {"ToolButtonExes", "PopupExes", "External Applications", QToolButton::InstantPopup},
        {"ToolButtonStyleAss0", "PopStyle", "Styles", QToolButton::MenuButtonPopup},
        {"ToolButtonPreview", "PopPreview", "Quick Preview", QToolButton::MenuButtonPopup},
    };
    // A change of the command (its enabling) must not bring back the command's hint.
    registry.action("ActionStyleAss0")->setEnabled(false);
    for (const DropDownCase &c : cases) {
        QToolButton *button = registry.toolButton(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->menu(), registry.menu(c.popup)) << c.button;
        EXPECT_EQ(button->toolTip(), QLatin1String(c.hint)) << c.button;
        EXPECT_EQ(button->popupMode(), c.mode) << c.button;
    }
    // The style button follows its command's enabling: ActionStyleAss0 was disabled before the
    // loop, and the loop already found the button's tool tip still "Styles".
    EXPECT_FALSE(registry.toolButton("ToolButtonStyleAss0")->isEnabled());
    // PopPreview ends with a separator and has nothing after it.
    EXPECT_EQ(entriesOf(registry.menu("PopPreview")->actions()),
              (QStringList{"Quick Preview", "Preview with Default Browser", "-"}));
}

// The tag and character combos have fixed widths of 95 and 54 pixels, and each shows 32 rows when
// opened.
TEST_F(CommandTableTest, TagAndCharacterLists)
{
    QComboBox *tags = registry.comboBox("HtmlCombo");
    QComboBox *chars = registry.comboBox("ComboChars");
    ASSERT_TRUE(tags && chars);
    EXPECT_EQ(tags->width(), 95);
    EXPECT_EQ(chars->width(), 54);
    EXPECT_EQ(tags->maxVisibleItems(), 32);
    EXPECT_EQ(chars->maxVisibleItems(), 32);
}

// With no document the captions are the plain ones. A path contributes only its file name, so
// "/site/index.html" becomes "index.html". A name without a directory, like "Untitled (2)", is
// used as it stands. "As..." is appended only when a name is present.
TEST(PopTabCaptions, NameTheCurrentDocument)
{
    EXPECT_EQ(popTabCaptions(QString()), (QStringList{"Save", "Save As", "Close"}));
    EXPECT_EQ(popTabCaptions("/site/index.html"),
              (QStringList{"Save index.html", "Save index.html As...", "Close index.html"}));
    EXPECT_EQ(popTabCaptions("Untitled (2)"),
              (QStringList{"Save Untitled (2)", "Save Untitled (2) As...", "Close Untitled (2)"}));
}

TEST_F(CommandTableTest, PopTabRenamesOnlyItsOwnItems)
{
    registry.action("ActionSaveAs")->setEnabled(false);
    // "a&b.html" shows up as "a&&b.html", so the menu displays a literal ampersand instead of
    // taking "b" as a mnemonic.
    refreshPopTabCaptions(registry, "/site/a&b.html");
    QStringList texts;
    for (QAction *item : registry.menu("PopTab")->actions())
        texts.append(item->text());
    EXPECT_EQ(texts, (QStringList{"Save a&&b.html", "Save a&&b.html As...", "Close a&&b.html"}));
    // The second PopTab item mirrors ActionSaveAs, which was disabled before the refresh, while
    // ActionSave's own caption stays "Save".
    EXPECT_FALSE(registry.menu("PopTab")->actions().at(1)->isEnabled());
    EXPECT_EQ(registry.action("ActionSave")->text(), QStringLiteral("Save"));

    // PopTab's items are separate actions from the registry's commands. Triggering the first one
    // must fire ActionSave's triggered signal exactly once.
    int saves = 0;
    QObject::connect(registry.action("ActionSave"), &QAction::triggered, [&saves] { ++saves; });
    registry.menu("PopTab")->actions().at(0)->trigger();
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace qv
