#include "search/findinfiles.h"

#include "editor/searchpattern.h"
#include "editor/searchpoll.h"
#include "search/filecollect.h"
#include "search/filetextsearch.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::search {

std::optional<TFindInFilesProblem> checkFindInFiles(const TFindInFilesRequest &request)
{
    if (request.TextToFind.isEmpty())
        return TFindInFilesProblem{QStringLiteral("The Text to find field can not be blank."),
                                   QStringLiteral("Invalid Search")};
    if (request.Where == TFindInFilesWhere::Directory) {
        if (request.SearchFolder.isEmpty() || !QFileInfo(request.SearchFolder).isDir())
            return TFindInFilesProblem{QStringLiteral("Please use the browse button to select a directory to search."),
                                       QStringLiteral("Invalid Directory")};
        if (request.FileMask.isEmpty())
            return TFindInFilesProblem{QStringLiteral("Please select a file extention mask."),
                                       QStringLiteral("Invalid Mask")};
    }
    const TSearchPattern pattern(request.TextToFind, request.CaseSensitive, request.WholeWordsOnly,
                                 request.RegularExpr);
    if (!pattern.IsValid())
        return TFindInFilesProblem{pattern.ErrorMessage(), QStringLiteral("Quorvane")};
    return std::nullopt;
}

void applyFindInFilesSettings(TSearchSettings &settings, const TFindInFilesRequest &request)
{
    settings.ShowNotFound = false;
    settings.InReplace = false;
    settings.TextToFind = request.TextToFind;
    settings.CaseSensitive = request.CaseSensitive;
    settings.WholeWordsOnly = request.WholeWordsOnly;
    settings.RegularExpr = request.RegularExpr;
    settings.Direction = TSearchDirection::Forward;
    settings.Scope = TSearchScope::Global;
    settings.Origin = TSearchOrigin::FromCursor;
}

QStringList openDocumentPaths(const QString &openDocumentList)
{
    QStringList paths = openDocumentList.split(u',', Qt::SkipEmptyParts);
    std::reverse(paths.begin(), paths.end());
    return paths;
}

namespace {

// Reads one file at a time into a buffer that is kept for the next one.
class FileReader
{
public:
    enum class Outcome { Read, Missing, Folder, Unreadable, Stopped };

    Outcome Read(const QString &path, qint64 limit, TSearchPoll &poll)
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
            // Nothing there at all, or something (a broken link) that
            // cannot be read.
            struct stat st;
            return errno == ENOENT && ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ? Outcome::Missing
                                                                                          : Outcome::Unreadable;
        }
        const Outcome outcome = readAll(fd, limit, poll);
        ::close(fd);
        return outcome;
    }

    FileReader() = default;
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;
    ~FileReader() { closeFolder(); }

    const char *Data() const { return m_buffer.get(); }
    qint64 Size() const { return m_size; }

    // A very large file's buffer is not kept for the small ones after it.
    void Trim()
    {
        if (m_capacity > kKeep) {
            m_buffer.reset();
            m_capacity = 0;
        }
    }

private:
    static constexpr qint64 kChunk = qint64(4) << 20;
    static constexpr qint64 kKeep = qint64(16) << 20;

    Outcome readAll(int fd, qint64 limit, TSearchPoll &poll)
    {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return Outcome::Unreadable;
        if (S_ISDIR(st.st_mode))
            return Outcome::Folder;
        if (!S_ISREG(st.st_mode) || st.st_size > limit)
            return Outcome::Unreadable;
        // One more byte than the file says it has, to see it end (files of
        // the system report no size, and a file may grow).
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

    void closeFolder()
    {
        if (m_folderFd >= 0)
            ::close(m_folderFd);
        m_folderFd = -1;
    }

    void reserve(qint64 capacity)
    {
        if (capacity <= m_capacity)
            return;
        std::unique_ptr<char[]> bigger(new char[static_cast<std::size_t>(capacity)]);
        if (m_size > 0)
            std::copy(m_buffer.get(), m_buffer.get() + m_size, bigger.get());
        m_buffer = std::move(bigger);
        m_capacity = capacity;
    }

    QByteArray m_folder;
    int m_folderFd = -1;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_capacity = 0;
    qint64 m_size = 0;
};

} // namespace

TFindInFilesSummary findInFiles(const TFindInFilesRequest &request, const TFindInFilesCallbacks &callbacks)
{
    TFindInFilesSummary summary;
    summary.Problem = checkFindInFiles(request);
    if (summary.Problem)
        return summary;

    TSearchPattern pattern(request.TextToFind, request.CaseSensitive, request.WholeWordsOnly, request.RegularExpr);
    pattern.SetMatcherLimits(callbacks.Control.StepLimit, callbacks.Control.MemoMode);
    TSearchPoll poll(callbacks.Control.ShouldStop, callbacks.Control.PollInterval);

    QStringList files = request.Files;
    if (request.Where == TFindInFilesWhere::Directory)
        files = collectFiles({request.SearchFolder, request.FileMask, request.IncludeSubfolders,
                              [&poll] { return poll.Stop(); }});
    summary.FileCount = static_cast<int>(files.size());

    TFileTextSearch search(pattern);
    search.SetBytePath(callbacks.BytePath);
    FileReader reader;
    for (int i = 0; i < summary.FileCount && !poll.Stopped(); ++i) {
        const QString &file = files.at(i);
        if (poll.Stop())
            break;
        if (callbacks.Progress)
            callbacks.Progress(i, summary.FileCount, file);
        switch (reader.Read(file, callbacks.MaxFileBytes, poll)) {
        case FileReader::Outcome::Missing:
        case FileReader::Outcome::Folder:
        case FileReader::Outcome::Stopped:
            continue;
        case FileReader::Outcome::Unreadable:
            summary.UnreadableFiles.append(file);
            continue;
        case FileReader::Outcome::Read:
            break;
        }
        const bool done = search.Search(reader.Data(), reader.Size(), poll, [&](const TFileHit &hit) {
            ++summary.Rows;
            if (callbacks.Row)
                callbacks.Row({file, hit.Line, hit.Column, hit.Length});
        });
        if (done)
            ++summary.FilesSearched;
        reader.Trim();
    }
    summary.Stopped = poll.Stopped();
    summary.GaveUpLines = search.GaveUpLines();
    if (!summary.Stopped && callbacks.Progress)
        callbacks.Progress(summary.FileCount, summary.FileCount, QString());
    return summary;
}

} // namespace qv::search
