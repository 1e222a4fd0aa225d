#include "app/startupmodules.h"

namespace qv {

void createHtmlMod() {}          // will create THtmlMod (assistants)
void createDataExt() {}          // will create TDataExt (external programs)
void loadExternalPrograms() {}   // will rebuild ActionB0..B5, ActionFTP, ActionImg, ActionExplorer
void createJScriptMod() {}       // will create TJScriptMod (JavaScript assistants)
void destroyStartupModules() {}  // will free the modules above

} // namespace qv
