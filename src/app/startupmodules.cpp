#include "app/startupmodules.h"

namespace qv {

void createHtmlMod() {}          // will create THtmlMod (assistants)
void createSearchWindows() {}    // will create frmFind, frmReplace, frmFindInFiles
void createJScriptMod() {}       // will create TJScriptMod (JavaScript assistants)
void destroyStartupModules() {}  // will free the modules above

} // namespace qv
