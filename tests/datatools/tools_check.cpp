// The converter's and the dictionary's searches on the generated tables: what their indexes
// answer must be what a search of the whole table finds.
#include "learningdata/apperror.h"
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textprimitives.h"
#include "modules/tools/core/dictionarysearch.h"
#include "modules/tools/core/pinyinconverter.h"

#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelodar;

// Lets gtest print a QString that fails a comparison as quoted text; without it, gtest would fall
// back to dumping the object's bytes.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const LearningTables &Loaded()
{
    // Both tests share one load per process through this function-local static. If the load
    // throws, the static stays uninitialized, so a later call tries again.
    static const LearningTables tables = [] {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        LearningTables t;
        try {
            LoadLearningTables(t);
        } catch (const AppError &e) {
            // Rethrows as std::runtime_error so that gtest reports the error's text.
            throw std::runtime_error(e.text().toStdString());
        }
        return t;
    }();
    return tables;
}

TEST(ToolsCheck, TheConverterIndexAnswersAsTheScanForEveryUnitOfThePinyinTable)
{
    const QString &table = Loaded().pinyin;
    const PinyinIndex index(table);
    // Collects every unit of the pinyin table itself, including its spaces and line breaks, plus
    // the common list. Units that have no reading are then also checked: the index and the scan
    // must both give nothing for them.
    QSet<char16_t> units;
    for (QChar c : table)
        units.insert(c.unicode());
    for (QChar c : Loaded().commonList)
        units.insert(c.unicode());
    // Guards against a table too small to make the comparison mean anything.
    ASSERT_GT(units.size(), 3500);
    for (char16_t unit : units) {
        const std::optional<QString> scan = SpacedPinyinOf(table, QString(QChar(unit)));
        const std::optional<QStringView> indexed = index.readingOf(unit);
        ASSERT_EQ(indexed.has_value(), scan.has_value()) << int(unit);
        if (scan) {
            EXPECT_EQ(indexed->toString(), *scan) << int(unit);
        }
    }
}

TEST(ToolsCheck, TheDictionaryFindsWhatAScanOfTheWholeTableFinds)
{
    const QString &table = Loaded().dictionary;
    DictionarySearch search(table);
    const QString &common = Loaded().commonList;
    // Every 20th common character, and each with the next one as a two-character input.
    for (qsizetype p = 1; p + 2 < common.size(); p += 40) {
        const QString first = Slice(common, p, 1).toString();
        for (const QString &w : {first, first + Slice(common, p + 2, 1).toString()}) {
            // FindFirst gives 0 when nothing is found. The leading CR LF makes only a word that
            // starts a line count as found.
            const qsizetype a = FindFirst(u"\r\n"_qs + w, table);
            const DictionaryTopEntry top = search.topEntry(w);
            ASSERT_EQ(top.found, a != 0) << w.toStdString();
            if (a == 0)
                continue;
            // a is the position of the CR, so a + 2 is the first unit of the word. The pinyin is
            // read between " [" and "]" within the next 200 units.
            const QStringView line = Slice(table, a + 2, 200);
            const qsizetype open = FindFirst(u" ["_qs, line), close = FindFirst(u"]"_qs, line);
            EXPECT_EQ(top.pinyin, Slice(line, open + 2, close - open - 2).toString()) << w.toStdString();
        }
    }
    const QList<DictionaryRow> rows = search.entries(u"不"_qs);
    ASSERT_GT(rows.size(), 100);
    // The first row must be the word on the first line that starts with 不, taken at the row's own
    // length.
    EXPECT_EQ(rows.first().word,
              Slice(table, FindFirst(u"\r\n不"_qs, table) + 2, rows.first().word.size()).toString());
    for (const DictionaryRow &row : rows) {
        EXPECT_TRUE(row.word.startsWith(u'不')) << row.word.toStdString();
        EXPECT_FALSE(row.pinyin.isEmpty()) << row.word.toStdString();
    }
}

} // namespace
