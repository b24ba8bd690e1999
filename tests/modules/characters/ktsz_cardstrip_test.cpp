// The picture cards without a window: card lines, opening a category, the card buttons, the
// strip of eight thumbnails and reading aloud, on small fixture categories.
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "modules/characters/core/cardstrip.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/characters/ktsz_fixture.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

using test::ThumbnailCards;
using Cards = std::array<int, CardPageState::kSlots>;

// Members are built in declaration order, so the speaker is made after the fake player it speaks
// through, and the strip after the speaker it reads cards aloud with.
struct Fixture {
    test::TempProgramFolder folder;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    CardStrip strip{speaker};

    // Writes count fixture cards, each line "词n,Word n,cí yǔ " with its picture, and opens the
    // category, so every test starts on card 1 of the first strip; the player's length is set only
    // after that opening.
    explicit Fixture(int count, const QString &category = u"things"_qs)
    {
        test::WriteCategory(folder, category, count);
        strip.chooseCategory(category);
        player.setLength(1000);
    }
    const CardPageState &s() const { return strip.state(); }
    int number() const { return s().number; }
    QString english() const { return s().texts.english; }
    // Counts the "Open " entries the fake player recorded; tests take this count before and after
    // an action to see whether that action read a card aloud.
    int spoken() const { return int(player.operations().filter(u"Open "_qs).size()); }
};

TEST(KtszCardLine, CutsTheFixedWindows)
{
    const QString english25 = QString(25, u'E');
    // Beyond the commented cases: with a single comma the rest of the line is all pinyin and
    // English stays empty; with no comma the whole line lands in the pinyin and the name is empty
    // as well.
    const struct {
        QString line;
        CardTexts expected;
    } cases[] = {
        {u"苹果,Apple,píng guǒ "_qs, {u"苹果"_qs, u"Apple"_qs, u"píng guǒ "_qs}},
        // 30 units after the first comma: 25 of English, the comma, 4 of pinyin.
        {u"词,"_qs + english25 + u",abcdefgh "_qs, {u"词"_qs, english25, u"abcd"_qs}},
        // The pinyin alone is cut to 20 units.
        {u"词,E,"_qs + QString(24, u'p'), {u"词"_qs, u"E"_qs, QString(20, u'p')}},
        {u"苹果,Apple píng guǒ"_qs, {u"苹果"_qs, QString(), u"Apple píng guǒ"_qs}},
        {u"苹果"_qs, {QString(), QString(), u"苹果"_qs}},
    };
    // Each expectation streams the line, so a failure names the case that broke.
    for (const auto &c : cases) {
        const CardTexts t = ParseCardLine(c.line);
        EXPECT_EQ(t.name, c.expected.name) << c.line.toStdString();
        EXPECT_EQ(t.english, c.expected.english) << c.line.toStdString();
        EXPECT_EQ(t.pinyin, c.expected.pinyin) << c.line.toStdString();
    }
}

TEST(KtszCategory, OpensOnCardOneWithTheFirstStrip)
{
    const struct {
        int count;
        Cards thumbnails;
        bool forward;
    } cases[] = {
        {5, {1, 2, 3, 4, 5, 0, 0, 0}, false},
        {8, {1, 2, 3, 4, 5, 6, 7, 8}, false},
        {9, {1, 2, 3, 4, 5, 6, 7, 8}, true},
        {20, {1, 2, 3, 4, 5, 6, 7, 8}, true},
    };
    // Every case starts away from the defaults: 20 cards of "before", the strip paged on to 9–16
    // and slot 3 chosen, so the strip's own numbers, the frame and the big card all have to be
    // reset by the new category.
    for (const auto &c : cases) {
        Fixture f(20, u"before"_qs);
        f.strip.stripForward();
        f.strip.chooseThumbnail(3);
        // Slot 3 of the strip that starts at 9 holds card 9 + 3 - 1 = 11.
        ASSERT_EQ(f.number(), 11);
        test::WriteCategory(f.folder, u"after"_qs, c.count);
        // Taken before the switch, so the final check sees only what choosing the category itself
        // played.
        const int spoken = f.spoken();
        f.strip.chooseCategory(u"after"_qs);

        SCOPED_TRACE(c.count);
        EXPECT_EQ(f.s().cards.size(), c.count);
        EXPECT_EQ(f.number(), 1);
        EXPECT_EQ(f.s().pictureFile, CardPicturePath(u"after"_qs, 1));
        EXPECT_FALSE(f.s().picture.isNull());
        EXPECT_EQ(f.english(), u"Word 1");
        EXPECT_EQ(ThumbnailCards(f.s()), c.thumbnails);
        EXPECT_EQ(f.s().slotNumber(1), 1);
        EXPECT_EQ(f.s().frameSlot, 0);
        EXPECT_FALSE(f.s().smallPreEnabled);
        // The strip's forward button is enabled only when the category holds more than eight
        // cards: 9 and 20 enable it, 5 and 8 leave it disabled.
        EXPECT_EQ(f.s().smallNextEnabled, c.forward);
        EXPECT_FALSE(f.s().preEnabled);
        // With 5 cards card 1 still has a card 2 after it, so next stays enabled in every case.
        EXPECT_TRUE(f.s().nextEnabled);
        EXPECT_EQ(f.spoken(), spoken); // choosing a category does not read the card aloud
    }
}

