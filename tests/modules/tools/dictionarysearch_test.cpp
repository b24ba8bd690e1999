#include "modules/tools/core/dictionarysearch.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

// The first line is never an entry; 中国 and 中文 begin with 中, 国中 holds it inside.
const QString kTable = u"中 [zhōng] never found\r\n"
                       u"国中 [guó zhōng] the middle of the country\r\n"
                       u"中 [zhōng] middle\r\n"
                       u"中国 [Zhōng guó] China\r\n"
                       u"人 [rén] person\r\n"
                       u"中文 [Zhōng wén] Chinese language\r\n"_qs;

TEST(DictionarySearch, TopBoxesTakeTheFirstLineThatBeginsWithTheWholeInput)
{
    DictionarySearch search(kTable);
    const struct {
        const char16_t *input;
        bool found;
        const char16_t *pinyin;
        const char16_t *meaning;
    } cases[] = {
        {u"中", true, u"zhōng", u"middle"},
        {u"中国", true, u"Zhōng guó", u"China"},
        {u"中文", true, u"Zhōng wén", u"Chinese language"},
        {u"国中", true, u"guó zhōng", u"the middle of the country"},
        // Only the first unit matches, or the input stands inside a word: nothing.
        {u"中人", false, u"", u""},
        {u"国", true, u"guó zhōng", u"the middle of the country"},
        {u"文", false, u"", u""},
    };
    for (const auto &c : cases) {
        const DictionaryTopEntry top = search.topEntry(QString::fromUtf16(c.input));
        EXPECT_EQ(top.found, c.found) << QString::fromUtf16(c.input).toStdString();
        EXPECT_EQ(top.pinyin, QString::fromUtf16(c.pinyin));
        EXPECT_EQ(top.meaning, QString::fromUtf16(c.meaning));
    }
}

TEST(DictionarySearch, TheListHoldsEveryLineOfTheFirstUnitInFileOrder)
{
    DictionarySearch search(kTable);
    const QList<DictionaryRow> expected{{u"1"_qs, u"中"_qs, u"zhōng"_qs, u"middle"_qs},
                                        {u"2"_qs, u"中国"_qs, u"Zhōng guó"_qs, u"China"_qs},
                                        {u"3"_qs, u"中文"_qs, u"Zhōng wén"_qs, u"Chinese language"_qs}};
    EXPECT_EQ(search.entries(u"中人"_qs), expected);
    EXPECT_EQ(search.entries(u"人"_qs).size(), 1);
    EXPECT_TRUE(search.entries(u"文"_qs).isEmpty());
}

TEST(DictionarySearch, FixedWindowsCutLongEntries)
{
    // The top boxes read 200 units from the line break: a meaning that ends later is empty.
    const QString longMeaning(190, u'm');
    DictionarySearch top(u"x\r\n长 [cháng] "_qs + longMeaning + u"\r\n"_qs);
    EXPECT_EQ(top.topEntry(u"长"_qs).pinyin, u"cháng"_qs);
    EXPECT_EQ(top.topEntry(u"长"_qs).meaning, QString());

    // The list's window is 50,000 units from its first entry: an entry cut by its end is listed
    // with what lies inside, and nothing after it.
    // The window runs from the first line break's LF (unit 3) to unit 50,002; 980 lines of 51
    // units end at 49,983, so the next entry's "]" lies inside and its line break outside.
    QString table = u"x\r\n"_qs;
    const QString filler = u"山 [shān] "_qs + QString(40, u'f') + u"\r\n"_qs;
    for (int i = 0; i < 980; ++i)
        table += filler;
    table += u"山 [shān] mountain range\r\n山 [shān] beyond\r\n"_qs;
    DictionarySearch list(table);
    const QList<DictionaryRow> rows = list.entries(u"山"_qs);
    ASSERT_EQ(rows.size(), 981);
    EXPECT_EQ(rows.last().word, u"山"_qs);
    EXPECT_EQ(rows.last().pinyin, u"shān"_qs);
    EXPECT_EQ(rows.last().meaning, QString());
}

TEST(DictionarySearch, ARowClickReadsItsTextsBackThroughTheirWindows)
{
    const struct {
        int pinyinLength, meaningLength;
        bool pinyinShown, meaningShown;
    } cases[] = {
        {5, 20, true, true},   {197, 0, true, true},   {198, 1, false, false},
        {10, 185, true, true}, {10, 186, true, false},
    };
    for (const auto &c : cases) {
        const QString pinyin(c.pinyinLength, u'p');
        const QString meaning(c.meaningLength, u'm');
        const DictionaryRow row = RowClickTexts(u"词"_qs, pinyin, meaning);
        EXPECT_EQ(row.word, u"词"_qs);
        EXPECT_EQ(row.pinyin, c.pinyinShown ? pinyin : QString()) << c.pinyinLength;
        EXPECT_EQ(row.meaning, c.meaningShown ? meaning : QString())
            << c.pinyinLength << " " << c.meaningLength;
    }
}

} // namespace
} // namespace pelodar
