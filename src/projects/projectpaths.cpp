/*
 * Path helpers for strings with "/" separators. They turn paths into folders ending with "/" and
 * into entries relative to a base. They also test whether a path lies inside a folder once
 * symbolic links are followed. isInsideFolder compares two resolvedPath results, and resolvedPath
 * builds on cleanAbsolutePath, so ".." and links are both settled before the prefix test.
 */
#include "projects/projectpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace qv::projects {

QString toSlashes(const QString &path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString folderPath(const QString &folder)
{
    // Kept empty rather than made absolute, which would give the current folder.
    if (folder.isEmpty())
        return QString();
    // "/a/b/../c" becomes "/a/c/".
    QString cleaned = cleanAbsolutePath(folder);
    if (!cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    return cleaned;
}

QString folderOf(const QString &filePath)
{
    const int slash = filePath.lastIndexOf(QLatin1Char('/'));
    // "/a/b.txt" gives "/a/"; a name with no slash gives an empty folder.
    return slash < 0 ? QString() : filePath.left(slash + 1);
}

QString fileNameOf(const QString &filePath)
{
    // With no slash lastIndexOf gives -1, so the whole string is the name.
    return filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString lowerExtension(const QString &fileName)
{
    const QString name = fileNameOf(fileName);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the name is searched, so "/x.d/file" has no extension; "A.HTML" gives ".html".
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString relativePath(const QString &baseFolder, const QString &path)
{
    const QString &target = path;
    // Relative paths and an empty base are returned unchanged.
    if (baseFolder.isEmpty() || !QDir::isAbsolutePath(target))
        return target;
    const QStringList base = QDir::cleanPath(baseFolder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList parts = QDir::cleanPath(target).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString name = parts.isEmpty() ? QString() : parts.takeLast();
    qsizetype shared = 0;
    // Compared case-sensitively, part by part. For base "/site/root/" and "/site/other/a.js", one
    // part is shared, giving "../other/a.js".
    while (shared < base.size() && shared < parts.size() && base[shared] == parts[shared])
        ++shared;
    QString result;
    for (qsizetype i = shared; i < base.size(); ++i)
        result += QStringLiteral("../");
    for (qsizetype i = shared; i < parts.size(); ++i)
        result += parts[i] + QLatin1Char('/');
    return result + name;
}

QString fileUrlOfFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("file:///");
    // folderPath is absolute, so it brings the third slash itself.
    return QStringLiteral("file://") + folderPath(folder);
}

QString cleanAbsolutePath(const QString &path)
{
    QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    // Strips leading ".." above the top: "/../x" becomes "/x" and "/.." becomes "/", while "/..x"
    // is kept.
    while (cleaned.startsWith(QLatin1String("/..")) && (cleaned.size() == 3 || cleaned.at(3) == QLatin1Char('/')))
        cleaned = cleaned.size() == 3 ? QStringLiteral("/") : cleaned.mid(3);
    return cleaned;
}

// Resolves the part of the path that exists, so that a link inside the
// folder pointing elsewhere is seen for what it is; a link whose target is
// missing is followed too, since creating below it would land there.
QString resolvedPath(const QString &path)
{
    QString cleaned = cleanAbsolutePath(path);
    // Follows at most 40 links, then returns the last path unresolved, so a link loop ends.
    for (int hops = 0; hops < 40; ++hops) {
        QString existing = cleaned;
        QString rest;
        // Walks up until it meets a part that exists or is a dangling link, keeping the missing
        // tail in rest.
        while (existing != QLatin1String("/") && !QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
            const int slash = existing.lastIndexOf(QLatin1Char('/'));
            rest = existing.mid(slash) + rest;
            existing = slash <= 0 ? QStringLiteral("/") : existing.left(slash);
        }
        const QFileInfo info(existing);
        if (!info.exists() && info.isSymLink()) {
            cleaned = cleanAbsolutePath(info.symLinkTarget() + rest);
            continue;
        }
        const QString canonical = info.canonicalFilePath();
        // canonicalFilePath resolves links in the existing part; it is empty on failure, and the
        // unresolved part is used then.
        return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
    }
    return cleaned;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString inner = resolvedPath(path);
    QString outer = resolvedPath(folder);
    if (inner == outer)
        return true;
    // The trailing "/" keeps "/site/rootx" from counting as inside "/site/root".
    if (!outer.endsWith(QLatin1Char('/')))
        outer += QLatin1Char('/');
    return inner.startsWith(outer);
}

bool hasDrivePrefix(const QString &path)
{
    // Matches "C:", "c:/x" and "C:\x", but not "C:x".
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    return drive.match(path).hasMatch();
}

} // namespace qv::projects
