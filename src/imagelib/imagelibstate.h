#pragma once
// The library's module state, one set per loaded library, kept between calls.
#include <QByteArray>
#include <cstdint>

namespace qv::imagelib {

struct ModuleState
{
    QByteArray appTitle;
    QByteArray appDir;
    QByteArray fileName;
    int32_t pixWidth = 0;
    int32_t pixHeight = 0;
    int32_t fileSize = 0;
};

ModuleState &moduleState();

} // namespace qv::imagelib
