/*
 * Exercises PinyinExercises through loadWordList, setExercise, readingsChosen and readAloud, and
 * checks display(), speakerText and speakerForSlot. Each test builds an Exercises fixture and
 * writes UTF-16LE list files into its temporary program folder with forward slashes, then asks for
 * them with backslash paths. The speaker plays through a fake media player, so the order of opened
 * files and their start positions can be read back. A word list has one word per CRLF line, its
 * characters followed directly by its pinyin. A readings file starts each line with a count and
 * holds (reading) groups of word[pinyin] entries.
 */
#include "modules/pinyin/core/pinyinexercises.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/pinyin/pinyinfixtures.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

using test::TempProgramFolder;

struct Exercises {
    // Members are constructed in declaration order, so player must come before speaker and speaker
    // before exercises, because each is built from the one before. EnsureCoreApplication runs only
    // after all members exist.
    Exercises() : speaker(player), exercises(speaker) { test::EnsureCoreApplication(); }
    // Declared first, so the folder outlives every other member when the fixture is destroyed.
    TempProgramFolder folder;
    // Collects the messages the exercises show, so tests can compare their texts and count.
    test::FakeMessages messages;
    FakeMediaPlayer player;
    SyllableSpeaker speaker;
    PinyinExercises exercises;

    // Writes lines numbered from 0, each with the same characters and a distinct pinyin. For
    // example, lines = 2 gives "词语pīn yīn0\r\n词语pīn yīn1\r\n" as UTF-16LE.
    void writeList(const QString &relative, int lines)
    {
        QString text;
        for (int i = 0; i < lines; ++i)
            text += u"词语"_qs + QStringLiteral("pīn yīn%1\r\n").arg(i);
        folder.write(relative, test::Utf16Le(text));
    }
};

// Expected speakers are half the words rounded up: 5 gives 3. An empty list still shows one
// speaker. With 31 lines, every slot below kExerciseSlots holds a word, and the speaker count
// stays at 14, the same as for 28.
TEST(PinyinExercises, ShowsUpToTwentyEightWordsWithASpeakerForEveryTwo)
{
    const struct {
        int lines;
        int speakers;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {5, 3}, {28, 14}, {31, 14}};
    for (const auto &c : cases) {
        Exercises e;
        e.writeList(u"data/exercise/an-an.txt"_qs, c.lines);
        // The file is written at a forward-slash path but loaded by a backslash path, so the
        // loader has to map the separators.
        ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\an-an.txt"_qs));
        const ExerciseDisplay &d = e.exercises.display();
        SCOPED_TRACE(c.lines);
        for (int k = 0; k < kExerciseSpeakers; ++k)
            EXPECT_EQ(d.speakers[k], k < c.speakers) << k;
        for (int i = 0; i < kExerciseSlots; ++i) {
            EXPECT_EQ(d.characters[i], i < c.lines ? u"词语"_qs : QString()) << i;
            EXPECT_EQ(d.pinyin[i], i < c.lines ? QStringLiteral("pīn yīn%1").arg(i) : QString()) << i;
        }
    }
}

// The cut counts characters: "xiǎo" is 4, plus a space makes 5, "shuō" brings it to 9, a space to
// 10, "xiǎo" to 14 and a space to 15. The shown pinyin keeps its trailing space.
TEST(PinyinExercises, CutsThePinyinAfterFifteenUnits)
{
    Exercises e;
    e.folder.write(u"data/exercise/by/x-sh.txt"_qs, test::Utf16Le(u"小说xiǎo shuō xiǎo shuō xiǎo\r\n"_qs));
    ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\by\\x-sh.txt"_qs));
    EXPECT_EQ(e.exercises.display().pinyin[0], u"xiǎo shuō xiǎo "_qs);
}

// A failed load and a readings file that can't be found each add the same message, giving two in
// all. The words of the earlier list stay on display.
TEST(PinyinExercises, AMissingListKeepsTheWordsAndSaysSo)
{
    Exercises e;
    e.writeList(u"data/exercise/an-an.txt"_qs, 3);
    ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\an-an.txt"_qs));
    EXPECT_FALSE(e.exercises.loadWordList(u"data\\exercise\\zh-z.txt"_qs));
    EXPECT_FALSE(e.exercises.readingsChosen(0));
    EXPECT_EQ(e.messages.messages, QStringList(2, u"文件不存在，建议你重新安装一次！"_qs));
    EXPECT_EQ(e.exercises.display().pinyin[2], u"pīn yīn2"_qs);
}

