#pragma once
// Where every row of the command table gets its handler: one function per
// area, bind<Area>Commands(commands, the services the area needs). A new
// command is a row in commandtable.cpp (with its enabling rule) and one
// bind() in its area's function below; a row that is not built yet stands in
// commandsNotBuiltYet() until then.
#include "app/insertionrules.h"

#include <functional>

class QWidget;

namespace qv {

class CodeTemplatePopup;
class CommandBinder;
class CommandRegistry;
class DocumentPrinting;
class DocumentTabs;
class GlobalOutputOptions;
class PreviewPane;
class TDataExt;
class TEasyEdit;
class TFileMgr;
class TReg;
class TResultsPanes;
class WindowEditorSettings;

namespace assistants {
class AssistantFiles;
class AssistantHost;
} // namespace assistants
namespace projects {
class ProjectTree;
}
namespace search {
class TSearchWindows;
}
namespace tidy {
class TDataTidy;
class TidyHost;
} // namespace tidy

// New, open (by kind and recent files), save, save as, save all, close,
// close all; PopTab's captions.
void bindDocumentCommands(CommandBinder &commands, DocumentTabs &documents, TFileMgr &files, const TReg &settings);
// Cut, copy, paste, undo, redo, delete, select all on the current editor, and
// the Insert key (insertModeChanged: the status bar shows the mode).
void bindEditCommands(CommandBinder &commands, DocumentTabs &documents, std::function<void()> insertModeChanged);
// New and open project, new style sheet and script, the project commands,
// the project tree's pop-up and double click, image preview and help.
// window: the owner of their dialogs.
void bindProjectCommands(CommandBinder &commands, TFileMgr &files, DocumentTabs &documents, QWidget *window,
                         projects::ProjectTree *tree);
// Run Tidy Scan, Pretty Print, the Tidy options and the whole Tidy output.
void bindTidyCommands(CommandBinder &commands, tidy::TDataTidy &dataTidy, tidy::TidyHost &host);
// The assistants' commands: one row each, naming the dialog, the generator
// and the insertion rule; the page wizard, the tag list and Edit Html Tag.
void bindAssistantCommands(CommandBinder &commands, assistants::AssistantHost &host,
                           assistants::AssistantFiles &files, TReg &settings);
// The launcher of an assistant row (for tests of the rows); empty for a
// command that has none.
InsertionLauncher assistantLauncher(const QString &command, assistants::AssistantHost &host,
                                    assistants::AssistantFiles &files);
// Find, Replace, Find In Files and Search Again, on the search windows.
void bindSearchCommands(CommandBinder &commands, search::TSearchWindows &windows);
// The results pane's go-to, clear and show/hide commands.
void bindResultsCommands(CommandBinder &commands, TResultsPanes &panes);
// Editor Options and Application Preferences, their dialogs owned by window;
// after the preferences the external programs' commands are rebuilt, and
// programsChanged runs (the enabling of the browsers).
void bindSettingsCommands(CommandBinder &commands, WindowEditorSettings &editorSettings, TReg &settings,
                          GlobalOutputOptions &outputOptions, TDataExt &externals, QWidget *window,
                          std::function<void()> programsChanged);
// Printer Setup, Print Preview and Print of the current document; printing
// gives the window's printing, made the first time it is needed.
void bindPrintCommands(CommandBinder &commands, const std::function<DocumentPrinting &()> &printing);
// The about box and the maker's web site.
void bindAboutCommands(CommandBinder &commands, const TDataExt &externals, QWidget *window);
// Bookmarks 0-9, Go to Line, indent and unindent, the code-template pop-ups
// and the character list; the editor pop-up's bookmark marks.
// dialogParent: the owner of the Go to Line prompt and its message.
void bindEditingCommands(CommandBinder &commands, DocumentTabs &documents, CodeTemplatePopup &templates,
                         QWidget *dialogParent);
// Before PopEdit opens: a check mark on each toggle command whose bookmark is
// set in editor (none without one), and only those bookmarks to go to.
void PopEditPopup(const CommandRegistry &registry, const TEasyEdit *editor);
// Quick Preview, Text View and Preview with Default Browser.
void bindPreviewCommands(CommandBinder &commands, PreviewPane &preview);

} // namespace qv
