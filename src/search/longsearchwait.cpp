#include "search/longsearchwait.h"

#include "search/frmprogress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace qv::search {

TLongSearchWait::TLongSearchWait(const QString &label, QWidget *owner) : m_label(label), m_owner(owner)
{
    m_clock.start();
}

QString TLongSearchWait::SearchingLabel(const QString &textToFind)
{
    return QStringLiteral("Searching for '%1'").arg(textToFind);
}

QString TLongSearchWait::ReplacingLabel(const QString &textToFind)
{
    return QStringLiteral("Replacing '%1'").arg(textToFind);
}

void TLongSearchWait::SetProgress(int done, int total)
{
    m_done = done;
    m_total = total;
}

TLongSearchWait::~TLongSearchWait()
{
    delete m_window;
}

void TLongSearchWait::Restart()
{
    delete m_window;
    m_clock.restart();
}

bool TLongSearchWait::ShouldStop()
{
    if (m_cancelled || m_clock.elapsed() < ShowAfterMilliseconds)
        return m_cancelled;
    if (!m_window) {
        m_window = new TfrmProgress(m_label, m_owner);
        m_window->setObjectName(QStringLiteral("frmSearching"));
        // Nothing else takes input meanwhile: the text being searched cannot
        // change, nor its document close, under the search.
        m_window->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_window, &TfrmProgress::cancelRequested, m_window, [this] { m_cancelled = true; });
        m_window->show();
    }
    if (m_total > 0) {
        m_window->ProgressBar()->setRange(0, m_total);
        m_window->ProgressBar()->setValue(m_done);
    }
    QCoreApplication::processEvents();
    return m_cancelled;
}

} // namespace qv::search
