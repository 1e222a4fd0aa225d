#pragma once
// The library's module state, one set per loaded library, kept between calls.
// Changed only by _InitDll and by a confirmed _ImgExecute.
#include <QByteArray>
#include <cstdint>

namespace qv::imagelib {

struct ModuleState
{
    QByteArray appTitle;  // names the settings key
    QByteArray appDir;    // the default starting folder
    QByteArray fileName;  // UTF-8, full path of the last confirmed pick
    int32_t pixWidth = 0;
    int32_t pixHeight = 0;
    int32_t fileSize = 0;
};

ModuleState &moduleState();

// _InitDll: null pointers count as "".
void initModule(const char *title, const char *folder);

} // namespace qv::imagelib
