#pragma once
// What the tests put into the seams of safe writes (platform/safefile.h,
// platform/useraccess.h): the user's rights as an ordinary user would get
// them (the tests run as root), a full disk, and a note of the files written.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <sys/types.h>

namespace qv::testing {

// The paths a test declares unwritable for "the user", as access(2) would
// answer an ordinary user; everything else is allowed.
inline QList<QByteArray> g_denied;
inline int deniedAccess(const char *path, int)
{
    if (g_denied.contains(QByteArray(path))) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

// Every write of a file's bytes fails as on a full disk.
inline ssize_t diskFull(int, const void *, size_t, off_t)
{
    errno = ENOSPC;
    return -1;
}

// The files written to, in order, each once.
inline QStringList g_writtenFiles;
inline void noteWrittenFile(const QByteArray &file)
{
    const QString name = QFile::decodeName(file);
    if (!g_writtenFiles.contains(name))
        g_writtenFiles << name;
}

} // namespace qv::testing
