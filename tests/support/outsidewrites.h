#pragma once
// What other programs do to a page behind the editor's back, for the tests of
// saving and reloading.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qv::testing {

// Overwrites the start of path with bytes of the same length and puts its
// access and modification times back (dd conv=notrunc, then touch -r): size,
// time and inode stay; only the status-change time moves. It moves in the
// clock's steps, so the write is repeated until it has.
inline void rewriteKeepingSizeAndTime(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    struct stat now = before;
    for (int attempt = 0; attempt < 200 && now.st_ctim.tv_sec == before.st_ctim.tv_sec
                          && now.st_ctim.tv_nsec == before.st_ctim.tv_nsec;
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int fd = ::open(name.constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
        ASSERT_EQ(::stat(name.constData(), &now), 0);
    }
    ASSERT_EQ(now.st_size, before.st_size);
    ASSERT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ASSERT_EQ(now.st_ino, before.st_ino);
}

// A named pipe in a page's place (rm page.html; mkfifo page.html). Should
// anything still wait on it after a long while, a guard opens it for writing
// (again and again, until released), so a read that blocks fails its test
// instead of hanging the run.
class PipeInPlace
{
public:
    explicit PipeInPlace(const QString &path) : m_name(QFile::encodeName(path))
    {
        ::unlink(m_name.constData());
        m_made = ::mkfifo(m_name.constData(), 0644) == 0;
        m_guard = std::thread([this] {
            for (int waited = 0; waited < 400 && !m_done; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            while (!m_done) {
                const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_waitedOn = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~PipeInPlace() { release(); }
    PipeInPlace(const PipeInPlace &) = delete;
    PipeInPlace &operator=(const PipeInPlace &) = delete;

    bool made() const { return m_made; }
    // Ends the guard; true when something was still waiting on the pipe.
    bool release()
    {
        m_done = true;
        if (m_guard.joinable())
            m_guard.join();
        return m_waitedOn;
    }

private:
    QByteArray m_name;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_waitedOn{false};
    std::thread m_guard;
};

} // namespace qv::testing
