/*
 * Tests the SQLite-backed review store and the session that opens it on first use. A fixture opens
 * a store in a temporary folder under a fake clock set to a Beijing morning. Its reviewSession
 * helper answers every card offered, waits for learning steps that lie ahead, and advances eight
 * seconds per answer. The tests cover adding items, daily limits, undo, statistics, file handling
 * (fresh, damaged, newer and busy stores), CSV export, import and merge, TSV export, bad imports,
 * and the session used by other modules. Raw SQLite calls inspect or change the file from outside
 * the store.
 */
#include "modules/review/core/reviewsession.h"
#include "seams/fakes/fakeseams.h"
#include "tests/support/tempfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sqlite3.h>

using namespace pelodar;

namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 3'600'000;
constexpr qint64 kDay = 86'400'000;
// 2027-03-01 09:00 in Beijing (UTC+8), where the learner lives in these tests.
constexpr qint64 kMorning = 1'803'949'200'000;
// An offset in seconds east of UTC, handed to the fake clock.
constexpr int kBeijing = 8 * 3600;

// Reading and meaning can be passed empty to test later filling. As the statistics test shows, a
// character makes three cards.
ReviewItem Character(const QString &c, const QString &reading = u"x"_qs, const QString &meaning = u"m"_qs)
{
    return {ReviewKind::Character, c, c, reading, meaning, {u"data/mp3/x1.mp3"_qs}, {}};
}

// Word n has key "词n" and meaning "word n"; each word makes two cards.
ReviewItem Word(int n)
{
    const QString word = u"词"_qs + QString::number(n);
    return {ReviewKind::Word, word, word, u"cí"_qs, u"word "_qs + QString::number(n), {}, {}};
}

QByteArray FileHash(const QString &path)
{
    // A SHA-256 of the whole file, used to prove a file stayed byte-for-byte the same.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Raw SQL on a store file, as another program or an older version would write it.
void Sql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    // An ASSERT failing here returns only from this helper, not from the test that called it.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Members initialize in order: folder before path and path before store, so the store opens inside
// the temporary folder.
struct StoreFixture : ::testing::Test {
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    QString path = folder.path("review.sqlite");
    std::unique_ptr<ReviewStore> store = ReviewStore::open(path);

    // Answers every card the store offers now with the grade chosen for it; returns the cards seen.
    QList<ReviewCard> reviewSession(const ReviewLimits &limits,
                                    const std::function<Grade(const ReviewCard &)> &grade)
    {
        return reviewSession(*store, limits, grade);
    }
    QList<ReviewCard> reviewSession(ReviewStore &s, const ReviewLimits &limits,
                                    const std::function<Grade(const ReviewCard &)> &grade)
    {
        QList<ReviewCard> seen;
        while (auto card = s.nextCard(clock.nowMs(), limits)) {
            // Stops after 10,000 cards, so a store that never runs out fails instead of looping
            // forever.
            if (seen.size() == 10'000) {
                ADD_FAILURE() << "the session does not end";
                break;
            }
            if (card->memory.dueMs > clock.nowMs())
                clock.set(card->memory.dueMs); // a learning step ahead: wait for it
            seen << *card;
            s.answer(card->id, grade(*card), clock.nowMs());
            // Eight seconds per answer gives every answer its own time.
            clock.advanceMs(8'000);
        }
        return seen;
    }
};

} // namespace

// The second add returns 0 new items. It keeps the text but fills in the reading and meaning the
// first copy lacked.
TEST_F(StoreFixture, AnItemAddedTwiceIsOneItemThatGainsWhatItLacked)
{
    EXPECT_EQ(store->addItems({Character(u"好"_qs, {}, {}), Word(1)}, clock.nowMs()), 2);
    ReviewItem again = Character(u"好"_qs, u"hǎo"_qs, u"good"_qs);
    again.text = u"changed"_qs;
    EXPECT_EQ(store->addItems({again, Word(1)}, clock.nowMs()), 0);

    const auto card = store->card(ReviewKind::Character, u"好"_qs, ReviewDirection::Writing);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item.text, u"好"_qs); // kept
    EXPECT_EQ(card->item.reading, u"hǎo"_qs);
    EXPECT_EQ(card->item.meaning, u"good"_qs);
    const ReviewStatistics stats = store->statistics(clock.nowMs());
    EXPECT_EQ(stats.items, 2);
    EXPECT_EQ(stats.cardsByState[int(CardState::New)], 3 + 2); // three directions and two
    EXPECT_TRUE(store->contains(ReviewKind::Word, u"词1"_qs));

    // The batch holds Word(2) and an item of kind "sentence". The call must throw, and Word(2)
    // must not be added.
    EXPECT_THROW(store->addItems({Word(2), {u"sentence"_qs, u"k"_qs, {}, {}, {}, {}, {}}}, clock.nowMs()),
                 AppError);
    EXPECT_FALSE(store->contains(ReviewKind::Word, u"词2"_qs)); // the whole batch or nothing
}

