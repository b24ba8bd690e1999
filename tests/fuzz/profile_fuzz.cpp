// Any bytes as "option.ini", read and written through the profile file as the program does:
// ReadString and ReadInteger agree with the text's own look-up and with an independent reading
// of a decimal integer; a write reads back, leaves every other key as it was and never leaves
// the file half written; ParseInteger takes exactly the decimal integers within int range.
#include "learningdata/apperror.h"
#include "settings/profilefile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QFile>

#include <cstdlib>
#include <optional>

namespace {

using namespace pelodar;

std::optional<int> expectedInteger(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    if (i == t.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > qint64(INT_MAX) + 1)
            return std::nullopt;
    }
    v = negative ? -v : v;
    if (v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return int(v);
}

void checkParse(const QString &text)
{
    const std::optional<int> expected = expectedInteger(text);
    try {
        const int v = ParseInteger(text);
        if (!expected || *expected != v)
            std::abort();
    } catch (const AppError &) {
        if (expected)
            std::abort();
    }
}

QByteArray fileBytes()
{
    QFile f(fuzz::Folder() + u"option.ini"_qs);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Byte 0 picks the section and key written, byte 1 the value's length; the value is the
    // input's last bytes, the file all the rest.
    const int pick = fuzz::Byte(data, size, 0), length = fuzz::Byte(data, size, 1) % 16;
    const size_t bodySize = size > 2 ? size - 2 : 0;
    const size_t valueSize = std::min<size_t>(size_t(length), bodySize);
    const QByteArray file(reinterpret_cast<const char *>(data + (size - bodySize)),
                          qsizetype(bodySize - valueSize));
    const QString value =
        QString::fromLatin1(reinterpret_cast<const char *>(data + size - valueSize), qsizetype(valueSize));
    fuzz::Put(u"option.ini"_qs, file);

    const QString sections[] = {u"language"_qs, u"start"_qs, u"Version"_qs, u"dzxx"_qs};
    const QString keys[] = {u"language"_qs, u"update"_qs, u"latest version"_qs, u"wz"_qs};
    ProfileFile options = OptionFile();
    const ProfileText text(file);
    QString before[4][4];
    bool had[4][4];
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 4; ++k) {
            had[s][k] = text.find(sections[s], keys[k], &before[s][k]);
            const QString read = options.ReadString(sections[s], keys[k], u"\x1f"_qs);
            if (read != (had[s][k] ? before[s][k] : u"\x1f"_qs))
                std::abort();
            const std::optional<int> expected =
                had[s][k] ? expectedInteger(before[s][k]) : std::optional<int>(-7);
            try {
                if (options.ReadInteger(sections[s], keys[k], -7) != expected.value_or(INT_MIN) || !expected)
                    std::abort();
            } catch (const AppError &) {
                if (expected)
                    std::abort();
            }
        }
    }
    checkParse(value);

    const int ws = pick % 4, wk = (pick >> 2) % 4;
    const QByteArray stored = value.toLocal8Bit().trimmed();
    const bool writable = !stored.contains('\r') && !stored.contains('\n');
    try {
        options.WriteString(sections[ws], keys[wk], value);
        if (!writable)
            std::abort();
    } catch (const AppError &) {
        // A value that would break the file is refused, and the file stays as it was.
        if (writable || fileBytes() != file)
            std::abort();
        return 0;
    }
    if (options.ReadString(sections[ws], keys[wk], u"\x1f"_qs) != QString::fromLocal8Bit(stored))
        std::abort();
    const ProfileText after(fileBytes());
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 4; ++k) {
            if (s == ws && k == wk)
                continue;
            QString now;
            const bool has = after.find(sections[s], keys[k], &now);
            // A header line without "]" may swallow the new line into another section's
            // name, so compare only what the original file held.
            if (had[s][k] && (!has || now != before[s][k]))
                std::abort();
        }
    }
    if (pick & 0x40)
        options.EraseSection(sections[ws]);
    return 0;
}
