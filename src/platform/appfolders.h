#pragma once
// The application's folders. Run from the build tree (a Data folder beside the
// program) everything lives in the program's folder. Installed, the shipped
// Data and Help lie under <prefix>/share/quorvane and the program keeps a
// per-user Data, Projects and Tidy in $XDG_DATA_HOME/Quorvane, seeded from the
// shipped copy on first start (a per-user folder that exists already is left
// as it is). Projects and Tidy are created when missing in both cases. Every
// folder path ends with "/".
#include <QString>

namespace qv {

class AppFolders
{
public:
    // Works out the folders for the running program and creates the per-user
    // ones when installed. Safe to call more than once.
    static void init();
    // Tests point the folders somewhere else. Without userDir the program runs
    // in place: every folder lies in programDir. With userDir it runs as
    // installed: Help and the shipped Data come from programDir/../share/quorvane
    // when that exists, else from programDir itself, and Data, Projects and Tidy
    // lie in userDir, seeded from the shipped copy.
    static void overrideRoot(const QString &programDir, const QString &userDir = QString());
    // Back to the running program's own folders (the next call works them out).
    static void reset();

    // True when run from a folder with Data beside the program.
    static bool runsInPlace();
    // Where the shipped Data and Help lie (the program's folder when in place).
    static QString sharedDir();
    // The per-user root ($XDG_DATA_HOME/Quorvane/); the program's folder when in place.
    static QString userDir();

    static QString programDir();
    static QString programPath();
    static QString dataDir();
    static QString helpDir();
    static QString projectsDir();
    static QString tidyDir();
};

} // namespace qv
