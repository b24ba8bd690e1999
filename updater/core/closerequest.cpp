/*
 * Lets a program ask another program of the same user to close its window, over a Unix-domain
 * stream socket whose path is built from a caption and the user id. CloseListener binds and
 * listens in its constructor and accepts connections when its QSocketNotifier fires. It keeps one
 * Connection per peer in m_connections, and serve gathers bytes until a newline. On exactly
 * "close\n" it emits closeRequested, writes "closed\n" and drops the connection.
 * RequestWindowClose is the asking side: it connects, sends the request and reads until a newline,
 * the peer's close or the deadline.
 */
#include "updater/core/closerequest.h"

#include "updater/core/socketio.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pelodar {
namespace {

constexpr char kRequest[] = "close\n";
constexpr char kAnswer[] = "closed\n";
// The most bytes serve holds without a newline before it gives up on a connection.
constexpr qsizetype kLongestLine = 64;

// Fills a zeroed sockaddr_un from the path in the file system's encoding; false when the path
// would leave no room for the terminating zero byte in sun_path.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray native = QFile::encodeName(path);
    address = {};
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    return true;
}

// A connected socket, or -1 when nobody listens at the path.
int connectTo(const QString &path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// A listening socket at the path, or -1 with errno set.
int listenAt(const QString &path)
{
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // Non-blocking, so the accept loop can drain every pending connection and stop at EAGAIN
    // instead of blocking the event loop.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // The socket file takes its rights from the socket: only this user may connect.
    if (fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
        bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && listen(fd, 8) == 0)
        return fd;
    // close may change errno; it is restored so the caller still sees the failing call's error,
    // which the constructor tests for EADDRINUSE.
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

// SO_PEERCRED gives the credentials of the connecting process; a failed query counts as a
// different user.
bool samePeerUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == getuid();
}

} // namespace

// One accepted peer: its socket, the notifier that calls serve when the socket is readable, and
// the bytes received so far, since a request may arrive over several reads.
struct CloseListener::Connection {
    int socket;
    QSocketNotifier *notifier;
    QByteArray received;
};

// Example: caption "Pelodar", uid 1000 and a runtime folder /run/user/1000 owned by that user give
// /run/user/1000/Pelodar-1000.window; the uid in the name keeps users apart when the shared
// temporary folder is used instead.
QString CloseSocketName(const QString &caption)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || info.ownerId() != getuid())
        folder = QDir::tempPath();
    return folder + u'/' + caption + u'-' + QString::number(getuid()) + QStringLiteral(".window");
}

CloseListener::CloseListener(const QString &caption, QObject *parent) : QObject(parent)
{
    const QString path = CloseSocketName(caption);
    m_socket = listenAt(path);
    if (m_socket < 0 && errno == EADDRINUSE) {
        // A socket file left by a program that ended without removing it; a live one answers.
        if (const int probe = connectTo(path); probe >= 0) {
            // Another instance answers, so this one stays without a socket and isListening returns
            // false.
            close(probe);
        } else {
            QFile::remove(path);
            m_socket = listenAt(path);
        }
    }
    // m_path is set only after a successful listen, so the destructor removes only a socket file
    // this object bound.
    if (m_socket < 0)
        return;
    m_path = path;
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CloseListener::accept);
}

CloseListener::~CloseListener()
{
    // drop removes each entry from m_connections, which ends the loop.
    while (!m_connections.isEmpty())
        drop(m_connections.constLast());
    if (m_socket >= 0) {
        close(m_socket);
        QFile::remove(m_path);
    }
}

bool CloseListener::isListening() const { return m_socket >= 0; }

void CloseListener::accept()
{
    for (;;) {
        // One notifier activation may stand for several pending connections, so accept4 is called
        // until it fails, for instance with EAGAIN on the non-blocking socket.
        const int fd = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!samePeerUser(fd)) {
            close(fd);
            continue;
        }
        // The lambda captures the raw Connection; it stays valid until drop, which disables the
        // notifier before deleting it.
        auto *connection = new Connection{fd, new QSocketNotifier(fd, QSocketNotifier::Read, this), {}};
        m_connections.append(connection);
        connect(connection->notifier, &QSocketNotifier::activated, this, [this, connection] { serve(connection); });
    }
}

void CloseListener::serve(Connection *connection)
{
    char buffer[kLongestLine + 1];
    const ssize_t got = read(connection->socket, buffer, sizeof buffer);
    // EAGAIN, EWOULDBLOCK and EINTR keep the connection for the next notification; a read of 0
    // means the peer closed.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        drop(connection);
        return;
    }
    connection->received.append(buffer, got);
    const qsizetype end = connection->received.indexOf('\n');
    // Without a newline, more than kLongestLine bytes end the connection; with one, the text up to
    // and including it must equal "close\n". Example: "close\n" passes, while "closex\n" or 65
    // bytes without a newline are dropped.
    if (end < 0 ? connection->received.size() > kLongestLine : connection->received.first(end + 1) != kRequest) {
        drop(connection);
        return;
    }
    // A partial line such as "clo" waits for more bytes.
    if (end < 0)
        return;
    // The answer goes back only after every receiver returned.
    emit closeRequested();
    // Allows one second to send the answer; the connection is dropped whether or not it was sent.
    SendAll(connection->socket, kAnswer, QDeadlineTimer(1000));
    drop(connection);
}

void CloseListener::drop(Connection *connection)
{
    m_connections.removeOne(connection);
    // Disabled first so the notifier cannot call serve again with the Connection that is deleted
    // below.
    connection->notifier->setEnabled(false);
    // It may be the notifier whose signal is being delivered.
    connection->notifier->deleteLater();
    close(connection->socket);
    delete connection;
}

bool RequestWindowClose(const QString &caption, int timeoutMs)
{
    const int fd = connectTo(CloseSocketName(caption));
    if (fd < 0)
        return false;
    // One deadline covers the send and every wait for the answer, so the whole exchange lasts at
    // most timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    SendAll(fd, kRequest, deadline);
    // Until the answer's line, the program's end, or the deadline.
    QByteArray answer;
    while (!answer.contains('\n') && WaitForSocket(fd, POLLIN, deadline)) {
        char buffer[kLongestLine];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    close(fd);
    // True once connected, whatever was read: the answer's text is not compared with kAnswer.
    return true;
}

} // namespace pelodar
