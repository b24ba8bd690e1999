// The review store at the size of years of use: 10,000 items (3,500 characters with three
// cards each, 6,500 words with two) and 200,000 answers over two years.
//   build/bench/review_bench [benchmark flags]
// The store is built once beside the executable (review-bench.sqlite) and reused; it lies on
// the same disk as a user's data folder, so each commit pays a real fsync.
#include "modules/review/core/reviewstore.h"
#include "seams/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace pelodar;

namespace {

constexpr int kCharacters = 3500;
constexpr int kWords = 6500;
constexpr int kAnswers = 200'000;
constexpr qint64 kDay = 86'400'000;
constexpr qint64 kNow = 1'830'000'000'000; // about 2027-12-28

class FixedClock : public WallClock {
public:
    qint64 now = kNow;
    qint64 nowMs() const override { return now; }
    int utcOffsetSeconds(qint64) const override { return 8 * 3600; }
};

FixedClock g_clock;
QString g_path;

void Exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "review_bench: %s\n", error);
        std::exit(1);
    }
}

// Items through the store; cards and answers written straight into the file, as two years of
// answering would have left them (answering them one by one would take an hour of fsyncs).
void BuildStore()
{
    if (QFileInfo::exists(g_path))
        return;
    std::fprintf(stderr, "review_bench: building %s\n", qPrintable(g_path));
    {
        auto store = ReviewStore::open(g_path);
        QList<ReviewItem> items;
        for (int n = 0; n < kCharacters; ++n) {
            const QString c(QChar(0x4e00 + n));
            items << ReviewItem{ReviewKind::Character,    c, c, u"yī"_qs, u"one"_qs,
                                {u"data/mp3/yi1.mp3"_qs}, {}};
        }
        for (int n = 0; n < kWords; ++n) {
            const QString w =
                QString(QChar(0x4e00 + n % kCharacters)) + QChar(0x4e00 + (n * 7) % kCharacters);
            items << ReviewItem{ReviewKind::Word, w + QString::number(n), w, u"yī yī"_qs, u"word"_qs, {}, {}};
        }
        store->addItems(items, kNow - 730 * kDay);
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(g_path).constData(), &db);
    Exec(db, "BEGIN");
    QRandomGenerator random(42);
    // Four cards in five have been learnt; their next review lies from a month ago to a year ahead.
    sqlite3_stmt *card = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE cards SET state = 2, due = ?2, stability = ?3, difficulty = ?4, reps = 8, "
                       "last_review = ?5, scheduled_days = ?6 WHERE id = ?1",
                       -1, &card, nullptr);
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(db, "SELECT max(id) FROM cards", -1, &count, nullptr);
    sqlite3_step(count);
    const int cards = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    for (int id = 1; id <= cards; ++id) {
        if (id % 5 == 0)
            continue;
        const int interval = 1 + int(random.bounded(365));
        const qint64 due = kNow - 30 * kDay + qint64(random.bounded(395)) * kDay + random.bounded(int(kDay));
        sqlite3_bind_int(card, 1, id);
        sqlite3_bind_int64(card, 2, due);
        sqlite3_bind_double(card, 3, interval * 1.1);
        sqlite3_bind_double(card, 4, 1 + random.bounded(9.0));
        sqlite3_bind_int64(card, 5, due - interval * kDay);
        sqlite3_bind_int(card, 6, interval);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
    sqlite3_stmt *answer = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT OR IGNORE INTO reviews(card, reviewed, grade, state, due, stability, difficulty, "
        "elapsed_days, scheduled_days, reps, lapses, learning_step, last_review) "
        "VALUES(?1, ?2, ?3, 2, ?2, 5, 5, 3, 3, 4, 0, 0, ?2)",
        -1, &answer, nullptr);
    for (int n = 0; n < kAnswers; ++n) {
        sqlite3_bind_int(answer, 1, 1 + int(random.bounded(cards)));
        sqlite3_bind_int64(answer, 2, kNow - 730 * kDay + qint64(n) * (730 * kDay / kAnswers));
        sqlite3_bind_int(answer, 3, 1 + int(random.bounded(4)));
        sqlite3_step(answer);
        sqlite3_reset(answer);
    }
    sqlite3_finalize(answer);
    Exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// What the review page does before it shows the first card: open the store, count what is
// due, take the first card and the intervals its grades would give.
void FirstCard(benchmark::State &state)
{
    const ReviewLimits limits{20, 1'000'000};
    for (auto _ : state) {
        auto store = ReviewStore::open(g_path);
        benchmark::DoNotOptimize(store->counts(g_clock.now, limits));
        const auto card = store->nextCard(g_clock.now, limits);
        if (!card)
            state.SkipWithError("no card");
        else
            benchmark::DoNotOptimize(store->preview(*card, g_clock.now));
    }
}
BENCHMARK(FirstCard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One answer with its commit, 400 times in one open store as a review session goes; each
// answer is undone outside the timing before the next, so that the store stays the size it
// was. The counters are the median and the 90th percentile of the single answers.
void Answer(benchmark::State &state)
{
    auto store = ReviewStore::open(g_path);
    const ReviewLimits limits{20, 1'000'000};
    for (auto _ : state) {
        std::vector<double> ms;
        for (int n = 0; n < 400; ++n) {
            const auto card = store->nextCard(g_clock.now, limits);
            QElapsedTimer timer;
            timer.start();
            const qint64 id = store->answer(card->id, Grade::Good, g_clock.now);
            ms.push_back(timer.nsecsElapsed() / 1e6);
            store->undo(id);
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    }
}
BENCHMARK(Answer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SetClock(&g_clock);
    g_path = QCoreApplication::applicationDirPath() + u"/review-bench.sqlite"_qs;
    BuildStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
