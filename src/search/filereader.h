#pragma once
// Reads one file at a time into a buffer that is kept for the next one, for
// a search that looks at many files: opened from its folder (files of one
// folder come together), never blocking on a pipe, asking to stop while a
// long file comes in.
#include "search/engine/searchpoll.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace qv::search {

class TFileReader
{
public:
    enum class Outcome {
        Read,       // Data() and Size() hold the file
        Missing,    // nothing there
        Folder,     // a folder (or a link to one): no file
        Unreadable, // no permission, no regular file, a broken link, a read error, over the limit
        Stopped
    };

    TFileReader() = default;
    TFileReader(const TFileReader &) = delete;
    TFileReader &operator=(const TFileReader &) = delete;
    ~TFileReader();

    Outcome Read(const QString &path, qint64 limit, TSearchPoll &poll);
    const char *Data() const { return m_buffer.get(); }
    qint64 Size() const { return m_size; }

    // A very large file's buffer is not kept for the small ones after it.
    void Trim();

private:
    Outcome readAll(int fd, qint64 limit, TSearchPoll &poll);
    void closeFolder();
    void reserve(qint64 capacity);

    QByteArray m_folder;
    int m_folderFd = -1;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_capacity = 0;
    qint64 m_size = 0;
};

} // namespace qv::search
