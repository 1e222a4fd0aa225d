#pragma once
// One Find in Files search at a time, run on a worker thread so that the
// window stays responsive: the rows and the progress come back to the
// thread that owns this object, in small batches from a timer, so a search
// with very many hits does not flood the window. Stop() ends the search
// within a few milliseconds (the engine asks between files and while it
// reads or searches a long one).
#include "search/findinfiles.h"
#include "search/searchresultrows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace qv::search {

class TFindInFilesRun : public QObject
{
    Q_OBJECT
public:
    explicit TFindInFilesRun(QObject *parent = nullptr);
    // Stops a running search and waits for its thread.
    ~TFindInFilesRun() override;

    // Starts the search (when none runs; false otherwise). The request must
    // have passed checkFindInFiles.
    bool Start(const TFindInFilesRequest &request);
    bool IsRunning() const { return m_running; }
    // Asks the search to stop; finished() follows once it has.
    void Stop();
    // Runs action once the search has ended and finished() has been handled,
    // unless context is gone by then; at once when none runs.
    void WhenIdle(QObject *context, std::function<void()> action);

    // Tests: the matcher's limits and the largest file searched.
    void SetEngineOptions(const TFindInFilesCallbacks &options) { m_options = options; }

signals:
    void runningChanged(bool running);
    // Rows in the order found.
    void rowsFound(const qv::search::TSearchResultRows &rows);
    // filesDone of fileCount (0 while the folder walk goes on), the file in hand.
    void progress(int filesDone, int fileCount, const QString &currentFile);
    void finished(const qv::search::TFindInFilesSummary &summary);

private:
    struct Shared;
    void deliver();
    void join();

    TFindInFilesCallbacks m_options;
    std::shared_ptr<Shared> m_shared;
    QTimer m_timer;
    bool m_running = false;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_whenIdle;
};

} // namespace qv::search
