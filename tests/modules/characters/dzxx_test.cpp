// The single-character study against a 3500-character list, the fake player and hand-fired
// timers.
#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "modules/characters/core/characterstudy.h"
#include "seams/fakes/fakeseams.h"
#include "settings/profilefile.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/support/application.h"
#include "tests/support/tempfolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace pelodar {
namespace {

// Character n of the list is U+4E00 + n - 1, so the first is 一 and the 3500th is U+4EDB.
QString nth(int n) { return QString(QChar(char16_t(0x4E00 + n - 1))); }

LearningTables studyTables()
{
    LearningTables t;
    for (int n = 1; n <= 3500; ++n)
        t.commonList += nth(n) + u' ';
    t.pinyin = QStringLiteral(" 一yī 丁dīng 七qī ") + nth(3500) + QStringLiteral("zuò ");
    t.soundSyllable = QStringLiteral("一yi1 丁ding1 七qi1 ") + nth(3500) + QStringLiteral("zuo4 ");
    t.characterInfo = QStringLiteral("the first line is never an entry\r\n"
                                     "一\t一 1 独体 一 one [一般 一半\r\n"
                                     "丁\t一 2 独体 nail [丁香 园丁\r\n");
    t.polyphone = QStringLiteral("一yī yí yì\r\n");
    return t;
}

struct Study {
    explicit Study(QList<int> draws = {})
        : draws(std::move(draws)), study(tables, player, timer4, timer1, timer2, this->draws.source())
    {
        test::EnsureCoreApplication();
    }
    void recording(const QString &name) { folder.write(u"data/mp3/"_qs + name + u".mp3"_qs, "x"); }
    QStringList played() const
    {
        QStringList names;
        for (const auto &p : player.playbacks())
            names << QFileInfo(p.path).completeBaseName();
        return names;
    }

