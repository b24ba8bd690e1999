// The HSK vocabulary study against a 1033-record table, the fake player, the real syllable
// queue and a hand-fired timer.
#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "modules/characters/core/hskstudy.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/support/application.h"
#include "tests/support/tempfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

QString record(int n, const QString &word, const QString &posZh, const QString &pinyin,
               const QString &english, const QString &posEn)
{
    return QString::number(n) + word + u'/' + posZh + u" /"_qs + pinyin + u'/' + english + u"/ "_qs + posEn +
           u"/\\\r\n"_qs;
}

// Records 1 to 4 and 12 are words the cases read; the others stand in with other characters.
QString hskTable()
{
    QString t;
    for (int n = 1; n <= HskStudy::kWordCount; ++n) {
        if (n == 1)
            t += record(n, u"啊"_qs, u"叹"_qs, u"ā"_qs, u"ah; oh"_qs, u"int. "_qs);
        else if (n == 2)
            t += record(n, u"学习"_qs, u"动、名"_qs, u"xué xí"_qs, u"learn; study"_qs, u"v. 、n. "_qs);
        else if (n == 3)
            t += record(n, u"一点儿"_qs, u"量"_qs, u"yī diǎn er"_qs, u"a little"_qs, u"m. "_qs);
        else if (n == 4)
            t += record(n, u"卖"_qs, u"动"_qs, u"mài"_qs, u"sell"_qs, u"v. "_qs);
        else if (n == 12)
            t += record(n, u"大学生"_qs, u"名"_qs, u"dà xué shēng"_qs, u"university student"_qs, u"n. "_qs);
        else
            t += record(n, QString(QChar(char16_t(0x4E00 + n))), u"名"_qs, u"mā"_qs, u"word"_qs, u"n. "_qs);
    }
    return t;
}

struct Study {
    explicit Study(QList<int> draws = {})
        : draws(std::move(draws)), speaker(player),
          study(tables, player, speaker, timer5, this->draws.source())
    {
        test::EnsureCoreApplication();
        tables.hskWords = hskTable();
    }
    void recordings(const QStringList &names)
    {
        for (const QString &name : names)
            folder.write(u"data/mp3/"_qs + name + u".mp3"_qs, "x");
    }
    // Lets every playback end, so the queue speaks what it holds.
    void endAll()
    {
        for (int i = 0; i < 10 && player.Mode() == PlayerMode::Playing; ++i)
            player.endPlayback();
    }
    QStringList played() const
    {
        QStringList names;
        for (const auto &p : player.playbacks())
            names << QFileInfo(p.path).completeBaseName();
        return names;
    }
    // Shows record n through a random draw.
    void show(int n)
    {
        draws.add(n);
        study.setRandomOrder(true);
        study.stepForward();
        study.setRandomOrder(false);
    }

    test::TempProgramFolder folder;
    LearningTables tables;
    FakeMediaPlayer player;
    test::ManualTimer timer5;
    test::ScriptedDraws draws;
    SyllableSpeaker speaker;
    HskStudy study;
};

