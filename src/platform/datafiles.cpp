/*
 * Enforces the size bound on data files and counts the bytes read through readDataFile, keyed by
 * absolute path, so tests can tell whether a file was read. The count table is one process-wide
 * static guarded by a mutex, so reads from several threads add up correctly.
 */
#include "platform/datafiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace qv {

namespace {

struct ReadCounts
{
    QMutex mutex;
    QHash<QString, qint64> bytes; // by absolute path
};

ReadCounts &readCounts()
{
    static ReadCounts counts;
    return counts;
}

} // namespace

bool dataFileTooLarge(const QString &path)
{
    const QFileInfo info(path);
    // A missing path or a directory is never too large; only a regular file over the bound is.
    return info.isFile() && info.size() > MaxDataFileBytes;
}

QString dataFileTooLargeText(const QString &path)
{
    // Shifting right by 20 turns bytes into whole megabytes: 4 << 20 gives 4.
    return QStringLiteral("%1 is larger than %2 MB, far more than such a file holds; it was not read.")
        .arg(path)
        .arg(MaxDataFileBytes >> 20);
}

QString oversizedDataFilesNotice(const QString &folder, const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        if (dataFileTooLarge(folder + name))
            lines << dataFileTooLargeText(folder + name);
    return lines.join(QLatin1Char('\n'));
}

QByteArray readDataFile(QFile &file, qint64 maxBytes)
{
    const QByteArray bytes = file.read(maxBytes + 1);
    ReadCounts &counts = readCounts();
    const QMutexLocker lock(&counts.mutex);
    counts.bytes[QFileInfo(file.fileName()).absoluteFilePath()] += bytes.size();
    return bytes;
}

qint64 dataFileBytesRead(const QString &path)
{
    ReadCounts &counts = readCounts();
    const QMutexLocker lock(&counts.mutex);
    return counts.bytes.value(QFileInfo(path).absoluteFilePath());
}

} // namespace qv
