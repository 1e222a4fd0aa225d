#include "text/documentfile.h"

#include "text/easyeditsource.h"
#include "platform/filestamp.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"
#include "platform/userquestions.h"

#include <new>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qv {

namespace {

// The system's reason goes below, so the user learns what to change.
QString cannotCreate(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create file %1\n\n%2").arg(path, reason);
}

QString cannotOpen(const QString &path)
{
    return QStringLiteral("Cannot open file %1").arg(path);
}

// What took the page's place is named, so the user knows why.
QString notRegular(const QString &path)
{
    return cannotOpen(path) + QStringLiteral("\n\nIt is not a regular file (a folder, a pipe or a device).");
}

QString tooLarge(const QString &path, qint64 limit)
{
    return QStringLiteral("The file %1 is larger than %2 MB and cannot be opened.")
        .arg(path)
        .arg(limit / (1024 * 1024));
}

enum class ReadResult { Read, Failed, TooLarge };

// Reads the file unless it holds more than limit bytes. The size the file
// reports is room made beforehand, not a promise; a file that reports none
// (under /proc) is read in pieces of a power of two (some of those files
// take nothing else) into room that doubles as it runs out (appending piece
// by piece would copy the whole each time). No read goes more than a piece
// past limit.
ReadResult readUpTo(QFile &file, qint64 limit, QByteArray &bytes)
{
    constexpr qint64 Piece = 1 << 16;
    const qint64 reported = file.size();
    if (reported > limit)
        return ReadResult::TooLarge;
    bytes.reserve(reported > 0 ? reported + 1 : Piece);
    for (;;) {
        const qsizetype have = bytes.size();
        if (bytes.capacity() <= have)
            bytes.reserve(qMin<qint64>(limit + Piece, qMax<qint64>(2 * have, have + Piece)));
        const qint64 room = qMin<qint64>(bytes.capacity() - have, limit + Piece - have);
        bytes.resize(have + room);
        const qint64 got = file.read(bytes.data() + have, room);
        bytes.resize(have + qMax<qint64>(got, 0));
        if (got < 0)
            return ReadResult::Failed;
        if (bytes.size() > limit)
            return ReadResult::TooLarge;
        if (got == 0)
            return ReadResult::Read;
    }
}

} // namespace

namespace {

// The reading half of a load: the file's bytes, or false with the message.
bool readPage(const QString &path, QString *error, qint64 limit, FileStamp &read, QByteArray &bytes)
{
    auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // A pipe or a device in the page's place is refused without waiting on it.
    QString why;
    const int fd = openRegularFile(QFile::encodeName(path), &why);
    if (fd < 0)
        return fail(why == notARegularFileReason() || why == QString::fromLocal8Bit(std::strerror(EISDIR))
                        ? notRegular(path)
                        : cannotOpen(path));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(cannotOpen(path));
    }
    // Taken before reading: a write by another program during the read then
    // shows as a change.
    read = FileStamp::ofDescriptor(fd);
    switch (readUpTo(file, limit, bytes)) {
    case ReadResult::Failed:
        return fail(cannotOpen(path));
    case ReadResult::TooLarge:
        return fail(tooLarge(path, limit));
    case ReadResult::Read:
        break;
    }
    return true;
}

QString outOfMemory(const QString &path)
{
    return cannotOpen(path) + QStringLiteral(": there is not enough memory.");
}

} // namespace

bool loadDocument(TEasyEditSource &source, const QString &path, QString *error, qint64 limit, FileStamp *stamp)
{
    FileStamp read;
    try {
        QByteArray bytes;
        if (!readPage(path, error, limit, read, bytes))
            return false;
        source.loadEncoded(std::move(bytes));
    } catch (const std::bad_alloc &) {
        if (error)
            *error = outOfMemory(path);
        return false;
    }
    source.setFileName(path);
    if (stamp)
        *stamp = read;
    return true;
}

std::unique_ptr<DecodedDocument> readDocument(const QString &path, QString *error, qint64 limit, FileStamp *stamp,
                                              const std::function<bool(qsizetype decoded, qsizetype total)> &goOn)
{
    FileStamp read;
    std::unique_ptr<DecodedDocument> decoded;
    try {
        QByteArray bytes;
        if (!readPage(path, error, limit, read, bytes))
            return nullptr;
        const qsizetype total = bytes.size();
        decoded = TEasyEditSource::decode(std::move(bytes), [&](qsizetype done) { return !goOn || goOn(done, total); });
    } catch (const std::bad_alloc &) {
        if (error)
            *error = outOfMemory(path);
        return nullptr;
    }
    if (decoded && stamp)
        *stamp = read;
    return decoded;
}

void adoptDocument(TEasyEditSource &source, const QString &path, DecodedDocument &decoded)
{
    source.adoptDecoded(decoded);
    source.setFileName(path);
}

SaveOutcome saveDocument(TEasyEditSource &source, const QString &path, UserQuestions &questions, FileStamp *written,
                         const SaveCheck *check)
{
    TextEncoding encoding = source.encoding();
    bool lossless = true;
    QByteArray bytes = source.encodedText(encoding, &lossless);
    // A Windows-1252 file cannot hold every character that may have been typed
    // or pasted; writing '?' for them would lose text without a word. UTF-8
    // holds every character (a lone half of a surrogate pair is none, and
    // goes as '?' in any encoding): a UTF-8 page is never asked about.
    if (!lossless && encoding != TextEncoding::Utf8) {
        if (!questions.askYesNo(
                QStringLiteral("This document contains characters that Windows-1252 cannot hold. Save it as UTF-8?"),
                QStringLiteral("Save File?")))
            return SaveOutcome::Declined;
        encoding = TextEncoding::Utf8;
        bytes = QByteArray();
        bytes = source.encodedText(encoding);
    }

    CheckedWrite write;
    if (check)
        write.expected = check->expected;
    for (;;) {
        const WriteResult result = writeFileChecked(path, bytes, write);
        if (result == WriteResult::Written)
            break;
        if (result == WriteResult::Failed) {
            questions.tellError(cannotCreate(path, write.reason), QStringLiteral("Quorvane"));
            return SaveOutcome::Failed;
        }
        // Another program changed the file since it was read or written
        // here; asked each time it is found, however often that is.
        if (!check->writeOverChange(write.found))
            return SaveOutcome::Declined;
        write.expected = write.found;
    }
    if (written)
        *written = write.written;
    // The name changes only once the file is written, so a failed Save As
    // leaves the document under its old name.
    source.setEncoding(encoding);
    source.setFileName(path);
    source.setModified(false);
    return SaveOutcome::Saved;
}

} // namespace qv
