/*
 * Returns $XDG_RUNTIME_DIR, cleaned, when it is absolute and passes isPrivateFolder; otherwise a
 * folder of the effective uid in the temporary folder, made with mode 0700 and checked the same
 * way; otherwise an empty string.
 */
#include "platform/runtimefolder.h"

#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

QString privateRuntimeFolder(QString *why)
{
    QString reason;
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && isPrivateFolder(session, &reason))
        return QDir::cleanPath(session);

    const QString own = QDir::tempPath() + QStringLiteral("/quorvane-") + QString::number(::geteuid());
    // An existing folder (EEXIST) is not trusted as it stands: it still has to pass
    // isPrivateFolder.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        reason = QStringLiteral("%1: %2").arg(own, QString::fromLocal8Bit(std::strerror(errno)));
    } else if (isPrivateFolder(own, &reason)) {
        return own;
    }
    if (why)
        *why = reason;
    return QString();
}

} // namespace qv
