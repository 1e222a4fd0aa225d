#include "search/filereader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::search {

namespace {
constexpr qint64 kChunk = qint64(4) << 20;
constexpr qint64 kKeep = qint64(16) << 20;
} // namespace

TFileReader::~TFileReader()
{
    closeFolder();
}

TFileReader::Outcome TFileReader::Read(const QString &path, qint64 limit, TSearchPoll &poll)
{
    m_size = 0;
    const QByteArray native = QFile::encodeName(path);
    // Opened from its folder, which the files of a folder share: the
    // system need not walk the whole path for each.
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? native.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    if (folder != m_folder) {
        closeFolder();
        m_folder = folder;
        m_folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    const int at = m_folderFd >= 0 ? m_folderFd : AT_FDCWD;
    const char *name = m_folderFd >= 0 ? native.constData() + slash + 1 : native.constData();
    // Not blocking: a pipe must not hang the search; it is no file.
    const int fd = ::openat(at, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Nothing there at all, or something (a broken link) that cannot be
        // read.
        struct stat st;
        return errno == ENOENT && ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ? Outcome::Missing
                                                                                      : Outcome::Unreadable;
    }
    const Outcome outcome = readAll(fd, limit, poll);
    ::close(fd);
    return outcome;
}

void TFileReader::Trim()
{
    if (m_capacity > kKeep) {
        m_buffer.reset();
        m_capacity = 0;
    }
}

TFileReader::Outcome TFileReader::readAll(int fd, qint64 limit, TSearchPoll &poll)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Outcome::Unreadable;
    if (S_ISDIR(st.st_mode))
        return Outcome::Folder;
    if (!S_ISREG(st.st_mode) || st.st_size > limit)
        return Outcome::Unreadable;
    // One more byte than the file says it has, to see it end (files of the
    // system report no size, and a file may grow).
    reserve(std::min<qint64>(st.st_size, limit) + 1);
    for (;;) {
        if (m_size == m_capacity)
            reserve(std::min<qint64>(m_capacity * 2, limit + 1));
        const qint64 room = std::min(m_capacity - m_size, kChunk);
        const ssize_t got = ::read(fd, m_buffer.get() + m_size, static_cast<std::size_t>(room));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Outcome::Unreadable;
        }
        if (got == 0)
            return Outcome::Read;
        m_size += got;
        // All that the file said it holds: no need to ask for its end.
        if (m_size == st.st_size)
            return Outcome::Read;
        if (m_size > limit)
            return Outcome::Unreadable;
        if (poll.Stop())
            return Outcome::Stopped;
    }
}

void TFileReader::closeFolder()
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}

void TFileReader::reserve(qint64 capacity)
{
    if (capacity <= m_capacity)
        return;
    std::unique_ptr<char[]> bigger(new char[static_cast<std::size_t>(capacity)]);
    if (m_size > 0)
        std::copy(m_buffer.get(), m_buffer.get() + m_size, bigger.get());
    m_buffer = std::move(bigger);
    m_capacity = capacity;
}

} // namespace qv::search
