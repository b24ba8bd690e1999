// Scrambles a table so that the program's Tmystream + LoadTextFile decode it.
//   scramble first|second INPUT OUTPUT
// UTF-16 input (with a byte-order mark): the mark takes key[0], key[1] and the key
// restarts at the first byte after it. Any other input: one continuous key index from
// byte 0. This mirrors the two reads LoadTextFile makes.
#include "learningdata/scramblekeys.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <string_view>

namespace {

QByteArray scramble(QByteArray bytes, std::string_view key)
{
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const bool utf16 =
        bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF));
    const auto add = [&](qsizetype i, size_t k) {
        bytes[i] = static_cast<char>(b(i) + static_cast<unsigned char>(key[k % key.size()]));
    };
    if (utf16) {
        add(0, 0);
        add(1, 1);
        for (qsizetype j = 2; j < bytes.size(); ++j)
            add(j, size_t(j - 2));
    } else {
        for (qsizetype j = 0; j < bytes.size(); ++j)
            add(j, size_t(j));
    }
    return bytes;
}

int usage()
{
    std::fputs("usage: scramble first|second INPUT OUTPUT\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return usage();
    const std::string_view which = argv[1];
    std::string_view key;
    if (which == "first")
        key = pelodar::kFirstKey;
    else if (which == "second")
        key = pelodar::kSecondKey;
    else
        return usage();

    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "scramble: cannot read %s: %s\n", argv[2], qPrintable(in.errorString()));
        return 1;
    }
    const QByteArray out = scramble(in.readAll(), key);
    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "scramble: cannot write %s: %s\n", argv[3], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
