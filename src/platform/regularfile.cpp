/*
 * Opens a path for reading only when its descriptor shows a regular file, then reads the whole
 * content from offset zero in 64 KB pieces. openRegularFile opens without blocking, checks the
 * descriptor with fstat and then turns blocking mode back on. readRegularFile chains it with
 * readDescriptor, which reserves room and appends each piece that readPieces hands over. Each
 * failure is reported through the optional why pointer in the system's words.
 */
#include "platform/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

QString notARegularFileReason()
{
    return QStringLiteral("Not a regular file");
}

int openRegularFile(const QByteArray &path, QString *why, struct stat *st, int flags)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return -1;
    };
    // O_NONBLOCK: opening a pipe for reading returns at once instead of
    // waiting for a writer; a regular file does not care.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0)
        return fail(errnoText(errno));
    struct stat own {};
    struct stat &status = st ? *st : own;
    // The status comes from the descriptor, not the name, so the file checked is the one opened
    // even when the name is replaced in between.
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(errnoText(err));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(status.st_mode) ? errnoText(EISDIR) : notARegularFileReason());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readPieces(int fd, const std::function<void(const char *data, qsizetype size)> &take, QString *why)
{
    char buf[65536];
    off_t at = 0;
    for (;;) {
        // pread at an explicit offset leaves the descriptor's own position alone, so the read
        // starts at zero wherever earlier reads left it.
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (why)
                *why = errnoText(errno);
            return false;
        }
        if (n == 0)
            return true;
        take(buf, qsizetype(n));
        at += n;
    }
}

bool readDescriptor(int fd, QByteArray *bytes, QString *why)
{
    bytes->clear();
    struct stat st {};
    // The size only sizes the reservation: the loop reads until pread returns 0, so a file that
    // grows or shrinks meanwhile is read as it then is.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes->reserve(qsizetype(st.st_size));
    return readPieces(fd, [bytes](const char *data, qsizetype size) { bytes->append(data, size); }, why);
}

bool readRegularFile(const QString &path, QByteArray *bytes, QString *why)
{
    const int fd = openRegularFile(QFile::encodeName(path), why);
    if (fd < 0)
        return false;
    const bool complete = readDescriptor(fd, bytes, why);
    ::close(fd);
    return complete;
}

} // namespace qv
