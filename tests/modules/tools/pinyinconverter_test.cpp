#include "learningdata/charactertables.h"
#include "modules/tools/core/pinyinconverter.h"

#include <QList>

#include <gtest/gtest.h>

#include <set>

namespace pelodar {
namespace {

// A table as the generator writes it, with the irregular entries a real table may hold: a
// second reading after the first, a punctuation entry, a reading with no space in time, a
// line ending in a space (so " " + CR occurs) and an entry at the very end without its space.
const QString kTable = u" 你nǐ  好hǎo  好hào  世shì  界jiè  ，douhao  长zhǎngzhǎngzhǎngzhǎng \r\n"
                       u" 中zhōng  行xíng  a甲  末mò"_qs;

QString reading(const char16_t *c)
{
    return SpacedPinyinOf(kTable, QString::fromUtf16(c)).value_or(u"<none>"_qs);
}

TEST(PinyinConverter, TheIndexAnswersAsTheScanForEveryUnit)
{
    const PinyinIndex index(kTable);
    std::set<char16_t> units;
    for (QChar c : kTable)
        units.insert(c.unicode());
    for (char16_t extra : {u'x', u'不', u'\n', char16_t(0xD800)})
        units.insert(extra);
    for (char16_t unit : units) {
        const QString c(QChar{unit});
        const std::optional<QString> scan = SpacedPinyinOf(kTable, c);
        const std::optional<QStringView> indexed = index.readingOf(unit);
        ASSERT_EQ(indexed.has_value(), scan.has_value()) << int(unit);
        if (scan) {
            EXPECT_EQ(indexed->toString(), *scan) << int(unit);
        }
    }
    // The cases that make the index worth checking.
    EXPECT_EQ(reading(u"好"), u"hǎo "_qs);
    EXPECT_EQ(reading(u"长"), QString());
    EXPECT_EQ(reading(u"末"), QString());
    EXPECT_EQ(reading(u"\r"), u"\n "_qs);
}

TEST(PinyinConverter, ConvertsUnitByUnitInBothModes)
{
    const PinyinIndex index(kTable);
    const struct {
        const char16_t *source;
        ConversionMode mode;
        const char16_t *result;
    } cases[] = {
        {u"你好，世界", ConversionMode::PinyinOnly, u"nǐ hǎo douhao shì jiè "},
        {u"你好，世界", ConversionMode::CharactersWithPinyin, u"你nǐ 好hǎo ，douhao 世shì 界jiè "},
        // Line breaks and spaces pass through, CR although the table holds " " + CR.
        {u"你\r\n好", ConversionMode::PinyinOnly, u"nǐ \r\nhǎo "},
        {u"你 好", ConversionMode::PinyinOnly, u"nǐ  hǎo "},
        // Units without an entry pass through ("a" has one); an empty reading gives nothing, or
        // the character alone.
        {u"ab中3", ConversionMode::PinyinOnly, u"甲 bzhōng 3"},
        {u"长末", ConversionMode::PinyinOnly, u""},
        {u"长末", ConversionMode::CharactersWithPinyin, u"长末"},
        {u"", ConversionMode::PinyinOnly, u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertToPinyin(QString::fromUtf16(c.source), c.mode, index), QString::fromUtf16(c.result))
            << QString::fromUtf16(c.source).toStdString();
}

TEST(PinyinConverter, StoppingBeforeAUnitKeepsWhatWasConverted)
{
    const PinyinIndex index(kTable);
    QList<qsizetype> asked;
    const QString result =
        ConvertToPinyin(u"你好世界"_qs, ConversionMode::PinyinOnly, index, [&](qsizetype i) {
            asked.append(i);
            return i <= 2;
        });
    EXPECT_EQ(result, u"nǐ hǎo "_qs);
    EXPECT_EQ(asked, (QList<qsizetype>{1, 2, 3}));
}

TEST(PinyinConverter, AnEmptyTableConvertsNothing)
{
    EXPECT_EQ(ConvertToPinyin(u"你好"_qs, ConversionMode::PinyinOnly, PinyinIndex()), u"你好"_qs);
    EXPECT_EQ(ConvertToPinyin(u"你好"_qs, ConversionMode::PinyinOnly, PinyinIndex(QString())), u"你好"_qs);
}

} // namespace
} // namespace pelodar