// Speaker 0 joins the pinyin of words 0 and 1 with a space. Each endPlayback advances the queue,
// so three of them open all four recordings in order.
TEST(PinyinExercises, ASpeakerReadsItsTwoWordsThroughTheQueue)
{
    Exercises e;
    e.folder.write(u"data/exercise/an-ang.txt"_qs, test::Utf16Le(u"安放ān fàng\r\n按照àn zhào\r\n"_qs));
    test::WriteRecordings(e.folder, {u"an1"_qs, u"fang4"_qs, u"an4"_qs, u"zhao4"_qs});
    ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\an-ang.txt"_qs));
    e.exercises.readAloud(0);
    EXPECT_EQ(e.speaker.soundText(), u"ān fàng àn zhào"_qs);
    for (int i = 0; i < 3; ++i)
        e.player.endPlayback();
    QStringList opened;
    for (const auto &playback : e.player.playbacks())
        opened << playback.path.section(u'/', -1);
    EXPECT_EQ(opened, (QStringList{u"an1.mp3"_qs, u"fang4.mp3"_qs, u"an4.mp3"_qs, u"zhao4.mp3"_qs}));
    // Only the first playback in the queue gets a start position (220); the ones after it leave it
    // unset.
    EXPECT_EQ(e.player.playbacks().first().startPos, 220);
    EXPECT_EQ(e.player.playbacks()[1].startPos, FakeMediaPlayer::kUnset);
}

// Speaker k reads slots 2k and 2k+1. Speaker 2 gets word 4 and the empty slot 5, so its text ends
// in a space.
TEST(PinyinExercises, FiveWordsLeaveTheLastSpeakerWithOneWord)
{
    Exercises e;
    e.writeList(u"data/exercise/l-n.txt"_qs, 5);
    ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\l-n.txt"_qs));
    EXPECT_EQ(e.exercises.speakerText(0), u"pīn yīn0 pīn yīn1"_qs);
    EXPECT_EQ(e.exercises.speakerText(2), u"pīn yīn4 "_qs);
}

// Each reading takes eight slots, two rows of four. The reading's pinyin goes in slot 8r and its
// words in the other slots of the block, skipping slot 8r + 4. That is why the first line puts
// "hào" at slot 8 and "c" at slot 16, and why the readings' speakers are 0 and 4.
TEST(PinyinExercises, ReadingsFillTwoRowsPerReading)
{
    Exercises e;
    const QString lines = u"2(hǎo)好人[hǎo rén]好处[hǎo chù](hào)爱好[ài hào](\r\n"
                          u"3(a)一[yī]二[èr]三[sān]四[sì]五[wǔ]六[liù](b)七[qī](c)八[bā]("_qs;
    e.folder.write(u"data/exercise/dyz/dyz.txt"_qs, test::Utf16Le(lines));
    e.exercises.setExercise(PinyinExercises::Exercise::Readings);

    // readingsChosen(0) lays out the first line of the file, and readingsChosen(1) the second.
    ASSERT_TRUE(e.exercises.readingsChosen(0));
    const ExerciseDisplay &d = e.exercises.display();
    const struct {
        int slot;
        const char16_t *characters;
        const char16_t *pinyin;
    } filled[] = {{0, u"", u"hǎo"},
                  {1, u"好人", u"hǎo rén"},
                  {2, u"好处", u"hǎo chù"},
                  {8, u"", u"hào"},
                  {9, u"爱好", u"ài hào"}};
    for (int slot = 0; slot < kExerciseSlots; ++slot) {
        QString characters, pinyin;
        for (const auto &f : filled) {
            if (f.slot == slot) {
                characters = QString::fromUtf16(f.characters);
                pinyin = QString::fromUtf16(f.pinyin);
            }
        }
        EXPECT_EQ(d.characters[slot], characters) << slot;
        EXPECT_EQ(d.pinyin[slot], pinyin) << slot;
    }
    for (int k = 0; k < kExerciseSpeakers; ++k)
        EXPECT_EQ(d.speakers[k], k == 0 || k == 4) << k;
    // Empty slots leave spaces in a row, where the queue stops.
    EXPECT_EQ(e.exercises.speakerText(0), u"hǎo rén hǎo chù    "_qs);

    ASSERT_TRUE(e.exercises.readingsChosen(1));
    const QStringList six = u"一 二 三 四 五 六"_qs.split(u' ');
    // Six words fill slots 1–3 and 5–7, skipping slot 4. The words of the next reading start after
    // slot 8.
    const int wordSlots[] = {1, 2, 3, 5, 6, 7};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(e.exercises.display().characters[wordSlots[c]], six[c]);
    EXPECT_TRUE(e.exercises.display().characters[4].isEmpty());
    EXPECT_EQ(e.exercises.display().characters[9], u"七"_qs);
    EXPECT_EQ(e.exercises.display().pinyin[16], u"c"_qs);
    // All six slots are filled, so this text has no trailing spaces, unlike the two-word reading
    // above.
    EXPECT_EQ(e.exercises.speakerText(0), u"yī èr sān sì wǔ liù"_qs);
}

