#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace pelodar::test {

struct HttpRequest {
    QByteArray raw; // every byte up to and including the blank line
    QByteArray method;
    QByteArray target;
    QByteArray header(const QByteArray &name) const; // value of the first line named so, any case
};

// What the server sends back: head and body as they are, optionally only the first
// sendBytes of the body, and then either closing or stalling (keeping the connection open
// and silent) until the client gives up or the server ends.
struct HttpReply {
    QByteArray head;
    QByteArray body;
    qint64 sendBytes = -1;
    bool stall = false;
};

// A small HTTP server on 127.0.0.1 and a free port, on its own thread (the updater's
// clients block the test's thread). It records each request's exact bytes.
class TestHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;
    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();

    quint16 port() const { return m_port; }
    QList<HttpRequest> requests() const;

private:
    void run();
    void serve(int fd);

    Handler m_handler;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<HttpRequest> m_requests;
    std::thread m_thread;
};

// How ServeFile answers: the ranged GET with or without "Content-Range", and lengths that
// tell the truth or not.
struct FileAnswer {
    bool contentRange = true;
    qint64 rangeStartShift = 0; // added to the start the range line names
    qint64 getLengthShift = 0;  // added to the GET's Content-Length
    qint64 sendBytes = -1;      // body bytes sent before closing or stalling
    bool stall = false;
};

// HEAD and ranged GET of one file, as the transfer expects them.
HttpReply ServeFile(const HttpRequest &request, const QByteArray &content, const FileAnswer &answer = {});

// "HTTP/1.1 200 OK" with a Content-Length and the body.
HttpReply Ok(const QByteArray &body);
HttpReply NotFound();

} // namespace pelodar::test
