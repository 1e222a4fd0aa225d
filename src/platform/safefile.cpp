#include "platform/safefile.h"

#include <QDir>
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

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The file a write to path really lands on: symbolic links are followed, so a
// linked settings file stays a link and its target is replaced.
QString resolveTarget(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 32; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return current;
        current = target;
    }
    return current;
}

} // namespace

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("No file name given"));
        return false;
    }
    const QString target = resolveTarget(path);
    const QByteArray targetName = QFile::encodeName(target);

    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    // Renaming over a device, a pipe or a folder would replace it rather than
    // write into it: refuse instead.
    if (exists && !S_ISREG(old.st_mode)) {
        setError(error, QStringLiteral("%1 is not a regular file").arg(target));
        return false;
    }

    const QFileInfo targetInfo(target);
    const QString dir = targetInfo.absolutePath();
    const QString tempPath = dir + QLatin1String("/.") + targetInfo.fileName() + QLatin1String(".tmp-")
                             + QString::number(::getpid()) + QLatin1Char('-')
                             + QString::number(QRandomGenerator::global()->generate(), 36);
    const QByteArray tempName = QFile::encodeName(tempPath);

    // 0666 less the umask, as any new file; an existing target's mode is copied below.
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        setError(error, QStringLiteral("Cannot create a file in %1: %2").arg(dir, errnoText(errno)));
        return false;
    }
    auto fail = [&](const QString &what, int err) {
        ::close(fd);
        ::unlink(tempName.constData());
        setError(error, QStringLiteral("%1 %2: %3").arg(what, target, errnoText(err)));
        return false;
    };

    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("Cannot write"), errno);
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("Cannot write"), errno);
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        setError(error, QStringLiteral("Cannot write %1: %2").arg(target, errnoText(err)));
        return false;
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        setError(error, QStringLiteral("Cannot replace %1: %2").arg(target, errnoText(err)));
        return false;
    }
    return true;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // A name that does not exist yet: compare the spellings, folders resolved.
    auto normal = [](const QString &p) {
        const QFileInfo info(p);
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (dir.isEmpty() ? QDir::cleanPath(info.absolutePath()) : dir) + QLatin1Char('/') + info.fileName();
    };
    return normal(a) == normal(b);
}

bool copyFileAtomic(const QString &source, const QString &target, QString *error)
{
    if (sameFile(source, target)) {
        setError(error, QStringLiteral("%1 and %2 are the same file").arg(source, target));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    return writeFileAtomic(target, bytes, error);
}

} // namespace qv
