/*
 * Runs readDocument on a std::thread and reports back through queued calls on this object, so
 * progressed and finished are emitted on the thread that owns the PageLoad. The atomic m_cancelled
 * is set by cancel and the destructor, and polled by the progress callback, which returns false to
 * stop the read. The destructor joins the thread before the members go.
 */
#include "app/pageload.h"

#include "text/documentfile.h"
#include "text/easyeditsource.h"

namespace qv {

PageLoad::PageLoad(const QString &path, qint64 limit, QObject *parent)
    : QObject(parent), m_path(path), m_limit(limit)
{
}

PageLoad::~PageLoad()
{
    // Set before joining so the callback answers false at its next call and run ends early.
    m_cancelled = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PageLoad::start()
{
    m_thread = std::thread([this] { run(); });
}

std::unique_ptr<DecodedDocument> PageLoad::takeText()
{
    // A cancelled load yields null even when the read completed.
    if (m_cancelled)
        m_text.reset();
    return std::move(m_text);
}

void PageLoad::run()
{
    int shown = -1;
    m_text = readDocument(m_path, &m_error, m_limit, &m_stamp, [this, &shown](qsizetype decoded, qsizetype total) {
        // Reading 3 of 8 bytes gives 3 * 1000 / 8 = 375; a total of 0 counts as complete, 1000.
        // Only changed values are posted.
        const int permille = total > 0 ? int(decoded * 1000 / total) : 1000;
        if (permille != shown) {
            shown = permille;
            // Posted to this object: none arrives once it is gone.
            QMetaObject::invokeMethod(this, [this, permille] { emit progressed(permille); }, Qt::QueuedConnection);
        }
        // Returning false asks readDocument to stop.
        return !m_cancelled;
    });
    QMetaObject::invokeMethod(this, [this] { emit finished(); }, Qt::QueuedConnection);
}

} // namespace qv
