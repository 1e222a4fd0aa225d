/*
 * Splits PATH at ':' and keeps only non-empty absolute entries; with none left it returns empty,
 * rather than letting findExecutable fall back to its default search.
 */
#include "platform/pathprograms.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace qv {

QString findProgramOnPath(const QString &name)
{
    QStringList folders;
    for (const QString &folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'))) {
        if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
            folders << folder;
    }
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}

} // namespace qv
