#include "platform/safefile.h"

#include "platform/filestamp.h"
#include "platform/privatefolder.h"
#include "platform/regularfile.h"
#include "platform/useraccess.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

safefile_seams::ChangeOwner g_changeOwner = nullptr;
safefile_seams::AfterWrite g_afterWrite = nullptr;
safefile_seams::BeforeCommit g_beforeCommit = nullptr;
safefile_seams::BeforeCommit g_afterRename = nullptr;
safefile_seams::Write g_write = nullptr;

// Pieces of this size let a slow disk (or a test) see the write progress.
constexpr qsizetype ChunkSize = qsizetype(1) << 20;
// Leaves room for our prefix and suffix within the system's name limit.
constexpr qsizetype MaxStemBytes = 200;

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

struct Report
{
    QString *error = nullptr;
    QString *reason = nullptr;
    // The file as the caller last saw it (null: no check), and where what was
    // found instead goes.
    const FileStamp *expected = nullptr;
    FileStamp *found = nullptr;

    bool fail(const QString &sentence, const QString &why) const
    {
        if (error)
            *error = sentence + QLatin1String(": ") + why;
        if (reason)
            *reason = why;
        return false;
    }
    bool fail(const QString &sentence, int err) const { return fail(sentence, errnoText(err)); }
};

int changeOwner(int fd, uid_t owner, gid_t group)
{
    return g_changeOwner ? g_changeOwner(fd, owner, group) : ::fchown(fd, owner, group);
}

ssize_t writeAt(int fd, const char *data, size_t size, off_t offset)
{
    return g_write ? g_write(fd, data, size, offset) : ::pwrite(fd, data, size, offset);
}

// Whether the target is still as the caller last saw it; when not, found
// receives what is there now. Without a stamp to compare with, anything goes.
bool unchangedOnDisk(const QByteArray &target, const Report &report)
{
    if (!report.expected)
        return true;
    const FileStamp now = FileStamp::ofNativePath(target);
    if (now == *report.expected)
        return true;
    if (report.found)
        *report.found = now;
    return false;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return QByteArray(cwd) + '/' + path;
}

// The file a write to path really lands on: symbolic links are followed, so a
// linked settings file stays a link and its target is replaced. Works on the
// name's bytes, which need not be valid text.
QByteArray resolveTarget(const QByteArray &path)
{
    QByteArray current = absolute(path);
    for (int hops = 0; hops < 32; ++hops) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), buf, sizeof buf);
        if (n <= 0)
            return current;
        QByteArray next(buf, n);
        current = next.startsWith('/') ? next : folderOf(current) + '/' + next;
    }
    return current;
}

mode_t currentUmask()
{
    // Read without changing it: umask(2) can only be asked by setting it.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The rules by which the user may replace an existing file.
bool mayWrite(const QByteArray &target, const struct stat &st, QString *why)
{
    if ((st.st_mode & 0222) == 0) {
        *why = QStringLiteral("The file is read-only");
        return false;
    }
    if (userAccess(target, W_OK) != 0) {
        *why = errnoText(errno);
        return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes, const QByteArray &file, bool notify, int *err)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qsizetype piece = qMin(ChunkSize, bytes.size() - done);
        const ssize_t n = writeAt(fd, bytes.constData() + done, size_t(piece), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : EIO;
            return false;
        }
        done += n;
        if (notify && g_afterWrite)
            g_afterWrite(file);
    }
    return true;
}

// ".<stem>.<kind>-<pid>-<random>" beside the target, created private to its
// owner; -1 with errno set when the folder refuses.
int createBeside(const QByteArray &folder, const QByteArray &stem, const char *kind, mode_t mode, QByteArray *created)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray path = folder + "/." + stem + '.' + kind + '-' + QByteArray::number(::getpid()) + '-'
                                + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            *created = path;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// What saves of the same file left behind when their process was killed: our
// own naming, a process that no longer runs (or this one), a regular file.
QList<QByteArray> leftoversOf(const QByteArray &folder, const QByteArray &stem, const char *kind)
{
    QList<QByteArray> found;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return found;
    const QByteArray prefix = '.' + stem + '.' + kind + '-';
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        bool ok = false;
        const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
        const QByteArray random = rest.mid(dash + 1);
        if (!ok || pid <= 0 || random.isEmpty()
            || !std::all_of(random.begin(), random.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }))
            continue;
        if (pid != ::getpid() && !(::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            found.append(path);
    }
    ::closedir(dir);
    return found;
}