// The fourth reading has one row of slots below it, not two: its words after the third used to
// be written past the last slot, over the pinyin of the first reading and beyond.
TEST(PinyinExercises, TheFourthReadingKeepsTheWordsOfTheLastRow)
{
    Exercises e;
    e.folder.write(
        u"data/exercise/dyz/dyz.txt"_qs,
        test::Utf16Le(u"4(a)甲[jiǎ](b)乙[yǐ](c)丙[bǐng](d)一[yī]二[èr]三[sān]四[sì]五[wǔ]六[liù]("_qs));
    e.exercises.setExercise(PinyinExercises::Exercise::Readings);
    ASSERT_TRUE(e.exercises.readingsChosen(0));
    const ExerciseDisplay &d = e.exercises.display();
    const struct {
        int slot;
        const char16_t *characters;
        const char16_t *pinyin;
    } filled[] = {{1, u"甲", u"jiǎ"}, {9, u"乙", u"yǐ"},  {17, u"丙", u"bǐng"}, {24, u"", u"d"},
                  {25, u"一", u"yī"}, {26, u"二", u"èr"}, {27, u"三", u"sān"}};
    for (const auto &f : filled) {
        EXPECT_EQ(d.characters[f.slot], QString::fromUtf16(f.characters)) << f.slot;
        EXPECT_EQ(d.pinyin[f.slot], QString::fromUtf16(f.pinyin)) << f.slot;
    }
    EXPECT_EQ(e.exercises.speakerText(12), u"yī èr sān"_qs);
}

// For a word list a filled slot maps to speaker slot / 2. For readings a word maps to speaker 4r
// of its reading. The reading's own slot, skipped slots and empty slots all map to -1.
TEST(PinyinExercises, AWordPlaysTheSpeakerThatReadsIt)
{
    Exercises e;
    e.writeList(u"data/exercise/l-n.txt"_qs, 5);
    ASSERT_TRUE(e.exercises.loadWordList(u"data\\exercise\\l-n.txt"_qs));
    // Five words: three speakers, the last with one word; empty slots play nothing.
    const int pairs[] = {0, 0, 1, 1, 2};
    for (int slot = 0; slot < kExerciseSlots; ++slot)
        EXPECT_EQ(e.exercises.speakerForSlot(slot), slot < 5 ? pairs[slot] : -1) << slot;

    // A reading's speaker reads its six words, not the reading's own pinyin in slot 8r.
    e.folder.write(u"data/exercise/dyz/dyz.txt"_qs,
                   test::Utf16Le(u"2(a)一[yī]二[èr]三[sān]四[sì](b)七[qī]("_qs));
    e.exercises.setExercise(PinyinExercises::Exercise::Readings);
    ASSERT_TRUE(e.exercises.readingsChosen(0));
    const struct {
        int slot;
        int speaker;
    } readings[] = {{0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, -1}, {5, 0}, {6, -1}, {8, -1}, {9, 4}, {10, -1}};
    for (const auto &r : readings) {
        EXPECT_EQ(e.exercises.speakerForSlot(r.slot), r.speaker) << r.slot;
        if (r.speaker >= 0) {
            EXPECT_TRUE(e.exercises.speakerText(r.speaker).contains(e.exercises.display().pinyin[r.slot]));
        }
    }
}

// "一[yī" never closes its bracket, so the reading keeps its pinyin "a" but gets no word. The "(b"
// after it isn't reached as a reading.
TEST(PinyinExercises, AWordWithoutItsClosingBracketEndsTheReading)
{
    Exercises e;
    e.folder.write(u"data/exercise/dyz/dyz.txt"_qs, test::Utf16Le(u"1(a)一[yī(b"_qs));
    ASSERT_TRUE(e.exercises.readingsChosen(0));
    EXPECT_EQ(e.exercises.display().pinyin[0], u"a"_qs);
    EXPECT_TRUE(e.exercises.display().characters[1].isEmpty());
}

} // namespace
} // namespace pelodar
