/*
 * Searches a dictionary text of CR LF-separated lines for entries by their opening units.
 * firstLineStart builds, on first use, a table of the CR before the first line starting with each
 * UTF-16 unit, and both searches begin there instead of at the table's start. topEntry reads the
 * pinyin and meaning of the first line starting with the whole input; entries walks every
 * following line that starts with the same first unit. RowClickTexts rebuilds a row's texts
 * through the same kind of fixed windows.
 */
#include "modules/tools/core/dictionarysearch.h"

#include "learningdata/textprimitives.h"

#include <limits>

namespace pelodar {
namespace {
constexpr qsizetype kTopWindow = 200;
constexpr qsizetype kListWindow = 50000;
constexpr qsizetype kRowWindow = 200;
constexpr QStringView kCrLf = u"\r\n";
// One slot per UTF-16 code unit, 65,536 in all.
constexpr qsizetype kUnits = qsizetype(std::numeric_limits<char16_t>::max()) + 1;
} // namespace

DictionarySearch::DictionarySearch(QString dictionaryTable) : m_table(std::move(dictionaryTable)) {}

qsizetype DictionarySearch::firstLineStart(char16_t unit)
{
    if (m_lineStart.empty()) {
        m_lineStart.assign(kUnits, -1);
        const QStringView t(m_table);
        // Only lines after a CR LF are indexed, so the table's very first line is never found.
        for (qsizetype i = 0; i + 2 < t.size(); ++i) {
            if (t[i] == u'\r' && t[i + 1] == u'\n' && m_lineStart[t[i + 2].unicode()] < 0)
                m_lineStart[t[i + 2].unicode()] = qint32(i);
        }
    }
    return m_lineStart[unit];
}

DictionaryTopEntry DictionarySearch::topEntry(QStringView w)
{
    if (w.isEmpty())
        return {};
    // Every line that begins with w begins with its first unit, so the search for CR LF + w
    // can start at the first such line and finds what a search from the start would.
    const qsizetype from = firstLineStart(w[0].unicode());
    if (from < 0)
        return {};
    const qsizetype index = QStringView(m_table).indexOf(kCrLf.toString().append(w), from);
    if (index < 0)
        return {};
    // indexOf gives a 0-based position of the CR; a is that CR's 1-based position, the numbering
    // Slice and FindFirst are used with here.
    const qsizetype a = index + 1;
    const QStringView window = Slice(m_table, a + 1, kTopWindow);
    const qsizetype b = FindFirst(u" ", window);
    const qsizetype c = FindFirst(u"]", window);
    const qsizetype d = FindFirst(kCrLf, window);
    return {true, Slice(window, b + 2, c - b - 2).toString(), Slice(window, c + 2, d - c - 2).toString()};
}

QList<DictionaryRow> DictionarySearch::entries(QStringView w)
{
    QList<DictionaryRow> rows;
    if (w.isEmpty())
        return rows;
    const QString needle = kCrLf.toString().append(w[0]);
    const qsizetype first = firstLineStart(w[0].unicode());
    if (first < 0)
        return rows;
    // The first search covers the whole table; its answer is the index's.
    qsizetype b = first + 1;
    QStringView window(m_table);
    for (int k = 1; b != 0; ++k) {
        // Each window is cut from the previous one, keeping the whole walk inside the first
        // window's 50,000 units.
        window = Slice(window, b + 1, kListWindow);
        const qsizetype s = FindFirst(u" ", window);
        const qsizetype e = FindFirst(u"]", window);
        const qsizetype f = FindFirst(kCrLf, window);
        rows.append({QString::number(k), Slice(window, 2, s - 2).toString(),
                     Slice(window, s + 2, e - s - 2).toString(), Slice(window, e + 2, f - e - 2).toString()});
        // The window restarts at the line's CR, so the next needle match at 1 is the very next
        // line; 0 means no further line starts with the unit and ends the loop.
        window = Slice(window, f, kListWindow);
        b = FindFirst(needle, window);
    }
    return rows;
}

DictionaryRow RowClickTexts(const QString &word, const QString &pinyin, const QString &meaning)
{
    const QString crLf = kCrLf.toString();
    // For word 你 and pinyin ni3, p is 2 and the word is units 1 to 1; the pinyin window starts at
    // the LF, q is 5 and the pinyin is units 2 to 4.
    const QString joined = word + crLf + pinyin + crLf + meaning + crLf;
    const qsizetype p = FindFirst(kCrLf, joined);
    const QStringView pinyinWindow = Slice(joined, p + 1, kRowWindow);
    const qsizetype q = FindFirst(kCrLf, pinyinWindow);
    const QStringView meaningWindow = Slice(pinyinWindow, q + 1, kRowWindow);
    const qsizetype r = FindFirst(kCrLf, meaningWindow);
    return {QString(), Slice(joined, 1, p - 1).toString(), Slice(pinyinWindow, 2, q - 2).toString(),
            Slice(meaningWindow, 2, r - 2).toString()};
}

} // namespace pelodar
