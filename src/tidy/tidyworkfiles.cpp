/*
 * Creates the Tidy folder with owner-only access and writes the working files into it. Both
 * functions report a failure as "what path: system reason" and return false.
 */
#include "tidy/tidyworkfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::tidy {

namespace {

bool fail(QString *error, const QString &what, const QString &path, int err)
{
    // The message is written only when the caller gave a place for it. Returning false lets
    // callers simply write return fail(...).
    if (error)
        *error = QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path),
                                                  QString::fromLocal8Bit(std::strerror(err)));
    return false;
}

} // namespace

bool preparePrivateFolder(const QString &folder, QString *error)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // mkpath makes only the parents, with default modes; mkdir below makes the last element so
    // that it gets 0700. If the folder already exists (EEXIST), that is accepted.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return fail(error, QStringLiteral("Cannot create the folder"), path, errno);
    // A folder made by an earlier version, or by hand, is tightened too.
    if (::chmod(name.constData(), 0700) != 0)
        return fail(error, QStringLiteral("Cannot make the folder private"), path, errno);
    return true;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // Removing the old file first lets O_EXCL succeed. With O_EXCL and O_NOFOLLOW, a link placed
    // at path after the unlink makes open fail instead of being followed.
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return fail(error, QStringLiteral("Cannot replace"), path, errno);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(error, QStringLiteral("Cannot create"), path, errno);
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    // write may store fewer bytes than asked, so the loop advances and repeats, and an interrupted
    // call is retried. errno is saved before close can change it.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return fail(error, QStringLiteral("Cannot write"), path, err);
        }
        p += n;
        left -= n;
    }
    if (::close(fd) != 0)
        return fail(error, QStringLiteral("Cannot write"), path, errno);
    return true;
}

} // namespace qv::tidy