TEST(KtszStrip, PagesByEightAndStopsAfterTheLastCard)
{
    // The big card is moved to card 2 first; each step then chooses slot 1, so the frame is set
    // before paging and the card shown is whatever that slot held.
    Fixture f(20);
    f.strip.nextCard();
    const struct {
        bool forward;
        int start;
        Cards thumbnails;
        bool back, next;
    } steps[] = {
        {true, 9, {9, 10, 11, 12, 13, 14, 15, 16}, true, true},
        {true, 17, {17, 18, 19, 20, 0, 0, 0, 0}, true, false},
        {false, 9, {9, 10, 11, 12, 13, 14, 15, 16}, true, true},
        {false, 1, {1, 2, 3, 4, 5, 6, 7, 8}, false, true},
    };
    for (const auto &step : steps) {
        f.strip.chooseThumbnail(1);
        // Slot numbers count from 1 and 0 means no frame, so a nonzero value here proves the later
        // 0 comes from the paging.
        ASSERT_NE(f.s().frameSlot, 0);
        const int shown = f.number();
        step.forward ? f.strip.stripForward() : f.strip.stripBack();

        SCOPED_TRACE(step.start);
        EXPECT_EQ(f.s().slotNumber(1), step.start);
        // A strip starting at 17 still numbers its eighth slot 24, past the 20 cards; only its
        // thumbnail is cleared.
        EXPECT_EQ(f.s().slotNumber(8), step.start + 7); // empty slots keep their numbers
        EXPECT_EQ(ThumbnailCards(f.s()), step.thumbnails);
        EXPECT_EQ(f.s().smallPreEnabled, step.back);
        EXPECT_EQ(f.s().smallNextEnabled, step.next);
        EXPECT_EQ(f.s().frameSlot, 0);
        EXPECT_EQ(f.number(), shown); // the big card stays
    }
}

TEST(KtszStrip, EmptySlotsAfterTheLastCardDoNothing)
{
    // With 17 cards two forward pages reach the strip 17–24; slot 1 holds card 17 and slots 2–8
    // would be cards 18–24, which do not exist, so choosing them must change nothing and read
    // nothing aloud.
    Fixture f(17);
    f.strip.stripForward();
    f.strip.stripForward();
    f.strip.chooseThumbnail(1);
    ASSERT_EQ(f.number(), 17);
    const int spoken = f.spoken();
    for (int slot = 2; slot <= CardPageState::kSlots; ++slot) {
        f.strip.chooseThumbnail(slot);
        EXPECT_EQ(f.number(), 17) << slot;
        EXPECT_EQ(f.s().frameSlot, 1) << slot;
        EXPECT_EQ(f.english(), u"Word 17") << slot;
    }
    EXPECT_EQ(f.spoken(), spoken);
}

