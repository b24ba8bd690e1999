#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace pelodar {

// One entry as the result list shows it.
struct DictionaryRow {
    QString number; // running number, 1 to n
    QString word;
    QString pinyin;
    QString meaning;

    bool operator==(const DictionaryRow &) const = default;
};

// What the boxes at the top show: the first entry whose line begins with the whole input.
struct DictionaryTopEntry {
    bool found = false;
    QString pinyin;
    QString meaning;
};

// The search of DictionaryTable: lines "word [pinyin] meaning" CR LF, found only through the
// line break in front of them. Results are those of first-occurrence searches of the whole
// table with their fixed windows; an index of each unit's first line start (built at the first
// search) only tells where such a search can begin.
class DictionarySearch {
public:
    explicit DictionarySearch(QString dictionaryTable);

    // The top boxes for the input w (not empty): 200 units from the line break on.
    DictionaryTopEntry topEntry(QStringView w);
    // Every entry whose line begins with the first unit of w, within 50,000 units from the
    // first of them, in file order.
    QList<DictionaryRow> entries(QStringView w);

private:
    qsizetype firstLineStart(char16_t unit);

    QString m_table;
    std::vector<qint32> m_lineStart; // 0-based position of the CR, -1 for none
};

// A clicked row's texts as they reach the boxes: read back through windows of 200 units, so
// a pinyin over 197 units, or a meaning over 195 less the pinyin's length, comes back empty.
DictionaryRow RowClickTexts(const QString &word, const QString &pinyin, const QString &meaning);

} // namespace pelodar
