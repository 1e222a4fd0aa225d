#pragma once
// The bound on the program's data files (editor settings, code templates, the
// tag and CSS libraries). Each holds a few dozen KB; one far larger is no such
// file, and reading it would hold up the start for seconds and take memory
// many times its size. Such a file is reported and skipped.
#include <QString>
#include <QStringList>

class QFile;

namespace qv {

constexpr qint64 MaxDataFileBytes = qint64(4) << 20;

// Whether path is a file larger than a data file can sensibly be.
bool dataFileTooLarge(const QString &path);
// "<path> is larger than 4 MB, ..." for the file of that name.
QString dataFileTooLargeText(const QString &path);
// The notice for those of the named files in folder that are too large, one
// line each; empty when there are none.
QString oversizedDataFilesNotice(const QString &folder, const QStringList &names);

// Reads what is left of an open data file, at most maxBytes + 1 bytes: one
// byte past the bound shows a file that grew since its size was checked, and
// no more of it is read. Every data file is read through here.
QByteArray readDataFile(QFile &file, qint64 maxBytes = MaxDataFileBytes);
// The bytes readDataFile took from the file at path in this process: how a
// test tells that a file was skipped unread, however fast reading it would be.
qint64 dataFileBytesRead(const QString &path);

} // namespace qv
