// The C-linkage exports of ox_vover.
#include "imagelib/oxvover.h"
#include "imagelib/imagelibstate.h"

namespace qv::imagelib {

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

} // namespace qv::imagelib

using qv::imagelib::moduleState;
using qv::imagelib::ModuleState;

extern "C" {

void _InitDll(const char *title, const char *folder)
{
    ModuleState &s = moduleState();
    s.appTitle = title ? QByteArray(title) : QByteArray();
    s.appDir = folder ? QByteArray(folder) : QByteArray();
    s.fileName.clear();
    s.pixWidth = s.pixHeight = s.fileSize = 0;
}

const char *_ImgFileName(void)
{
    static const char empty[] = "";
    const ModuleState &s = moduleState();
    return s.fileName.isEmpty() ? empty : s.fileName.constData();
}

int32_t _ImgFileSize(void) { return moduleState().fileSize; }
int32_t _ImgPixWidth(void) { return moduleState().pixWidth; }
int32_t _ImgPixHeight(void) { return moduleState().pixHeight; }

} // extern "C"
