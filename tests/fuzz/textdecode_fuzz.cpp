// Decoding of any bytes: mark detection, unscrambling, ANSI conversion, line handling.
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // The first byte picks the key and the ANSI character set.
    if (data[0] & 1)
        SubtractKey(bytes.data(), bytes.size(), (data[0] & 2) ? kFirstKey : kSecondKey);
    MemoryStream stream(bytes);
    const QString text = LoadTextFile(stream);
    const QString normal = NormaliseLineBreaks(text);
    const QStringList lines = SplitLines(text);

    // Normalising twice changes nothing, and no lone CR or LF survives it.
    if (NormaliseLineBreaks(normal) != normal)
        std::abort();
    for (qsizetype i = 0; i < normal.size(); ++i) {
        const bool cr = normal[i] == u'\r', lf = normal[i] == u'\n';
        if ((cr && (i + 1 >= normal.size() || normal[i + 1] != u'\n')) ||
            (lf && (i == 0 || normal[i - 1] != u'\r')))
            std::abort();
    }
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(0)))
            std::abort();
    }
    const char *sets[] = {"UTF-8", "GBK", "BIG5", "CP1252"};
    DecodeAnsi(bytes, sets[(data[0] >> 2) & 3]);
    return 0;
}
