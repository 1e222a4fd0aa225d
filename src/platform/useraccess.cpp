/*
 * Answers access checks through the test's function when one is set, otherwise through faccessat
 * with the effective ids.
 */
#include "platform/useraccess.h"

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {
useraccess_seam::AccessCheck g_check = nullptr;
}

int userAccess(const QByteArray &path, int mode)
{
    if (g_check)
        return g_check(path.constData(), mode);
    return ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS);
}

void useraccess_seam::setAccessCheck(AccessCheck check)
{
    g_check = check;
}

} // namespace qv
