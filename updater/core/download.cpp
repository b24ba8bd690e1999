/*
 * Resumes an HTTP/1.1 download into a local file over a raw QTcpSocket. DownloadFile sends HEAD to
 * learn the whole length, then a GET whose Range starts at the file's current size. Body bytes are
 * written only when the Content-Range start equals that size and start plus the part length equals
 * the whole. Header lines are read one byte at a time through a ByteSource, so the first body
 * bytes are still in the socket's buffer when the copy loop starts. ReadAnswerHeader keeps only
 * Content-Length and Content-Range, and decimal and RangeStart parse their numbers.
 */
#include "updater/core/download.h"

#include <QFile>
#include <QTcpSocket>

namespace pelodar {
namespace {

// Compared in lower case; the length's digits start right after these 16 characters, and the range
// text after the 14 of kContentRange.
constexpr char kContentLength[] = "content-length: ";
constexpr char kContentRange[] = "content-range:";

bool startsWithNoCase(const QByteArray &line, const char *prefix)
{
    const QByteArray p(prefix);
    return line.size() >= p.size() && line.left(p.size()).toLower() == p;
}

// Accepts only 1 to 10 ASCII digits after trimming, so no sign, inner space or hex passes. Ten
// digits can still exceed 32 bits: "2147483648" is rejected by the second check.
std::optional<qint64> decimal(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (const char c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    const qint64 value = t.toLongLong();
    // Lengths are signed 32-bit in the transfer's data model.
    if (value > 0x7fffffff)
        return std::nullopt;
    return value;
}

// Aborts any earlier connection first, so each request goes out on a fresh connection; the connect
// and each wait for written bytes may take up to waitMs.
bool sendRequest(QTcpSocket &socket, const QString &host, quint16 port, const QByteArray &request, int waitMs)
{
    socket.abort();
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(request);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(waitMs))
            return false;
    return true;
}

} // namespace

std::optional<char> SocketByteSource::readByte(int timeoutMs)
{
    // Waits only when nothing is buffered; a closed socket with an empty buffer yields nothing at
    // once instead of waiting out the time-out.
    if (m_socket.bytesAvailable() == 0) {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return std::nullopt;
        m_socket.waitForReadyRead(timeoutMs);
    }
    char c;
    if (!m_socket.getChar(&c))
        return std::nullopt;
    return c;
}

QByteArray ReadHeaderLine(ByteSource &source, int timeoutMs, const QByteArray &terminator)
{
    QByteArray line;
    // The size check comes before each byte, so a line never grows past kMaxHeaderLineBytes bytes.
    while (!line.endsWith(terminator)) {
        if (line.size() >= kMaxHeaderLineBytes)
            return {};
        const std::optional<char> c = source.readByte(timeoutMs);
        if (!c)
            return {};
        line += *c;
    }
    return line;
}

AnswerHeader ReadAnswerHeader(ByteSource &source, int timeoutMs, const bool *cancel)
{
    AnswerHeader header;
    // A header with more than kMaxHeaderLines lines returns with complete still false.
    for (int n = 0; n < kMaxHeaderLines; ++n) {
        if (cancel && *cancel)
            return header;
        const QByteArray line = ReadHeaderLine(source, timeoutMs);
        // A line that did not end is empty here, so its bytes are not added to consumed.
        header.consumed += line.size();
        // An unfinished line means the server stalled or closed: the answer is lost.
        if (line.isEmpty())
            return header;
        if (line == "\r\n") {
            header.complete = true;
            return header;
        }
        if (startsWithNoCase(line, kContentLength)) {
            const std::optional<qint64> length = decimal(line.mid(16));
            // A repeated Content-Length is accepted only with the same value.
            if (!length || (header.contentLength && *header.contentLength != *length))
                header.malformed = true;
            else
                header.contentLength = length;
        } else if (startsWithNoCase(line, kContentRange)) {
            // A later Content-Range line replaces an earlier one.
            header.contentRange = line.mid(14).trimmed();
        }
    }
    return header;
}

std::optional<qint64> RangeStart(const QByteArray &contentRange)
{
    const QByteArray t = contentRange.trimmed();
    if (!startsWithNoCase(t, "bytes "))
        return std::nullopt;
    const QByteArray rest = t.mid(6).trimmed();
    const qsizetype dash = rest.indexOf('-');
    if (dash <= 0)
        return std::nullopt;
    return decimal(rest.left(dash));
}

bool DownloadFile(const QString &remote, const QString &local, const bool &cancel, const ProgressReport &progress,
                  const NetOptions &options)
{
    QFile file(local);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The bytes already in the file decide where the range starts; ReadWrite keeps them, and the
    // seek puts new bytes after them.
    const qint64 start = file.size();
    if (start > 0x7fffffff || !file.seek(start))
        return false;

    const QString host = HostOfAddress(remote);
    if (!IsPlainHost(host))
        return false;
    const QByteArray target = '/' + RequestTarget(PathOfAddress(remote));
    const QByteArray hostLine = "Host: " + host.toLatin1() + "\r\n";

    QTcpSocket socket;
    SocketByteSource source(socket);
    const int wait = options.transferWaitMs;

    const QByteArray head = "HEAD " + target + " HTTP/1.1\r\n" + "Pragma: no-cache\r\n" +
                            "Cache-Control: no-cache\r\n" + "User-Agent: " + kTransferUserAgent + "\r\n" +
                            hostLine + "\r\n";
    // One request and its answer's header, when the answer is whole and gives a length.
    const auto exchange = [&](const QByteArray &request) -> std::optional<AnswerHeader> {
        // cancel is read before each connection and, through its address, before each header line.
        if (cancel || !sendRequest(socket, host, options.port, request, wait))
            return std::nullopt;
        AnswerHeader answer = ReadAnswerHeader(source, wait, &cancel);
        if (!answer.complete || answer.malformed || !answer.contentLength)
            return std::nullopt;
        return answer;
    };
    const std::optional<AnswerHeader> headAnswer = exchange(head);
    if (!headAnswer)
        return false;
    const qint64 total = *headAnswer->contentLength;

    const QByteArray get = "GET " + target + " HTTP/1.1\r\n" +
                           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n" +
                           "User-Agent: " + kTransferUserAgent + "\r\n" + "RANGE: bytes=" +
                           QByteArray::number(start) + "-\r\n" + hostLine + "\r\n";
    const std::optional<AnswerHeader> getAnswer = exchange(get);
    if (!getAnswer)
        return false;
    // Example: a file holding 1000 bytes with a HEAD length of 5000 needs a GET answer with
    // Content-Length 4000 and a range starting at 1000.
    const qint64 part = *getAnswer->contentLength;
    // A range that starts elsewhere, or lengths that do not add up to the whole file, would
    // append the wrong bytes.
    const bool rangeAccepted = getAnswer->contentRange && RangeStart(*getAnswer->contentRange) == start;
    if (!rangeAccepted || start + part != total)
        return false;

    qint64 received = 0;
    char buffer[kChunkBytes];
    for (;;) {
        if (cancel)
            return false;
        // Reads are capped at part - received, so the loop stops exactly when the file reaches
        // total.
        if (start + received >= total)
            break;
        if (socket.bytesAvailable() == 0) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                return false;
            // One wait per chunk: no new byte within wait fails the transfer.
            socket.waitForReadyRead(wait);
            if (socket.bytesAvailable() == 0)
                return false;
        }
        const qint64 n = socket.read(buffer, std::min(kChunkBytes, part - received));
        if (n <= 0)
            return false;
        if (file.write(buffer, n) != n)
            return false;
        received += n;
        if (progress)
            progress(part, received);
    }
    // More bytes than announced mean the server and the header disagree.
    if (socket.bytesAvailable() > 0 || (socket.state() == QAbstractSocket::ConnectedState &&
                                        socket.waitForReadyRead(0) && socket.bytesAvailable() > 0))
        return false;
    // flush writes Qt's buffer to the file; QFile closes it when it leaves scope.
    return file.flush();
}

} // namespace pelodar