// 25 words make 50 cards, with at most 7 new cards and 30 reviews a day, over 60 days.
TEST_F(StoreFixture, DayAfterDayNewCardsComeWithinTheLimitAndReviewsWhenDue)
{
    QList<ReviewItem> words;
    for (int n = 1; n <= 25; ++n)
        words << Word(n);
    store->addItems(words, clock.nowMs());
    const ReviewLimits limits{7, 30};

    std::map<qint64, qint64> dueAtLastAnswer; // card -> due day it was given
    std::set<qint64> introduced;
    int reviewsSeen = 0;
    for (int day = 0; day < 60; ++day) {
        clock.set(kMorning + day * kDay);
        const ReviewCounts before = store->counts(clock.nowMs(), limits);
        int newToday = 0;
        std::set<qint64> itemsToday;
        std::set<qint64> missed;
        const auto seen = reviewSession(limits, [&](const ReviewCard &c) {
            // A word is missed now and then (once a day at most), so that lapses and relearning happen.
            return (c.id * 7 + day) % 11 == 0 && missed.insert(c.id).second ? Grade::Again : Grade::Good;
        });
        std::set<qint64> cardsToday;
        for (const ReviewCard &c : seen) {
            cardsToday.insert(c.id);
            if (c.memory.state == CardState::New) {
                ++newToday;
                EXPECT_TRUE(introduced.insert(c.id).second);
                itemsToday.insert(qHash(c.item.key));
            }
            if (c.memory.state == CardState::Review) {
                ++reviewsSeen;
                // A review card comes on the day it is due, or later if it waited for the limit.
                EXPECT_LE(LearnerDay(c.memory.dueMs), LearnerDay(clock.nowMs())) << "day " << day;
            }
        }
        // Each word has two directions: only one of them is new on a day.
        EXPECT_EQ(itemsToday.size(), size_t(newToday));
        EXPECT_LE(newToday, 7);
        // The counts taken before the session must predict it exactly: newLeft the new cards
        // shown, and dueToday the distinct cards seen, with a relearnt card counted once.
        EXPECT_EQ(newToday, before.newLeft) << "day " << day;
        EXPECT_EQ(before.dueToday, int(cardsToday.size())) << "day " << day;
        const ReviewCounts after = store->counts(clock.nowMs(), limits);
        // After the session nothing is due now and no new card is left for today.
        EXPECT_EQ(after.dueNow, 0);
        EXPECT_EQ(after.newLeft, 0);
    }
    // All 50 cards (25 words times two directions) must be introduced, each only once.
    EXPECT_EQ(introduced.size(), 50u);
    EXPECT_GT(reviewsSeen, 100);
    const ReviewStatistics stats = store->statistics(clock.nowMs());
    EXPECT_EQ(stats.cardsByState[int(CardState::New)], 0);
    EXPECT_EQ(stats.cardsByState[int(CardState::Learning)], 0);
}

TEST_F(StoreFixture, TheReviewLimitHoldsBackReviewsNotLearningSteps)
{
    QList<ReviewItem> words;
    for (int n = 1; n <= 10; ++n)
        words << Word(n);
    store->addItems(words, clock.nowMs());
    reviewSession({100, 100}, [](const ReviewCard &) { return Grade::Easy; }); // 10 reviews due in 8 days
    clock.set(kMorning + 30 * kDay);
    // The new limit is 0 and the review limit 4: of the 10 reviews due, only 4 are counted.
    const ReviewLimits limits{0, 4};
    EXPECT_EQ(store->counts(clock.nowMs(), limits).dueNow, 4);
    const auto seen = reviewSession(limits, [](const ReviewCard &c) {
        return c.memory.state == CardState::Review ? Grade::Again : Grade::Good;
    });
    // Four reviews, each forgotten and relearnt ten minutes later although the limit is reached.
    EXPECT_EQ(seen.size(), 8);
}

