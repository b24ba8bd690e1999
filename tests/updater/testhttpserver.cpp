/*
 * Runs a loopback HTTP server for tests that serves one connection at a time. The constructor
 * binds a free port and starts a thread whose run loop accepts a socket. serve then reads the
 * request head byte by byte, records it under the mutex, asks the handler for a reply and writes
 * the reply out. requests() copies the recorded list under the same mutex, so the test thread can
 * read it while the server thread runs. Every blocking wait polls in 20 ms slices and checks the
 * stop flag, which is how the destructor ends the thread.
 */
#include "tests/updater/testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelodar::test {
namespace {

// Polls in 20 ms slices, so a set stop flag is noticed within about one slice. Returns true as
// soon as poll reports the socket ready, and false on a poll error or once stop is set.
bool waitReadable(int fd, const std::atomic<bool> &stop)
{
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 20);
        if (r > 0)
            return true;
        if (r < 0)
            return false;
    }
    return false;
}

// Keeps sending until every byte is out, giving up silently on an error or a zero-length send.
// MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the test process.
void sendAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        data += n;
        size -= n;
    }
}

} // namespace

// Checks every line of the raw head, the request line included, comparing the text before the
// first colon after trimming and lower-casing. Lines without a colon, or with one at position 0,
// are skipped, and trimmed() also strips the '\r' each line still ends with.
QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const QByteArray &line : raw.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

TestHttpServer::TestHttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(m_listen, 8) != 0 || getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        throw std::runtime_error("test server cannot listen");
    m_port = ntohs(address.sin_port);
    // The thread starts only after m_port is set, so port() is valid as soon as the constructor
    // returns.
    m_thread = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer()
{
    // The stop flag ends every poll loop within one slice, a stalled reply included, so join
    // returns.
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

QList<HttpRequest> TestHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void TestHttpServer::run()
{
    // Connections are served one after another on this thread, and a second client waits in the
    // backlog of 8 until the first is closed.
    while (waitReadable(m_listen, m_stop)) {
        const int fd = accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        serve(fd);
        close(fd);
    }
}

void TestHttpServer::serve(int fd)
{
    HttpRequest request;
    char c;
    // Reads one byte at a time so nothing past the blank line is taken. A client that closes
    // before the blank line, or a stop, drops the request without recording it.
    while (!request.raw.endsWith("\r\n\r\n")) {
        if (!waitReadable(fd, m_stop) || recv(fd, &c, 1, 0) != 1)
            return;
        request.raw += c;
    }
    // For "GET /x HTTP/1.1" the method becomes GET and the target /x; value() gives empty arrays
    // when the line is short.
    const QList<QByteArray> first = request.raw.left(request.raw.indexOf("\r\n")).split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    {
        std::lock_guard lock(m_mutex);
        // The request is recorded before the handler runs, so a test sees it even when the reply
        // is cut short or stalls.
        m_requests.append(request);
    }
    const HttpReply reply = m_handler(request);
    sendAll(fd, reply.head.constData(), reply.head.size());
    // A negative sendBytes sends the whole body. Otherwise the body is cut, for example to 10 of
    // 100 bytes under a head that promises 100, to imitate a connection that ends early.
    const qint64 bodyBytes =
        reply.sendBytes < 0 ? reply.body.size() : std::min(reply.sendBytes, qint64(reply.body.size()));
    sendAll(fd, reply.body.constData(), bodyBytes);
    if (reply.stall) {
        // Silent until the client closes or the server ends.
        while (waitReadable(fd, m_stop))
            if (recv(fd, &c, 1, 0) <= 0)
                break;
    }
    // shutdown ends both directions before the caller closes the socket, so the client sees the
    // end of the reply.
    shutdown(fd, SHUT_RDWR);
}

HttpReply ServeFile(const HttpRequest &request, const QByteArray &content, const FileAnswer &answer)
{
    const QByteArray size = QByteArray::number(content.size());
    if (request.method == "HEAD")
        return {"HTTP/1.1 200 OK\r\nContent-Length: " + size + "\r\n\r\n", {}};
    qint64 start = 0;
    const QByteArray range = request.header("range");
    // Only the start of "bytes=N-" is read: for "bytes=1000-", indexOf('-') is 10 and mid(6, 4)
    // gives "1000". A start that does not parse leaves 0.
    if (range.startsWith("bytes="))
        start = range.mid(6, range.indexOf('-') - 6).toLongLong();
    const QByteArray body = content.mid(start);
    QByteArray head =
        "HTTP/1.1 " + QByteArray(answer.contentRange ? "206 Partial Content" : "200 OK") + "\r\n";
    // The shifts let a test announce a range start or length that disagrees with what is sent.
    // With no shifts and start 1000 of 5000 bytes, the line reads "bytes 1000-4999/5000".
    if (answer.contentRange)
        head += "Content-Range: bytes " + QByteArray::number(start + answer.rangeStartShift) + "-" +
                QByteArray::number(content.size() - 1) + "/" + size + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size() + answer.getLengthShift) + "\r\n\r\n";
    return {head, body, answer.sendBytes, answer.stall};
}

HttpReply Ok(const QByteArray &body)
{
    return {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n",
            body};
}

HttpReply NotFound() { return {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", {}}; }

} // namespace pelodar::test
