#pragma once
// What a file on disk looked like when the program last read or wrote it:
// size, modification time, status-change time, device and inode. Another
// program's write changes at least one of them, also a replace by rename (a
// new inode) or a deletion; the status-change time, which no user program can
// set back, also tells a write of the same size whose modification time was
// put back.
#include <QDateTime>
#include <QString>

namespace qv {

struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch, as precise as the file system keeps it
    qint64 changedNs = 0;  // the status-change time (ctime), likewise
    quint64 device = 0;
    quint64 inode = 0;

    // The file path names, links followed; a missing file gives exists false.
    static FileStamp of(const QString &path);
    // The same for a path as the system spells it (its bytes need not be text).
    static FileStamp ofNativePath(const QByteArray &path);
    // The open file fd refers to.
    static FileStamp ofDescriptor(int fd);

    QDateTime modified() const;
    QDateTime changed() const;
    // "2026-12-15 04:30:12, 1,234 bytes", or "no file" when it does not exist.
    QString describe() const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

} // namespace qv
