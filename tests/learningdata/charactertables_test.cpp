#include "learningdata/charactertables.h"

#include <gtest/gtest.h>

using namespace pelodar;

namespace {
// Small tables in the stored layouts. 乐 follows "x" without a space in front.
const QString kCommon = u"一 乙 二 十 "_qs;
const QString kPinyin = u" 一yī 乙yǐ 行xíng 行háng x乐lè 了le "_qs;
const QString kSound = u"一yi1 乙yi3 中zhong1 长abcdefghij 末mo4 "_qs;
const QString kInfo = u"丁 is only on the first line\r\n"
                      u"一\t一 1 独体 一 one [一般 一半 一边 一点 一定\r\n"
                      u"乙\t乙 1 独体 second [\r\n"_qs;
const QString kPolyphone = u"行xíng háng\r\n长cháng zhǎng\r\n"_qs;
} // namespace

TEST(CharacterTables, CharacterAt)
{
    const std::pair<qsizetype, QString> cases[] = {
        {1, u"一"_qs}, {7, u"十"_qs}, {2, u" "_qs}, {-1, u"一"_qs}, {0, u"一"_qs}, {9, QString()},
    };
    for (const auto &[position, expected] : cases)
        EXPECT_EQ(CharacterAt(kCommon, position), expected) << position;
}

TEST(CharacterTables, PinyinLookups)
{
    EXPECT_EQ(PinyinOf(kPinyin, u"一"), u"yī"_qs);
    EXPECT_EQ(SpacedPinyinOf(kPinyin, u"一"), u"yī "_qs);
    // Two entries: the first one counts for both look-ups.
    EXPECT_EQ(PinyinOf(kPinyin, u"行"), u"xíng"_qs);
    EXPECT_EQ(SpacedPinyinOf(kPinyin, u"行"), u"xíng "_qs);
    // Not preceded by a space: the converter's look-up misses it, PinyinOf finds it.
    EXPECT_EQ(PinyinOf(kPinyin, u"乐"), u"lè"_qs);
    EXPECT_EQ(SpacedPinyinOf(kPinyin, u"乐"), std::nullopt);
    // Absent characters and empty tables.
    EXPECT_EQ(PinyinOf(kPinyin, u"国"), QString());
    EXPECT_EQ(SpacedPinyinOf(kPinyin, u"国"), std::nullopt);
    EXPECT_EQ(SpacedPinyinOf(QString(), u"一"), std::nullopt);
    EXPECT_EQ(PinyinOf(QString(), u"一"), QString());
}

TEST(CharacterTables, SpacedPinyinWithoutSpaceInWindowIsEmpty)
{
    const QString table = u" 长chángchángchángcháng "_qs; // no space within 15 units
    EXPECT_EQ(SpacedPinyinOf(table, u"长"), QString());
}

TEST(CharacterTables, SoundSyllable)
{
    EXPECT_EQ(SoundSyllableOf(kSound, u"中"), u"zhong1"_qs);
    EXPECT_EQ(SoundSyllableOf(kSound, u"中", LookAhead::TenUnits), u"zhong1"_qs);
    // Ten units hold no space after this character: the limited look-up gives nothing.
    EXPECT_EQ(SoundSyllableOf(kSound, u"长"), u"abcdefghij"_qs);
    EXPECT_EQ(SoundSyllableOf(kSound, u"长", LookAhead::TenUnits), QString());
    EXPECT_EQ(SoundSyllableOf(kSound, u"国"), QString());
    // The window leaves out the table's last unit, so the final entry's space is not seen.
    EXPECT_EQ(SoundSyllableOf(kSound, u"末"), QString());
    EXPECT_EQ(SoundSyllableOf(kSound + u"\r\n"_qs, u"末"), u"mo4"_qs);
}

TEST(CharacterTables, CharacterInfo)
{
    const CharacterInfo one = CharacterInfoOf(kInfo, u"一");
    EXPECT_EQ(one,
              (CharacterInfo{u"一"_qs, u"1"_qs, u"独体"_qs, u"一 one"_qs, u"一般 一半 一边 一点 一定"_qs}));
    EXPECT_EQ(CharacterInfoOf(kInfo, u"乙").compoundWords, QString());
    EXPECT_EQ(CharacterInfoOf(kInfo, u"乙").english, u"second"_qs);
    // Only on the first line: no line break in front of it, so not an entry.
    EXPECT_EQ(CharacterInfoOf(kInfo, u"丁"), CharacterInfo{});
    EXPECT_EQ(CharacterInfoOf(kInfo, u"国"), CharacterInfo{});
}

TEST(CharacterTables, CharacterInfoLineLimit)
{
    // The part after character and separator may hold 198 units; one more loses the words.
    const QString head = u"丁 1 独体 x ["_qs;
    for (const qsizetype length : {198, 199}) {
        const QString words(length - head.size(), u'词');
        const QString table = u"first\r\n一\t"_qs + head + words + u"\r\n"_qs;
        EXPECT_EQ(CharacterInfoOf(table, u"一").compoundWords, length == 198 ? words : QString()) << length;
    }
}

TEST(CharacterTables, Readings)
{
    EXPECT_EQ(ReadingsOf(kPolyphone, u"行"), u"xíng háng"_qs);
    EXPECT_EQ(ReadingsOf(kPolyphone, u"一"), QString());
    for (const qsizetype length : {28, 29}) {
        const QString readings(length, u'a');
        EXPECT_EQ(ReadingsOf(u"长"_qs + readings + u"\r\n"_qs, u"长"), length == 28 ? readings : QString())
            << length;
    }
}
