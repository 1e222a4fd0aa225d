#pragma once
// Opening a file for reading only when it is a regular file. A pipe or a
// device can take a page's place at any time (rm page.html; mkfifo page.html),
// and opening a pipe blocks until something writes to it: the file is opened
// without waiting, checked on the descriptor itself, and only then read.
#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/stat.h>

namespace qv {

// The reason given for a file that is no folder and no regular file.
QString notARegularFileReason();

// A descriptor open for reading on path, in blocking mode, when path names a
// regular file; -1 otherwise, with why receiving the system's reason ("No
// such file or directory", "Is a directory") or notARegularFileReason(). st,
// when given, receives the descriptor's status. flags are added to the
// opening's (O_RDWR to write as well, O_NOFOLLOW to refuse a link).
int openRegularFile(const QByteArray &path, QString *why, struct stat *st = nullptr, int flags = 0);

// The whole file at path when it is a regular file; false with why set
// otherwise or when the read fails.
bool readRegularFile(const QString &path, QByteArray *bytes, QString *why = nullptr);
// The same for a descriptor openRegularFile gave, read from its start.
bool readDescriptor(int fd, QByteArray *bytes, QString *why = nullptr);
// The bytes of fd from its start, handed to take a piece at a time (64 KB at
// the most) and not kept; false with why set when a read fails.
bool readPieces(int fd, const std::function<void(const char *data, qsizetype size)> &take, QString *why = nullptr);

} // namespace qv
