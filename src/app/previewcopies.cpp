/*
 * Writes temporary copies of a document's text next to it under numbered names, and deletes only
 * files that are still the ones it made. write tries the names in order: it first removes its own
 * earlier copy under a name, then has createCopy make the file exclusively, and moves to the next
 * number when the name is taken. m_own keeps each created copy's open descriptor, device and inode
 * until the copy is forgotten or this object is destroyed. scheduleDelete queues paths in
 * m_pending and starts one single-shot DelayTimer, whose deletePending removes each queued path
 * that still holds our copy.
 */
#include "app/previewcopies.h"

#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// As many numbers as the four hex digits of the system's temporary names.
constexpr int LastNumber = 0xFFFF;

// A single-shot QTimer; each start replaces the callback of the one before.
class QtDelayTimer : public DelayTimer
{
public:
    QtDelayTimer() { m_timer.setSingleShot(true); }
    void start(int ms, std::function<void()> onTimeout) override
    {
        // Dropping every earlier connection keeps a second start from also running the previous
        // onTimeout; the timer is the context, so the callback cannot outlive it.
        QObject::disconnect(&m_timer, nullptr, nullptr, nullptr);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(onTimeout));
        m_timer.start(ms);
    }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Loops because write may take fewer bytes than asked; EINTR retries, any other failure returns
// false with errno left for the caller. Empty bytes return true without a call.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

std::unique_ptr<DelayTimer> makeDelayTimer()
{
    return std::make_unique<QtDelayTimer>();
}

QString previewCopyName(int n, const QString &extension)
{
    // Example: n = 26 and ".htm" give "brz" + "1A" + ".htm", since number(26, 16) is "1a" before
    // toUpper.
    return QStringLiteral("brz") + QString::number(n, 16).toUpper() + extension;
}

PreviewCopies::PreviewCopies(std::unique_ptr<DelayTimer> timer)
    : m_timer(timer ? std::move(timer) : makeDelayTimer())
{
}

// Closes each kept descriptor; the files themselves are not deleted here.
PreviewCopies::~PreviewCopies()
{
    for (const Identity &own : std::as_const(m_own))
        ::close(own.fd);
}

// Closes the descriptor and drops the record only; the file on disk is untouched, and an unknown
// path does nothing.
void PreviewCopies::forget(const QString &path)
{
    const auto own = m_own.constFind(path);
    if (own == m_own.cend())
        return;
    ::close(own->fd);
    m_own.erase(own);
}

QString PreviewCopies::write(const QString &folder, const QString &extension, const QByteArray &bytes,
                             QString *error)
{
    // Number 1 is tried first, so a folder whose "brz1" name holds our copy always reuses that
    // name.
    for (int n = 1; n <= LastNumber; ++n) {
        const QString path = folder + previewCopyName(n, extension);
        // Our own copy under this name gives way to the new one: previews
        // from one folder keep using one name.
        removeOwnCopy(path);
        bool nameTaken = false;
        // On success createCopy has already recorded the file in m_own.
        if (createCopy(path, bytes, error, &nameTaken)) {
            // Whoever asked for this copy decides when it goes.
            m_pending.removeAll(path);
            return path;
        }
        // Any failure other than a taken name stops the search; createCopy has already set error.
        if (!nameTaken)
            return QString();
    }
    if (error)
        *error = QStringLiteral("Every name for a preview copy is taken");
    return QString();
}

bool PreviewCopies::createCopy(const QString &path, const QByteArray &bytes, QString *error, bool *nameTaken)
{
    const QByteArray name = QFile::encodeName(path);
    // Created here or not at all: never through a file or a link that is
    // already there. Only its owner may read the unsaved text.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // EEXIST means a file or link is already there; ELOOP comes from O_NOFOLLOW meeting a link.
    // Both count as taken, so the next number is tried.
    if (fd < 0) {
        *nameTaken = errno == EEXIST || errno == ELOOP;
        if (error)
            *error = systemReason(errno);
        return false;
    }
    // fstat on the open descriptor records the very file created, whatever the name holds later.
    struct stat info = {};
    if (!writeAll(fd, bytes) || ::fstat(fd, &info) != 0) {
        // errno is read before unlink and close can change it; the half-written file is removed so
        // nothing is left behind.
        if (error)
            *error = systemReason(errno);
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    // A stale record under the same path is dropped first, so its descriptor is closed rather than
    // lost when insert overwrites the entry.
    forget(path);
    m_own.insert(path, {fd, quint64(info.st_dev), quint64(info.st_ino)});
    return true;
}

bool PreviewCopies::isOwnCopy(const QString &path) const
{
    const auto own = m_own.constFind(path);
    if (own == m_own.cend())
        return false;
    struct stat info = {};
    // lstat does not follow a link placed at the path. A non-regular file, or one with another
    // device or inode, is not ours.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return quint64(info.st_dev) == own->device && quint64(info.st_ino) == own->inode;
}

// Returns true only when the file was ours and was unlinked; an unknown path is left alone and
// returns false.
bool PreviewCopies::removeOwnCopy(const QString &path)
{
    if (!m_own.contains(path))
        return false;
    const bool own = isOwnCopy(path);
    // Gone, or replaced by someone else's file: ours no longer either way.
    forget(path);
    return own && ::unlink(QFile::encodeName(path).constData()) == 0;
}

void PreviewCopies::scheduleDelete(const QString &path)
{
    // A path already queued is not added twice.
    if (!m_pending.contains(path))
        m_pending.append(path);
    // The timer starts only when idle, so the delay counts from the first path of a batch, and
    // later paths join that batch.
    if (!m_timer->isActive())
        m_timer->start(DeleteDelayMs, [this] { deletePending(); });
}

void PreviewCopies::deletePending()
{
    // Taking the list leaves m_pending empty, so a scheduleDelete after this starts a new batch.
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString &path : pending)
        removeOwnCopy(path);
}

} // namespace qv
