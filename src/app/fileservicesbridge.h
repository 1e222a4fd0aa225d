#pragma once
// What the main window asks of the file services module (TFileMgr) and the
// open project, in one place. Without the module (tests of the window alone)
// the prompts go straight to the dialog service and no project is ever open.
#include "platform/sharedtypes.h"

#include <QString>

class QWidget;

namespace qv {
class MainWindowServices;
class TMainCommands;
namespace projects { class ProjectTree; }
}

namespace qv::filebridge {

// Hands the window and its project tree to the file services (null: detach).
void attachMainWindow(MainWindowServices *window, projects::ProjectTree *tree);
// Binds the commands that the file services serve (the pickers' too), and
// the project tree's pop-up and double click.
void connectFileCommands(TMainCommands &commands, projects::ProjectTree *tree);

QString dataDir();
// A full path chosen in the save dialog for a file of kind; "" on cancel.
QString promptSaveFile(QWidget *parent, FileDialogKind kind);
// A full path chosen in the open dialog for a file of kind; "" on cancel.
QString promptOpenFile(QWidget *parent, FileDialogKind kind);
// A full path chosen in the HTML open dialog; "" on cancel.
QString openHtmlFile(QWidget *parent);

bool projectOpen();
QString projectFile();
bool projectWrapping();
bool projectXhtml();
bool projectUsesTemplate();
void loadProject(const QString &path);
void saveProject();
// Asks "Save Project?" when the project changed and closes it; false on Cancel.
bool queryCloseProject();
// The project records its open documents and the selected tab.
void markProjectModified();

} // namespace qv::filebridge