// Two answers on one card: a1 at once, then a2 ten minutes later.
TEST_F(StoreFixture, UndoRestoresTheCardOnlyWhileItsAnswerIsTheLatest)
{
    store->addItems({Character(u"人"_qs)}, clock.nowMs());
    const ReviewLimits limits;
    const ReviewCard first = *store->nextCard(clock.nowMs(), limits);
    const qint64 a1 = store->answer(first.id, Grade::Good, clock.nowMs());
    const ReviewCard afterOne = *store->card(ReviewKind::Character, u"人"_qs, first.direction);
    clock.advanceMs(10 * kMinute);
    const qint64 a2 = store->answer(first.id, Grade::Again, clock.nowMs());

    EXPECT_FALSE(store->undo(a1)); // a later answer depends on it
    EXPECT_TRUE(store->undo(a2));
    const ReviewCard restored = *store->card(ReviewKind::Character, u"人"_qs, first.direction);
    EXPECT_EQ(restored.memory.state, afterOne.memory.state);
    EXPECT_EQ(restored.memory.dueMs, afterOne.memory.dueMs);
    EXPECT_EQ(restored.memory.stability, afterOne.memory.stability);
    // After a2 is undone the card is back to one rep, the same state as after a1.
    EXPECT_EQ(restored.memory.reps, 1);
    EXPECT_FALSE(store->undo(a2)); // gone
    EXPECT_TRUE(store->undo(a1));
    EXPECT_EQ(store->card(ReviewKind::Character, u"人"_qs, first.direction)->memory.state, CardState::New);
    // Undoing both answers leaves the card New and no answers in the totals.
    EXPECT_EQ(store->statistics(clock.nowMs()).reviewsTotal, 0);
}

TEST_F(StoreFixture, StatisticsCountAnswersPerDayForecastAndRetention)
{
    QList<ReviewItem> words;
    for (int n = 1; n <= 8; ++n)
        words << Word(n);
    store->addItems(words, clock.nowMs());
    // Eight new cards (one direction of each word) answered Easy on day 0: all due on day 8.
    EXPECT_EQ(reviewSession({100, 100}, [](const ReviewCard &) { return Grade::Easy; }).size(), 8);
    ReviewStatistics stats = store->statistics(clock.nowMs());
    // dueForecast is indexed by days ahead, so index 8 holds the eight cards due on day 8. The
    // last reviewsPerDay slot is today.
    EXPECT_EQ(stats.dueForecast[8], 8);
    EXPECT_EQ(stats.reviewsPerDay[ReviewStatistics::kDays - 1], 8);

    // On day 8 three of the eight are forgotten and relearnt; the other directions wait, since
    // their words are reviewed today.
    clock.set(kMorning + 8 * kDay);
    int n = 0;
    reviewSession({100, 100}, [&](const ReviewCard &c) {
        return c.memory.state == CardState::Review && n++ < 3 ? Grade::Again : Grade::Good;
    });
    // Late in the evening of day 8 (before 4 a.m. the next morning) still counts as day 8.
    clock.set(kMorning + 9 * kDay - 6 * kHour);
    stats = store->statistics(clock.nowMs());
    EXPECT_EQ(stats.reviewsPerDay[ReviewStatistics::kDays - 1], 8 + 3);
    EXPECT_EQ(stats.reviewsPerDay[ReviewStatistics::kDays - 1 - 8], 8);
    // Retention counts only the eight answers to review cards, five of them recalled. The total of
    // 19 is 8 on day 0 plus 8 reviews plus 3 relearning answers.
    EXPECT_EQ(stats.retentionAnswers, 8);
    EXPECT_EQ(stats.retentionRecalled, 5);
    // The three relearnt cards are back in Review, and the eight other directions are still New.
    EXPECT_EQ(stats.cardsByState[int(CardState::Review)], 8);
    EXPECT_EQ(stats.cardsByState[int(CardState::New)], 8);
    EXPECT_EQ(stats.reviewsTotal, 19);
    // The relearnt three come back within days, the others later.
    EXPECT_EQ(std::accumulate(stats.dueForecast.begin(), stats.dueForecast.begin() + 8, 0), 3);
}

