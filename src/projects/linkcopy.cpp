#include "projects/linkcopy.h"

#include "platform/safefile.h"
#include "projects/projectpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv::projects {

QString linkTarget(const QString &path)
{
    QString current = cleanAbsolutePath(path);
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = cleanAbsolutePath(info.symLinkTarget());
    }
    return resolvedPath(current);
}

bool replaceLinkWithCopy(const QString &source, const QString &link, QString *error)
{
    // The copy is made under a fresh name beside the link, which no link can
    // stand in for, and then renamed over the link: a rename replaces the
    // link itself, never the file it points to.
    const QFileInfo info(link);
    const QString fresh = info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".new-")
                          + QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!copyFileAtomic(source, fresh, error))
        return false;
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) != 0) {
        const int err = errno;
        QFile::remove(fresh);
        if (error)
            *error = QStringLiteral("Cannot replace %1: %2").arg(link, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    return true;
}

} // namespace qv::projects
