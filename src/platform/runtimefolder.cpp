#include "platform/runtimefolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// A folder (not a link to one) of this user that no one else may enter.
bool isPrivateFolder(const QString &path, QString *why)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        *why = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(st.st_mode))
        *why = QStringLiteral("%1 is not a folder").arg(path);
    else if (st.st_uid != ::geteuid())
        *why = QStringLiteral("%1 belongs to another user").arg(path);
    else if (st.st_mode & 077)
        *why = QStringLiteral("%1 is open to other users").arg(path);
    else
        return true;
    return false;
}

} // namespace

QString privateRuntimeFolder(QString *why)
{
    QString reason;
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(session) && isPrivateFolder(session, &reason))
        return QDir::cleanPath(session);

    const QString own = QDir::tempPath() + QStringLiteral("/quorvane-") + QString::number(::geteuid());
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
