#pragma once
// The bound on the program's data files (editor settings, code templates, the
// tag and CSS libraries). Each holds a few dozen KB; one far larger is no such
// file, and reading it would hold up the start for seconds and take memory
// many times its size. Such a file is reported and skipped.
#include <QString>
#include <QStringList>

namespace qv {

constexpr qint64 MaxDataFileBytes = qint64(4) << 20;

// Whether path is a file larger than a data file can sensibly be.
bool dataFileTooLarge(const QString &path);
// "<path> is larger than 4 MB, ..." for the file of that name.
QString dataFileTooLargeText(const QString &path);
// The notice for those of the named files in folder that are too large, one
// line each; empty when there are none.
QString oversizedDataFilesNotice(const QString &folder, const QStringList &names);

} // namespace qv
