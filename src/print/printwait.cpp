/*
 * Gives printing's waits their caption, window name and labels, and turns a wait into the
 * PrintStop that counting and printing call.
 */
#include "print/printwait.h"

#include "platform/frmprogress.h"

#include <QFileInfo>

namespace qv {

namespace {

const QString Caption = QStringLiteral("Print Progress");
const QString WindowName = QStringLiteral("frmPrinting");

} // namespace

TPrintWait::TPrintWait(const QString &label, QWidget *owner) : TLongWorkWait(Caption, label, owner, WindowName)
{
}

TfrmProgress *TPrintWait::CountingWindow(const QString &documentName, QWidget *owner)
{
    // This window is built and shown at once, with the wait window's name and caption, not through
    // TLongWorkWait.
    auto *window = new TfrmProgress(CountingLabel(documentName), owner);
    window->setObjectName(WindowName);
    window->setWindowTitle(Caption);
    window->show();
    return window;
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
    // The stop captures this, so the wait must outlive every call to it; each call shows the
    // progress and then asks whether to stop.
    return [this](int done, int total) {
        SetProgress(done, total);
        return ShouldStop();
    };
}

} // namespace qv
