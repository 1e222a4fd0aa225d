#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace qv {

const QByteArray SingleInstance::RestoreRequest = QByteArrayLiteral("restore\n");

namespace {
// A client that says nothing useful in this time is dropped, so a stray
// connection cannot tie up the listener.
constexpr int RequestTimeoutMs = 2000;
}

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_key(key)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::socketPath(const QString &key)
{
    // The user's runtime folder (private to the user; Qt makes one when the
    // session has none), so that no other user can put a lock or socket in
    // the program's way.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(key + QLatin1Char('-') + QString::number(::getuid()));
}

bool SingleInstance::isPrimary() const
{
    return m_lock != nullptr;
}

bool SingleInstance::acquire()
{
    if (isPrimary())
        return true;
    // The lock decides who runs: a listening socket alone cannot, since a
    // new listener replaces the socket file of a running one. The lock of a
    // copy that died is found stale (its process is gone) and taken over.
    auto lock = std::make_unique<QLockFile>(socketPath() + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    // Only this user may connect: the socket's mode is set before it appears.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!m_server->listen(socketPath())) {
        // Still the only copy; it just cannot be asked to restore itself.
        qWarning("Quorvane: cannot listen on %s: %s", qPrintable(socketPath()),
                 qPrintable(m_server->errorString()));
    }
    return true;
}

void SingleInstance::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

bool SingleInstance::requestRestore(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(RestoreRequest);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(RequestTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    // Read no more than the request can be long: anything longer, or anything
    // that stops matching it, is not the request and ends the connection.
    QByteArray received = socket->property("qvReceived").toByteArray();
    received += socket->read(RestoreRequest.size() + 1 - received.size());
    socket->setProperty("qvReceived", received);
    if (!RestoreRequest.startsWith(received)) {
        socket->abort();
        return;
    }
    if (received == RestoreRequest) {
        socket->setProperty("qvReceived", QByteArray());
        socket->disconnectFromServer();
        emit restoreRequested();
    }
}

} // namespace qv
