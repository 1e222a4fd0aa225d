#pragma once
// Keeps the program to one running copy per user. The first copy holds a lock
// file and listens on a local socket, both named after "ulagron0" and the
// user's id, in the user's private runtime folder (platform/runtimefolder.h),
// so no other user can plant a lock or take the socket first. A lock or
// socket left behind by a crashed copy is taken over, and so is an empty or
// unreadable lock file when no copy answers on the socket. Without a private
// folder the program runs unguarded rather than use a shared one. A second
// copy finds the lock held and may ask the first, through the socket, to
// restore its window. The listener honours nothing but that exact request.
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

class QLocalServer;
class QLocalSocket;

namespace qv {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The one request the running copy accepts.
    static const QByteArray RestoreRequest;

    explicit SingleInstance(const QString &key = QStringLiteral("ulagron0"), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Full path of the socket in the user's private runtime folder; the name
    // carries the user id. The lock file adds ".lock". Empty when there is no
    // private folder.
    static QString socketPath(const QString &key);
    QString socketPath() const { return socketPath(m_key); }

    // True when this process is now the running copy (it listens, or runs
    // unguarded without a private folder); false when another copy of this
    // user already runs.
    bool acquire();
    bool isPrimary() const;
    bool isGuarded() const { return m_lock != nullptr; }
    // Stops listening and removes the socket.
    void release();

    // Second start: asks the running copy to restore its window. Does not wait
    // for an answer; false when no copy could be reached.
    bool requestRestore(int timeoutMs = 2000) const;

signals:
    void restoreRequested();

private:
    void acceptConnections();
    void readRequest(QLocalSocket *socket);
    // An empty or unreadable lock file that no running copy stands behind.
    bool isAbandonedLock(QLockFile &lock) const;
    // Whether a running copy answers on the socket (sends nothing).
    bool copyAnswers() const;

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_unguarded = false;
};

} // namespace qv
