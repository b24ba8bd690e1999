/*
 * Opens, writes and reads a TCP connection over non-blocking POSIX sockets, each step bounded by a
 * timeout. The constructor resolves the host through lookUp and tries the returned addresses in
 * turn until one connects. It keeps that socket for write and read, whose waits go through SendAll
 * and WaitForSocket. Failures are thrown as AppError with a short text or the system's message for
 * errno.
 */
#include "updater/core/tcpconnection.h"

#include "learningdata/apperror.h"
#include "updater/core/socketio.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pelodar {
namespace {

[[noreturn]] void fail(const QString &why) { throw AppError(why); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

// The name service may take longer than the caller waits: the look-up runs on a thread of its
// own, which cleans up after itself when it ends after the caller gave up.
Addresses lookUp(const QByteArray &host, const QByteArray &port, QDeadlineTimer deadline)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) == 0)
        return {found, freeaddrinfo};

    struct LookUp {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false, abandoned = false;
        // Both threads touch these fields only under the mutex, and the shared_ptr keeps them
        // alive for whichever thread ends last.
        int result = EAI_AGAIN;
        addrinfo *found = nullptr;
    };
    auto shared = std::make_shared<LookUp>();
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    std::thread([shared, host, port, hints] {
        addrinfo *list = nullptr;
        const int result = getaddrinfo(host.constData(), port.constData(), &hints, &list);
        const std::lock_guard lock(shared->mutex);
        // The caller has already timed out and nobody will read the list, so the thread frees it
        // itself.
        if (shared->abandoned) {
            if (list)
                freeaddrinfo(list);
            return;
        }
        shared->finished = true;
        shared->result = result;
        shared->found = list;
        shared->done.notify_one();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->done.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                               [&] { return shared->finished; })) {
        // Set under the lock while finished is still false, so the thread, when it ends, sees it
        // and frees its own list.
        shared->abandoned = true;
        fail(QStringLiteral("Host lookup timed out."));
    }
    if (shared->result != 0 || !shared->found)
        fail(QStringLiteral("Host not found."));
    return {shared->found, freeaddrinfo};
}

} // namespace

TcpConnection::TcpConnection(const QString &host, quint16 port, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString name = host;
    // Strips the brackets from a form like [::1], which getaddrinfo does not take.
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    const Addresses addresses = lookUp(name.toLatin1(), QByteArray::number(port), deadline);
    // Reported when the address list runs out without a success; each failing address overwrites
    // it, so the message shows the last failure.
    int error = ECONNREFUSED;
    for (const addrinfo *a = addresses.get(); a; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // A non-blocking connect usually gives EINPROGRESS; writability then means the attempt has
        // ended, and SO_ERROR tells whether it succeeded.
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 ||
            (errno == EINPROGRESS && WaitForSocket(fd, POLLOUT, deadline))) {
            socklen_t size = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
                m_socket = fd;
                return;
            }
        } else {
            error = errno == EINPROGRESS ? ETIMEDOUT : errno;
        }
        close(fd);
    }
    fail(error == ETIMEDOUT ? QStringLiteral("Connection timed out.") : systemError(error));
}

TcpConnection::~TcpConnection() { close(m_socket); }

void TcpConnection::write(QByteArrayView bytes, int timeoutMs)
{
    if (!SendAll(m_socket, bytes, QDeadlineTimer(timeoutMs)))
        fail(errno == ETIMEDOUT ? QStringLiteral("Write timed out.") : systemError(errno));
}

QByteArray TcpConnection::read(qsizetype most, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray bytes(most, Qt::Uninitialized);
    for (;;) {
        // recv returns 0 at the peer's orderly close, which the truncate turns into an empty
        // result.
        const ssize_t got = recv(m_socket, bytes.data(), size_t(most), 0);
        // A reset ends the answer as a close does: what arrived before it stands.
        if (got >= 0 || errno == ECONNRESET) {
            bytes.truncate(std::max<ssize_t>(got, 0));
            return bytes;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            fail(systemError(errno));
        // All waits share the deadline made before the loop, so timeoutMs bounds the whole read
        // and not each retry.
        if (!WaitForSocket(m_socket, POLLIN, deadline))
            fail(errno == ETIMEDOUT ? QStringLiteral("Read timed out.") : systemError(errno));
    }
}

} // namespace pelodar