// Only the user's own: a file of our naming that another user put there is
// not ours to remove (nor, see findKeptCopy, to believe).
void removeLeftovers(const QByteArray &folder, const QByteArray &stem, const char *kind)
{
    for (const QByteArray &path : leftoversOf(folder, stem, kind)) {
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

// Where the copies of a file's old content lie: beside it, named after it;
// or in the state folder, where the name also carries a digest of the file's
// path, so that pages of one name in two folders keep apart.
struct KeptPlace
{
    QByteArray folder;
    QByteArray stem;
};

KeptPlace besidePlace(const QByteArray &target)
{
    return {folderOf(target), nameOf(target).left(MaxStemBytes)};
}

std::optional<KeptPlace> statePlace(const QByteArray &target, bool create, QString *why = nullptr)
{
    const QString folder = privateStateFolder(create, why);
    if (folder.isEmpty())
        return std::nullopt;
    const QByteArray digest = QCryptographicHash::hash(target, QCryptographicHash::Sha256).toHex().left(16);
    QByteArray stored = QFile::encodeName(folder);
    stored.chop(1);
    return KeptPlace{stored, (digest + '.' + nameOf(target)).left(MaxStemBytes)};
}

// The places where copies of target may lie now (the state folder only when
// it exists already).
QList<KeptPlace> keptPlaces(const QByteArray &target)
{
    QList<KeptPlace> places{besidePlace(target)};
    if (const std::optional<KeptPlace> state = statePlace(target, false))
        places.append(*state);
    return places;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum class Step { Done, Failed, InPlace, Changed };

// The stamp a write keeps: the file as the descriptor shows it now, once its
// last step (a rename, a sync) is done, so that step's change of status is
// its own. Should another program have written meanwhile, the size or the
// modification time moved since lastOwn, the file as this write last left
// it: that stamp is kept instead, so the next look asks.
FileStamp stampOfOwnWrite(int fd, const FileStamp &lastOwn)
{
    const FileStamp now = FileStamp::ofDescriptor(fd);
    return now.size == lastOwn.size && now.modifiedNs == lastOwn.modifiedNs ? now : lastOwn;
}

// The usual way: a complete private copy renamed over the target.
Step replaceByRename(const QByteArray &target, const QByteArray &stem, const struct stat *old, mode_t finalMode,
                     const QByteArray &bytes, const Report &report, FileStamp *written)
{
    const QString shown = QFile::decodeName(target);
    const QByteArray folder = folderOf(target);
    QByteArray temp;
    const int fd = createBeside(folder, stem, "tmp", old ? (0600 & old->st_mode) : 0600, &temp);
    if (fd < 0) {
        const int err = errno;
        if (old && (err == EACCES || err == EPERM))
            return Step::InPlace;
        report.fail(QStringLiteral("Cannot create a file in %1").arg(QFile::decodeName(folder)), err);
        return Step::Failed;
    }
    auto discard = [&] {
        ::close(fd);
        ::unlink(temp.constData());
    };
    if (old) {
        struct stat made {};
        if (::fstat(fd, &made) == 0 && (made.st_uid != old->st_uid || made.st_gid != old->st_gid)
            && changeOwner(fd, old->st_uid, old->st_gid) != 0) {
            // The file would change hands: keep it, and write into it instead.
            discard();
            return Step::InPlace;
        }
    }
    int err = 0;
    bool complete = writeAll(fd, bytes, temp, true, &err);
    if (complete && ::fsync(fd) != 0) {
        complete = false;
        err = errno;
    }
    if (!complete) {
        discard();
        report.fail(QStringLiteral("Cannot write %1").arg(shown), err);
        return Step::Failed;
    }
    // Last, since a change of owner clears the set-id bits. Should it fail,
    // the file merely stays private.
    ::fchmod(fd, finalMode);
    if (g_beforeCommit)
        g_beforeCommit(target);
    // The last look: what another program wrote while the new bytes were
    // written and synced would otherwise go with the old inode.
    if (!unchangedOnDisk(target, report)) {
        discard();
        return Step::Changed;
    }
    const FileStamp beforeRename = FileStamp::ofDescriptor(fd);
    if (::rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        discard();
        report.fail(QStringLiteral("Cannot replace %1").arg(shown), err);
        return Step::Failed;
    }
    if (g_afterRename)
        g_afterRename(target);
    // Taken after the rename, which sets the status-change time.
    const FileStamp stamp = stampOfOwnWrite(fd, beforeRename);
    // The bytes were synced before the rename: nothing is left for close to
    // report.
    ::close(fd);
    syncFolder(folder);
    if (written)
        *written = stamp;
    return Step::Done;
}

// A complete copy of the old content in place (".<stem>.orig-<pid>-
// <random>"). It is written under a temporary name and renamed once synced,
// so a copy of that name is always whole; empty, with err set, when no copy
// could be made.
QByteArray keepOldContent(const KeptPlace &place, const struct stat &old, const QByteArray &oldBytes, int *err)
{
    QByteArray partial;
    const int fd = createBeside(place.folder, place.stem, "tmp", 0600 & old.st_mode, &partial);
    if (fd < 0) {
        *err = errno;
        return {};
    }
    bool kept = writeAll(fd, oldBytes, partial, true, err);
    if (kept && ::fsync(fd) != 0) {
        kept = false;
        *err = errno;
    }
    ::close(fd);
    const QByteArray tmpMark = '.' + place.stem + ".tmp-";
    const QByteArray copy = place.folder + "/." + place.stem + ".orig-" + nameOf(partial).mid(tmpMark.size());
    if (kept && ::rename(partial.constData(), copy.constData()) != 0) {
        kept = false;
        *err = errno;
    }
    if (!kept) {
        ::unlink(partial.constData());
        return {};
    }
    syncFolder(place.folder);
    return copy;
}

// Permission refused says only that the folder is not the user's; a full
// disk, a read-only file system or a failing device says what to mend.
bool tellsMore(int err)
{
    return err != 0 && err != EACCES && err != EPERM;
}

// The old content kept beside the target, or, where no copy can lie there (a
// folder the user may not write, no room on its disk), in the user's state
// folder. Empty with why set when neither takes it.
QByteArray keepOldContentSomewhere(const QByteArray &target, const struct stat &old, const QByteArray &oldBytes,
                                   QString *why)
{
    const KeptPlace beside = besidePlace(target);
    int besideErr = 0;
    if (userAccess(beside.folder, W_OK | X_OK) != 0)
        besideErr = errno;
    else if (QByteArray copy = keepOldContent(beside, old, oldBytes, &besideErr); !copy.isEmpty())
        return copy;
    QString stateWhy;
    int stateErr = 0;
    if (const std::optional<KeptPlace> state = statePlace(target, true, &stateWhy)) {
        if (QByteArray copy = keepOldContent(*state, old, oldBytes, &stateErr); !copy.isEmpty()) {
            // The folder may be new: its own name must outlast a crash too.
            syncFolder(folderOf(state->folder));
            return copy;
        }
    }
    if (tellsMore(besideErr) || (!tellsMore(stateErr) && stateWhy.isEmpty()))
        *why = errnoText(besideErr ? besideErr : EACCES);
    else
        *why = stateErr ? errnoText(stateErr) : stateWhy;
    return {};
}

// Writing into the target keeps its inode, links, owner and mode. A complete
// copy of the old content is on disk first, so a killed write leaves either
// the old file, the new one, or a kept copy that opening the file offers back
// (findKeptCopy). The copy goes only once the new content is synced; the old
// content is put back when the write fails.
Step writeInPlace(const QByteArray &target, const struct stat &old, const QByteArray &bytes, const Report &report,
                  FileStamp *written)
{
    const QString shown = QFile::decodeName(target);
    auto failed = [&](const QString &why) {
        report.fail(QStringLiteral("Cannot write %1").arg(shown), why);
        return Step::Failed;
    };
    // One descriptor reads the old content and writes the new, so both are
    // of the same file, and a pipe that took its place is not waited on.
    QString why;
    const int fd = openRegularFile(target, &why, nullptr, O_RDWR);
    if (fd < 0)
        return failed(why);
    QByteArray oldBytes;
    if (!readDescriptor(fd, &oldBytes, &why)) {
        ::close(fd);
        report.fail(QStringLiteral("Cannot read %1").arg(shown), why);
        return Step::Failed;
    }
    // Without a copy a crash could leave neither text: refuse instead.
    const QByteArray backup = keepOldContentSomewhere(target, old, oldBytes, &why);
    if (backup.isEmpty()) {
        ::close(fd);
        return failed(why);
    }
    auto dropBackup = [&] {
        ::unlink(backup.constData());
        syncFolder(folderOf(backup));
    };
    if (g_beforeCommit)
        g_beforeCommit(target);
    // The last look, now that the copy is kept: a change since the caller's
    // stamp (also one while the old content was read and copied) stops here,
    // before a byte of the file changes.
    if (!unchangedOnDisk(target, report)) {
        ::close(fd);
        dropBackup();
        return Step::Changed;
    }
    // A full disk shows here, before a byte of the file has changed.
    if (bytes.size() > oldBytes.size() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno == ENOSPC) {
        ::close(fd);
        dropBackup();
        return failed(errnoText(ENOSPC));
    }
    int err = 0;
    bool complete = writeAll(fd, bytes, target, true, &err);
    if (complete && ::ftruncate(fd, off_t(bytes.size())) != 0) {
        complete = false;
        err = errno;
    }
    const FileStamp lastWrite = FileStamp::ofDescriptor(fd);
    if (complete && ::fsync(fd) != 0) {
        complete = false;
        err = errno;
    }
    if (!complete) {
        int ignored = 0;
        const bool restored = writeAll(fd, oldBytes, target, false, &ignored)
                              && ::ftruncate(fd, off_t(oldBytes.size())) == 0 && ::fsync(fd) == 0;
        ::close(fd);
        QString reason = errnoText(err);
        if (restored)
            dropBackup();
        else
            reason += QStringLiteral(" (the old content is kept in %1)").arg(QFile::decodeName(backup));
        return failed(reason);
    }
    const FileStamp stamp = stampOfOwnWrite(fd, lastWrite);
    // The new content is synced: the copy has served.
    dropBackup();
    if (::close(fd) != 0)
        return failed(errnoText(errno));
    if (written)
        *written = stamp;
    return Step::Done;
}

Step writeResolved(const QByteArray &target, const QByteArray &bytes, const Report &report, FileStamp *written)
{
    const QString shown = QFile::decodeName(target);
    const QByteArray name = nameOf(target);
    if (name.isEmpty()) {
        report.fail(QStringLiteral("Cannot write %1").arg(shown), EISDIR);
        return Step::Failed;
    }
    const QByteArray folder = folderOf(target);
    const QByteArray stem = name.left(MaxStemBytes);

    // Before anything is written: the caller's text was made from the file as
    // it was, and a change since then is the caller's to ask about.
    if (!unchangedOnDisk(target, report))
        return Step::Changed;
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) {
        report.fail(QStringLiteral("Cannot write %1").arg(shown), errno);
        return Step::Failed;
    }
    // Renaming over a device, a pipe or a folder would replace it rather than
    // write into it: refuse instead.
    if (exists && !S_ISREG(old.st_mode)) {
        report.fail(QStringLiteral("%1 is not a regular file").arg(shown),
                    S_ISDIR(old.st_mode) ? errnoText(EISDIR) : notARegularFileReason());
        return Step::Failed;
    }
    QString why;
    if (exists && !mayWrite(target, old, &why)) {
        report.fail(QStringLiteral("Cannot write %1").arg(shown), why);
        return Step::Failed;
    }

    const QList<KeptPlace> places = keptPlaces(target);
    for (const KeptPlace &place : places)
        removeLeftovers(place.folder, place.stem, "tmp");
    const mode_t finalMode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    // A rename would give the other names of the file the old text, and
    // cannot happen in a folder the user may not write.
    bool inPlace = exists && (old.st_nlink > 1 || userAccess(folder, W_OK | X_OK) != 0);
    if (!inPlace) {
        const Step step = replaceByRename(target, stem, exists ? &old : nullptr, finalMode, bytes, report, written);
        if (step != Step::InPlace && step != Step::Done)
            return step;
        inPlace = step == Step::InPlace;
    }
    if (inPlace) {
        const Step step = writeInPlace(target, old, bytes, report, written);
        if (step != Step::Done)
            return step;
    }
    // Kept copies of killed saves go once a complete new content stands.
    for (const KeptPlace &place : keptPlaces(target))
        removeLeftovers(place.folder, place.stem, "orig");
    return Step::Done;
}

Step writeNamed(const QString &path, const QByteArray &bytes, const Report &report, FileStamp *written)
{
    if (path.isEmpty()) {
        report.fail(QStringLiteral("Cannot write"), QStringLiteral("No file name given"));
        return Step::Failed;
    }
    return writeResolved(resolveTarget(QFile::encodeName(path)), bytes, report, written);
}

} // namespace

namespace safefile_seams {
void setChangeOwner(ChangeOwner change) { g_changeOwner = change; }
void setAfterWrite(AfterWrite hook) { g_afterWrite = hook; }
void setBeforeCommit(BeforeCommit hook) { g_beforeCommit = hook; }
void setAfterRename(BeforeCommit hook) { g_afterRename = hook; }
void setWrite(Write write) { g_write = write; }
} // namespace safefile_seams

bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error, QString *reason,
                     FileStamp *written)
{
    CheckedWrite write;
    if (writeFileChecked(path, bytes, write) == WriteResult::Written) {
        if (written)
            *written = write.written;
        return true;
    }
    if (error)
        *error = write.error;
    if (reason)
        *reason = write.reason;
    return false;
}

