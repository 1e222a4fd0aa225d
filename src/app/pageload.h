#pragma once
// One page read and decoded on a thread of its own, so that the window goes on
// painting and answering while a large file comes in. What it read is handed
// over only once it is all there, on the owner's thread (finished); a page
// that failed or was cancelled hands over nothing.
#include "platform/filestamp.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace qv {

struct DecodedDocument;

class PageLoad : public QObject
{
    Q_OBJECT
public:
    // Reads path (at most limit bytes) once started.
    PageLoad(const QString &path, qint64 limit, QObject *parent = nullptr);
    // Stops the thread and waits for it: nothing it read outlives the load.
    ~PageLoad() override;
    PageLoad(const PageLoad &) = delete;
    PageLoad &operator=(const PageLoad &) = delete;

    QString path() const { return m_path; }
    void start();
    // Asks the thread to stop; finished still comes, with nothing to take.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

    // After finished: the text, null when the load failed or was cancelled;
    // why it failed; the file's stamp as it was read.
    std::unique_ptr<DecodedDocument> takeText();
    QString error() const { return m_error; }
    FileStamp stamp() const { return m_stamp; }

signals:
    // Thousandths of the page decoded.
    void progressed(int permille);
    void finished();

private:
    void run();

    const QString m_path;
    const qint64 m_limit;
    std::atomic<bool> m_cancelled{false};
    // Written by the thread before it posts finished, read after it.
    std::unique_ptr<DecodedDocument> m_text;
    QString m_error;
    FileStamp m_stamp;
    std::thread m_thread;
};

} // namespace qv
