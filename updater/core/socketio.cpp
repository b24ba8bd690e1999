/*
 * Blocking send and wait helpers for non-blocking sockets, built on poll and send. SendAll writes
 * what it can and waits in WaitForSocket between partial writes, so every wait draws on the one
 * deadline.
 */
#include "updater/core/socketio.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace pelodar {

bool WaitForSocket(int socket, short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd wait{socket, events, 0};
        // An endless deadline gives -1, which poll reads as no limit; after EINTR the loop polls
        // again with the time then left.
        const int ready = poll(&wait, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}

bool SendAll(int socket, QByteArrayView bytes, QDeadlineTimer deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = send(socket, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (written > 0)
            bytes = bytes.sliced(written);
        else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        else if (!WaitForSocket(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

} // namespace pelodar
