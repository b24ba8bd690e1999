// Any bytes as a data file, read the way the program reads it: the scrambled tables through
// LoadScrambledTable (a Tmystream under LoadTextFile, whose key restarts at each read), plain
// texts and lists through FileStream. Each result is held against the file format worked out
// independently here.
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

namespace {

using namespace pelodar;

QByteArray unscrambled(QByteArray bytes, std::string_view key)
{
    for (qsizetype i = 0; i < bytes.size() && !key.empty(); ++i)
        bytes[i] = char(quint8(bytes[i]) - quint8(key[size_t(i) % key.size()]));
    return bytes;
}

// A byte-order mark unscrambles with the key from its first byte, the body after it with the
// key started again; text without a mark unscrambles with one key index from byte 0.
QString expectedText(const QByteArray &stored, std::string_view key)
{
    const QByteArray head = unscrambled(stored.left(2), key);
    const bool little = head == QByteArray("\xff\xfe", 2), big = head == QByteArray("\xfe\xff", 2);
    if (stored.size() < 2 || (!little && !big))
        return DecodeAnsi(unscrambled(stored, key));
    const QByteArray body = unscrambled(stored.mid(2), key);
    QString text;
    for (qsizetype i = 0; i + 1 < body.size(); i += 2) {
        const quint8 a = quint8(body[i]), b = quint8(body[i + 1]);
        text.append(QChar(char16_t(little ? a | (b << 8) : b | (a << 8))));
    }
    return text;
}

QString expectedNormal(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028)) {
            out += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList expectedLines(QString text)
{
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    QStringList lines;
    QString line;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x2028 || c == 0x2029) {
            lines.append(line);
            line.clear();
            open = false;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += QChar(c);
            open = true;
        }
    }
    if (open)
        lines.append(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray stored(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // The first byte picks the file, and so its key and the way it is read.
    switch (data[0] % 4) {
    case 0:
        fuzz::Put(u"data/py/hzjm.txt"_qs, stored);
        if (LoadScrambledTable(u"data\\PY\\hzjm.txt"_qs, kFirstKey) !=
            expectedNormal(expectedText(stored, kFirstKey)))
            std::abort();
        break;
    case 1:
        fuzz::Put(u"data/hsk/cs.txt"_qs, stored);
        if (LoadScrambledTable(u"data\\hsk\\cs.txt"_qs, kSecondKey) !=
            expectedNormal(expectedText(stored, kSecondKey)))
            std::abort();
        break;
    case 2:
        fuzz::Put(u"data/xxnr/3500.txt"_qs, stored);
        if (LoadPlainText(u"data\\xxnr\\3500.txt"_qs) != expectedNormal(expectedText(stored, {})))
            std::abort();
        break;
    default:
        fuzz::Put(u"data/picture/card_list.txt"_qs, stored);
        if (LoadLines(u"data\\picture\\card_list.txt"_qs) != expectedLines(expectedText(stored, {})))
            std::abort();
        break;
    }
    return 0;
}
