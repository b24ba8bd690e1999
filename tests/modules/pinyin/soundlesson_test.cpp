/*
 * Tests a pinyin sound lesson. When a grid cell is chosen, the lesson fills a panel with the
 * sound's letters, example character, explanation and picture, then opens and plays a recording
 * through a media player. A recording panel and a fake player capture what the lesson does, and a
 * temporary program folder supplies the recordings and bitmaps each case needs. The explanation
 * lookup is first tested against a small table and against the built-in one. Later tests cover
 * cells past the table's end, a missing picture, a missing recording reported by kind and caller,
 * and the play button.
 */
#include "modules/pinyin/core/builtintexts.h"
#include "modules/pinyin/core/soundlesson.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/modules/pinyin/pinyinfixtures.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

using test::FakeMessages;
using test::TempProgramFolder;

// Keeps the last text or image each show call received. The "old" starting values let a test tell
// an untouched panel from one that was written to.
struct RecordedPanel : SoundPanelView {
    void showLetters(const QString &text) override { letters = text; }
    void showExample(const QString &text) override { example = text; }
    void showExplanation(const QString &text) override { explanation = text; }
    void showPicture(const QImage &image) override { picture = image; }
    QString letters = u"old"_qs, example = u"old"_qs, explanation = u"old"_qs;
    QImage picture;
};

// Members are constructed in declaration order, so the player and panel exist before the lesson,
// which is declared last because its constructor takes both.
struct Lesson {
    explicit Lesson(SoundLesson::Kind kind) : lesson(kind, player, panel) {}
    TempProgramFolder folder;
    FakeMessages messages;
    FakeMediaPlayer player;
    RecordedPanel panel;
    SoundLesson lesson;
};

TEST(ExplanationOf, MatchesWholeKeyLinesOnly)
{
    // Entries are separated by "|" lines. A key must match a whole line, so "z" must not pick up
    // the "zh" entry and "uen" must not pick up "ueng". An entry keeps its trailing empty lines up
    // to the next "|": "zh" yields "zh\r\n\r\nZH text\r\n\r\n".
    const QString table =
        u"|z\r\n\r\nZ text\r\n|zh\r\n\r\nZH text\r\n\r\n|ueng\r\nUENG\r\n|uen\r\nUEN\r\n|"_qs;
    // "ian", "u" and the empty string have no key line of their own and must give an empty string.
    // "u" appears only as the start of "uen" and "ueng".
    const struct {
        const char16_t *sound;
        const char16_t *expected;
    } cases[] = {
        {u"z", u"z\r\n\r\nZ text\r\n"},
        {u"zh", u"zh\r\n\r\nZH text\r\n\r\n"},
        {u"uen", u"uen\r\nUEN\r\n"},
        {u"ueng", u"ueng\r\nUENG\r\n"},
        {u"ian", u""},
        {u"u", u""},
        {u"", u""},
    };
    // The sound is streamed with each failure so the failing case can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(ExplanationOf(table, QString::fromUtf16(c.sound)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.sound).toStdString();
}

// Collects every initial and final of the grid and checks the shape of each built-in entry. "ian"
// is the one sound expected to have no entry.
TEST(ExplanationOf, TheBuiltInTableHasEveryGridSoundButIan)
{
    QStringList sounds;
    for (const PinyinSound &s : InitialSounds())
        sounds << s.sound;
    for (const PinyinSound &s : FinalSounds())
        sounds << s.sound;
    for (const QString &sound : sounds) {
        const QString text = ExplanationOf(sound);
        if (sound == u"ian") {
            EXPECT_TRUE(text.isEmpty());
            continue;
        }
        // The key line, an empty line, then a Chinese and an English paragraph.
        const QStringList lines = text.split(u"\r\n"_qs);
        ASSERT_GE(lines.size(), 4) << sound.toStdString();
        EXPECT_EQ(lines[0], sound);
        EXPECT_TRUE(lines[1].isEmpty()) << sound.toStdString();
        // 0x4E00 is the first code point of the CJK Unified Ideographs block, so the third line
        // must open with a Chinese character. The fourth must open with an ASCII letter.
        EXPECT_GE(lines[2].front().unicode(), 0x4E00u) << sound.toStdString();
        EXPECT_TRUE(lines[3].front().isLetter() && lines[3].front().unicode() < 0x80) << sound.toStdString();
    }
    // One full entry is compared verbatim, including the two spaces before each line break.
    EXPECT_EQ(ExplanationOf(u"b"),
              u"b\r\n\r\n发音时，双唇紧闭，口腔蓄气，然后气流冲破双唇阻碍，在口腔发生共鸣而发声。  \r\n"
              u"Close tightly your lips with air in your mouth; then the breath break through your "
              u"lips and make resonance inside the oral cavity.  \r\n"_qs);
    // The table closes with a "|" after the last entry's line break, the same form as the small
    // table above.
    EXPECT_TRUE(ExplanationTable().endsWith(u"\r\n|"));
}

