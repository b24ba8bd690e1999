// Any text as PinyinTable and any text to convert: the converter's index answers for every
// unit what the table's own first-occurrence look-up answers, and the conversion is that
// look-up applied unit by unit.
#include "learningdata/charactertables.h"
#include "modules/tools/core/pinyinconverter.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    const QList<QByteArray> parts = fuzz::Parts(data, size, 1, 2);
    const QString table = fuzz::TableText(parts[0]);
    const QString source = QString::fromUtf8(parts[1]);
    const ConversionMode mode =
        (fuzz::Byte(data, size, 0) & 1) ? ConversionMode::CharactersWithPinyin : ConversionMode::PinyinOnly;
    const qsizetype stopAt = fuzz::Byte(data, size, 0) >> 1;

    const PinyinIndex index(table);
    QString expected;
    for (qsizetype i = 0; i < source.size() && (stopAt == 0 || i + 1 < stopAt); ++i) {
        const QChar c = source[i];
        const std::optional<QString> reading = SpacedPinyinOf(table, QStringView(&c, 1));
        const std::optional<QStringView> indexed = index.readingOf(c.unicode());
        if (reading.has_value() != indexed.has_value() || (reading && *reading != *indexed))
            std::abort();
        if (!reading || c == u'\r' || c == u' ') {
            expected += c;
            continue;
        }
        if (mode == ConversionMode::CharactersWithPinyin)
            expected += c;
        expected += *reading;
    }
    const QString converted =
        ConvertToPinyin(source, mode, index, [stopAt](qsizetype i) { return stopAt == 0 || i < stopAt; });
    if (converted != expected)
        std::abort();
    return 0;
}
