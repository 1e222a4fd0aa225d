/*
 * Gives the program its application name, its desktop file name and its window icon, read from a
 * file in the data folder.
 */
#include "app/programidentity.h"

#include "platform/desktopentry.h"

#include <QGuiApplication>

namespace qv {

QString programTitle()
{
    return QStringLiteral("Quorvane");
}

void setProgramIdentity()
{
    QGuiApplication::setApplicationName(programTitle());
    QGuiApplication::setDesktopFileName(desktop::applicationId());
}

QIcon programIcon(const QString &dataDir)
{
    // dataDir must end with a separator, since the file name is appended to it directly.
    return QIcon(dataDir + QStringLiteral("quorvane.png"));
}

} // namespace qv
