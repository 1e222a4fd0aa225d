#include "print/printwait.h"

#include <QFileInfo>

namespace qv {

TPrintWait::TPrintWait(const QString &label, QWidget *owner)
    : TLongWorkWait(QStringLiteral("Print Progress"), label, owner, QStringLiteral("frmPrinting"))
{
}

QString TPrintWait::CountingLabel(const QString &documentName)
{
    return QStringLiteral("Counting the pages of %1").arg(QFileInfo(documentName).fileName());
}

QString TPrintWait::PrintingLabel(const QString &documentName)
{
    return QStringLiteral("Printing %1").arg(QFileInfo(documentName).fileName());
}

PrintStop TPrintWait::stop()
{
    return [this](int done, int total) {
        SetProgress(done, total);
        return ShouldStop();
    };
}

} // namespace qv
