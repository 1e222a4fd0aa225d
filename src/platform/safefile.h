#pragma once
// Writing and copying files so that a failure never leaves a truncated target
// and another user never sees the new bytes.
//
// The bytes go to a temporary file in the target's folder (".<name>.tmp-<pid>-
// <random>"), created readable by its owner only (0600, or the target's mode
// when that is stricter) before a byte is written; the target's owner, group
// and mode are put on it and it is renamed over the target once complete.
// Symbolic links are followed: the file they point to is replaced.
//
// Where a rename would change what the target is, the file is written in place
// instead: a file with more than one hard link, a file whose owner or group the
// new file cannot be given, and a file in a folder the user cannot write to.
// A complete copy of its old content is kept first (".<name>.orig-<pid>-
// <random>", which appears only once complete): beside the file, or, where
// no copy can lie there, in the user's state folder (privatefolder.h) under a
// name that also carries a digest of the file's path. It is removed once the
// new content is synced; the old content is put back when the write fails. So
// a process killed at any moment leaves the old file, the new one, or a kept
// copy that findKeptCopy finds. Without room for that copy anywhere nothing is
// written.
//
// A file that the user may not write is refused before anything is written:
// one without any write permission bit (the read-only mark, which holds for
// every user, root included) or one the user has no right to write.
// Temporary files and copies of our own naming, and of the user's own, that a
// killed save left behind are removed on the next save of the same file.
//
// Errors: error receives a sentence naming the file; reason, when given,
// receives the system's reason alone ("No space left on device").
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/filestamp.h"

#include <optional>

#include <sys/types.h>

namespace qv {

// written, when given, receives the stamp of the file as written, so that a
// later change by another program can be told from this write.
bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                     QString *reason = nullptr, FileStamp *written = nullptr);

// A write that goes ahead only while the file is as the caller last read or
// wrote it. The file is compared with expected before anything is written,
// and again at the last moment: just before the rename, or, in place, once the
// copy of its old content is kept and before a byte of the file changes. A
// change found either time stops the write, with nothing of the file changed.
// Without expected, whatever is there is written over.
struct CheckedWrite
{
    std::optional<FileStamp> expected;
    QString error;     // Failed: a sentence naming the file and the reason
    QString reason;    // Failed: the system's reason alone
    FileStamp written; // Written: the file as this write left it
    FileStamp found;   // Changed: the file as it was found
};
enum class WriteResult { Written, Failed, Changed };
WriteResult writeFileChecked(const QString &path, const QByteArray &bytes, CheckedWrite &write);
// Copies source onto target through a temporary file. Refuses (false, error
// set) when both name the same file after resolving links and spellings.
bool copyFileAtomic(const QString &source, const QString &target, QString *error = nullptr,
                    QString *reason = nullptr);
bool sameFile(const QString &a, const QString &b);

// The old content that an in-place write of path kept and a killed process
// left behind, beside it or in the state folder (the newest when there are
// several), with its bytes as they were checked. Only a copy of the user's
// own that no other user may write counts: any other file of that naming
// (which another user may have put in a shared folder) is never offered, and
// is named in ignored when given. A kept copy equal to the file as it stands
// is removed and not reported.
struct KeptCopy
{
    QString path;
    QDateTime time;
    QByteArray bytes;
};
std::optional<KeptCopy> findKeptCopy(const QString &path, QStringList *ignored = nullptr);

// Whether the user may replace the existing file at path by the rules above;
// false with the reason when not. A missing file gives true.
bool mayWriteFile(const QString &path, QString *reason = nullptr);

// Seams for tests, which run as root, for whom chown always succeeds (the
// user's rights are asked through userAccess, platform/useraccess.h). Each
// setter takes nullptr to restore the real call.
namespace safefile_seams {
// fchown(2) of the temporary file, to give it the target's owner and group.
using ChangeOwner = int (*)(int fd, uid_t owner, gid_t group);
void setChangeOwner(ChangeOwner change);
// Called after each piece of the new bytes (or of the kept copy of the old) is
// written, with the file written to.
using AfterWrite = void (*)(const QByteArray &writtenFile);
void setAfterWrite(AfterWrite hook);
// Called with the target once the new bytes (in place: the kept copy) are
// ready, just before the last look at the target and its replacement.
using BeforeCommit = void (*)(const QByteArray &target);
void setBeforeCommit(BeforeCommit hook);
// Called with the target just after the rename put the new file in its place,
// before the write's stamp is taken.
void setAfterRename(BeforeCommit hook);
// pwrite(2), for every write of a file's bytes (a full disk, a failing one).
using Write = ssize_t (*)(int fd, const void *data, size_t size, off_t offset);
void setWrite(Write write);
} // namespace safefile_seams

} // namespace qv
