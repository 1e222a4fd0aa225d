/*
 * Keeps one function-local ModuleState for the whole library; initModule stores the title and
 * folder, null as empty, and clears the last pick.
 */
#include "imagelib/imagelibstate.h"

namespace qv::imagelib {

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

void initModule(const char *title, const char *folder)
{
    ModuleState &s = moduleState();
    s.appTitle = title ? QByteArray(title) : QByteArray();
    s.appDir = folder ? QByteArray(folder) : QByteArray();
    s.fileName.clear();
    s.pixWidth = s.pixHeight = s.fileSize = 0;
}

} // namespace qv::imagelib
