#pragma once
// What the main window asks of the file services and the open project, in one
// place: the Data folder, the file prompts, and the project's part in opening,
// closing and saving documents. Works also before the file services module
// exists (tests of the window alone): no project is then open.
#include "platform/sharedtypes.h"

#include <QString>

class QWidget;

namespace qv::filebridge {

QString dataDir();
// A full path chosen in the save dialog for a file of kind; "" on cancel.
QString promptSaveFile(QWidget *parent, FileDialogKind kind);
// A full path chosen in the HTML open dialog; "" on cancel.
QString openHtmlFile(QWidget *parent);

bool projectOpen();
QString projectFile();
bool projectWrapping();
bool projectXhtml();
void loadProject(const QString &path);
void saveProject();
// Asks "Save Project?" when the project changed and closes it; false on Cancel.
bool queryCloseProject();
// The project records its open documents and the selected tab.
void markProjectModified();

} // namespace qv::filebridge
