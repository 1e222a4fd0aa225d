/*
 * Shortens a path in steps. It is kept whole if it fits, and cut in the middle if it splits into
 * fewer than three parts. Otherwise, leading folders after the root are dropped one at a time
 * behind "...".
 */
#include "imagelib/pathshortening.h"

#include <QFontMetrics>
#include <QStringList>

namespace qv::imagelib {

QString shortenPath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QChar sep = QLatin1Char('/');
    QStringList parts = path.split(sep);
    if (parts.size() < 3)
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    // parts: root ("" for "/"), folders..., name
    const QString root = parts.takeFirst();
    const QString name = parts.takeLast();
    const QString dots = QStringLiteral("...");
    // Example: "/home/a/b/pic.png" tries "/.../a/b/pic.png", then "/.../b/pic.png", then
    // "/.../pic.png"; when none fits, the last form is cut at its right end.
    while (!parts.isEmpty()) {
        parts.removeFirst();
        QStringList shown{root, dots};
        shown += parts;
        shown << name;
        const QString candidate = shown.join(sep);
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    return metrics.elidedText(QStringList{root, dots, name}.join(sep), Qt::ElideRight, width);
}

} // namespace qv::imagelib
