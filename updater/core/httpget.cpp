#include "updater/core/httpget.h"

#include "learningdata/apperror.h"

#include <QTcpSocket>

namespace pelodar {
namespace {

constexpr qsizetype kMaxHeaderBytes = 16 * 1024;

[[noreturn]] void fail(const QString &why) { throw AppError(why); }

class Reader {
public:
    Reader(QTcpSocket &socket, int timeoutMs) : m_socket(socket), m_timeoutMs(timeoutMs) {}

    // False when the peer has closed and nothing is left.
    bool fill()
    {
        if (m_socket.bytesAvailable() > 0)
            return true;
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        if (!m_socket.waitForReadyRead(m_timeoutMs)) {
            if (m_socket.error() == QAbstractSocket::SocketTimeoutError)
                fail(QStringLiteral("Read timed out."));
            return m_socket.bytesAvailable() > 0;
        }
        return true;
    }

    QByteArray line()
    {
        QByteArray out;
        while (!out.endsWith('\n')) {
            if (!fill())
                fail(QStringLiteral("Connection closed gracefully."));
            char c;
            m_socket.getChar(&c);
            out += c;
            if ((m_headerBytes += 1) > kMaxHeaderBytes)
                fail(QStringLiteral("Header too long."));
        }
        return out.trimmed();
    }

    void body(QByteArray &out, qint64 count, qint64 limit)
    {
        while (count > 0) {
            if (!fill())
                fail(QStringLiteral("Connection closed gracefully."));
            const QByteArray part = m_socket.read(count);
            count -= part.size();
            append(out, part, limit);
        }
    }

    void rest(QByteArray &out, qint64 limit)
    {
        while (fill())
            append(out, m_socket.readAll(), limit);
    }

    void resetHeaderCount() { m_headerBytes = 0; }

private:
    static void append(QByteArray &out, const QByteArray &part, qint64 limit)
    {
        if (out.size() + part.size() > limit)
            fail(QStringLiteral("Answer too large."));
        out += part;
    }

    QTcpSocket &m_socket;
    int m_timeoutMs;
    qsizetype m_headerBytes = 0;
};

qint64 parseLength(const QByteArray &text, int base)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, base);
    if (!ok || value < 0)
        fail(QStringLiteral("Invalid length."));
    return value;
}

} // namespace

QByteArray HttpGet(const QString &address, const NetOptions &options)
{
    QString host = HostOfAddress(address);
    const QString path = u'/' + PathOfAddress(address);
    quint16 port = options.port;
    const qsizetype colon = host.lastIndexOf(u':');
    QString name = host;
    if (colon > 0 && !host.endsWith(u']')) {
        bool ok = false;
        port = host.mid(colon + 1).toUShort(&ok);
        if (!ok || port == 0)
            fail(QStringLiteral("Invalid port."));
        name = host.left(colon);
    }
    if (!IsPlainHost(host))
        fail(QStringLiteral("Invalid host."));

    QTcpSocket socket;
    socket.connectToHost(name, port);
    if (!socket.waitForConnected(options.readTimeoutMs))
        fail(socket.errorString());
    const QByteArray request = "GET " + RequestTarget(path) + " HTTP/1.1\r\n" + "Host: " + host.toLatin1() +
                               "\r\n" + "Accept: text/html, */*\r\n" + "User-Agent: " + kIndyUserAgent +
                               "\r\n" + "Connection: close\r\n\r\n";
    socket.write(request);
    if (!socket.waitForBytesWritten(options.readTimeoutMs) && socket.bytesToWrite() > 0)
        fail(socket.errorString());

    Reader reader(socket, options.readTimeoutMs);
    const QByteArray status = reader.line();
    const QList<QByteArray> parts = status.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/"))
        fail(QStringLiteral("Invalid answer."));
    const QByteArray code = parts[1];
    if (code.size() != 3 || code[0] != '2')
        fail(QString::fromLatin1(status));

    qint64 length = -1;
    bool chunked = false;
    for (;;) {
        const QByteArray line = reader.line();
        if (line.isEmpty())
            break;
        const qsizetype colonAt = line.indexOf(':');
        if (colonAt < 0)
            continue;
        const QByteArray key = line.left(colonAt).trimmed().toLower();
        const QByteArray value = line.mid(colonAt + 1).trimmed();
        if (key == "content-length")
            length = parseLength(value, 10);
        else if (key == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }

    QByteArray body;
    if (chunked) {
        for (;;) {
            reader.resetHeaderCount();
            QByteArray size = reader.line();
            const qsizetype semicolon = size.indexOf(';');
            if (semicolon >= 0)
                size.truncate(semicolon);
            const qint64 count = parseLength(size, 16);
            if (count == 0)
                break;
            if (count > options.maxInfoBytes)
                fail(QStringLiteral("Answer too large."));
            reader.body(body, count, options.maxInfoBytes);
            reader.line();
        }
    } else if (length >= 0) {
        if (length > options.maxInfoBytes)
            fail(QStringLiteral("Answer too large."));
        reader.body(body, length, options.maxInfoBytes);
    } else {
        reader.rest(body, options.maxInfoBytes);
    }
    return body;
}

} // namespace pelodar
