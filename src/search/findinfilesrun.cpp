#include "search/findinfilesrun.h"

#include <QElapsedTimer>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::search {

namespace {
// How often the window hears of the search, and how long one hearing may
// take adding rows before the window gets its turn again (it answers input
// between two hearings).
constexpr int kDeliverMilliseconds = 10;
constexpr qint64 kDeliverBudgetMilliseconds = 40;
constexpr std::size_t kRowsPerBatch = 1024;
// A file's hits fewer than this join a batch; more are handed on as they are.
constexpr std::size_t kJoinBelowRows = 256;

} // namespace

// What the worker and the owner's thread share. The worker only appends and
// sets; the owner takes.
struct TFindInFilesRun::Shared
{
    std::atomic<bool> stop{false};
    std::mutex mutex;
    // Rows as they are handed on: a file's many hits as the search made
    // them, the few hits of many files gathered, kRowsPerBatch at most.
    std::deque<TSearchResultRows> rows;
    bool gathering = false; // the last of rows gathers the hits of files with few
    bool progressChanged = false;
    int filesDone = 0;
    int fileCount = 0;
    QString currentFile;
    bool done = false;
    TFindInFilesSummary summary;
    std::thread thread;
    // Batches taken from the worker, not yet handed on (owner's thread only).
    std::deque<TSearchResultRows> ready;
    // Rows were dropped after a stop, so the search counts as stopped even
    // when the worker had finished (owner's thread only).
    bool dropped = false;
};

TFindInFilesRun::TFindInFilesRun(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kDeliverMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &TFindInFilesRun::deliver);
}

TFindInFilesRun::~TFindInFilesRun()
{
    if (m_shared)
        m_shared->stop = true;
    join();
}

bool TFindInFilesRun::Start(const TFindInFilesRequest &request)
{
    if (m_running)
        return false;
    join();
    auto shared = std::make_shared<Shared>();
    m_shared = shared;
    TFindInFilesCallbacks callbacks = m_options;
    callbacks.Row = nullptr;
    callbacks.Rows = [shared](TSearchResultRows &&rows) {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        // A file's hits come as the worker made them; only the few hits of
        // a file with few are gathered into batches.
        if (rows.size() >= kJoinBelowRows) {
            shared->rows.push_back(std::move(rows));
            shared->gathering = false;
            return;
        }
        if (!shared->gathering || shared->rows.empty() || shared->rows.back().size() + rows.size() > kRowsPerBatch) {
            shared->rows.emplace_back().Hits.reserve(kRowsPerBatch);
            shared->gathering = true;
        }
        shared->rows.back().Append(rows);
    };
    callbacks.Progress = [shared](int filesDone, int fileCount, const QString &file) {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->progressChanged = true;
        shared->filesDone = filesDone;
        shared->fileCount = fileCount;
        shared->currentFile = file;
    };
    callbacks.Control.ShouldStop = [shared] { return shared->stop.load(std::memory_order_relaxed); };
    shared->thread = std::thread([shared, request, callbacks] {
        TFindInFilesSummary summary = findInFiles(request, callbacks);
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->summary = std::move(summary);
        shared->done = true;
    });
    m_running = true;
    m_timer.start();
    emit runningChanged(true);
    return true;
}

void TFindInFilesRun::Stop()
{
    if (m_running && m_shared)
        m_shared->stop = true;
}

void TFindInFilesRun::WhenIdle(QObject *context, std::function<void()> action)
{
    if (!m_running) {
        action();
        return;
    }
    m_whenIdle.append({QPointer<QObject>(context), std::move(action)});
}

void TFindInFilesRun::deliver()
{
    // A handler below may start the next search, which replaces m_shared.
    const std::shared_ptr<Shared> keep = m_shared;
    Shared &shared = *keep;
    bool progressChanged = false;
    int filesDone = 0, fileCount = 0;
    QString currentFile;
    bool done = false;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        for (TSearchResultRows &batch : shared.rows)
            shared.ready.push_back(std::move(batch));
        shared.rows.clear();
        std::swap(progressChanged, shared.progressChanged);
        filesDone = shared.filesDone;
        fileCount = shared.fileCount;
        currentFile = shared.currentFile;
        done = shared.done;
        // Rows found but not yet listed are dropped once the user stopped:
        // listing them could take far longer than finding them did.
        if (shared.stop.load(std::memory_order_relaxed) && !shared.ready.empty()) {
            shared.ready.clear();
            shared.dropped = true;
        }
    }
    if (progressChanged)
        emit progress(filesDone, fileCount, currentFile);

    QElapsedTimer clock;
    clock.start();
    while (!shared.ready.empty() && clock.elapsed() < kDeliverBudgetMilliseconds) {
        const TSearchResultRows batch = std::move(shared.ready.front());
        shared.ready.pop_front();
        emit rowsFound(batch);
    }
    if (!done || !shared.ready.empty())
        return;

    m_timer.stop();
    join();
    m_running = false;
    if (shared.dropped)
        shared.summary.Stopped = true;
    emit finished(shared.summary);
    emit runningChanged(false);
    const auto actions = std::exchange(m_whenIdle, {});
    for (const auto &[context, action] : actions)
        if (context)
            action();
}

void TFindInFilesRun::join()
{
    if (m_shared && m_shared->thread.joinable())
        m_shared->thread.join();
}

} // namespace qv::search