    test::TempProgramFolder folder;
    LearningTables tables = studyTables();
    FakeMediaPlayer player;
    test::ManualTimer timer4, timer1, timer2;
    test::ScriptedDraws draws;
    CharacterStudy study;
};

TEST(CharacterStudy, StepsThroughTheList)
{
    const struct {
        const char *name;
        std::optional<QString> bookmark;
        bool random;
        QList<int> draws;
        const char *actions; // N next, P previous, O open the bookmark
        int position;
        bool previous, next;
    } cases[] = {
        {"the first next shows the second character", {}, false, {}, "N", 3, true, true},
        {"back to the first disables previous", {}, false, {}, "NNPP", 1, false, true},
        {"the 3500th disables next", u"6995"_qs, false, {}, "ON", 6999, true, false},
        {"back from the end enables next", u"6995"_qs, false, {}, "ONP", 6997, true, true},
        {"no bookmark opens the first character", {}, false, {}, "O", 1, true, true},
        {"odd draws are drawn again", {}, true, {7, 3, 10}, "N", 11, true, true},
        {"a forward draw of 0 shows the first", {}, true, {0}, "N", 1, true, true},
        {"a backward draw of 0 shows the first and disables previous",
         {},
         true,
         {10, 0},
         "NP",
         -1,
         false,
         true},
        {"a backward draw lands one before", {}, true, {40, 40}, "NP", 39, true, true},
        {"random draws never disable next", {}, true, {6996}, "N", 6997, true, true},
        {"opening at random draws a new character", u"20"_qs, true, {4}, "O", 5, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s(c.draws);
        if (c.bookmark)
            OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, *c.bookmark);
        s.study.setRandomOrder(c.random);
        for (const char *a = c.actions; *a; ++a) {
            if (*a == 'N')
                s.study.stepForward();
            else if (*a == 'P')
                s.study.stepBack();
            else
                s.study.openBookmark();
        }
        EXPECT_EQ(s.study.StudyPosition(), c.position);
        EXPECT_EQ(s.study.character(), nth(std::max(c.position, 1) / 2 + 1));
        EXPECT_EQ(s.study.previousEnabled(), c.previous);
        EXPECT_EQ(s.study.nextEnabled(), c.next);
        for (const auto &range : s.draws.ranges)
            EXPECT_EQ(range, std::pair(0, 6997));
    }
}

TEST(CharacterStudy, ShowsReadingsOrElseThePinyin)
{
    const struct {
        const char *name;
        int draw;
        QString readings, pinyin;
        CharacterInfo info;
    } cases[] = {
        {"a polyphone shows all its readings beside its pinyin",
         0,
         u"yī yí yì"_qs,
         u"yī"_qs,
         {u"一"_qs, u"1"_qs, u"独体"_qs, u"一 one"_qs, u"一般 一半"_qs}},
        {"a single reading shows the pinyin twice",
         2,
         u"dīng"_qs,
         u"dīng"_qs,
         {u"一"_qs, u"2"_qs, u"独体"_qs, u"nail"_qs, u"丁香 园丁"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s({c.draw});
        s.study.setRandomOrder(true);
        s.study.stepForward();
        EXPECT_EQ(s.study.readings(), c.readings);
        EXPECT_EQ(s.study.pinyin(), c.pinyin);
        EXPECT_EQ(s.study.info(), c.info);
    }
}

TEST(CharacterStudy, BeforeTheFirstStepShowsTheFirstCharacterFromTheTables)
{
    Study s;
    EXPECT_EQ(s.study.character(), u"一"_qs);
    EXPECT_EQ(s.study.info().compoundWords, u"一般 一半"_qs);
    EXPECT_FALSE(s.study.previousEnabled());
    EXPECT_TRUE(s.study.nextEnabled());
}

TEST(CharacterStudy, ReadsEachCharacterWhenAsked)
{
    const struct {
        const char *name;
        bool reading;
        bool recorded;
        QStringList played;
    } cases[] = {
        {"reading on plays the sound syllable", true, true, {u"ding1"_qs}},
        {"reading off plays nothing", false, true, {}},
        {"a missing recording is passed over", true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s;
        if (c.recorded)
            s.recording(u"ding1"_qs);
        s.study.setReading(c.reading);
        s.study.stepForward();
        EXPECT_EQ(s.played(), c.played);
        EXPECT_EQ(s.study.character(), u"丁"_qs);
        EXPECT_EQ(s.study.pinyin(), u"dīng"_qs);
    }
}

TEST(CharacterStudy, BookmarkKeepsThePositionOneStepBefore)
{
    Study s;
    for (int i = 0; i < 5; ++i)
        s.study.stepForward();
    ASSERT_EQ(s.study.StudyPosition(), 11);
    s.study.saveBookmark();
    EXPECT_EQ(OptionFile().ReadString(u"dzxx"_qs, u"wz"_qs, {}), u"9"_qs);

    s.study.stepBack();
    s.study.openBookmark();
    EXPECT_EQ(s.study.StudyPosition(), 11);
    EXPECT_EQ(s.study.character(), nth(6));
}

TEST(CharacterStudy, BookmarkThatIsNoNumberChangesNothing)
{
    Study s;
    s.recording(u"ding1"_qs);
    s.study.stepForward();
    OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, u"abc"_qs);
    try {
        s.study.openBookmark();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text(), u"'abc' is not a valid integer value"_qs);
    }
    EXPECT_EQ(s.study.StudyPosition(), 3);
    EXPECT_EQ(s.played(), QStringList{u"ding1"_qs});
}

TEST(CharacterStudy, AutomaticModeStepsUntilManualOrTheEnd)
{
    Study s;
    s.recording(u"ding1"_qs);
    s.recording(u"qi1"_qs);
    s.study.startAutomatic();
    EXPECT_TRUE(s.study.automatic());
    s.timer4.fire();
    s.timer4.fire();
    s.timer4.fire();
    EXPECT_EQ(s.study.StudyPosition(), 7);
    EXPECT_EQ(s.played(), (QStringList{u"ding1"_qs, u"qi1"_qs}));

    s.study.stopAutomatic();
    s.timer4.fire();
    EXPECT_EQ(s.study.StudyPosition(), 7);

    int stopped = 0;
    QObject::connect(&s.study, &CharacterStudy::automaticStopped, [&] { ++stopped; });
    OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, u"6995"_qs);
    s.study.openBookmark();
    s.study.startAutomatic();
    s.timer4.fire();
    EXPECT_EQ(s.study.StudyPosition(), 6999);
    EXPECT_EQ(stopped, 0);
    s.timer4.fire();
    EXPECT_EQ(s.study.StudyPosition(), 6999);
    EXPECT_EQ(s.study.character(), nth(3500));
    EXPECT_FALSE(s.study.automatic());
    EXPECT_EQ(stopped, 1);
}

TEST(CharacterStudy, PanelSlidesInAndOutInThirteenPixelSteps)
{
    Study s;
    QList<int> edges;
    QObject::connect(&s.study, &CharacterStudy::panelMoved, [&](int left) { edges << left; });
    s.study.handleHovered();
    while (s.timer1.isActive())
        s.timer1.fire();
    EXPECT_EQ(edges, (QList<int>{561, 548, 535, 522, 509, 496, 483, 470, 457, 444, 431, 418, 405, 392, 379,
                                 366, 369}));

    edges.clear();
    s.study.pageHovered();
    while (s.timer2.isActive())
        s.timer2.fire();
    EXPECT_EQ(edges, (QList<int>{382, 395, 408, 421, 434, 447, 460, 473, 486, 499, 512, 525, 538, 551, 564,
                                 577, 574}));
}

TEST(CharacterStudy, PanelTimersNeverRunTogether)
{
    const struct {
        const char *name;
        const char *before; // m: move over the handle, c: click the handle, g: move over the page,
                            // 1/2: one tick of Timer1/Timer2, S: slide in completely
        char event;
        bool timer1, timer2;
    } cases[] = {
        {"moving over the handle slides in", "", 'm', true, false},
        {"a click while sliding in does not slide out", "m1", 'c', true, false},
        {"a move over the page while sliding in does not slide out", "m1", 'g', true, false},
        {"a click on the shown panel slides out", "S", 'c', false, true},
        {"a move over the page slides the shown panel out", "S", 'g', false, true},
        {"a move over the page while the panel is hidden does nothing", "", 'g', false, false},
        {"a move over the handle while sliding out does not slide in", "Sc2", 'm', false, true},
        {"a move over the page halfway out does nothing new", "Sc2", 'g', false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Study s;
        auto act = [&](char a) {
            switch (a) {
            case 'm': s.study.handleHovered(); break;
            case 'c': s.study.handleClicked(); break;
            case 'g': s.study.pageHovered(); break;
            case '1': s.timer1.fire(); break;
            case '2': s.timer2.fire(); break;
            case 'S':
                s.study.handleHovered();
                while (s.timer1.isActive())
                    s.timer1.fire();
                break;
            }
        };
        for (const char *a = c.before; *a; ++a)
            act(*a);
        act(c.event);
        EXPECT_EQ(s.timer1.isActive(), c.timer1);
        EXPECT_EQ(s.timer2.isActive(), c.timer2);
    }
}

TEST(CharacterStudy, FreshlySeededDrawsStayOnTheCharacters)
{
    test::EnsureCoreApplication();
    test::TempProgramFolder folder;
    LearningTables tables = studyTables();
    FakeMediaPlayer player;
    test::ManualTimer timer4, timer1, timer2;
    CharacterStudy study(tables, player, timer4, timer1, timer2);
    study.setReading(false);
    study.setRandomOrder(true);
    for (int i = 0; i < 300; ++i) {
        study.stepForward();
        const int p = study.StudyPosition();
        ASSERT_TRUE(p >= 1 && p <= 6997 && p % 2 == 1) << p;
        study.stepBack();
        const int q = study.StudyPosition();
        ASSERT_TRUE(q >= -1 && q <= 6995 && (q + 2) % 2 == 1) << q;
    }
}

} // namespace
} // namespace pelodar
