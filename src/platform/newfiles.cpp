/*
 * NewFiles::create writes the bytes to a hidden, randomly named file beside the target, opened
 * with O_EXCL and O_NOFOLLOW, and syncs it. It records the file's device and inode, hard-links it
 * to the target name and then drops the temporary name. put chooses between create and replacing a
 * regular file through writeFileAtomic. Only files made by create are recorded, so rollBack, which
 * walks them newest first, leaves every file that put replaced.
 */
#include "platform/newfiles.h"

#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

bool fail(QString *error, const QString &path, const QString &why)
{
    if (error)
        *error = QStringLiteral("Cannot create %1: %2").arg(path, why);
    return false;
}

bool fail(QString *error, const QString &path, int err)
{
    return fail(error, path, QString::fromLocal8Bit(std::strerror(err)));
}

// Retries a write cut short by a signal, takes a write of zero bytes as failure, and syncs, so the
// bytes are on disk before the name is linked.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

} // namespace

bool nameTaken(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool NewFiles::create(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const QFileInfo info(path);
    // Written under a private name first, then linked to its own: link(2)
    // neither follows a link at the new name nor replaces anything there.
    const QByteArray temp = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName()
                                              + QLatin1String(".new-")
                                              + QString::number(QRandomGenerator::global()->generate64(), 36));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(error, path, errno);
    struct stat st {};
    // fstat on the open descriptor gives the device and inode that the linked name will share,
    // which rollBack later checks.
    const bool written = writeAll(fd, bytes) && ::fstat(fd, &st) == 0;
    // errno is saved before close, which may change it.
    const int writeErr = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.constData());
        return fail(error, path, writeErr);
    }
    // link fails with EEXIST for anything at the name, a dangling link too, so nothing is
    // overwritten; the temporary name is removed whether or not it succeeded.
    const int linked = ::link(temp.constData(), name.constData());
    const int linkErr = errno;
    ::unlink(temp.constData());
    if (linked != 0)
        return fail(error, path, linkErr == EEXIST ? QStringLiteral("A file or link of that name exists")
                                                   : QString::fromLocal8Bit(std::strerror(linkErr)));
    m_made.append({path, quint64(st.st_dev), quint64(st.st_ino)});
    return true;
}

bool NewFiles::put(const QString &path, const QByteArray &bytes, QString *error)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return create(path, bytes, error);
    if (S_ISLNK(st.st_mode))
        return fail(error, path, QStringLiteral("The name is a link"));
    return writeFileAtomic(path, bytes, error);
}

void NewFiles::rollBack()
{
    for (auto it = m_made.crbegin(); it != m_made.crend(); ++it) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(it->path);
        // Only a regular file with the recorded device and inode is removed; a name that now holds
        // another file, a link or a folder is left alone.
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == it->device
            && quint64(st.st_ino) == it->inode)
            ::unlink(name.constData());
    }
    // The record is cleared in every case, so a second rollBack removes nothing.
    m_made.clear();
}

QStringList NewFiles::created() const
{
    QStringList paths;
    for (const Made &made : m_made)
        paths << made.path;
    return paths;
}

} // namespace qv
