/*
 * Converts text to pinyin one UTF-16 unit at a time. PinyinIndex scans the table once in its
 * constructor, recording for each unit where its first reading lies and how long it is.
 * ConvertToPinyin asks readingOf for each source unit and appends the reading or the unit itself.
 */
#include "modules/tools/core/pinyinconverter.h"

#include "learningdata/textprimitives.h"

#include <limits>

namespace pelodar {
namespace {
constexpr qsizetype kUnits = qsizetype(std::numeric_limits<char16_t>::max()) + 1;
constexpr qsizetype kSpacedPinyinWindow = 15;
} // namespace

PinyinIndex::PinyinIndex(QString pinyinTable)
    : m_table(std::move(pinyinTable)), m_start(kUnits, -1), m_length(kUnits, 0)
{
    const QStringView table(m_table);
    for (qsizetype i = 0; i + 1 < table.size(); ++i) {
        if (table[i] != u' ')
            continue;
        const char16_t unit = table[i + 1].unicode();
        if (m_start[unit] >= 0)
            continue;
        // The same cut as the scan's: the window from the unit on, the reading from the unit
        // after it up to and including the first space of the window.
        const qsizetype a = i + 1;
        // The window starts at the unit; b is the first space in it, so the reading runs from the
        // next unit through that space, e.g. zhong1 plus its space for 中zhong1.
        const QStringView w = Slice(table, a + 1, kSpacedPinyinWindow);
        const qsizetype b = FindFirst(u" ", w);
        const QStringView reading = Slice(w, 2, b - 1);
        // An empty reading has no useful position, so 0 is stored with length 0.
        m_start[unit] = qint32(reading.isEmpty() ? 0 : reading.data() - table.data());
        m_length[unit] = quint8(reading.size());
    }
}

std::optional<QStringView> PinyinIndex::readingOf(char16_t unit) const
{
    // A default-constructed index has empty vectors and answers nullopt for every unit.
    if (m_start.empty() || m_start[unit] < 0)
        return std::nullopt;
    return QStringView(m_table).mid(m_start[unit], m_length[unit]);
}

QString ConvertToPinyin(QStringView source, ConversionMode mode, const PinyinIndex &index,
                        const std::function<bool(qsizetype)> &beforeUnit)
{
    QString result;
    result.reserve(source.size() * 4);
    // i is 1-based to match beforeUnit's numbering.
    for (qsizetype i = 1; i <= source.size(); ++i) {
        if (beforeUnit && !beforeUnit(i))
            break;
        const QChar c = source[i - 1];
        const std::optional<QStringView> reading =
            (c == u'\r' || c == u' ') ? std::nullopt : index.readingOf(c.unicode());
        if (!reading) {
            result.append(c);
            continue;
        }
        if (mode == ConversionMode::CharactersWithPinyin)
            result.append(c);
        // Readings end in their space, so converted characters come out separated, e.g. zhong1
        // wen2 followed by a space.
        result.append(*reading);
    }
    return result;
}

} // namespace pelodar