// Each case gives the grid kind, cell index, expected letters, example character and recording
// name. startAt100 marks cases expected to send "StartPos 100", which here are the initials.
// picture says whether a picture should end up shown.
TEST(SoundLesson, ChoosingACellShowsItsSoundAndPlaysIt)
{
    const struct {
        SoundLesson::Kind kind;
        int index;
        const char16_t *text;
        const char16_t *example;
        const char16_t *file;
        bool startAt100;
        bool picture;
    } cases[] = {
        {SoundLesson::Kind::Initials, 0, u"b", u"波", u"bo1", true, true},
        {SoundLesson::Kind::Initials, 14, u"zh", u"知", u"zhi1", true, true},
        {SoundLesson::Kind::Initials, 18, u"z", u"资", u"zi1", true, true},
        {SoundLesson::Kind::Finals, 4, u"u", u"乌", u"wu1", false, true},
        {SoundLesson::Kind::Finals, 5, u"ü", u"迂", u"yu1", false, false},
        {SoundLesson::Kind::Finals, 24, u"ian", u"烟", u"yan1", false, false},
        {SoundLesson::Kind::Finals, 29, u"uen", u"温", u"wen1", false, false},
        {SoundLesson::Kind::Finals, 34, u"ueng", u"翁", u"weng1", false, false},
    };
    for (const auto &c : cases) {
        Lesson l(c.kind);
        const QString text = QString::fromUtf16(c.text);
        const QString file = QString::fromUtf16(c.file);
        test::WriteRecordings(l.folder, {file});
        // A bitmap named after the letters is written in every case, yet the ü, ian, uen and ueng
        // finals still expect a null picture.
        l.folder.write(u"data/bmp/"_qs + text + u".bmp"_qs, test::BmpBytes());
        // The picture is preset to a non-null image, so a case expecting none proves the lesson
        // cleared it.
        l.panel.picture = QImage(2, 2, QImage::Format_RGB32);

        l.lesson.cellChosen(c.index, text);

        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(l.panel.letters, text);
        EXPECT_EQ(l.panel.example, QString::fromUtf16(c.example));
        EXPECT_EQ(l.panel.explanation, ExplanationOf(text));
        EXPECT_EQ(l.panel.picture.isNull(), !c.picture);
        QStringList expected{u"Open "_qs + l.folder.path(u"data/mp3/"_qs + file + u".mp3"_qs)};
        if (c.startAt100)
            expected << u"StartPos 100"_qs;
        expected << u"Play"_qs;
        EXPECT_EQ(l.player.operations(), expected);
        // A successful choice posts neither a message nor an error.
        EXPECT_TRUE(l.messages.messages.isEmpty() && l.messages.errors.isEmpty());
    }
}

// Initials 21 and 29 and finals 35 and 44 lie past their tables. Both cellChosen and playSelected
// must leave the "old" letters and send nothing to the player.
TEST(SoundLesson, CellsBeyondTheTableDoNothing)
{
    for (auto [kind, index] : {std::pair{SoundLesson::Kind::Initials, 21},
                               {SoundLesson::Kind::Initials, 29},
                               {SoundLesson::Kind::Finals, 35},
                               {SoundLesson::Kind::Finals, 44}}) {
        Lesson l(kind);
        l.lesson.cellChosen(index, {});
        l.lesson.playSelected(index);
        EXPECT_EQ(l.panel.letters, u"old");
        EXPECT_TRUE(l.player.operations().isEmpty());
    }
}

// Only the recording is written, not the bitmap. The choice throws AppError after the letters and
// example are shown but before the player is opened.
TEST(SoundLesson, AMissingPictureStopsTheChoiceBeforeTheSound)
{
    Lesson l(SoundLesson::Kind::Initials);
    test::WriteRecordings(l.folder, {u"shi1"_qs});
    EXPECT_THROW(l.lesson.cellChosen(16, u"sh"_qs), AppError);
    EXPECT_EQ(l.panel.letters, u"sh");
    EXPECT_EQ(l.panel.example, u"诗");
    EXPECT_TRUE(l.player.operations().isEmpty());
}

// For a missing recording, the initials lesson posts one message whether the cell was chosen or
// the button pressed. The finals lesson stays silent on a choice and reports an error only for the
// button.
TEST(SoundLesson, AMissingRecordingIsReportedAsEachCallerSays)
{
    const struct {
        SoundLesson::Kind kind;
        bool button;
        int messages;
        int errors;
    } cases[] = {
        {SoundLesson::Kind::Initials, false, 1, 0},
        {SoundLesson::Kind::Initials, true, 1, 0},
        {SoundLesson::Kind::Finals, false, 0, 0},
        {SoundLesson::Kind::Finals, true, 0, 1},
    };
    for (const auto &c : cases) {
        Lesson l(c.kind);
        const QString sound = c.kind == SoundLesson::Kind::Initials ? u"b"_qs : u"a"_qs;
        const QString file = c.kind == SoundLesson::Kind::Initials ? u"bo1"_qs : u"a1"_qs;
        // Only the bitmap is written, so the picture step passes and the recording is the one
        // thing missing.
        l.folder.write(u"data/bmp/"_qs + sound + u".bmp"_qs, test::BmpBytes());
        if (c.button)
            l.lesson.playSelected(0);
        else
            l.lesson.cellChosen(0, sound);
        const QString text =
            u"Can not open file: ["_qs + l.folder.path(u"data/mp3/"_qs + file + u".mp3"_qs) + u"]"_qs;
        // QStringList(n, text) holds n copies of text, so a count of 0 expects an empty list.
        EXPECT_EQ(l.messages.messages, QStringList(c.messages, text));
        EXPECT_EQ(l.messages.errors, QStringList(c.errors, text));
        // Only a cell choice writes to the panel, so only then are the letters checked.
        if (!c.button) {
            EXPECT_EQ(l.panel.letters, sound);
        }
    }
}

// Initial cell 19 plays ci1.mp3 with just Open and Play, with no StartPos, and the panel keeps its
// "old" letters.
TEST(SoundLesson, ThePlayButtonPlaysTheWholeFileWithoutTouchingThePanel)
{
    Lesson l(SoundLesson::Kind::Initials);
    test::WriteRecordings(l.folder, {u"ci1"_qs});
    l.lesson.playSelected(19);
    EXPECT_EQ(l.player.operations(),
              (QStringList{u"Open "_qs + l.folder.path(u"data/mp3/ci1.mp3"_qs), u"Play"_qs}));
    EXPECT_EQ(l.panel.letters, u"old");
}

} // namespace
} // namespace pelodar
