#pragma once
// Start-up steps whose modules other parts of the program provide. Each stands
// in the start-up order already and does nothing until its module lands.
#include <QString>

namespace qv {

// Creates TJScriptMod, the module of the JavaScript assistants.
void createJScriptMod();
// Frees what the functions above created, in reverse order.
void destroyStartupModules();

} // namespace qv
