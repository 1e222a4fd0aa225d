#include "search/longsearchwait.h"

#include "search/frmprogress.h"

#include <QCoreApplication>

namespace qv::search {

TLongSearchWait::TLongSearchWait(const QString &textToFind, QWidget *owner)
    : m_textToFind(textToFind), m_owner(owner)
{
    m_clock.start();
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
        m_window = new TfrmProgress(QStringLiteral("Searching for '%1'").arg(m_textToFind), m_owner);
        m_window->setObjectName(QStringLiteral("frmSearching"));
        // Nothing else takes input meanwhile: the text being searched cannot
        // change, nor its document close, under the search.
        m_window->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_window, &TfrmProgress::cancelRequested, m_window, [this] { m_cancelled = true; });
        m_window->show();
    }
    QCoreApplication::processEvents();
    return m_cancelled;
}

} // namespace qv::search
