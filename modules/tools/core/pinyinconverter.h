#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace pelodar {

// The readings of PinyinTable by unit, as SpacedPinyinOf finds them: the pinyin of the unit's
// first entry (the first " " + unit) with the space that ends it, within its 15-unit window.
// Answered from an index built once, since a scan of the whole table per unit is far too slow
// for a text of some thousand characters.
class PinyinIndex {
public:
    PinyinIndex() = default;
    explicit PinyinIndex(QString pinyinTable);

    // nullopt when the table holds no " " + unit; an empty reading when no space ends it in time.
    std::optional<QStringView> readingOf(char16_t unit) const;

private:
    QString m_table;
    // 0-based start of each unit's reading in m_table, -1 for none; lengths beside them.
    std::vector<qint32> m_start;
    std::vector<quint8> m_length;
};

enum class ConversionMode {
    PinyinOnly,           // radio_pyzh1 "全拼"
    CharactersWithPinyin, // radio_pyzh2 "汉拼对照"
};

// Converts source unit by unit: a unit that is neither CR nor a space and has an entry becomes
// its reading (after the unit itself in CharactersWithPinyin mode); every other unit passes
// through. Before unit i (1-based) beforeUnit(i) runs; when it answers false the conversion
// stops there and what was converted so far is returned.
QString ConvertToPinyin(QStringView source, ConversionMode mode, const PinyinIndex &index,
                        const std::function<bool(qsizetype)> &beforeUnit = {});

} // namespace pelodar
