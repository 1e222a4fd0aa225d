/*
 * Logs each failed soft check as a critical message, then hands it to the observer a test may
 * install through the seam, held atomically so it can be swapped while other threads report.
 */
#include "platform/softassert.h"
#include "platform/softassertseam.h"

#include <QDebug>

#include <atomic>

namespace qv {

namespace {
std::atomic<softassert_seams::Observer> g_observer{nullptr};
}

void softAssertFailed(const QString &what, const char *file, int line)
{
    qCritical().noquote() << QStringLiteral("Check failed: %1 (%2:%3)").arg(what, QString::fromUtf8(file)).arg(line);
    if (const softassert_seams::Observer observer = g_observer.load())
        observer(what.toUtf8().constData(), file, line);
}

namespace softassert_seams {
// Swaps atomically and returns the previous observer, so a test can put it back afterwards.
Observer setObserver(Observer observer) { return g_observer.exchange(observer); }
} // namespace softassert_seams

} // namespace qv
