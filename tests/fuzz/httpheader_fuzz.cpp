// The transfer's header reader on any bytes: it never reads past the blank line, every line
// it returns ends in CR LF and holds no other, and lengths stay within the data model.
#include "updater/core/download.h"

#include <cstdint>
#include <cstdlib>

namespace {

class Bytes : public pelodar::ByteSource {
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    std::optional<char> readByte(int) override
    {
        if (m_at >= m_size)
            return std::nullopt;
        return char(m_data[m_at++]);
    }
    size_t m_at = 0;

private:
    const uint8_t *m_data;
    size_t m_size;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));

    Bytes lines(data, size);
    const QByteArray line = ReadHeaderLine(lines, 0);
    if (!line.isEmpty() && (!line.endsWith("\r\n") || line.indexOf("\r\n") != line.size() - 2 ||
                            line.size() > kMaxHeaderLineBytes || qsizetype(lines.m_at) != line.size()))
        std::abort();

    Bytes source(data, size);
    const AnswerHeader header = ReadAnswerHeader(source, 0);
    // An unfinished line is read and dropped; a finished header has taken exactly its lines.
    if (header.consumed < 0 || size_t(header.consumed) > source.m_at || source.m_at > size ||
        (header.complete && size_t(header.consumed) != source.m_at))
        std::abort();
    if (header.complete) {
        const QByteArray read = all.left(header.consumed);
        // The block ends at its first empty line and not a byte later.
        if (read != "\r\n" && read.indexOf("\r\n\r\n") != read.size() - 4)
            std::abort();
    }
    if (header.contentLength && (*header.contentLength < 0 || *header.contentLength > 0x7fffffff))
        std::abort();
    if (header.contentRange) {
        const std::optional<qint64> start = RangeStart(*header.contentRange);
        if (start && (*start < 0 || *start > 0x7fffffff))
            std::abort();
    }
    return 0;
}