TEST(HskRecord, CutsTheRecordOfItsNumber)
{
    const QString table = hskTable();
    const struct {
        int number;
        HskWord word;
    } cases[] = {
        {1, {u"1"_qs, u"啊"_qs, u"叹 ( int. )"_qs, u"ā"_qs, u"ah; oh"_qs}},
        {2, {u"2"_qs, u"学习"_qs, u"动、名 ( v. 、n. )"_qs, u"xué xí"_qs, u"learn; study"_qs}},
        {3, {u"3"_qs, u"一点儿"_qs, u"量 ( m. )"_qs, u"yī diǎn er"_qs, u"a little"_qs}},
        {12, {u"12"_qs, u"大学生"_qs, u"名 ( n. )"_qs, u"dà xué shēng"_qs, u"university student"_qs}},
        {1033, {u"1033"_qs, QString(QChar(char16_t(0x4E00 + 1033))), u"名 ( n. )"_qs, u"mā"_qs, u"word"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HskRecord(table, c.number), c.word);
    }
}

TEST(HskStudy, StepsThroughTheWords)
{
    const struct {
        const char *name;
        QList<int> draws;
        // N next, P previous, R random order, O list order, 1 click "list order" (order and reset)
        const char *actions;
        int number;
        bool previous, next;
    } cases[] = {
        {"the first next shows record 1, the second record 2", {}, "NN", 2, true, true},
        {"choosing list order at 500 restarts: the next step shows 2", {500}, "RN1N", 2, true, true},
        {"reaching 1033 leaves next enabled", {1032}, "RNON", 1033, true, true},
        {"next at 1033 shows it again and disables itself", {1033}, "RNON", 1033, true, false},
        {"previous from 1033 shows 1032 and enables next", {1033}, "RNONP", 1032, true, true},
        {"previous at 1 shows it again and disables itself", {}, "NP", 1, false, true},
        {"random steps enable both buttons", {1033, 7}, "RNONRP", 7, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s(c.draws);
        s.study.setReading(false);
        for (const char *a = c.actions; *a; ++a) {
            switch (*a) {
            case 'N': s.study.stepForward(); break;
            case 'P': s.study.stepBack(); break;
            case 'R': s.study.setRandomOrder(true); break;
            case 'O': s.study.setRandomOrder(false); break;
            case '1':
                s.study.setRandomOrder(false);
                s.study.restartInOrder();
                break;
            }
        }
        EXPECT_EQ(s.study.HskNumber(), c.number);
        EXPECT_EQ(s.study.shown().number, QString::number(c.number));
        EXPECT_EQ(s.study.previousEnabled(), c.previous);
        EXPECT_EQ(s.study.nextEnabled(), c.next);
        for (const auto &range : s.draws.ranges)
            EXPECT_EQ(range, std::pair(1, 1033));
    }
}

TEST(HskStudy, ReadsTheWordSyllableBySyllable)
{
    const struct {
        const char *name;
        int number;
        bool reading;
        QStringList files;
        QString pendingBefore;
        QString pendingAfterStep;
        QStringList played; // after every playback has ended
        QString soundText;
    } cases[] = {
        {"xué xí plays xue2, then xi2",
         2,
         true,
         {u"xue2"_qs, u"xi2"_qs},
         {},
         u"xí"_qs,
         {u"xue2"_qs, u"xi2"_qs},
         u"xi2"_qs},
        {"one syllable leaves nothing pending", 1, true, {u"a1"_qs}, u"hǎo"_qs, {}, {u"a1"_qs}, u"a1"_qs},
        {"the erhua syllable is read on its own",
         3,
         true,
         {u"yi1"_qs, u"dian3"_qs, u"er0"_qs},
         {},
         u"diǎn er"_qs,
         {u"yi1"_qs, u"dian3"_qs, u"er0"_qs},
         u"er0"_qs},
        {"a long word queues every syllable",
         12,
         true,
         {u"da4"_qs, u"xue2"_qs, u"sheng1"_qs},
         {},
         u"xué shēng"_qs,
         {u"da4"_qs, u"xue2"_qs, u"sheng1"_qs},
         u"sheng1"_qs},
        {"reading off plays nothing and keeps the queue",
         2,
         false,
         {u"xue2"_qs, u"xi2"_qs},
         u"hǎo"_qs,
         u"hǎo"_qs,
         {},
         u"xue2"_qs},
        {"a missing file falls back to a shorter suffix",
         4,
         true,
         {u"mài0"_qs},
         {},
         {},
         {u"mài0"_qs},
         u"mài0"_qs},
        {"no file at all is passed over; the rest waits", 2, true, {}, {}, u"xí"_qs, {}, u"xue2"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s;
        s.recordings(c.files);
        s.speaker.setPendingSyllables(c.pendingBefore);
        s.study.setReading(c.reading);
        s.show(c.number);
        EXPECT_EQ(s.speaker.PendingSyllables(), c.pendingAfterStep);
        s.endAll();
        EXPECT_EQ(s.played(), c.played);
        EXPECT_EQ(s.speaker.soundText(), c.soundText);
        for (const auto &playback : s.player.playbacks())
            EXPECT_TRUE(playback.startPos == FakeMediaPlayer::kUnset &&
                        playback.endPos == FakeMediaPlayer::kUnset)
                << "every syllable of a word plays whole";
    }
}

TEST(HskStudy, BackwardStepRaisesThePlayersErrorAfterShowingTheWord)
{
    Study s({2});
    s.study.setRandomOrder(true);
    EXPECT_THROW(s.study.stepBack(), AppError);
    EXPECT_EQ(s.study.shown().word, u"学习"_qs);
    EXPECT_EQ(s.speaker.PendingSyllables(), u"xí"_qs);
}

TEST(HskStudy, AutomaticModeWaitsForTheLastSyllable)
{
    Study s;
    s.recordings({u"a1"_qs, u"xue2"_qs, u"xi2"_qs, u"yi1"_qs, u"dian3"_qs, u"er0"_qs});
    s.study.startAutomatic();
    ASSERT_TRUE(s.study.automatic());
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 1);
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 2);
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 2);
    s.player.endPlayback();
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 3);

    s.study.setReading(false);
    s.speaker.setPendingSyllables({});
    s.timer5.fire();
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 5);

    s.study.stopAutomatic();
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 5);
}

