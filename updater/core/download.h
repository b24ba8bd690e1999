#pragma once

#include "updater/core/httpaddress.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QTcpSocket;

namespace pelodar {

inline constexpr char kTransferUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705)";
inline constexpr qint64 kChunkBytes = 4096;
inline constexpr qsizetype kMaxHeaderLineBytes = 8192;
inline constexpr int kMaxHeaderLines = 100;

// Where header bytes come from: one byte at a time, so that no byte of the body is taken
// with the header.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte, or nothing when none arrives within timeoutMs or the peer has closed.
    virtual std::optional<char> readByte(int timeoutMs) = 0;
};

class SocketByteSource : public ByteSource {
public:
    explicit SocketByteSource(QTcpSocket &socket) : m_socket(socket) {}
    std::optional<char> readByte(int timeoutMs) override;

private:
    QTcpSocket &m_socket;
};

// One header line ending in the terminator, or empty when the line did not end: no byte
// within the time-out, the peer closed, or the line grew past kMaxHeaderLineBytes.
QByteArray ReadHeaderLine(ByteSource &source, int timeoutMs, const QByteArray &terminator = "\r\n");

// What the transfer takes from an answer's header; the status line is never examined.
struct AnswerHeader {
    bool complete = false; // the blank line was read
    std::optional<qint64> contentLength;
    std::optional<QByteArray> contentRange; // the text after "Content-Range:", trimmed
    bool malformed = false; // a length that is not a decimal integer, or two that differ
    qint64 consumed = 0;    // bytes read from the source
};

// Reads header lines up to and including the blank line. cancel is read before each line.
AnswerHeader ReadAnswerHeader(ByteSource &source, int timeoutMs, const bool *cancel = nullptr);

// The first byte position of a "bytes FIRST-LAST/TOTAL" range, or nothing.
std::optional<qint64> RangeStart(const QByteArray &contentRange);

// Called after every chunk with the part length and the bytes of this transfer so far.
using ProgressReport = std::function<void(qint64 partLength, qint64 received)>;

// Fetches remote into local with HEAD and a ranged GET, continuing after the bytes local
// already holds. False on any failure, a cancel included; nothing is reported. A partly
// written file stays. A header line or chunk that takes longer than options.transferWaitMs,
// a server that closes early, a range that does not start where the file ends, or lengths
// that disagree fail the transfer; no more bytes than announced are ever written.
bool DownloadFile(const QString &remote, const QString &local, const bool &cancel, const ProgressReport &progress,
                  const NetOptions &options = {});

} // namespace pelodar
