/*
 * Tests a spelling chart that maps a starting letter to its row of syllables. When a syllable is
 * chosen, the chart looks up its example character and tone in a syllable table and plays a
 * recording. Rows are checked letter by letter, then every syllable of every row is checked to
 * have its own table entry. Finally the order in which the chart tries recordings is traced
 * through a fake media player over a temporary folder of recordings.
 */
#include "learningdata/textprimitives.h"
#include "modules/pinyin/core/builtintexts.h"
#include "modules/pinyin/core/spellingchart.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/modules/pinyin/pinyinfixtures.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

using test::TempProgramFolder;

// Each case gives a letter's first and last syllables. Both "z" and "zh" appear, so a row must not
// be taken from another letter that shares its start.
TEST(SpellingChart, EachLetterFindsItsOwnRow)
{
    FakeMediaPlayer player;
    const SpellingChart chart(player);
    const struct {
        const char16_t *letter;
        const char16_t *first;
        const char16_t *last;
    } cases[] = {
        {u"o", u"o", u"ou"},   {u"h", u"ha", u"huo"}, {u"z", u"za", u"zuo"}, {u"zh", u"zha", u"zhuo"},
        {u"s", u"sa", u"suo"}, {u"e", u"e", u"er"},   {u"y", u"ya", u"yun"}, {u"w", u"wa", u"wu"},
        {u"n", u"na", u"nuo"}, {u"l", u"la", u"luo"}, {u"b", u"ba", u"bu"},
    };
    for (const auto &c : cases) {
        const QStringList row = chart.syllablesOf(QString::fromUtf16(c.letter));
        ASSERT_FALSE(row.isEmpty()) << QString::fromUtf16(c.letter).toStdString();
        EXPECT_EQ(row.first(), QString::fromUtf16(c.first));
        EXPECT_EQ(row.last(), QString::fromUtf16(c.last));
    }
    // The o row holds exactly two syllables. The empty string and "v" give no row at all.
    EXPECT_EQ(chart.syllablesOf(u"o"_qs), (QStringList{u"o"_qs, u"ou"_qs}));
    EXPECT_TRUE(chart.syllablesOf(u"l"_qs).contains(u"lü"_qs));
    EXPECT_TRUE(chart.syllablesOf({}).isEmpty());
    EXPECT_TRUE(chart.syllablesOf(u"v"_qs).isEmpty());
}

// For each syllable, the first match of a space plus the syllable is taken as its entry. The next
// character must be an example at or above 0x3400, the start of CJK Extension A, and the one after
// that a tone digit 0 to 4. If a longer syllable's entry came first, such as " ban" for "ba", the
// next character would be a letter and the check would fail.
TEST(SpellingChart, EverySyllableOfTheChartFindsItsOwnEntryFirst)
{
    FakeMediaPlayer player;
    const SpellingChart chart(player);
    const QString &table = SyllableTable();
    for (const char16_t *letter :
         {u"b", u"p",  u"m",  u"f",  u"d", u"t", u"n", u"l", u"g", u"k", u"h", u"j", u"q",
          u"x", u"zh", u"ch", u"sh", u"r", u"z", u"c", u"s", u"a", u"o", u"e", u"y", u"w"}) {
        for (const QString &syllable : chart.syllablesOf(QString::fromUtf16(letter))) {
            const qsizetype at = FindFirst(u" "_qs + syllable, table);
            ASSERT_GT(at, 0) << syllable.toStdString();
            const QChar example = Slice(table, at + syllable.size() + 1, 1).front();
            EXPECT_GE(example.unicode(), 0x3400u) << syllable.toStdString();
            const QChar tone = Slice(table, at + syllable.size() + 2, 1).front();
            EXPECT_TRUE(tone >= u'0' && tone <= u'4') << syllable.toStdString();
        }
    }
}

// present lists the recordings written to the folder, and opened lists the names the player must
// open, in order. With bu1 and bu4 present, only bu4, the entry's own tone, is opened. With only
// lü4 present, the chain is lü3 (the entry's tone), then 0, 2, 3 and 4: tone 1 is skipped and tone
// 3 is tried again. With ba2 present, the chain is ba1, ba0, ba2.
TEST(SpellingChart, PlaysTheEntrysToneThenFallsBackWithoutToneOne)
{
    const struct {
        const char16_t *syllable;
        QStringList present;
        QStringList opened;
        const char16_t *example;
    } cases[] = {
        {u"bu", {u"bu1"_qs, u"bu4"_qs}, {u"bu4"_qs}, u"不"},
        {u"me", {u"me0"_qs}, {u"me0"_qs}, u"么"},
        {u"lü", {u"lü3"_qs}, {u"lü3"_qs}, u"旅"},
        {u"lü", {u"lü4"_qs}, {u"lü3"_qs, u"lü0"_qs, u"lü2"_qs, u"lü3"_qs, u"lü4"_qs}, u"旅"},
        {u"e", {u"e2"_qs, u"en1"_qs}, {u"e2"_qs}, u"鹅"},
        {u"ba", {u"ba2"_qs}, {u"ba1"_qs, u"ba0"_qs, u"ba2"_qs}, u"巴"},
        {u"zuo", {}, {u"zuo4"_qs, u"zuo0"_qs, u"zuo2"_qs, u"zuo3"_qs, u"zuo4"_qs}, u"做"},
    };
    for (const auto &c : cases) {
        TempProgramFolder folder;
        test::WriteRecordings(folder, c.present);
        FakeMediaPlayer player;
        SpellingChart chart(player);
        const QString syllable = QString::fromUtf16(c.syllable);
        const SpellingChart::Shown shown = chart.syllableChosen(syllable);
        SCOPED_TRACE(syllable.toStdString());
        EXPECT_TRUE(shown.hasEntry);
        EXPECT_EQ(shown.example, QString::fromUtf16(c.example));
        QStringList expected;
        for (const QString &name : c.opened)
            expected << u"Open "_qs + folder.path(u"data/mp3/"_qs + name + u".mp3"_qs);
        // Play is expected only when some recording exists. The zuo case writes none and ends
        // after five failed opens.
        if (!c.present.isEmpty())
            expected << u"Play"_qs;
        EXPECT_EQ(player.operations(), expected);
    }
}

TEST(SpellingChart, ASyllableWithoutEntryKeepsTheExample)
{
    TempProgramFolder folder;
    FakeMediaPlayer player;
    // The third argument, in the syllable table's form of space, syllable, example and tone, holds
    // only "a" and "ba". "xa" therefore has no entry.
    SpellingChart chart(player, u"@x@xa \r\n"_qs, u" a阿1 ba巴1 "_qs);
    EXPECT_FALSE(chart.syllableChosen(u"xa"_qs).hasEntry);
}

} // namespace
} // namespace pelodar
