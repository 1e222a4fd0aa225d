#include "projects/runnablefile.h"

#include "projects/projectpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace qv::projects {

bool isRunnableFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.isExecutable())
        return true;
    static const QStringList programs = {
        QStringLiteral(".desktop"), QStringLiteral(".sh"),  QStringLiteral(".bash"), QStringLiteral(".cgi"),
        QStringLiteral(".pl"),      QStringLiteral(".py"),  QStringLiteral(".rb"),   QStringLiteral(".exe"),
        QStringLiteral(".bat"),     QStringLiteral(".cmd"), QStringLiteral(".com"),  QStringLiteral(".jar"),
        QStringLiteral(".run"),     QStringLiteral(".bin"), QStringLiteral(".appimage"), QStringLiteral(".so"),
        QStringLiteral(".msi"),     QStringLiteral(".vbs"), QStringLiteral(".ps1"),
    };
    if (programs.contains(lowerExtension(path)))
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

} // namespace qv::projects