WriteResult writeFileChecked(const QString &path, const QByteArray &bytes, CheckedWrite &write)
{
    const Report report{&write.error, &write.reason, write.expected ? &*write.expected : nullptr, &write.found};
    switch (writeNamed(path, bytes, report, &write.written)) {
    case Step::Done:
        return WriteResult::Written;
    case Step::Changed:
        return WriteResult::Changed;
    case Step::Failed:
    case Step::InPlace:
        break;
    }
    return WriteResult::Failed;
}

std::optional<KeptCopy> findKeptCopy(const QString &path, QStringList *ignored)
{
    const QByteArray target = resolveTarget(QFile::encodeName(path));
    if (nameOf(target).isEmpty())
        return std::nullopt;
    QByteArray current;
    const int currentFd = openRegularFile(target, nullptr);
    const bool haveCurrent = currentFd >= 0 && readDescriptor(currentFd, &current);
    if (currentFd >= 0)
        ::close(currentFd);
    std::optional<KeptCopy> newest;
    for (const KeptPlace &place : keptPlaces(target)) {
        for (const QByteArray &copy : leftoversOf(place.folder, place.stem, "orig")) {
            // Checked and read on one descriptor, so what is checked is what
            // is read.
            struct stat st {};
            const int fd = openRegularFile(copy, nullptr, &st, O_NOFOLLOW);
            if (fd < 0)
                continue;
            if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
                ::close(fd);
                if (ignored)
                    ignored->append(QFile::decodeName(copy));
                continue;
            }
            QByteArray kept;
            const bool read = readDescriptor(fd, &kept);
            ::close(fd);
            if (!read)
                continue;
            // The write it guarded did not change the file after all: nothing to offer.
            if (haveCurrent && kept == current) {
                ::unlink(copy.constData());
                continue;
            }
            const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtim.tv_sec));
            if (!newest || time > newest->time)
                newest = KeptCopy{QFile::decodeName(copy), time, std::move(kept)};
        }
    }
    return newest;
}

bool mayWriteFile(const QString &path, QString *reason)
{
    const QByteArray target = resolveTarget(QFile::encodeName(path));
    struct stat st {};
    if (::stat(target.constData(), &st) != 0)
        return true;
    QString why;
    if (!S_ISREG(st.st_mode))
        why = S_ISDIR(st.st_mode) ? errnoText(EISDIR) : notARegularFileReason();
    else if (mayWrite(target, st, &why))
        return true;
    if (reason)
        *reason = why;
    return false;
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

bool copyFileAtomic(const QString &source, const QString &target, QString *error, QString *reason)
{
    const Report report{error, reason};
    if (sameFile(source, target))
        return report.fail(QStringLiteral("Cannot copy %1 onto %2").arg(source, target), QStringLiteral("They are the same file"));
    QByteArray bytes;
    QString why;
    if (!readRegularFile(source, &bytes, &why))
        return report.fail(QStringLiteral("Cannot read %1").arg(source), why);
    return writeFileAtomic(target, bytes, error, reason);
}

} // namespace qv
