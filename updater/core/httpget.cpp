/*
 * Performs a blocking HTTP/1.1 GET over a TcpConnection and returns the body of a success answer,
 * throwing AppError on any failure. HttpGet splits the port from the host and sends the request
 * with Connection: close. Reader then gives it the status line, the header lines and the body,
 * which is chunked, has a Content-Length, or runs until the peer closes. Reader holds one buffered
 * read and an index into it, so line and body reads share the same bytes. A running count caps the
 * header bytes, and append caps the body at maxInfoBytes.
 */
#include "updater/core/httpget.h"

#include "learningdata/apperror.h"
#include "updater/core/tcpconnection.h"

#include <QList>

#include <algorithm>

namespace pelodar {
namespace {

constexpr qsizetype kMaxHeaderBytes = 16 * 1024;

[[noreturn]] void fail(const QString &why) { throw AppError(why); }

class Reader {
public:
    Reader(TcpConnection &connection, int timeoutMs) : m_connection(connection), m_timeoutMs(timeoutMs) {}

    // False when the peer has closed and nothing is left.
    bool fill()
    {
        // Reads again only when every buffered byte is used; an empty read marks the Reader
        // closed, and later calls return false without reading.
        if (m_next < m_buffer.size())
            return true;
        if (m_closed)
            return false;
        m_buffer = m_connection.read(kReadBytes, m_timeoutMs);
        m_next = 0;
        m_closed = m_buffer.isEmpty();
        return !m_closed;
    }

    QByteArray line()
    {
        QByteArray out;
        // Takes bytes up to and including the newline, then trims, so a line of only "\r\n" comes
        // back empty, which ends the header.
        while (!out.endsWith('\n')) {
            if (!fill())
                fail(QStringLiteral("Connection closed gracefully."));
            out += m_buffer[m_next++];
            // The count runs across lines until resetHeaderCount, so it caps the whole header, not
            // a single line.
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
            const QByteArray part = take(count);
            count -= part.size();
            append(out, part, limit);
        }
    }

    void rest(QByteArray &out, qint64 limit)
    {
        // Reads until the peer closes; only the size limit can stop it earlier.
        while (fill())
            append(out, take(m_buffer.size()), limit);
    }

    void resetHeaderCount() { m_headerBytes = 0; }

private:
    static constexpr qsizetype kReadBytes = 16 * 1024;

    QByteArray take(qint64 most)
    {
        // Example: 10 bytes left in the buffer and most 4096 take the 10; most 3 takes 3 and
        // leaves 7 for the next call.
        const qsizetype count = qsizetype(std::min<qint64>(most, m_buffer.size() - m_next));
        const QByteArray part = m_buffer.sliced(m_next, count);
        m_next += count;
        return part;
    }

    static void append(QByteArray &out, const QByteArray &part, qint64 limit)
    {
        if (out.size() + part.size() > limit)
            fail(QStringLiteral("Answer too large."));
        out += part;
    }

    TcpConnection &m_connection;
    int m_timeoutMs;
    QByteArray m_buffer;
    qsizetype m_next = 0;
    bool m_closed = false;
    qsizetype m_headerBytes = 0;
};

// Base 16 serves chunk sizes: "1a" is 26. A negative value is refused.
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
    // A colon after the first character splits off a port unless the host ends in ']'. So "[::1]"
    // keeps options.port, and "example.org:8080" connects to example.org on 8080 while the Host
    // line still carries ":8080".
    if (colon > 0 && !host.endsWith(u']')) {
        bool ok = false;
        port = host.mid(colon + 1).toUShort(&ok);
        if (!ok || port == 0)
            fail(QStringLiteral("Invalid port."));
        name = host.left(colon);
    }
    // Checked with the port text included, which ':' allows.
    if (!IsPlainHost(host))
        fail(QStringLiteral("Invalid host."));

    TcpConnection connection(name, port, options.readTimeoutMs);
    const QByteArray request = "GET " + RequestTarget(path) + " HTTP/1.1\r\n" + "Host: " + host.toLatin1() +
                               "\r\n" + "Accept: text/html, */*\r\n" + "User-Agent: " + kIndyUserAgent +
                               "\r\n" + "Connection: close\r\n\r\n";
    connection.write(request, options.readTimeoutMs);

    Reader reader(connection, options.readTimeoutMs);
    const QByteArray status = reader.line();
    const QList<QByteArray> parts = status.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/"))
        fail(QStringLiteral("Invalid answer."));
    const QByteArray code = parts[1];
    // Any status code other than three characters starting with '2' raises AppError with the whole
    // status line as its text.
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
        // A later Content-Length replaces an earlier one; chunked takes precedence over any
        // length.
        if (key == "content-length")
            length = parseLength(value, 10);
        else if (key == "transfer-encoding" && value.toLower().contains("chunked"))
            chunked = true;
    }

    QByteArray body;
    if (chunked) {
        for (;;) {
            // Each chunk-size line gets a fresh header budget, so here the 16 KiB cap applies per
            // line rather than over the whole body.
            reader.resetHeaderCount();
            QByteArray size = reader.line();
            // Chunk extensions after ';' are dropped before the size is parsed.
            const qsizetype semicolon = size.indexOf(';');
            if (semicolon >= 0)
                size.truncate(semicolon);
            const qint64 count = parseLength(size, 16);
            if (count == 0)
                break;
            if (count > options.maxInfoBytes)
                fail(QStringLiteral("Answer too large."));
            reader.body(body, count, options.maxInfoBytes);
            // Consumes the line end after the chunk's data; nothing after the final zero-size
            // chunk is read.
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
