#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pelodar {

// A TCP connection on the system's own sockets that blocks its caller, every wait bounded.
// The main program's one use of the network, the start-up version check, goes through it, so
// that starting the program loads no network library. Failures raise AppError.
class TcpConnection {
public:
    // Looks the host up (a name or an address, IPv6 in brackets or not) and connects, all
    // within timeoutMs.
    TcpConnection(const QString &host, quint16 port, int timeoutMs);
    ~TcpConnection();
    TcpConnection(const TcpConnection &) = delete;
    TcpConnection &operator=(const TcpConnection &) = delete;

    void write(QByteArrayView bytes, int timeoutMs);
    // What arrives next, at most `most` bytes; empty once the peer has closed or reset the
    // connection. Raises "Read timed out." when nothing arrives within timeoutMs.
    QByteArray read(qsizetype most, int timeoutMs);

private:
    int m_socket = -1;
};

} // namespace pelodar
