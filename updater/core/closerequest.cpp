#include "updater/core/closerequest.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace pelodar {
namespace {

constexpr char kRequest[] = "close\n";
constexpr char kAnswer[] = "closed\n";

bool samePeerUser(QLocalSocket *socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid();
}

} // namespace

QString CloseSocketName(const QString &caption)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.ownerId() != getuid())
        folder = QDir::tempPath();
    return folder + u'/' + caption + u'-' + QString::number(getuid()) + QStringLiteral(".window");
}

CloseListener::CloseListener(const QString &caption, QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = CloseSocketName(caption);
    if (!m_server->listen(name) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // A socket file left by a program that ended without removing it; a live one answers.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (!probe.waitForConnected(500)) {
            QLocalServer::removeServer(name);
            m_server->listen(name);
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &CloseListener::accept);
}

CloseListener::~CloseListener() = default;

bool CloseListener::isListening() const { return m_server->isListening(); }

void CloseListener::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!samePeerUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        if (socket->bytesAvailable() > 0)
            serve(socket);
    }
}

void CloseListener::serve(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > 64)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(64);
    if (line != kRequest) {
        socket->abort();
        return;
    }
    emit closeRequested();
    socket->write(kAnswer);
    socket->flush();
    socket->waitForBytesWritten(1000);
    socket->disconnectFromServer();
}

bool RequestWindowClose(const QString &caption, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(CloseSocketName(caption));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kRequest);
    socket.waitForBytesWritten(2000);
    QByteArray answer;
    while (!answer.contains('\n') && socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        answer += socket.readAll();
    }
    answer += socket.readAll();
    return true;
}

} // namespace pelodar
