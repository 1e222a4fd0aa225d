#pragma once
// What a file on disk looked like when the program last read or wrote it:
// size, modification time, device and inode. Another program's write changes
// at least one of them, also a replace by rename (a new inode) or a deletion.
#include <QDateTime>
#include <QString>

namespace qv {

struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch, as precise as the file system keeps it
    quint64 device = 0;
    quint64 inode = 0;

    // The file path names, links followed; a missing file gives exists false.
    static FileStamp of(const QString &path);
    // The open file fd refers to.
    static FileStamp ofDescriptor(int fd);

    QDateTime modified() const;
    // "2026-12-15 04:30:12, 1,234 bytes", or "no file" when it does not exist.
    QString describe() const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

} // namespace qv
