#pragma once

#include <QByteArrayView>
#include <QDeadlineTimer>

namespace pelodar {

// Waits until the socket is ready for the poll events (POLLIN, POLLOUT). False when the
// deadline passed first (errno ETIMEDOUT) or the wait failed (errno says why).
bool WaitForSocket(int socket, short events, QDeadlineTimer deadline);

// Sends every byte on a non-blocking socket within the deadline; false with errno set otherwise
// (ETIMEDOUT when the deadline passed). Never raises SIGPIPE.
bool SendAll(int socket, QByteArrayView bytes, QDeadlineTimer deadline);

} // namespace pelodar