TEST(HskStudy, AutomaticModeAtTheLastWordShowsItAgain)
{
    Study s;
    s.study.setReading(false);
    s.show(1033);
    s.study.startAutomatic();
    s.timer5.fire();
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 1033);
    EXPECT_FALSE(s.study.nextEnabled());
    EXPECT_TRUE(s.study.automatic());
}

// A word the table does not hold (its record blank, or its number absent) is never shown with
// parts of the word before: the boxes are empty but for the number, nothing is read, and the
// step raises an error naming the table.
TEST(HskStudy, MissingWordsShowEmptyBoxesAndSaySo)
{
    const struct {
        const char *name;
        QString table;
        int number;
    } cases[] = {
        {"blank record",
         hskTable().replace(
             record(2, u"学习"_qs, u"动、名"_qs, u"xué xí"_qs, u"learn; study"_qs, u"v. 、n. "_qs),
             u"2////\\\r\n"_qs),
         2},
        {"number not in the table", record(1, u"啊"_qs, u"叹"_qs, u"ā"_qs, u"ah; oh"_qs, u"int. "_qs), 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s;
        s.tables.hskWords = c.table;
        s.recordings({u"a1"_qs, u"xue2"_qs});
        s.show(1);
        ASSERT_EQ(s.study.shown().word, u"啊"_qs);
        s.endAll();
        const qsizetype played = s.player.playbacks().size();
        s.draws.add(c.number);
        s.study.setRandomOrder(true);
        try {
            s.study.stepForward();
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.text().contains(u"Word %1"_qs.arg(c.number))) << e.what();
            EXPECT_TRUE(e.text().contains(s.folder.path(u"data/hsk/cs.txt"_qs))) << e.what();
        }
        EXPECT_EQ(s.study.shown(), (HskWord{QString::number(c.number), {}, {}, {}, {}}));
        EXPECT_TRUE(s.speaker.PendingSyllables().isEmpty());
        EXPECT_EQ(s.player.playbacks().size(), played);
    }
}

TEST(HskStudy, AutomaticModeStopsAtAMissingWord)
{
    test::FakeMessages messages;
    Study s;
    s.tables.hskWords = hskTable().replace(
        record(2, u"学习"_qs, u"动、名"_qs, u"xué xí"_qs, u"learn; study"_qs, u"v. 、n. "_qs),
        u"2////\\\r\n"_qs);
    s.study.setReading(false);
    s.study.startAutomatic();
    s.timer5.fire();
    s.timer5.fire();
    EXPECT_EQ(s.study.HskNumber(), 2);
    EXPECT_FALSE(s.study.automatic());
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(u"Word 2"_qs));
}

TEST(HskStudy, FreshlySeededDrawsStayInTheList)
{
    test::EnsureCoreApplication();
    test::TempProgramFolder folder;
    LearningTables tables;
    tables.hskWords = hskTable();
    FakeMediaPlayer player;
    SyllableSpeaker speaker(player);
    test::ManualTimer timer5;
    HskStudy study(tables, player, speaker, timer5);
    study.setReading(false);
    study.setRandomOrder(true);
    for (int i = 0; i < 300; ++i) {
        study.stepForward();
        ASSERT_TRUE(study.HskNumber() >= 1 && study.HskNumber() <= 1033) << study.HskNumber();
        EXPECT_EQ(study.shown().number, QString::number(study.HskNumber()));
    }
}

} // namespace
} // namespace pelodar
