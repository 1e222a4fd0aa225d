#include "search/orderedfilesearch.h"

#include "platform/prefault.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::search {

namespace {

// More threads than this gain little on one disk and crowd a shared machine.
constexpr int kMaxThreads = 4;
// How many files each worker may be ahead of the file being reported.
constexpr int kFilesAheadPerThread = 64;
// Hits a worker gathers before it hands them on.
constexpr std::size_t kHandOverHits = 4096;
// Lists of hits at least this large have their pages readied in one call.
constexpr std::size_t kPrefaultBytes = 32 * 1024;
// How long the reporting thread sleeps before it looks again. Workers do not
// wake it for every file: it takes what came meanwhile in one go, which
// spares a thread switch per file.
constexpr std::chrono::milliseconds kWait{1};

using HitList = QList<TSearchResultHit>;

struct Slot
{
    std::vector<HitList> hits; // found, not yet reported
    bool done = false;
    TSearchedFile file;
};

class OrderedSearch
{
public:
    OrderedSearch(const QStringList &files, const TOrderedFileSearchOptions &options, TSearchPoll &poll,
                  const TOrderedFileSearchCallbacks &callbacks)
        : m_files(files), m_options(options), m_poll(poll), m_callbacks(callbacks),
          m_count(static_cast<int>(files.size())), m_slots(static_cast<std::size_t>(m_count)),
          m_ahead(std::max(1, options.Threads) * kFilesAheadPerThread)
    {
    }

    bool Run()
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < std::max(1, m_options.Threads); ++t)
            workers.emplace_back([this] { work(); });
        const bool completed = report();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_space.notify_all();
        for (std::thread &worker : workers)
            worker.join();
        return completed;
    }

private:
    void work()
    {
        const std::unique_ptr<TSearchPattern> pattern = m_options.MakePattern();
        TFileTextSearch search(*pattern);
        search.SetBytePath(m_options.BytePath);
        TFileReader reader;
        TSearchPoll poll([this] { return m_stop.load(std::memory_order_relaxed); }, kWait);
        // Hits are gathered here, in memory the worker keeps, and copied into
        // a list of their own size when handed on.
        std::vector<TSearchResultHit> found;
        found.reserve(kHandOverHits);
        for (;;) {
            int index;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_waiting;
                m_space.wait(lock, [this] { return m_stop || m_next >= m_count || m_next < m_reported + m_ahead; });
                --m_waiting;
                if (m_stop || m_next >= m_count)
                    return;
                index = m_next++;
            }
            TSearchedFile file;
            file.Outcome = reader.Read(m_files.at(index), m_options.MaxFileBytes, poll);
            if (file.Outcome == TFileReader::Outcome::Read) {
                const int gaveUp = search.GaveUpLines();
                file.Searched = search.Search(reader.Data(), reader.Size(), poll, [&](const TFileHit &hit) {
                    found.push_back({0, hit.Line, hit.Column, hit.Length});
                    if (found.size() >= kHandOverHits) {
                        handOver(index, found, nullptr);
                        if (m_options.HitsHandedOver)
                            m_options.HitsHandedOver(index);
                    }
                });
                file.GaveUpLines = search.GaveUpLines() - gaveUp;
                reader.Trim();
            }
            handOver(index, found, &file);
        }
    }

    // Moves found into the file's slot, as a list just as large (whoever
    // lists it keeps it as it is); with file, the file is done.
    void handOver(int index, std::vector<TSearchResultHit> &found, const TSearchedFile *file)
    {
        HitList hits;
        if (!found.empty()) {
            hits.reserve(static_cast<qsizetype>(found.size()));
            // A few pages fault one by one at less cost than a call.
            const std::size_t bytes = sizeof(TSearchResultHit) * found.size();
            if (bytes >= kPrefaultBytes)
                qv::prefaultForWrite(hits.data(), bytes);
            std::copy(found.cbegin(), found.cend(), std::back_inserter(hits));
            found.clear();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        Slot &slot = m_slots[static_cast<std::size_t>(index)];
        if (!hits.isEmpty())
            slot.hits.push_back(std::move(hits));
        if (file) {
            slot.done = true;
            slot.file = *file;
        }
    }

    // Reports the files in order; false once the poll says stop.
    bool report()
    {
        std::vector<HitList> taken;
        for (int index = 0; index < m_count; ++index) {
            if (m_poll.Stop())
                return false;
            if (m_callbacks.FileStarts)
                m_callbacks.FileStarts(index);
            TSearchedFile file;
            for (;;) {
                bool done;
                {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    Slot &slot = m_slots[static_cast<std::size_t>(index)];
                    if (slot.hits.empty() && !slot.done) {
                        lock.unlock();
                        std::this_thread::sleep_for(kWait);
                        lock.lock();
                    }
                    taken.swap(slot.hits);
                    done = slot.done;
                    file = slot.file;
                }
                if (m_callbacks.Hits) {
                    for (HitList &hits : taken)
                        m_callbacks.Hits(index, std::move(hits));
                }
                taken.clear();
                if (done)
                    break;
                if (m_poll.Stop())
                    return false;
            }
            if (m_callbacks.FileEnds)
                m_callbacks.FileEnds(index, file);
            bool waiting;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_reported = index + 1;
                m_slots[static_cast<std::size_t>(index)] = Slot{};
                waiting = m_waiting > 0;
            }
            if (waiting)
                m_space.notify_all();
        }
        return true;
    }

    const QStringList &m_files;
    const TOrderedFileSearchOptions &m_options;
    TSearchPoll &m_poll;
    const TOrderedFileSearchCallbacks &m_callbacks;
    const int m_count;

    std::mutex m_mutex;
    std::condition_variable m_space; // a worker may take the next file, or must end
    int m_waiting = 0;               // workers waiting for it
    std::vector<Slot> m_slots;
    const int m_ahead;
    int m_next = 0;     // the next file a worker takes
    int m_reported = 0; // files reported so far
    std::atomic<bool> m_stop{false};
};

} // namespace

int searchThreadCount(int requested, int count)
{
    const int wanted = requested > 0 ? requested
                                     : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    return std::max(1, std::min(wanted, count));
}

bool searchFilesInOrder(const QStringList &files, const TOrderedFileSearchOptions &options, TSearchPoll &poll,
                        const TOrderedFileSearchCallbacks &callbacks)
{
    if (files.isEmpty())
        return !poll.Stop();
    return OrderedSearch(files, options, poll, callbacks).Run();
}

} // namespace qv::search
