#pragma once
// Keeps the program to one running copy per user. The first copy holds a lock
// file and listens on a local socket, both named after "ulagron0" and the
// user's id and reachable by that user only; a lock or socket left behind by a
// crashed copy is taken over. A second copy finds the lock held and may ask
// the first, through the socket, to restore its window. The listener honours
// nothing but that exact request.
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

    // Full path of the socket: in the user's runtime folder ($XDG_RUNTIME_DIR
    // when set); the name carries the user id. The lock file adds ".lock".
    static QString socketPath(const QString &key);
    QString socketPath() const { return socketPath(m_key); }

    // True when this process is now the running copy (it listens); false when
    // another copy of this user already runs.
    bool acquire();
    bool isPrimary() const;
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

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace qv
