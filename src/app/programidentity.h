#pragma once
// How the desktop knows the program. The title is the application's name:
// the settings are stored under it and Qt gives it to the windows as their
// class, which the launcher's StartupWMClass names. The desktop file name is
// the launcher's. The window icon is the launcher's picture at 64 x 64, read
// from Data: desktops that tie the window to its launcher show the launcher's
// icon at every size, and a theme lookup or more sizes would only cost the
// start time.
#include <QIcon>
#include <QString>

namespace qv {

QString programTitle();
// Sets the application's name and desktop file name; before any window.
void setProgramIdentity();
// The icon every window carries; dataDir is the folder holding quorvane.png.
QIcon programIcon(const QString &dataDir);

} // namespace qv
