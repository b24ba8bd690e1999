#include "learningdata/textfile.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelodar {

FileStream::FileStream(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        throw FileOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, m_file.errorString()),
                            path);
    }
}

qint64 FileStream::read(char *buffer, qint64 n)
{
    if (n <= 0)
        return 0;
    const qint64 m = m_file.read(buffer, n);
    return m < 0 ? 0 : m;
}

qint64 FileStream::size() const { return m_file.size(); }
qint64 FileStream::position() const { return m_file.pos(); }
void FileStream::seek(qint64 position) { m_file.seek(position); }

void SubtractKey(char *bytes, qint64 count, std::string_view key)
{
    const size_t length = key.size();
    if (length == 0 || count <= 0)
        return;
    // Sixteen bytes at a time: with the key repeated to 16 * length bytes, every 16-byte step of
    // a block meets the same part of the pattern, and a vector subtraction wraps each byte on
    // its own. The tables are read whole at start-up, so this runs over megabytes.
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr size_t kMaxKey = 64;
    auto *out = reinterpret_cast<unsigned char *>(bytes);
    const size_t total = size_t(count);
    size_t done = 0;
    if (length <= kMaxKey) {
        Bytes pattern[kMaxKey];
        auto *p = reinterpret_cast<unsigned char *>(pattern);
        const size_t block = 16 * length;
        for (size_t i = 0; i < block; ++i)
            p[i] = static_cast<unsigned char>(key[i % length]);
        while (total - done >= block) {
            for (size_t j = 0; j < length; ++j) {
                Bytes a;
                std::memcpy(&a, out + done + 16 * j, 16);
                a -= pattern[j];
                std::memcpy(out + done + 16 * j, &a, 16);
            }
            done += block;
        }
    }
    for (size_t i = done; i < total; ++i)
        out[i] = static_cast<unsigned char>(out[i] - static_cast<unsigned char>(key[i % length]));
}

