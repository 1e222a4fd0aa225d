/*
 * Builds FileStamp values from the system's stat or fstat, folding each seconds-plus-nanoseconds
 * time into one nanosecond count. A failed call gives a default stamp, whose exists is false. of
 * encodes a Qt path to native bytes and hands it to ofNativePath, and the time accessors read the
 * stored nanoseconds back at millisecond precision.
 */
#include "platform/filestamp.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

namespace qv {

namespace {

FileStamp fromStat(const struct stat &st)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    // For example, 12 s and 500 ns become 12000000500 ns.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + qint64(st.st_ctim.tv_nsec);
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    return ofNativePath(QFile::encodeName(path));
}

FileStamp FileStamp::ofNativePath(const QByteArray &path)
{
    struct stat st {};
    // An empty path is not passed to stat. Any stat failure, such as a missing file or a denied
    // lookup, gives the default stamp.
    if (path.isEmpty() || ::stat(path.constData(), &st) != 0)
        return {};
    return fromStat(st);
}

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
}

QDateTime FileStamp::modified() const
{
    // Integer division drops the part below a millisecond, so two stamps can read alike here while
    // operator== still tells them apart.
    return QDateTime::fromMSecsSinceEpoch(modifiedNs / 1000000);
}

QDateTime FileStamp::changed() const
{
    return QDateTime::fromMSecsSinceEpoch(changedNs / 1000000);
}

QString FileStamp::describe() const
{
    if (!exists)
        return QStringLiteral("no file");
    // Seconds are shown: two saves a minute apart must not read alike.
    return QStringLiteral("%1, %2 bytes")
        .arg(modified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLocale().toString(size));
}

} // namespace qv
