#include "app/startupmodules.h"

namespace qv {

void createJScriptMod() {}       // TJScriptMod keeps no state: its launchers are static
void destroyStartupModules() {}  // will free the modules above

} // namespace qv
