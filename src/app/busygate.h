#pragma once
// The one gate in front of long-running work (a Tidy run, a find in files).
// While work waits the window stays usable, so whatever would take something
// away from under it (closing a document, the window, replacing the
// documents) asks the gate: busy() to refuse, whenIdle() to run afterwards,
// stopAll() to end the work first. Commands flagged NotWhileBusy are disabled
// while busy; those flagged WhenIdle run through whenIdle().
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace qv {

// One kind of long-running work, as the gate sees it. Small adapters in app
// implement it over the subsystem that does the work.
class BusyWork
{
public:
    virtual ~BusyWork() = default;
    // What the user knows the work by ("HTML Tidy").
    virtual QString name() const = 0;
    virtual bool isRunning() const = 0;
    // Asks the running work to stop; it ends soon after, on its own.
    virtual void stop() = 0;
    // Runs action once the running work has ended and presented its outcome,
    // unless context is gone by then.
    virtual void whenDone(QObject *context, std::function<void()> action) = 0;
};

class BusyGate : public QObject
{
    Q_OBJECT
public:
    explicit BusyGate(QObject *parent = nullptr);

    // The gate does not own the work; remove it before it goes.
    void addWork(BusyWork *work);
    void removeWork(BusyWork *work);

    bool busy() const;
    // The name of the first work that runs; empty when none does.
    QString runningWorkName() const;
    // Runs action at once when no work waits; otherwise once every work is
    // done, unless context is gone by then.
    void whenIdle(QObject *context, std::function<void()> action);
    // Asks every running work to stop.
    void stopAll();
    // The work calls this whenever it starts or ends.
    void workChanged();

signals:
    void busyChanged(bool busy);

private:
    QList<BusyWork *> m_work;
};

} // namespace qv