// Both a path in a subfolder that does not yet exist and a zero-byte file open as fresh stores.
// Each gets user_version equal to kSchemaVersion, WAL journal mode and three cards for one
// character.
TEST(ReviewStoreFile, AFreshStoreIsVersionedWalAndAnEmptyFileCountsAsFresh)
{
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    const QString path = folder.path("sub/review.sqlite");
    folder.write("empty.sqlite", {});
    for (const QString &p : {path, folder.path("empty.sqlite")}) {
        auto store = ReviewStore::open(p);
        EXPECT_TRUE(store->notice().isEmpty());
        store->addItems({Character(u"大"_qs)}, clock.nowMs());
        store.reset();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &db), SQLITE_OK);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT user_version FROM pragma_user_version), (SELECT journal_mode FROM "
                           "pragma_journal_mode), (SELECT count(*) FROM cards)",
                           -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), ReviewStore::kSchemaVersion);
        EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)), "wal");
        EXPECT_EQ(sqlite3_column_int(s, 2), 3);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
}

TEST(ReviewStoreFile, ADamagedFileIsSetAsideUnchangedAndAFreshStoreStarts)
{
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    // A real store with enough in it to span many pages, to cut short.
    const QString good = folder.path("good.sqlite");
    {
        auto store = ReviewStore::open(good);
        QList<ReviewItem> words;
        for (int n = 0; n < 3000; ++n)
            words << Word(n);
        store->addItems(words, clock.nowMs());
    }
    // A TRUNCATE checkpoint moves the WAL's content into the main file, so the bytes read next
    // hold the whole database.
    Sql(good, "PRAGMA wal_checkpoint(TRUNCATE)");
    QFile goodFile(good);
    goodFile.open(QIODevice::ReadOnly);
    const QByteArray whole = goodFile.readAll();
    QByteArray noise(64 * 1024, '\0');
    // The seed makes the noise repeatable. fillRange counts 32-bit words, so the size is divided
    // by 4.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QByteArray overwritten = whole;
    overwritten.replace(4096, 16 * 4096, noise.left(16 * 4096)); // pages 2 to 17 scribbled over

    const QString other = folder.path("other.sqlite");
    Sql(other, "CREATE TABLE notes(text); INSERT INTO notes VALUES('not ours')");
    QFile otherFile(other);
    otherFile.open(QIODevice::ReadOnly);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", noise},
        {"truncated", whole.left(whole.size() / 2)},
        {"overwritten pages", overwritten},
        {"not a database", "item,好\r\nsome text that is not a database\r\n"},
        {"another program's database", otherFile.readAll()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named from the case name with spaces turned into
        // underscores.
        const QString path = folder.path(QString::fromLatin1(c.name).replace(u' ', u'_') + u".sqlite"_qs);
        folder.write(QFileInfo(path).fileName(), c.bytes);
        auto store = ReviewStore::open(path);
        // The notice must name the damaged path in native separators and the set-aside file.
        // Exactly one ".damaged-*" file must exist, holding the original bytes.
        EXPECT_TRUE(store->notice().contains(QDir::toNativeSeparators(path)))
            << store->notice().toStdString();
        const QStringList aside =
            QDir(folder.path(QString())).entryList({QFileInfo(path).fileName() + u".damaged-*"_qs});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(folder.read(aside.first()), c.bytes); // set aside, never changed or deleted
        EXPECT_TRUE(store->notice().contains(aside.first()));
        // The fresh store works.
        store->addItems({Character(u"中"_qs)}, clock.nowMs());
        const auto card = store->nextCard(clock.nowMs(), {});
        ASSERT_TRUE(card);
        store->answer(card->id, Grade::Good, clock.nowMs());
    }
}

