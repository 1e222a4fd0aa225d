/*
 * isPrivateFolder uses lstat, so a link never counts. It asks for a folder owned by the effective
 * user with no group or other permission bits. privateStateFolder picks the state base, may create
 * each part of the path from the root with mode 0700, and returns the folder only when that check
 * passes.
 */
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

QString failure(const QString &path, int err)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(err)));
}

} // namespace

bool isPrivateFolder(const QString &path, QString *why)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        *why = failure(path, errno);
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

QString privateStateFolder(bool create, QString *why)
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as if unset.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QLatin1String("/.local/state");
    const QString folder = QDir::cleanPath(state + QLatin1String("/Quorvane"));
    QString reason;
    if (create) {
        // Each missing folder on the way is made private to the user, as the
        // base directory rules ask of the state home.
        QString made;
        for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            made += QLatin1Char('/') + part;
            // Parts that already exist keep their own mode and EEXIST is no error; only folders
            // made here get 0700, and whatever stands at the final path is judged by the check
            // below.
            if (::mkdir(QFile::encodeName(made).constData(), 0700) != 0 && errno != EEXIST) {
                reason = failure(made, errno);
                break;
            }
        }
    }
    // A failure while creating skips the check, and that failure is the reason reported.
    if (reason.isEmpty() && isPrivateFolder(folder, &reason))
        return folder + QLatin1Char('/');
    if (why)
        *why = reason;
    return QString();
}

} // namespace qv
