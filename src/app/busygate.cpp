/*
 * Tracks work objects it does not own in a list and derives busy by asking each one in turn; every
 * add or remove re-emits busyChanged, even when the state did not change.
 */
#include "app/busygate.h"

#include <QPointer>

namespace qv {

BusyGate::BusyGate(QObject *parent) : QObject(parent) {}

void BusyGate::addWork(BusyWork *work)
{
    // A null or already-listed work is skipped, but the signal still fires.
    if (work && !m_work.contains(work))
        m_work.append(work);
    workChanged();
}

void BusyGate::removeWork(BusyWork *work)
{
    m_work.removeAll(work);
    workChanged();
}

bool BusyGate::busy() const
{
    for (const BusyWork *work : m_work)
        if (work->isRunning())
            return true;
    return false;
}

QString BusyGate::runningWorkName() const
{
    for (const BusyWork *work : m_work)
        if (work->isRunning())
            return work->name();
    return QString();
}

void BusyGate::whenIdle(QObject *context, std::function<void()> action)
{
    for (BusyWork *work : std::as_const(m_work)) {
        if (work->isRunning()) {
            // Another work may have started meanwhile: ask again once this one is done.
            QPointer<BusyGate> gate(this);
            // Only the first running work is waited on; the gate then scans again, and QPointer
            // drops the action if the gate is gone.
            work->whenDone(context, [gate, context, action = std::move(action)]() mutable {
                if (gate)
                    gate->whenIdle(context, std::move(action));
            });
            return;
        }
    }
    action();
}

void BusyGate::stopAll()
{
    for (BusyWork *work : std::as_const(m_work))
        if (work->isRunning())
            work->stop();
}

void BusyGate::workChanged()
{
    emit busyChanged(busy());
}

} // namespace qv