TEST(ReviewStoreFile, ANewerStoreIsOpenedReadOnlyAndNeverChanged)
{
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    const QString path = folder.path("review.sqlite");
    {
        auto store = ReviewStore::open(path);
        store->addItems({Character(u"水"_qs)}, clock.nowMs());
    }
    // A user_version of 99 marks the file as written by a newer schema, and the checkpoint folds
    // the WAL in before the hash is taken.
    Sql(path, "PRAGMA user_version = 99; CREATE TABLE future(x); PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = FileHash(path);

    auto store = ReviewStore::open(path);
    EXPECT_TRUE(store->readOnly());
    EXPECT_TRUE(store->notice().contains(u"newer version"_qs));
    const auto card = store->nextCard(clock.nowMs(), {});
    ASSERT_TRUE(card); // its cards can still be seen
    // Answering, adding and importing all throw, while nextCard and exportCsv still work. The hash
    // afterwards shows the file was not written.
    EXPECT_THROW(store->answer(card->id, Grade::Good, clock.nowMs()), AppError);
    EXPECT_THROW(store->addItems({Character(u"火"_qs)}, clock.nowMs()), AppError);
    EXPECT_THROW(store->importCsv(folder.path("none.csv"), clock.nowMs()), AppError);
    store->exportCsv(folder.path("export.csv")); // and exported
    store.reset();
    EXPECT_EQ(FileHash(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + u".damaged"_qs));
}

TEST(ReviewStoreFile, ABusyStoreSaysSoAndLosesNothing)
{
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    const QString path = folder.path("review.sqlite");
    auto store = ReviewStore::open(path, 50);
    store->addItems({Character(u"木"_qs)}, clock.nowMs());
    const ReviewCard card = *store->nextCard(clock.nowMs(), {});

    // Another copy of the program in the middle of a write.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock and keeps it with an uncommitted insert, so the store's
    // answer must fail with ReviewStoreBusy.
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; INSERT INTO items(kind, key, added) VALUES('word', 'x', 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    try {
        store->answer(card.id, Grade::Good, clock.nowMs());
        ADD_FAILURE() << "the answer went through a held lock";
    } catch (const ReviewStoreBusy &busy) {
        EXPECT_TRUE(busy.text().contains(u"in use by another copy"_qs));
    }
    // A second copy opening the store meanwhile can read it.
    auto second = ReviewStore::open(path, 50);
    // The second copy offers the same card, since the refused answer left it unanswered.
    EXPECT_EQ(second->nextCard(clock.nowMs(), {})->id, card.id);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Both copies write in turn without harm.
    store->answer(card.id, Grade::Good, clock.nowMs());
    clock.advanceMs(kMinute);
    second->answer(card.id, Grade::Good, clock.nowMs());
    // Both answers were recorded, and the other connection's committed insert of word "x" is
    // visible.
    EXPECT_EQ(store->statistics(clock.nowMs()).reviewsTotal, 2);
    EXPECT_TRUE(store->contains(ReviewKind::Word, u"x"_qs));
    store.reset();
    second.reset();
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *s = nullptr;
    // The first row of the integrity check must read "ok".
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(StoreFixture, ExportAndImportMergeWithoutDuplicates)
{
    // The items test escaping and extra fields: a meaning with a comma and quotes, a meaning with
    // a newline (set just below), and a picture item with two sounds and a picture path.
    QList<ReviewItem> items{Character(u"日"_qs, u"rì"_qs, u"sun, \"day\""_qs),
                            Word(1),
                            Word(2),
                            {ReviewKind::Picture,
                             u"fruit/苹果"_qs,
                             u"苹果"_qs,
                             u"píng guǒ"_qs,
                             u"Apple"_qs,
                             {u"data/mp3/ping2.mp3"_qs, u"data/mp3/guo3.mp3"_qs},
                             u"data/picture/fruit/fruit-1.jpg"_qs}};
    items[1].meaning = u"two\nlines"_qs;
    store->addItems(items, clock.nowMs());
    // Sessions run on days 0, 3, ... 18. The grades cycle through 1 to 4, starting from the day's
    // number.
    for (int day = 0; day < 20; day += 3) {
        clock.set(kMorning + day * kDay);
        int n = day;
        reviewSession({100, 100}, [&](const ReviewCard &) { return Grade(n++ % 4 + 1); });
    }
    const QString csv = folder.path("progress.csv");
    store->exportCsv(csv);

    // Into a fresh store: the same items, the same answers, the same schedule.
    auto copy = ReviewStore::open(folder.path("copy.sqlite"));
    // The first import into an empty store brings in all four items and every answer as a new
    // review, and every direction's card must then equal the original's.
    const ImportResult first = copy->importCsv(csv, clock.nowMs());
    EXPECT_EQ(first.newItems, 4);
    const int answers = store->statistics(clock.nowMs()).reviewsTotal;
    EXPECT_EQ(first.newReviews, answers);
    for (const ReviewItem &item : items)
        for (const QString &direction : DirectionsOf(item.kind)) {
            const auto a = store->card(item.kind, item.key, direction);
            const auto b = copy->card(item.kind, item.key, direction);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->item, b->item);
            EXPECT_EQ(a->memory.state, b->memory.state);
            EXPECT_EQ(a->memory.dueMs, b->memory.dueMs);
            EXPECT_DOUBLE_EQ(a->memory.stability, b->memory.stability);
            EXPECT_DOUBLE_EQ(a->memory.difficulty, b->memory.difficulty);
            EXPECT_EQ(a->memory.reps, b->memory.reps);
        }

    // Again: nothing new.
    const ImportResult again = copy->importCsv(csv, clock.nowMs());
    // A second import of the same file adds nothing and recognizes every answer as known.
    EXPECT_EQ(again.newItems + again.newReviews, 0);
    EXPECT_EQ(again.knownReviews, answers);
    EXPECT_EQ(copy->statistics(clock.nowMs()).reviewsTotal, answers);

    // Merging: the copy's own later answers and the original's stay side by side, and undo still
    // works on a merged card.
    clock.set(kMorning + 40 * kDay);
    EXPECT_FALSE(reviewSession(*copy, {100, 100}, [](const ReviewCard &) { return Grade::Good; }).isEmpty());
    const QString mine = folder.path("mine.csv");
    copy->exportCsv(mine);
    const ImportResult merged = store->importCsv(mine, clock.nowMs());
    EXPECT_EQ(merged.newItems, 0);
    EXPECT_EQ(merged.knownReviews, answers);
    EXPECT_EQ(store->statistics(clock.nowMs()).reviewsTotal, copy->statistics(clock.nowMs()).reviewsTotal);
    // Looking 30 days ahead finds a card in the copy. After the merge, the same card in the store
    // has the same due time and stability. Answering it and undoing that answer restores the due
    // time.
    const auto card = copy->nextCard(clock.nowMs() + 30 * kDay, {100, 100});
    ASSERT_TRUE(card);
    const ReviewCard same = *store->card(card->item.kind, card->item.key, card->direction);
    EXPECT_EQ(same.memory.dueMs, card->memory.dueMs);
    EXPECT_EQ(same.memory.stability, card->memory.stability);
    const qint64 id = store->answer(same.id, Grade::Hard, clock.nowMs() + 30 * kDay);
    EXPECT_TRUE(store->undo(id));
    EXPECT_EQ(store->card(card->item.kind, card->item.key, card->direction)->memory.dueMs,
              card->memory.dueMs);

    // Cards for another program: one line per item.
    const QString tsv = folder.path("cards.tsv");
    store->exportTsv(tsv);
    // One TSV line per item: text, meaning with its newline turned into a space, reading, and
    // sound file names separated by spaces (empty when there are none).
    const QStringList lines = QString::fromUtf8(folder.read("cards.tsv")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"日\tsun, \"day\"\trì\tx1.mp3"_qs);
    EXPECT_EQ(lines[1], u"词1\ttwo lines\tcí\t"_qs);
    EXPECT_EQ(lines[3], u"苹果\tApple\tpíng guǒ\tping2.mp3 guo3.mp3"_qs);
}

TEST_F(StoreFixture, ABadImportChangesNothingAndSaysWhy)
{
    store->addItems({Character(u"山"_qs)}, clock.nowMs());
    const QString header = ReviewStore::csvColumns().join(u',') + u"\r\n"_qs;
    const QString goodLines = u"item,word,新,,新,xīn,new,,,2027-02-01T08:00:00.000Z,\r\n"
                              u"review,word,新,meaning,,,,,,2027-02-01T08:01:00.000Z,3\r\n"_qs;
    // says is a phrase the error text must contain.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *says;
    } cases[] = {
        {"wrong columns", "front,back\r\n好,good\r\n", "first line must name the columns"},
        {"bad date",
         (header + goodLines + u"review,word,新,meaning,,,,,,2027-02-30T08:00:00Z,3\r\n"_qs).toUtf8(),
         "line 4"},
        {"local time",
         (header + goodLines + u"review,word,新,meaning,,,,,,2027-02-03T08:00:00,3\r\n"_qs).toUtf8(),
         "line 4"},
        {"a date in the future",
         (header + goodLines + u"review,word,新,meaning,,,,,,2099-01-01T00:00:00Z,3\r\n"_qs).toUtf8(),
         "future"},
        {"grade 5",
         (header + goodLines + u"review,word,新,meaning,,,,,,2027-02-02T08:00:00Z,5\r\n"_qs).toUtf8(),
         "grade"},
        {"unknown card",
         (header + goodLines + u"review,word,旧,meaning,,,,,,2027-02-02T08:00:00Z,3\r\n"_qs).toUtf8(),
         "no item"},
        {"too few fields", (header + goodLines + u"item,word,x\r\n"_qs).toUtf8(), "line 4 has 3 fields"},
        {"open quote", (header + goodLines + u"item,word,\"x,\r\n"_qs).toUtf8(), "not closed"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a text file"},
        {"not UTF-8", (header + u"item,word,"_qs).toUtf8() + "\xe9t\xe9,,,,,,,2027-02-01T08:00:00Z,\r\n",
         "not UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("bad.csv", c.bytes);
        try {
            store->importCsv(folder.path("bad.csv"), clock.nowMs());
            ADD_FAILURE() << "imported";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.says))) << e.text().toStdString();
            // Every refusal says "Nothing was imported", and neither the good lines' item nor its
            // review may get in.
            EXPECT_TRUE(e.text().contains(u"Nothing was imported"_qs));
        }
        EXPECT_FALSE(store->contains(ReviewKind::Word, u"新"_qs));
        EXPECT_EQ(store->statistics(clock.nowMs()).reviewsTotal, 0);
    }

    // A gigabyte is refused before it is read.
    QFile huge(folder.path("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(header.toUtf8());
    // The file is resized to 2^30 bytes after the header. Import must refuse it by size.
    ASSERT_TRUE(huge.resize(1LL << 30));
    huge.close();
    EXPECT_THROW(store->importCsv(folder.path("huge.csv"), clock.nowMs()), AppError);

    // The good lines alone go in.
    folder.write("good.csv", (header + goodLines).toUtf8());
    const ImportResult result = store->importCsv(folder.path("good.csv"), clock.nowMs());
    EXPECT_EQ(result.newItems, 1);
    EXPECT_EQ(result.newReviews, 1);
    // The imported Good answer leaves the word's Meaning card in Learning.
    EXPECT_EQ(store->card(ReviewKind::Word, u"新"_qs, ReviewDirection::Meaning)->memory.state,
              CardState::Learning);
}

// Asking contains neither opens the store nor creates its file.
TEST(ReviewSession, OpensOnFirstUseAndAnswersForOtherModules)
{
    test::TempProgramFolder folder;
    test::FakeClock clock{kMorning, kBeijing};
    test::FakeMessages messages;
    const QString path = folder.path("review.sqlite");
    ReviewSession session(path);
    EXPECT_FALSE(session.contains(ReviewKind::Character, u"好"_qs));
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(QFileInfo::exists(path));

    // A writing quiz's result answers the character's writing card, adding the character first.
    const ReviewItem good = Character(u"好"_qs, u"hǎo"_qs, u"good"_qs);
    // Answering an item not yet stored adds it first, then answers the given direction with grade
    // 3. A character has no Meaning card, and grade 5 is refused.
    session.answer(good, ReviewDirection::Writing, 3);
    EXPECT_TRUE(session.contains(ReviewKind::Character, u"好"_qs));
    const auto card = session.store().card(ReviewKind::Character, u"好"_qs, ReviewDirection::Writing);
    EXPECT_EQ(card->memory.reps, 1);
    EXPECT_EQ(card->memory.state, CardState::Learning);
    EXPECT_THROW(session.answer(good, ReviewDirection::Meaning, 3), AppError); // no such card
    EXPECT_THROW(session.answer(good, ReviewDirection::Writing, 5), AppError);
    EXPECT_TRUE(messages.shown.isEmpty());

    // Damage found in the middle of the work: the file is set aside and a fresh store takes over.
    EXPECT_THROW(session.run([](ReviewStore &) -> int {
        throw ReviewStoreDamaged(u"The review store is damaged."_qs);
    }),
                 AppError);
    EXPECT_EQ(QDir(folder.path(QString())).entryList({u"review.sqlite.damaged-*"_qs}).size(), 1);
    EXPECT_FALSE(session.contains(ReviewKind::Character, u"好"_qs));
    EXPECT_EQ(session.addItems({good}), 1);

    // A store damaged between runs is reported once, when it is opened.
    session.close();
    folder.write("review.sqlite", QByteArray(8192, 'x'));
    EXPECT_EQ(session.addItems({good}), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(u"damaged"_qs));
}
