/*
 * Formats the status-bar panel texts and shortens a document path to a given width. shortenPath
 * splits the path at its last slash. While the text is too wide, cutFirstFolder strips one more
 * leading folder on each pass. The loop ends when the text fits or no folder is left.
 */
#include "app/statuspanels.h"

namespace qv {

namespace {

const QString kEllipsis = QStringLiteral("...");

// "/a/b/c/" -> "/.../b/c/" -> "/.../c/" -> "/.../"; a folder part without a
// root loses its first folder the same way, and "..." alone goes entirely.
QString cutFirstFolder(QString folder)
{
    if (folder == QLatin1String("/"))
        return QString();
    const bool root = folder.startsWith(QLatin1Char('/'));
    if (root)
        folder.remove(0, 1);
    if (folder.startsWith(kEllipsis + QLatin1Char('/')))
        folder.remove(0, 4);
    const int slash = folder.indexOf(QLatin1Char('/'));
    folder = slash < 0 ? QString() : kEllipsis + QLatin1Char('/') + folder.mid(slash + 1);
    if (root && !folder.isEmpty())
        folder.prepend(QLatin1Char('/'));
    return folder;
}

} // namespace

QString caretPanelText(int line, int column)
{
    return QString::number(line) + QStringLiteral(" : ") + QString::number(column);
}

QString insertModePanelText(bool overwrite)
{
    return overwrite ? QStringLiteral("Overwrite") : QStringLiteral("Insert");
}

QString modifiedPanelText(bool modified)
{
    return modified ? QStringLiteral("Modified") : QString();
}

QString sizePanelText(qint64 bytes)
{
    return QStringLiteral("Size: ") + QString::number(bytes) + QStringLiteral(" bytes");
}

QString shortenPath(const QString &path, int maxWidth, const std::function<int(const QString &)> &textWidth)
{
    // With no slash, slash is -1, so folder is empty, the loop never runs and the path comes back
    // unchanged.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    QString result = path;
    while (!folder.isEmpty() && textWidth(result) > maxWidth) {
        // cutFirstFolder would turn "/.../" straight into an empty folder; this case adds the
        // ".../index.html" step first.
        folder = folder == QLatin1String("/.../") ? kEllipsis + QLatin1Char('/') : cutFirstFolder(folder);
        result = folder + name;
    }
    return result;
}

} // namespace qv
