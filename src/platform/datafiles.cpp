#include "platform/datafiles.h"

#include <QFileInfo>

namespace qv {

bool dataFileTooLarge(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > MaxDataFileBytes;
}

QString dataFileTooLargeText(const QString &path)
{
    return QStringLiteral("%1 is larger than %2 MB, far more than such a file holds; it was not read.")
        .arg(path)
        .arg(MaxDataFileBytes >> 20);
}

QString oversizedDataFilesNotice(const QString &folder, const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        if (dataFileTooLarge(folder + name))
            lines << dataFileTooLargeText(folder + name);
    return lines.join(QLatin1Char('\n'));
}

} // namespace qv