namespace {

// A large table's fresh buffer is faulted in 2 MB at a time rather than 4 KB: the first read of
// the dictionary otherwise spends most of its time in page faults. Only the aligned middle of
// the buffer is advised; the kernel may refuse, and nothing depends on it.
void AdviseHugePages(void *buffer, qint64 bytes)
{
    constexpr quintptr kHuge = quintptr(2) << 20;
    const quintptr begin = (quintptr(buffer) + kHuge - 1) & ~(kHuge - 1);
    const quintptr end = (quintptr(buffer) + quintptr(bytes)) & ~(kHuge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

Tmystream::Tmystream(const QString &path, std::string_view key) : FileStream(path), m_key(key) {}

qint64 Tmystream::read(char *buffer, qint64 n)
{
    const qint64 m = FileStream::read(buffer, n);
    SubtractKey(buffer, m, m_key);
    return m;
}

qint64 MemoryStream::read(char *buffer, qint64 n)
{
    const qint64 m = qBound<qint64>(0, n, m_bytes.size() - m_position);
    if (m > 0)
        std::memcpy(buffer, m_bytes.constData() + m_position, size_t(m));
    m_position += m;
    return m;
}

QString LoadTextFile(Stream &stream)
{
    const qint64 total = stream.size() - stream.position();
    if (total <= 0)
        return {};

    unsigned char mark[2] = {0, 0};
    const qint64 got = stream.read(reinterpret_cast<char *>(mark), 2);
    const quint16 v = quint16(mark[0] | (mark[1] << 8));

    if (got == 2 && (v == 0xFEFF || v == 0xFFFE)) {
        // The body goes straight into the text's own buffer. A final odd byte is not part
        // of the text, so it need not be read: the key index still starts at the body's
        // first byte, and the bytes read unscramble the same.
        QString text(qsizetype((total - 2) / 2), Qt::Uninitialized);
        AdviseHugePages(text.data(), text.size() * 2);
        const qint64 read = stream.read(reinterpret_cast<char *>(text.data()), text.size() * 2);
        text.truncate(qsizetype(read / 2));
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            if (v == 0xFEFF)
                qFromLittleEndian<quint16>(text.data(), text.size(), text.data());
        } else {
            if (v == 0xFFFE)
                qFromBigEndian<quint16>(text.data(), text.size(), text.data());
        }
        return text;
    }

    stream.seek(stream.position() - got);
    QByteArray bytes(total, Qt::Uninitialized);
    const qint64 read = stream.read(bytes.data(), total);
    bytes.truncate(qsizetype(read));
    return DecodeAnsi(bytes);
}

QString DecodeAnsi(const QByteArray &bytes, const char *codeset)
{
    if (bytes.isEmpty())
        return {};
    const char *from = codeset ? codeset : nl_langinfo(CODESET);
    iconv_t cd = iconv_open("UTF-16LE", from);
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);

    QString text;
    text.reserve(bytes.size());
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char16_t chunk[4096];
    while (inLeft > 0) {
        char *out = reinterpret_cast<char *>(chunk);
        size_t outLeft = sizeof chunk;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        const size_t produced = (sizeof chunk - outLeft) / 2;
        text.append(reinterpret_cast<const QChar *>(chunk), qsizetype(produced));
        if (r == size_t(-1) && errno != E2BIG) {
            // Invalid or incomplete sequence: one replacement character per bad byte.
            text.append(QChar(0xFFFD));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return text;
}

QByteArray EncodeAnsi(const QString &text, const char *codeset)
{
    if (text.isEmpty())
        return {};
    const char *to = codeset ? codeset : nl_langinfo(CODESET);
    iconv_t cd = iconv_open(to, "UTF-16LE");
    if (cd == iconv_t(-1))
        return text.toUtf8();

    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * 2;
    char chunk[4096];
    while (inLeft > 0) {
        char *out = chunk;
        size_t outLeft = sizeof chunk;
        const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        bytes.append(chunk, qsizetype(sizeof chunk - outLeft));
        if (r == size_t(-1) && errno != E2BIG) {
            // A character the set lacks (or half a surrogate pair): one default character for
            // the whole character.
            const char16_t unit = *reinterpret_cast<const char16_t *>(in);
            const size_t skip = QChar::isHighSurrogate(unit) && inLeft >= 4 &&
                                        QChar::isLowSurrogate(*reinterpret_cast<const char16_t *>(in + 2))
                                    ? 4
                                    : 2;
            bytes.append('?');
            in += skip;
            inLeft -= std::min(skip, inLeft);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // Some sets end in a shift state of their own.
    char *out = chunk;
    size_t outLeft = sizeof chunk;
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    bytes.append(chunk, qsizetype(sizeof chunk - outLeft));
    iconv_close(cd);
    return bytes;
}

namespace {

// A break other than a CR LF pair: a CR without an LF after it, an LF without a CR before it,
// or U+2028. Searched eight units at a time where the processor allows, pairs and all, since the
// dictionary alone is 7 million units and holds a pair on every line.
bool hasStrayBreak(const char16_t *d, qsizetype n)
{
    const auto strayAt = [d, n](qsizetype i) {
        const char16_t c = d[i];
        return (c == u'\r' && (i + 1 == n || d[i + 1] != u'\n')) ||
               (c == u'\n' && (i == 0 || d[i - 1] != u'\r')) || c == 0x2028;
    };
    if (n == 0)
        return false;
    if (strayAt(0))
        return true;
    qsizetype i = 1;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i separator = _mm_set1_epi16(0x2028);
    // Units i..i+7, with the one before and the one after them.
    for (; i + 9 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i - 1));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i + 1));
        const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi16(after, lf), _mm_cmpeq_epi16(units, cr));
        const __m128i loneLf = _mm_andnot_si128(_mm_cmpeq_epi16(before, cr), _mm_cmpeq_epi16(units, lf));
        const __m128i stray = _mm_or_si128(_mm_or_si128(loneCr, loneLf), _mm_cmpeq_epi16(units, separator));
        if (_mm_movemask_epi8(stray) != 0)
            return true;
    }
#endif
    for (; i < n; ++i) {
        if (strayAt(i))
            return true;
    }
    return false;
}

} // namespace

QString NormaliseLineBreaks(const QString &text)
{
    // Tables are mostly stored with CR LF already; then the text is kept as it is.
    if (!hasStrayBreak(reinterpret_cast<const char16_t *>(text.utf16()), text.size()))
        return text;

    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype n = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n' && c != 0x2028)
            continue;
        out.append(text.mid(runStart, i - runStart));
        out.append(u"\r\n");
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    out.append(text.mid(runStart));
    return out;
}

QStringList SplitLines(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.left(nul);

    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n' && c != 0x0B && c != 0x0C && c != 0x2028 && c != 0x2029)
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QString LoadScrambledTable(const QString &relative, std::string_view key)
{
    const QString path = ProgramPath(relative);
    if (key.empty()) {
        FileStream stream(path);
        return NormaliseLineBreaks(LoadTextFile(stream));
    }
    Tmystream stream(path, key);
    return NormaliseLineBreaks(LoadTextFile(stream));
}

QString LoadPlainText(const QString &relative) { return LoadScrambledTable(relative, {}); }

QStringList LoadLines(const QString &relative)
{
    FileStream stream(ProgramPath(relative));
    return SplitLines(LoadTextFile(stream));
}

} // namespace pelodar
