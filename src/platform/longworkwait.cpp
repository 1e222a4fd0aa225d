/*
 * TLongWorkWait starts its clock on construction. Until ShowAfterMilliseconds have passed,
 * ShouldStop only returns the cancel flag. After that, it makes the modal progress window once,
 * copies the SetProgress values onto its bar and processes events, so the window paints and Cancel
 * can be clicked.
 */
#include "platform/longworkwait.h"

#include "platform/frmprogress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace qv {

TLongWorkWait::TLongWorkWait(const QString &caption, const QString &label, QWidget *owner,
                             const QString &windowName)
    : m_caption(caption), m_label(label), m_windowName(windowName), m_owner(owner)
{
    m_clock.start();
}

void TLongWorkWait::SetProgress(int done, int total)
{
    m_done = done;
    m_total = total;
}

TLongWorkWait::~TLongWorkWait()
{
    delete m_window;
}

void TLongWorkWait::Restart()
{
    delete m_window;
    m_clock.restart();
}

bool TLongWorkWait::ShouldStop()
{
    // Before the delay no window is made and no events are processed, so short work pays only for
    // a clock read.
    if (m_cancelled || m_clock.elapsed() < ShowAfterMilliseconds)
        return m_cancelled;
    if (!m_window) {
        m_window = new TfrmProgress(m_label, m_owner);
        m_window->setObjectName(m_windowName);
        m_window->setWindowTitle(m_caption);
        // Nothing else takes input meanwhile: the text being worked on
        // cannot change, nor its document close, under the work.
        m_window->setWindowModality(Qt::ApplicationModal);
        // The connection's context is the window, so the lambda ends with the window that Restart
        // or the destructor deletes; the QPointer then reads null, and a later ShouldStop makes a
        // new window.
        QObject::connect(m_window, &TfrmProgress::cancelRequested, m_window, [this] { m_cancelled = true; });
        m_window->show();
    }
    // A total of zero or less leaves the bar as the window made it, with no range set here.
    if (m_total > 0) {
        m_window->ProgressBar()->setRange(0, m_total);
        m_window->ProgressBar()->setValue(m_done);
    }
    QCoreApplication::processEvents();
    return m_cancelled;
}

} // namespace qv
