#pragma once
// The program's version, four numbers as the build gives them, and the line
// the about box shows for it.
#include <QString>

namespace qv {

struct ProgramVersion
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The version this program was built as.
ProgramVersion BuildVersion();

// "Version: <major>.<minor>  Release <release>  Build (<build>)"
QString VersionLine(const ProgramVersion &version);

} // namespace qv
