#pragma once
// The current user's right to read or write a path, as access(2) answers it
// with the effective ids. Root may do nearly anything; the tests run as root,
// so they put in the answers an ordinary user would get through the seam.
#include <QByteArray>

namespace qv {

// 0 when allowed; -1 with errno set otherwise. mode: R_OK, W_OK, X_OK.
int userAccess(const QByteArray &path, int mode);

namespace useraccess_seam {
using AccessCheck = int (*)(const char *path, int mode);
// nullptr restores the real call.
void setAccessCheck(AccessCheck check);
} // namespace useraccess_seam

} // namespace qv