// Cases with a member pointer press a card button; cases with a null pointer page the strip until
// slot holds the target and choose it, as in slot 1 of the second strip being card 9, or slot 4 of
// the third being 17 + 3 = 20.
TEST(KtszCards, ButtonsFollowTheCardShown)
{
    const struct {
        const char *what;
        int from;
        void (CardStrip::*move)();
        int slot; // for thumbnails: which slot of the strip that holds from
        int to;
        bool pre, next;
    } cases[] = {
        {"next onto the last card", 19, &CardStrip::nextCard, 0, 20, true, false},
        {"next inside", 1, &CardStrip::nextCard, 0, 2, true, true},
        {"previous onto card 1", 2, &CardStrip::previousCard, 0, 1, false, true},
        {"previous from the last card", 20, &CardStrip::previousCard, 0, 19, true, true},
        {"first slot of the second strip", 5, nullptr, 1, 9, true, true},
        {"slot of the last card", 1, nullptr, 4, 20, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(20);
        // Walks card by card to the starting card; every from lies between 1 and 20, so the loop
        // ends.
        while (f.number() < c.from)
            f.strip.nextCard();
        if (c.move) {
            (f.strip.*c.move)();
        } else {
            // Ends because each thumbnail case names a slot that some strip page fills with the
            // target card.
            while (f.s().slotNumber(c.slot) != c.to)
                f.strip.stripForward();
            f.strip.chooseThumbnail(c.slot);
            EXPECT_EQ(f.s().frameSlot, c.slot);
            EXPECT_EQ(f.s().pictureFile, CardPicturePath(u"things"_qs, c.to));
        }
        EXPECT_EQ(f.number(), c.to);
        EXPECT_EQ(f.english(), u"Word %1"_qs.arg(c.to));
        EXPECT_EQ(f.s().pictureFile, CardPicturePath(u"things"_qs, c.to));
        EXPECT_EQ(f.s().preEnabled, c.pre);
        EXPECT_EQ(f.s().nextEnabled, c.next);
        if (c.move) {
            // The card buttons leave no frame on the strip.
            EXPECT_EQ(f.s().frameSlot, 0);
        }
    }
}

TEST(KtszSpeaker, ReadsTheCurrentCardSyllableBySyllable)
{
    Fixture f(3);
    // The non-const state gives write access to the loaded list; index 1 is card 2, whose line is
    // replaced before moving onto it.
    f.strip.state().cards[1] = u"苹果,Apple,píng guǒ "_qs;
    f.strip.nextCard();
    // After each reading the speaker holds the card's pinyin, the player has opened the file of
    // the first syllable, and the second syllable still waits its turn.
    const auto check = [&](int opens) {
        EXPECT_EQ(f.speaker.soundText(), u"píng guǒ ");
        EXPECT_EQ(f.spoken(), opens);
        EXPECT_EQ(f.player.operations().filter(u"Open "_qs).last(),
                  u"Open "_qs + SyllableFilePath(u"ping2"_qs));
        EXPECT_EQ(f.speaker.PendingSyllables(), u"guǒ ");
    };
    // Moving onto the card reads it once; playing it again opens the same first syllable a second
    // time.
    check(1);
    f.strip.playCurrentCard();
    check(2);
}

// The error text of a handler, empty when it ran through.
template <class Handler> QString errorOf(Handler &&handler)
{
    try {
        handler();
    } catch (const AppError &e) {
        return e.text();
    }
    return {};
}

TEST(KtszFailures, StopTheHandlerWhereTheFileIsMissing)
{
    {
        Fixture f(4);
        // The category "absent" has no list file, and the message must name the list's full
        // program path.
        const QString error = errorOf([&] { f.strip.chooseCategory(u"absent"_qs); });
        EXPECT_TRUE(error.contains(ProgramPath(CardListPath(u"absent"_qs)))) << error.toStdString();
        EXPECT_EQ(f.s().cards.size(), 4); // the old list stays, with its category
        EXPECT_EQ(f.s().category, u"things"_qs);
    }
    {
        Fixture f(4);
        // RemovePicture deletes card 2's picture and returns its path, which the error text must
        // contain.
        const QString missing = test::RemovePicture(f.folder, u"things"_qs, 2);
        const QString error = errorOf([&] { f.strip.nextCard(); });
        EXPECT_TRUE(error.contains(missing)) << error.toStdString();
        // Card 1 stays whole: no number or picture of card 2 beside card 1's texts.
        EXPECT_EQ(f.number(), 1);
        EXPECT_EQ(f.english(), u"Word 1");
        EXPECT_EQ(f.s().pictureFile, CardPicturePath(u"things"_qs, 1));
        // Neither the fixture's opening nor the failed move read anything aloud.
        EXPECT_EQ(f.spoken(), 0);
    }
    {
        Fixture f(20);
        // The strip now shows 9–16; card 5 lies in the strip 1–8 that stripBack has to load.
        f.strip.stripForward();
        const QString missing = test::RemovePicture(f.folder, u"things"_qs, 5);
        EXPECT_TRUE(errorOf([&] { f.strip.stripBack(); }).contains(missing));
        EXPECT_EQ(f.s().slotNumber(1), 9); // the labels were not reached
    }
    {
        // A picture without its line in the list.
        Fixture f(3);
        // The picture of card 4 exists, but the list has three lines, so the move past card 3 must
        // fail on the missing line.
        f.folder.write(u"data/picture/things/things-4.jpg"_qs, test::FixturePicture());
        f.strip.nextCard();
        f.strip.nextCard();
        EXPECT_FALSE(errorOf([&] { f.strip.nextCard(); }).isEmpty());
        EXPECT_EQ(f.english(), u"Word 3");
        EXPECT_EQ(f.s().pictureFile, CardPicturePath(u"things"_qs, 3)); // not card 4's picture
    }
}

} // namespace
} // namespace pelodar
