#include "app/startupmodules.h"

namespace qv {

void createDataExt() {}          // will create TDataExt (external programs)
void loadExternalPrograms() {}   // will rebuild ActionB0..B5, ActionFTP, ActionImg, ActionExplorer
void createSearchWindows() {}    // will create frmFind, frmReplace, frmFindInFiles
void createJScriptMod() {}       // will create TJScriptMod (JavaScript assistants)
void destroyStartupModules() {}  // will free the modules above

} // namespace qv
