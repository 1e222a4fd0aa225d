#include "platform/singleinstance.h"

#include "platform/runtimefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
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
    const QString folder = privateRuntimeFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(key + QLatin1Char('-') + QString::number(::geteuid()));
}

bool SingleInstance::isPrimary() const
{
    return m_lock != nullptr || m_unguarded;
}

bool SingleInstance::isAbandonedLock(QLockFile &lock) const
{
    qint64 pid = 0;
    QString host;
    QString app;
    // A copy that is just starting may not have written its lock yet: look twice.
    for (int look = 0; look < 2; ++look) {
        if (lock.getLockInfo(&pid, &host, &app))
            return false;
        if (look == 0)
            QThread::msleep(200);
    }
    return !copyAnswers();
}

bool SingleInstance::acquire()
{
    if (isPrimary())
        return true;
    const QString socket = socketPath();
    if (socket.isEmpty()) {
        QString why;
        privateRuntimeFolder(&why);
        qWarning("Quorvane: no private runtime folder (%s); running without the single-instance guard",
                 qPrintable(why));
        m_unguarded = true;
        return true;
    }
    // The lock decides who runs: a listening socket alone cannot, since a
    // new listener replaces the socket file of a running one. The lock of a
    // copy that died is found stale (its process is gone) and taken over.
    auto lock = std::make_unique<QLockFile>(socket + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError || !isAbandonedLock(*lock))
            return false;
        lock->removeStaleLockFile();
        if (!lock->tryLock(0))
            return false;
    }
    m_lock = std::move(lock);
    QLocalServer::removeServer(socket);
    m_server = new QLocalServer(this);
    // Only this user may connect: the socket's mode is set before it appears.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!m_server->listen(socket)) {
        // Still the only copy; it just cannot be asked to restore itself.
        qWarning("Quorvane: cannot listen on %s: %s", qPrintable(socket),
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
    m_unguarded = false;
}

bool SingleInstance::copyAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    const bool answered = socket.waitForConnected(500);
    socket.abort();
    return answered;
}

bool SingleInstance::requestRestore(int timeoutMs) const
{
    if (socketPath().isEmpty())
        return false;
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
