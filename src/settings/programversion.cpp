/*
 * Takes the four version numbers from the build's macros and formats them, so 2, 1, 0 and 57 give
 * "Version: 2.1  Release 0  Build (57)".
 */
#include "settings/programversion.h"

#include "buildversion.h"

namespace qv {

ProgramVersion BuildVersion()
{
    return {QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_RELEASE, QV_VERSION_BUILD};
}

QString VersionLine(const ProgramVersion &version)
{
    return QStringLiteral("Version: %1.%2  Release %3  Build (%4)")
        .arg(version.Major)
        .arg(version.Minor)
        .arg(version.Release)
        .arg(version.Build);
}

} // namespace qv
