/*
 * Decides whether a path would run as a program, trying the cheap tests first: the run bit on a
 * regular file, then a listed extension, and only then reading the file's first two bytes for
 * "#!".
 */
#include "projects/runnablefile.h"

#include "platform/regularfile.h"
#include "projects/projectpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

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
    // lowerExtension lower-cases, so "Setup.EXE" and "x.AppImage" match their entries here.
    if (programs.contains(lowerExtension(path)))
        return true;
    // A pipe in the entry's place is not waited on.
    const int fd = openRegularFile(QFile::encodeName(path), nullptr);
    // A path that cannot be opened by openRegularFile counts as not runnable.
    if (fd < 0)
        return false;
    char head[2] = {};
    // Exactly two bytes at offset 0 must read back, so an empty or one-byte file is never a
    // script.
    const bool script = ::pread(fd, head, sizeof head, 0) == 2 && head[0] == '#' && head[1] == '!';
    ::close(fd);
    return script;
}

} // namespace qv::projects
