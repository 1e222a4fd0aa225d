#include "platform/softassert.h"

#include <QDebug>

namespace qv {

void softAssertFailed(const QString &what, const char *file, int line)
{
    qCritical().noquote() << QStringLiteral("Check failed: %1 (%2:%3)").arg(what, QString::fromUtf8(file)).arg(line);
}

} // namespace qv
