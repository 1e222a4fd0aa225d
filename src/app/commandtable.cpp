/*
 * Builds the main window's commands from constant tables: one QAction per command row, the menu
 * bar and the pop-up menus from menu layouts, and the tool bars with their lists and drop-down
 * buttons, each registered in a CommandRegistry by object name. buildCommands has to run the steps
 * in order, because menus and tool bars look commands up by name and drop-down buttons look their
 * pop-ups up by name. A command's keys merge its own key from the table with the desktop's keys
 * for it, leaving out any key another row already uses. CommandMenu shows every key of an item,
 * not only the first. The PopTab menu holds proxy items that rename themselves for the current
 * document and pass a click on to the real command.
 */
#include "app/commandtable.h"

#include "projects/projecticons.h"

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
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace qv {

using namespace projects;

namespace {

// A short alias for NeedsDocument that keeps the table rows on one line.
constexpr unsigned Doc = NeedsDocument;
using E = Enable;

// Fields in order: object name, caption, own key in portable text, hint, image index, flags,
// enabling rule. The order of the rows is the order of actions(), and findCommand returns the
// first row with a name. The registry keys actions by name, so a repeated name would replace the
// earlier action there. ToolBarList rows get no QAction; they become combo boxes on a tool bar.
const std::vector<CommandEntry> kCommands = {
    // Files
    {"ActionNewProject", "Create New Project", "", "", ImgNewProject, NoFlags, E::Own},
    {"ActionNewHtmlWiz", "Basic Page Wizard", "", "", ImgHtmlPage, NoFlags, E::Own},
    {"ActionFrames", "New Frame Document", "", "", ImgNone, NoFlags, E::Own},
    {"ActionNewCss", "New Style Sheet", "", "", ImgStyleSheet, NoFlags, E::Own},
    {"ActionNewJs", "New JavaScript File", "", "", ImgScript, NoFlags, E::Own},
    {"ActionOpenProject", "Project", "", "", ImgOpen, NoFlags, E::Own},
    {"ActionOpenHtml", "Html File", "", "Open", ImgHtmlPage, NoFlags, E::Own},
    {"ActionOpenCSS", "CSS File", "", "", ImgStyleSheet, NoFlags, E::Own},
    {"ActionOpenJSFile", "JavaScript File", "", "", ImgScript, NoFlags, E::Own},
    {"ActionOpenAny", "Other File", "", "", ImgNone, NoFlags, E::Own},
    {"ActionMru0", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru1", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru2", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru3", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru4", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru5", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru6", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionMru7", "", "", "", ImgNone, Hidden | StartsDisabled, E::Own},
    {"ActionNewFile", "New", "", "New Blank File", ImgNewPage, NoFlags, E::Own},
    {"ActionSave", "Save", "Ctrl+S", "Save", ImgSave, Doc, E::Modified},
    {"ActionSaveAs", "Save As", "", "Save As", ImgSaveAs, Doc, E::WithDocument},
    {"ActionSaveAll", "Save All", "", "Save All", ImgSaveAll, Doc, E::WithDocument},
    {"ActionClose", "Close", "", "Close", ImgClose, Doc | WhenIdle, E::WithDocument},
    {"ActionCloseAll", "Close All", "", "Close All", ImgClose, Doc | WhenIdle, E::WithDocument},
    {"ActionPreferences", "Application Preferences", "", "", ImgNone, NoFlags, E::Own},
    {"ActionPageSetup", "Printer Setup", "", "", ImgNone, NoFlags, E::Own},
    {"ActionPrintPreview", "Print Preview", "", "", ImgNone, Doc, E::WithDocument},
    {"ActionPrint", "Print", "", "", ImgPrint, Doc, E::WithDocument},
    {"ActionExit", "Exit", "", "", ImgNone, NoFlags, E::Own},
    // Projects
    {"ActionProjectOptions", "Project Options", "", "", ImgNone, NoFlags, E::ProjectOpen},
    {"ActionAddHtmltFile", "Html File", "", "", ImgHtmlPage, NoFlags, E::ProjectOpen},
    {"ActionAddImageFile", "Image File", "", "", ImgImage, NoFlags, E::ProjectOpen},
    {"ActionAddCssFile", "Css File", "", "", ImgStyleSheet, NoFlags, E::ProjectOpen},
    {"ActionAddJSFile", "Javascript File", "", "", ImgScript, NoFlags, E::ProjectOpen},
    {"ActionAddCgiFile", "Cgi File", "", "", ImgNone, NoFlags, E::ProjectOpen},
    {"ActionAddOtherFile", "Other File", "", "", ImgNone, NoFlags, E::ProjectOpen},
    {"ActionRemoveProjectFile", "Remove File From Project", "", "", ImgDelete, NoFlags, E::ProjectOpen},
    {"ActionNewTemplatePage", "New Page From Template", "", "", ImgNone, NoFlags, E::TemplatePages},
    {"ActionTreeRemove", "Remove File From Project", "", "", ImgDelete, NoFlags, E::Own},
    // Edit
    {"ActionUndo", "Undo", "Ctrl+Z", "Undo", ImgUndo, Doc, E::CanUndo},
    {"ActionRedo", "Redo", "Ctrl+Shift+Z", "Redo", ImgRedo, Doc, E::CanRedo},
    {"ActionCut", "Cut", "Ctrl+X", "Cut", ImgCut, Doc, E::WithSelection},
    {"ActionCopy", "Copy", "Ctrl+C", "Copy", ImgCopy, Doc, E::WithSelection},
    {"ActionPaste", "Paste", "Ctrl+V", "Paste", ImgPaste, Doc, E::CanPaste},
    {"ActionSelectAll", "Select All", "Ctrl+A", "Select All", ImgNone, Doc, E::HasText},
    {"ActionDelete", "Delete", "Ctrl+Del", "Delete", ImgDelete, Doc, E::WithSelection},
    {"ActionIndent", "Indent Text", "", "Indent", ImgIndent, Doc, E::WithSelection},
    {"ActionOutdent", "Unindent Text", "", "Unindent", ImgOutdent, Doc, E::WithSelection},
    {"ActionEditorOptions", "Editor Options", "", "Editor Options", ImgNone, Doc, E::WithDocument},
    {"ActionTagHelp", "Edit Html Tag", "Ctrl+T", "", ImgNone, Doc, E::Own},
    {"ActionInsert", "", "Ins", "", ImgNone, Doc, E::Own},
    {"ActionT0", "Bookmark 0", "", "", ImgNone, Hidden | Doc | Checkable, E::Own},
    {"ActionT1", "Bookmark 1", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT2", "Bookmark 2", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT3", "Bookmark 3", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT4", "Bookmark 4", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT5", "Bookmark 5", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT6", "Bookmark 6", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT7", "Bookmark 7", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT8", "Bookmark 8", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionT9", "Bookmark 9", "", "", ImgNone, Doc | Checkable, E::Own},
    {"ActionB0", "Bookmark 0", "", "", ImgNone, Hidden | Doc, E::Own},
    {"ActionB1", "Bookmark 1", "", "", ImgNone, Doc, E::Own},
    {"ActionB2", "Bookmark 2", "", "", ImgNone, Doc, E::Own},
    {"ActionB3", "Bookmark 3", "", "", ImgNone, Doc, E::Own},
    {"ActionB4", "Bookmark 4", "", "", ImgNone, Doc, E::Own},
    {"ActionB5", "Bookmark 5", "", "", ImgNone, Doc, E::Own},
    {"ActionB6", "Bookmark 6", "", "", ImgNone, Doc, E::Own},
    {"ActionB7", "Bookmark 7", "", "", ImgNone, Doc, E::Own},
    {"ActionB8", "Bookmark 8", "", "", ImgNone, Doc, E::Own},
    {"ActionB9", "Bookmark 9", "", "", ImgNone, Doc, E::Own},
    {"ActionCodeHtml", "", "Ctrl+Alt+H", "", ImgNone, Doc, E::Own},
    {"ActionCodeJS", "", "Ctrl+Alt+J", "", ImgNone, Doc, E::Own},
    {"ActionCodeCSS", "", "Ctrl+Alt+S", "", ImgNone, Doc, E::Own},
    {"ActionNextTab", "", "", "", ImgNone, Doc, E::WithDocument},
    {"ActionPriorTab", "", "", "", ImgNone, Doc, E::WithDocument},
    // The current document's zoom for the session; keys only.
    {"ActionZoomIn", "", "", "", ImgNone, Doc, E::WithDocument},
    {"ActionZoomOut", "", "", "", ImgNone, Doc, E::WithDocument},
    {"ActionZoomReset", "", "", "", ImgNone, Doc, E::WithDocument},
    // Search
    {"ActionFind", "Find", "Ctrl+F", "Find", ImgFind, Doc, E::WithDocument},
    {"ActionFindInFiles", "Find In Files", "", "", ImgFind, NoFlags, E::Own},
    {"ActionReplace", "Replace", "Ctrl+R", "Replace", ImgReplace, Doc, E::WithDocument},
    {"ActionFindNext", "Search Again", "F3", "Find Next", ImgFindNext, Doc, E::WithDocument},
    {"ActionGotoLine", "Go To Line Number", "Alt+G", "Go to Line number", ImgNone, Doc, E::WithDocument},
    {"ActionGoToResult", "Go To Result", "", "", ImgNone, NoFlags, E::Own},
    {"ActionClearResults", "Clear Results", "", "", ImgDelete, NoFlags, E::Own},
    // View
    {"ActionResultVisible", "Search Results", "", "", ImgNone, Checkable, E::Own},
    {"ActionProjectPanel", "Project View", "", "", ImgNone, Checkable | Checked, E::Own},
    // HTML, CSS and JavaScript
    {"ActionDocType", "Insert DocType Tag", "", "Insert DocType Tag", ImgDocType, Doc, E::HtmlDocument},
    {"ActionMetaTag", "Insert Meta Tag", "", "Insert Meta Tag", ImgMetaTag, Doc, E::HtmlDocument},
    {"ActionInsertLink", "Insert Link or Anchor", "", "Insert Link or Anchor", ImgLink, Doc, E::HtmlDocument},
    {"ActionInsertImage", "Insert Image", "", "Insert Image", ImgImage, Doc, E::HtmlDocument},
    {"ActionLists", "Insert Bullet List", "", "Insert Bullet List", ImgList, Doc, E::HtmlDocument},
    {"ActionTables", "Insert Table", "", "Insert Table", ImgTable, Doc, E::HtmlDocument},
    {"ActionForm", "Insert Form", "", "Insert Form", ImgForm, Doc, E::HtmlDocument},
    {"ActionImportScript", "Import Script File", "", "", ImgScript, Doc, E::HtmlDocument},
    {"ActionStyleAss0", "Insert Inline Style", "", "", ImgStyle, Doc, E::HtmlOrCss},
    {"ActionStyleAss1", "Insert Style Declaration Block", "", "", ImgNone, Doc, E::HtmlOrCss},
    {"ActionStyleAss2", "Insert Style Tag", "", "", ImgNone, Doc, E::HtmlDocument},
    {"ActionPseudo", "Insert Pseudo-Class", "", "", ImgNone, Doc, E::HtmlOrCss},
    {"ActionImportStyleSheet", "Import Style Sheet", "", "", ImgStyleSheet, Doc, E::HtmlDocument},
    {"ActionjsFunction", "Basic Function", "", "", ImgNone, Doc, E::HtmlOrScript},
    {"ActionjsArray", "Basic Array", "", "", ImgNone, Doc, E::HtmlOrScript},
    {"ActionjsCondition", "Basic Condition Statement", "", "", ImgNone, Doc, E::HtmlOrScript},
    {"ActionjsLoop", "Basic Loops", "", "", ImgNone, Doc, E::HtmlOrScript},
    {"ActionDoColor", "Colors", "", "Color Picker", ImgColor, Doc, E::WithDocument},
    // Tidy
    {"ActionTidy", "Run Tidy Scan", "", "", ImgTidy, Doc | NotWhileBusy, E::HtmlDocument},
    {"ActionFullTidy", "Pretty Print with Tidy Engine", "", "", ImgNone, Doc | NotWhileBusy, E::HtmlDocument},
    {"ActionTidyConfig", "Tidy Engine Configuration", "", "", ImgNone, NotWhileBusy, E::Always},
    {"ActionShowTidyOutput", "View Entire Tidy Output", "", "", ImgNone, NotWhileBusy, E::Always},
    {"ActionGoToTidyLine", "Go To this Line", "", "", ImgNone, NoFlags, E::Own},
    {"ActionClearTidy", "Clear Tidy Results", "", "", ImgDelete, NoFlags, E::Own},
    // Preview and tools
    // Checked while the preview shows: running it again goes back to the text.
    {"ActionPreview", "Quick Preview", "Ctrl+F12", "Quick Preview", ImgPreview, Doc | Checkable, E::HtmlDocument},
    {"ActionTextView", "", "Ctrl+F11", "Text View", ImgTextView, Doc, E::WithDocument},
    {"ActionPrevDefault", "Preview with Default Browser", "", "", ImgNone, Doc, E::HtmlDocument},
    {"ActionImgPreview", "Preview Images", "", "Image Preview", ImgImagePreview, NoFlags, E::Own},
    // Help
    {"ActionMainHelp", "Help", "", "", ImgHelp, NoFlags, E::Own},
    {"ActionAbout", "About Quorvane", "", "", ImgNone, NoFlags, E::Own},
    {"ActionOXOnline", "Oxbrin Online", "", "", ImgNone, NoFlags, E::Own},
    // The two lists of ToolBarCombos: a choice runs their handler.
    {"HtmlCombo", "", "", "", ImgNone, ToolBarList | Doc, E::HtmlDocument},
    {"ComboChars", "", "", "", ImgNone, ToolBarList | Doc, E::HtmlDocument},
};

// Each entry is "-" for a separator, ">Name" for a submenu, or a command's name. A menu that no
// other menu names with ">" goes on the menu bar in this order. Submenus may be listed after the
// menu that uses them, because fillMenus creates every menu before it fills any.
const std::vector<MenuLayout> kMainMenu = {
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

// Built like the main menus but placed on no bar. PopTab and PopupExes start empty and are filled
// after the build; MenuToggleBookmarks and MenuGotoBookmarks are submenus of PopEdit.
const std::vector<MenuLayout> kPopups = {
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

// A tool bar whose object name the window does not have is skipped. An entry names a command, a
// list from kCombos, or a drop-down button from kDropDowns.
const std::vector<ToolBarLayout> kToolBars = {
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

// Button name, hint, pop-up menu, image. Where the button's name is also a command
// (ActionStyleAss0, ActionPreview), the button runs that command and the pop-up hangs from its
// arrow. Otherwise the button only opens the pop-up and shows the image given here.
const std::vector<DropDownLayout> kDropDowns = {
    {"ToolButtonNew", "New Files", "PopNew", ImgNewPage},
    {"ToolButtonOpen", "Open", "PopOpen", ImgOpen},
    {"ToolButtonExes", "External Applications", "PopupExes", ImgPrograms},
    {"ActionStyleAss0", "Styles", "PopStyle", ImgNone},
    {"ActionPreview", "", "PopPreview", ImgNone},
};

// The desktop's keys: the standard ones and those its editors commonly give
// a command; each one only where no row of the table already uses it, after
// the row's own key. The platform's key scheme names the standard ones
// (UnknownKey: it names none); the common one is added where it names another
// or none.
struct StandardKeyEntry
{
    // The command this row adds keys to; a name may appear in several rows, and each row adds its
    // keys.
    const char *name;
    // UnknownKey has no bindings, so for that row only the common key is offered.
    QKeySequence::StandardKey key;
    // The key in portable text that is added when the platform's scheme does not already contain
    // it.
    const char *common;
};
// Worked example: ActionGotoLine has its own key Alt+G, and both of its rows use UnknownKey, so
// keysOf gives Alt+G, Ctrl+G, Ctrl+L. ActionReplace keeps Ctrl+R first and then gains the Replace
// bindings plus Ctrl+H, minus any key another row already claims.
const StandardKeyEntry kStandardKeys[] = {
    {"ActionNewHtmlWiz", QKeySequence::New, "Ctrl+N"},
    {"ActionOpenHtml", QKeySequence::Open, "Ctrl+O"},
    {"ActionClose", QKeySequence::Close, "Ctrl+W"},
    {"ActionExit", QKeySequence::Quit, "Ctrl+Q"},
    {"ActionNextTab", QKeySequence::NextChild, "Ctrl+Tab"},
    {"ActionPriorTab", QKeySequence::PreviousChild, "Ctrl+Shift+Tab"},
    {"ActionMainHelp", QKeySequence::HelpContents, "F1"},
    {"ActionPrint", QKeySequence::Print, "Ctrl+P"},
    {"ActionReplace", QKeySequence::Replace, "Ctrl+H"},
    {"ActionGotoLine", QKeySequence::UnknownKey, "Ctrl+G"},
    {"ActionGotoLine", QKeySequence::UnknownKey, "Ctrl+L"},
    {"ActionFindInFiles", QKeySequence::UnknownKey, "Ctrl+Shift+F"},
    {"ActionZoomIn", QKeySequence::ZoomIn, "Ctrl++"},
    {"ActionZoomIn", QKeySequence::UnknownKey, "Ctrl+="},
    {"ActionZoomOut", QKeySequence::ZoomOut, "Ctrl+-"},
    {"ActionZoomReset", QKeySequence::UnknownKey, "Ctrl+0"},
};

// The order must match popTabCaptions (Save, Save As, Close), because refreshPopTabCaptions pairs
// them by index.
const char *const kPopTabCommands[] = {"ActionSave", "ActionSaveAs", "ActionClose"};

struct ComboLayout
{
    // The list's object name; it has to equal a ToolBarList row so that CommandBinder can find the
    // combo by that name.
    const char *name;
    // A fixed width, passed straight to setFixedWidth.
    int width;
};
// Both names also appear in ToolBarCombos; createToolBarEntry checks this table before any command
// or drop-down.
const ComboLayout kCombos[] = {{"HtmlCombo", 95}, {"ComboChars", 54}};
// How many entries a list shows before its pop-up scrolls.
constexpr int kComboVisibleRows = 32;

// Tool-bar buttons show their pictures only, at widths the tool bars' fixed
// widths are counted in: a plain button, one with its own arrow beside it, and
// one that drops its menu down from anywhere (a small arrow in its corner).
constexpr int kButtonWidth = 23;
// Used for a drop-down button that runs a command and has its own arrow (MenuButtonPopup).
constexpr int kArrowButtonWidth = 36;
// Used for a drop-down button that only opens its menu (InstantPopup).
constexpr int kMenuButtonWidth = 32;
// The height shared by the three kinds of button.
constexpr int kButtonHeight = 22;

// Picture only, at a fixed size, so the button's width does not follow its caption or style.
void fitButton(QToolButton *button, int width)
{
    // Without this style a caption could widen the button past the width set below.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Fixed on both axes, so later icon or text changes cannot resize the bar.
    button->setFixedSize(width, kButtonHeight);
}

// Linear scan of kDropDowns; returns null when the name has no drop-down, which tells
// createToolBarEntry to make a plain command button.
const DropDownLayout *findDropDown(const QString &button)
{
    // The first row with a matching button name wins.
    for (const DropDownLayout &d : kDropDowns)
        if (button == QLatin1String(d.button))
            return &d;
    // Not a drop-down: the caller falls back to a plain command button or nothing.
    return nullptr;
}

// A tool button whose tool tip is its own rather than its command's: the
// button copies the command's tip again on every change of the command.
class HintToolButton : public QToolButton
{
public:
    // An empty hint leaves the command's tip in place (ActionPreview's drop-down has none).
    HintToolButton(const QString &hint, QWidget *parent) : QToolButton(parent), m_hint(hint) {}
    // Public so createToolBarEntry can set the tip on buttons that have no default action and so
    // never get an action event.
    void applyHint()
    {
        // Only a non-empty hint replaces the tip.
        if (!m_hint.isEmpty())
            setToolTip(m_hint);
    }

protected:
    // setDefaultAction and every later change of the command reach the button as action events,
    // and the base class copies the command's tip over the button's.
    void actionEvent(QActionEvent *e) override
    {
        // The base handler has to run first; the hint set afterwards is the one that stays.
        QToolButton::actionEvent(e);
        // Restores the button's own hint after the base class has copied the command's tip.
        applyHint();
    }

private:
    // The hint from the drop-down row, fixed for the button's life.
    QString m_hint;
};

// Any index outside the list, including a negative one, gives an empty icon instead of failing.
QIcon imageAt(const QList<QIcon> &images, int index)
{
    // A null QIcon shows no picture on an action or a button.
    return index >= 0 && index < images.size() ? images.at(index) : QIcon();
}

// A key as the tables write it ("Ctrl+Shift+Tab").
QKeySequence portableKey(const char *keys)
{
    // PortableText reads "Ctrl" the same way on every platform, so the tables need no per-platform
    // keys.
    return QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText);
}

// Every key that a row of the table gives its command.
const QSet<QKeySequence> &tableKeys()
{
    // Built once on first use; kCommands is constant, so the set never goes stale.
    static const QSet<QKeySequence> keys = [] {
        // Holds each row's own key, collected in table order.
        QSet<QKeySequence> found;
        // Rows with an empty key string add nothing.
        for (const CommandEntry &entry : kCommands)
            if (*entry.shortcut)
                found.insert(portableKey(entry.shortcut));
        // Duplicate keys collapse because this is a set.
        return found;
    }();
    // Returned by reference to the function-local static, which lives to the end of the program.
    return keys;
}

// A row's keys: its own first, then the desktop's.
QList<QKeySequence> keysOf(const CommandEntry &entry)
{
    // The row's own key goes first, so menus and tips show it first.
    QList<QKeySequence> keys;
    // An empty key string means the row has no key of its own.
    if (*entry.shortcut)
        keys << portableKey(entry.shortcut);
    // Every standard-key row for this command adds keys, in table order; ActionZoomIn thus gets
    // the ZoomIn bindings and then Ctrl+=.
    for (const StandardKeyEntry &standard : kStandardKeys) {
        // Skips rows that belong to other commands.
        if (qstrcmp(standard.name, entry.name) != 0)
            continue;
        // The common desktop key comes last, also where the platform's
        // scheme names others (Ctrl+W beside Ctrl+F4).
        QList<QKeySequence> offered = QKeySequence::keyBindings(standard.key);
        // The common desktop key from the same row.
        const QKeySequence common = portableKey(standard.common);
        // Added only when the platform did not already name it, so it never appears twice.
        if (!offered.contains(common))
            offered << common;
        // A key another row owns is dropped, so one key never triggers two commands; a key already
        // listed is dropped too.
        for (const QKeySequence &key : std::as_const(offered))
            if (!tableKeys().contains(key) && !keys.contains(key))
                keys << key;
    }
    // Possibly empty, for rows with no own key and no standard-key row.
    return keys;
}

// The host owns the new action through its parent, and the registry keeps it by object name.
QAction *createAction(const CommandEntry &entry, QMainWindow *host, const QList<QIcon> &images)
{
    // Parented to the host, so the window deletes it.
    auto *action = new QAction(host);
    // The registry and CommandBinder look the action up by this name.
    action->setObjectName(QLatin1String(entry.name));
    // A row with an empty caption gets an empty text, as the key-only rows do.
    action->setText(QString::fromUtf8(entry.caption));
    // An empty hint leaves Qt's default tip, which is the text.
    const QString hint = QString::fromUtf8(entry.hint);
    // Only a non-empty hint replaces the defaults.
    if (!hint.isEmpty()) {
        // Shown on hover, for example on tool-bar buttons.
        action->setToolTip(hint);
        // Shown in the status bar while a menu item is highlighted.
        action->setStatusTip(hint);
    }
    // The key list from keysOf: the row's own key first, then the desktop's.
    action->setShortcuts(keysOf(entry));
    // An index outside the list gives an empty icon.
    action->setIcon(imageAt(images, entry.image));
    // Must come before setChecked, which has no effect on an action that is not checkable.
    action->setCheckable(entry.flags & Checkable);
    // Only rows with the Checked flag start checked.
    action->setChecked(entry.flags & Checked);
    // Hidden rows stay triggerable by their keys while menus and tool bars do not show them.
    action->setVisible(!(entry.flags & Hidden));
    // StartsDisabled rows start disabled.
    action->setEnabled(!(entry.flags & StartsDisabled));
    // Menu items and buttons show the icon; the action stays reachable by its
    // key from every widget of the window, including the editors.
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window makes its key work even when the action sits in no visible
    // menu, for the key-only rows such as zoom.
    host->addAction(action);
    // Ownership stays with the host; the caller only registers the pointer.
    return action;
}

// The keys of an action as a menu shows them.
QString keysText(const QAction *action)
{
    // Collected in the order of the action's shortcut list.
    QStringList keys;
    // Each key in the platform's display form.
    for (const QKeySequence &key : action->shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    // For example "Alt+G, Ctrl+G, Ctrl+L"; empty for an action without keys.
    return keys.join(QStringLiteral(", "));
}

} // namespace

// A menu item's full text: the caption, then a tab and every key, as a menu lays it out.
QString CommandMenu::itemText(const QAction *action)
{
    // The same ", "-joined list that CommandMenu draws.
    const QString keys = keysText(action);
    // With no keys there is no tab, so no key column is reserved.
    return keys.isEmpty() ? action->text() : action->text() + QLatin1Char('\t') + keys;
}

// QMenu puts only the first shortcut after the tab; this puts all of them there and widens the key
// column to fit.
void CommandMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    // The base class fills in the text, font and the first key.
    QMenu::initStyleOption(option, action);
    // Where the menu shows a key at all (a context menu may not).
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    // Only items with more than one key need their text rebuilt.
    if (tab >= 0 && action->shortcuts().size() > 1)
        option->text = option->text.left(tab) + QLatin1Char('\t') + keysText(action);
    // The keys' column as wide as the longest of them, which the menu makes
    // room for.
    int widest = 0;
    // Measured over every item of the menu, so all items agree on the width of the key column.
    for (const QAction *item : actions())
        widest = std::max(widest, option->fontMetrics.horizontalAdvance(keysText(item)));
    // Only ever widens the column that the base class reserved.
    option->reservedShortcutWidth = std::max(option->reservedShortcutWidth, widest);
}

namespace {

// Creates every menu of table; those that are no other menu's submenu go on
// bar (when given) in table order.
void fillMenus(const std::vector<MenuLayout> &table, QWidget *parent, QMenuBar *bar, CommandRegistry &registry)
{
    // Names that some menu uses with ">"; these menus stay off the bar.
    QSet<QString> submenus;
    // First pass: create every menu so that any ">" can be resolved in the second pass.
    for (const MenuLayout &entry : table) {
        // Parented to the given widget, which owns the menu.
        auto *menu = new CommandMenu(QString::fromUtf8(entry.caption), parent);
        // The name under which the registry stores the menu.
        menu->setObjectName(QLatin1String(entry.objectName));
        // Registered at once, so the second pass finds submenus by name.
        registry.addMenu(menu);
        // Note each ">Name" entry, so that menu is not put on the bar.
        for (const char *entry : entry.entries)
            if (entry[0] == '>')
                submenus.insert(QLatin1String(entry + 1));
    }
    // Second pass: fill each menu, now that every menu exists.
    for (const MenuLayout &entry : table) {
        // Looked up from the registry the first pass filled.
        QMenu *menu = registry.menu(QLatin1String(entry.objectName));
        // The inner variable shadows the table row from here on.
        for (const char *entry : entry.entries) {
            // One entry of the menu's layout.
            const QString name = QLatin1String(entry);
            // "-" adds a separator.
            if (name == QLatin1String("-"))
                menu->addSeparator();
            else if (name.startsWith(QLatin1Char('>')))
                menu->addMenu(registry.menu(name.mid(1)));
            else
                menu->addAction(registry.action(name));
        }
        // With no bar (the pop-ups) nothing is placed; otherwise top-level menus go on in table
        // order.
        if (bar && !submenus.contains(menu->objectName()))
            bar->addMenu(menu);
    }
}

// PopTab renames its items for the current document, which must not rename
// the same commands in the Files menu and on the tool bar; so its items are
// stand-ins that run the commands and copy their state when the menu opens.
void buildPopTab(CommandRegistry &registry)
{
    // This menu was created empty by fillMenus from kPopups.
    QMenu *popTab = registry.menu(QStringLiteral("PopTab"));
    // One proxy item for each of the three commands, in kPopTabCommands order.
    for (const char *name : kPopTabCommands) {
        // Shares its icon and first text with the real command.
        QAction *command = registry.action(QLatin1String(name));
        // A new action owned by the menu, so renaming it leaves the command unchanged.
        QAction *item = popTab->addAction(command->icon(), command->text());
        // For example "PopTabActionSave"; refreshPopTabCaptions finds the item again by this name.
        item->setObjectName(QStringLiteral("PopTab") + QLatin1String(name));
        // Tied to the command as context object, so the connection ends when the command is
        // deleted.
        QObject::connect(item, &QAction::triggered, command, [command] {
            // The item's own enabling is copied only when the menu opens and may be stale; the
            // command's current state decides.
            if (command->isEnabled())
                command->trigger();
        });
    }
}

// Returns the widget placed for one tool-bar entry, or null when the name is neither a list, a
// command nor a drop-down button.
QWidget *createToolBarEntry(const QString &name, QToolBar *bar, CommandRegistry &registry,
                            const QList<QIcon> &images)
{
    // Lists are checked first, by name.
    for (const ComboLayout &c : kCombos) {
        // A name found in kCombos becomes a list.
        if (name == QLatin1String(c.name)) {
            // Owned by the tool bar.
            auto *combo = new QComboBox(bar);
            // CommandBinder finds the combo by this name.
            combo->setObjectName(name);
            // The fixed width from kCombos.
            combo->setFixedWidth(c.width);
            // The number of entries shown before the list scrolls.
            combo->setMaxVisibleItems(kComboVisibleRows);
            // Not editable: entries can only be chosen.
            combo->setEditable(false);
            // Placed where the layout names it.
            bar->addWidget(combo);
            // Registered so that bind can connect to its activated signal.
            registry.addComboBox(combo);
            // Returns the list itself.
            return combo;
        }
    }
    // Null unless kDropDowns has a row for this name.
    const DropDownLayout *drop = findDropDown(name);
    // Null unless a command row has this name.
    QAction *command = registry.action(name);
    // A command with no drop-down row becomes a plain button.
    if (!drop && command) {
        // The bar makes a button for the action.
        bar->addAction(command);
        // The button the bar made for the command, for sizing.
        QWidget *button = bar->widgetForAction(command);
        // widgetForAction may not be a QToolButton, so only a real button is fitted.
        if (auto *toolButton = qobject_cast<QToolButton *>(button))
            fitButton(toolButton, kButtonWidth);
        // Returns the bar's button, which stays unregistered.
        return button;
    }
    // Neither a command nor a drop-down: nothing is placed.
    if (!drop)
        return nullptr;
    // The hint comes from the drop-down row.
    auto *button = new HintToolButton(QString::fromUtf8(drop->hint), bar);
    // "ToolButtonPreview" for ActionPreview's button.
    button->setObjectName(command ? QStringLiteral("ToolButton") + name.mid(6) : name);
    // The pop-up built by fillMenus from kPopups.
    button->setMenu(registry.menu(QLatin1String(drop->popup)));
    // A command drop-down: clicking the button runs the command.
    if (command) {
        // Setting the default action fires an action event, which already applies the hint once.
        button->setDefaultAction(command);
        // The body of the button runs the command, and the arrow opens the pop-up.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Wider, to leave room for the separate arrow.
        fitButton(button, kArrowButtonWidth);
    } else {
        // Any click opens the pop-up; there is no command to run.
        button->setPopupMode(QToolButton::InstantPopup);
        // The menu-only width.
        fitButton(button, kMenuButtonWidth);
        // With no default action, the button shows the drop-down row's own image.
        button->setIcon(imageAt(images, drop->image));
    }
    // Needed here because a button with no command never gets an action event.
    button->applyHint();
    // Placed at its position in the layout.
    bar->addWidget(button);
    // Registered under the object name set above.
    registry.addToolButton(button);
    // Returns the new button.
    return button;
}

// Fills only the tool bars the window already has, in kToolBars order.
void fillToolBars(QMainWindow *host, CommandRegistry &registry, const QList<QIcon> &images)
{
    // One layout row per tool bar.
    for (const ToolBarLayout &entry : kToolBars) {
        // The bars are found among the host's children by object name.
        auto *bar = host->findChild<QToolBar *>(QLatin1String(entry.objectName));
        // A bar the window lacks is skipped together with all its entries.
        if (!bar)
            continue;
        // Entries in the layout's order.
        for (const char *entry : entry.entries) {
            // "-" or a list, command or drop-down name.
            const QString name = QLatin1String(entry);
            // "-" becomes a separator.
            if (name == QLatin1String("-"))
                bar->addSeparator();
            else
                createToolBarEntry(name, bar, registry, images);
        }
    }
}

} // namespace

// The command rows, in table order.
const std::vector<CommandEntry> &commandTable() { return kCommands; }
// The main menu layouts.
const std::vector<MenuLayout> &mainMenuTable() { return kMainMenu; }
// The pop-up menu layouts.
const std::vector<MenuLayout> &popupMenuTable() { return kPopups; }
// The tool-bar layouts.
const std::vector<ToolBarLayout> &toolBarTable() { return kToolBars; }
// The drop-down button rows.
const std::vector<DropDownLayout> &dropDownTable() { return kDropDowns; }

const QStringList &commandsNotBuiltYet()
{
    static const QStringList list = {
    };
    return list;
}

// Linear scan by name; null for an unknown name, which CommandBinder::bind refuses.
const CommandEntry *findCommand(const QString &name)
{
    // Rows are compared one by one.
    for (const CommandEntry &entry : kCommands)
        if (name == QLatin1String(entry.name))
            return &entry;
    // No row has this name.
    return nullptr;
}

// Null for a name that was never added.
QAction *CommandRegistry::action(const QString &name) const { return m_actions.value(name); }
// Null for a name that was never added.
QMenu *CommandRegistry::menu(const QString &name) const { return m_menus.value(name); }
// Only drop-down buttons are registered here; plain command buttons are not.
QToolButton *CommandRegistry::toolButton(const QString &name) const { return m_buttons.value(name); }
// Null for a name that was never added.
QComboBox *CommandRegistry::comboBox(const QString &name) const { return m_combos.value(name); }

// The actions in creation order, which is table order, with deleted ones left out.
QList<QAction *> CommandRegistry::actions() const
{
    // Built fresh on each call.
    QList<QAction *> list;
    // QPointer entries turn null when their action is deleted.
    for (const QPointer<QAction> &a : m_actionOrder)
        if (a)
            list.append(a);
    // A copy; later changes to the registry do not show in it.
    return list;
}

// Ordered ActionMru0 to ActionMru7, matching the eight rows in kCommands; a missing name gives a
// null entry.
QList<QAction *> CommandRegistry::recentFileActions() const
{
    // Filled in index order.
    QList<QAction *> list;
    // Eight, matching the ActionMru rows.
    for (int i = 0; i < 8; ++i)
        list.append(action(QStringLiteral("ActionMru%1").arg(i)));
    // Returned by value.
    return list;
}

// Keyed by the object name at the time of adding; renaming the action later does not move it.
void CommandRegistry::addAction(QAction *action)
{
    // Keeps the order for actions().
    m_actionOrder.append(action);
    // The name lookup for action().
    m_actions.insert(action->objectName(), action);
}
// A repeated name replaces the earlier menu in the lookup.
void CommandRegistry::addMenu(QMenu *menu) { m_menus.insert(menu->objectName(), menu); }
// A repeated name replaces the earlier button in the lookup.
void CommandRegistry::addToolButton(QToolButton *button) { m_buttons.insert(button->objectName(), button); }
// A repeated name replaces the earlier list in the lookup.
void CommandRegistry::addComboBox(QComboBox *combo) { m_combos.insert(combo->objectName(), combo); }

// Order matters: actions first, then menus that refer to them, then PopTab, then tool bars that
// refer to both actions and pop-ups.
CommandRegistry buildCommands(QMainWindow *host, const QList<QIcon> &images)
{
    // Starts empty and is filled by the steps below.
    CommandRegistry registry;
    // Creates every action before any menu refers to one.
    for (const CommandEntry &entry : kCommands)
        if (!(entry.flags & ToolBarList))
            registry.addAction(createAction(entry, host, images));

    // Creates the window's menu bar if it has none yet.
    QMenuBar *bar = host->menuBar();
    // The menu bar gets its own object name.
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Main menus go on the bar.
    fillMenus(kMainMenu, host, bar, registry);
    // Pop-ups are placed on no bar.
    fillMenus(kPopups, host, nullptr, registry);
    // Needs PopTab from the pass above and the three commands.
    buildPopTab(registry);
    // Needs the pop-ups for the drop-down buttons.
    fillToolBars(host, registry, images);
    // Returned by value; the widgets it points to belong to the host.
    return registry;
}

// Qt reads '&' in menu text as a mnemonic marker; doubling it shows it as written, so "a&b.html"
// becomes "a&&b.html".
QString literalMenuText(const QString &text)
{
    // Works on a copy; the argument is not changed.
    QString escaped = text;
    // Doubles each ampersand.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The escaped text.
    return escaped;
}

// The captions in kPopTabCommands order. For "/site/index.html" this gives "Save index.html",
// "Save index.html As..." and "Close index.html".
QStringList popTabCaptions(const QString &documentName)
{
    // With no name the plain captions are used.
    if (documentName.isEmpty())
        return {QStringLiteral("Save"), QStringLiteral("Save As"), QStringLiteral("Close")};
    // Only the file name, without its folder, is shown.
    const QString name = QFileInfo(documentName).fileName();
    // Built in Save, Save As, Close order.
    return {QStringLiteral("Save ") + name, QStringLiteral("Save ") + name + QStringLiteral(" As..."),
            QStringLiteral("Close ") + name};
}

// Run when the menu opens: renames the proxy items and copies each command's enabled state, which
// they do not follow on their own.
void refreshPopTabCaptions(const CommandRegistry &registry, const QString &documentName)
{
    // One caption per item, in kPopTabCommands order.
    const QStringList captions = popTabCaptions(documentName);
    // Three items, matching kPopTabCommands and the three captions.
    for (int i = 0; i < 3; ++i) {
        // Index i pairs this command with captions.at(i).
        const QString command = QLatin1String(kPopTabCommands[i]);
        // Found by the "PopTab"+command name that buildPopTab gave the item; the item is a child
        // of the menu.
        QAction *item = registry.menu(QStringLiteral("PopTab"))
                            ->findChild<QAction *>(QStringLiteral("PopTab") + command);
        // An item that cannot be found is skipped.
        if (!item)
            continue;
        // Escaped, so an '&' in a file name is shown and not taken as a mnemonic.
        item->setText(literalMenuText(captions.at(i)));
        // The command's current enabling decides whether the item can be clicked.
        if (QAction *source = registry.action(command))
            item->setEnabled(source->isEnabled());
    }
}

} // namespace qv
