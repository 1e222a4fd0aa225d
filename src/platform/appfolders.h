#pragma once
// The application's folders. Run from the build tree (a Data folder beside the
// program) everything lives in the program's folder. Installed, the shipped
// Data and Help lie under <prefix>/share/quorvane and the program keeps a
// per-user Data, Projects and Tidy in $XDG_DATA_HOME/Quorvane, seeded from the
// shipped copy on first start. Every folder path ends with "/".
#include <QString>

namespace qv {

class AppFolders
{
public:
    // Works out the folders for the running program and creates the per-user
    // ones when installed. Safe to call more than once.
    static void init();
    // Tests point the folders somewhere else.
    static void overrideRoot(const QString &programDir, const QString &userDir = QString());

    static QString programDir();
    static QString programPath();
    static QString dataDir();
    static QString helpDir();
    static QString projectsDir();
    static QString tidyDir();
};

} // namespace qv
