// Any text as DictionaryTable and any input word: the search answers what first-occurrence
// searches of the whole table answer (its index only says where they may begin), and a
// clicked row's texts come back through their windows.
#include "learningdata/textprimitives.h"
#include "modules/tools/core/dictionarysearch.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

namespace {

using namespace pelodar;

// Prefixing each needle with this makes it match only at the start of a line.
constexpr QStringView kCrLf = u"\r\n";

// This is the reference for topEntry. For "\r\n好 [hao3] good\r\n", window is "\n好 [hao3]
// good\r\n…", so b=3 and c=9. The pinyin is then Slice(window, 5, 4) = "hao3", and with d=15 the
// meaning is Slice(window, 11, 4) = "good".
DictionaryTopEntry scannedTop(QStringView table, QStringView w)
{
    const qsizetype a = FindFirst(kCrLf.toString().append(w), table);
    if (a == 0)
        return {};
    const QStringView window = Slice(table, a + 1, 200);
    const qsizetype b = FindFirst(u" ", window), c = FindFirst(u"]", window), d = FindFirst(kCrLf, window);
    return {true, Slice(window, b + 2, c - b - 2).toString(), Slice(window, c + 2, d - c - 2).toString()};
}

// This is the reference for entries. It matches only on the input's first unit and numbers the
// rows from 1. Each window starts at a line's LF and reaches at most 50000 units. The window then
// restarts at that line's CR LF, so a line that directly follows is still found.
QList<DictionaryRow> scannedEntries(QStringView table, QStringView w)
{
    QList<DictionaryRow> rows;
    const QString needle = kCrLf.toString().append(w[0]);
    QStringView window = table;
    for (qsizetype k = 1, b = FindFirst(needle, table); b != 0; ++k) {
        window = Slice(window, b + 1, 50000);
        const qsizetype s = FindFirst(u" ", window), e = FindFirst(u"]", window),
                        f = FindFirst(kCrLf, window);
        rows.append({QString::number(k), Slice(window, 2, s - 2).toString(),
                     Slice(window, s + 2, e - s - 2).toString(), Slice(window, e + 2, f - e - 2).toString()});
        window = Slice(window, f, 50000);
        b = FindFirst(needle, window);
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::Parts(data, size, 0, 2);
    const QString table = fuzz::TableText(parts[0]);
    // Empty inputs are skipped because scannedEntries reads w[0].
    const QString w = QString::fromUtf8(parts[1]).left(8);
    if (w.isEmpty())
        return 0;
    DictionarySearch search(table);
    const DictionaryTopEntry top = search.topEntry(w), expected = scannedTop(table, w);
    if (top.found != expected.found || top.pinyin != expected.pinyin || top.meaning != expected.meaning)
        std::abort();
    const QList<DictionaryRow> rows = search.entries(w);
    // QList equality compares every row in order, number text included.
    if (rows != scannedEntries(table, w))
        std::abort();
    // Only the first four rows are round-tripped. The word that comes back must be a prefix of the
    // row's word.
    for (const DictionaryRow &row : rows.first(std::min<qsizetype>(rows.size(), 4))) {
        const DictionaryRow back = RowClickTexts(row.word, row.pinyin, row.meaning);
        if (back.word != row.word.left(back.word.size()))
            std::abort();
    }
    return 0;
}
