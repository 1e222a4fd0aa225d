#pragma once
// The commands served by the file services: new and open project, the open
// and new-file commands by kind, the project commands, the project tree's
// pop-up and double click, the image preview and help; and, once the
// assistants' dialogs are handed to the file services, the commands whose
// text comes from those pickers (import, style, colour).
namespace qv {

class TFileMgr;
class TMainCommands;
namespace projects {
class ProjectTree;
}

void connectFileCommands(TMainCommands &commands, TFileMgr &fileMgr);
// PopTree on tree, with its before-open enabling; a double click on a file
// node opens it.
void connectProjectTree(TMainCommands &commands, TFileMgr &fileMgr, projects::ProjectTree *tree);
// Import Script File, Import Style Sheet, the three style commands and Colors.
void connectPickerCommands(TMainCommands &commands, TFileMgr &fileMgr);

} // namespace qv
