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
// A complete copy of its old content is put beside it first (".<name>.orig-
// <pid>-<random>", which appears only once complete) and removed once the new
// content is synced; the old content is put back when the write fails. So a
// process killed at any moment leaves the old file, the new one, or a kept
// copy that findKeptCopy finds. Without room for that copy nothing is written.
//
// A file that the user may not write is refused before anything is written:
// one without any write permission bit (the read-only mark, which holds for
// every user, root included) or one the user has no right to write.
// Temporary files and copies of our own naming that a killed save left behind
// are removed on the next save of the same file.
//
// Errors: error receives a sentence naming the file; reason, when given,
// receives the system's reason alone ("Permission denied").
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace qv {

struct FileStamp;

// written, when given, receives the stamp of the file as written, so that a
// later change by another program can be told from this write.
bool writeFileAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                     QString *reason = nullptr, FileStamp *written = nullptr);
// Copies source onto target through a temporary file. Refuses (false, error
// set) when both name the same file after resolving links and spellings.
bool copyFileAtomic(const QString &source, const QString &target, QString *error = nullptr,
                    QString *reason = nullptr);
bool sameFile(const QString &a, const QString &b);

// The old content that an in-place write of path kept and a killed process
// left behind (the newest when there are several). A kept copy equal to the
// file as it stands is removed and not reported.
struct KeptCopy
{
    QString path;
    QDateTime time;
};
std::optional<KeptCopy> findKeptCopy(const QString &path);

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
} // namespace safefile_seams

} // namespace qv
