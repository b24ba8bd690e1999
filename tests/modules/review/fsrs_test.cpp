/*
 * Checks the FSRS scheduler against a reference implementation run as a separate Node process.
 * Random review histories come from a fixed seed, and each answer time is drawn from our own
 * card's state so far. The histories are written as JSON to a temporary folder, the oracle script
 * replays them, and its state after each answer is compared field by field with ours. Two smaller
 * tests pin a new card's learning steps, first intervals and lapse, and the handling of a clock
 * set back.
 */
#include "modules/review/core/fsrs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace pelodar;

namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kDay = 86'400'000;

// start is the card's first due time. Each step is an answer time in milliseconds and a grade from
// 1 to 4.
struct History {
    qint64 start;
    QList<std::pair<qint64, int>> steps;
};

// Review histories as learners make them: answers when due, early and late, several within
// minutes, across midnight, and after months or years away. Each moment is chosen from our own
// card so far, which the oracle does not see.
QList<History> GenerateHistories(int count, unsigned seed)
{
    // The seed makes the histories the same on every run, so a failure can be reproduced.
    std::mt19937_64 random(seed);
    const auto uniform = [&](qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(random);
    };
    const FsrsScheduler scheduler;
    QList<History> histories;
    for (int h = 0; h < count; ++h) {
        History history;
        history.start = uniform(1'577'836'800'000, 2'051'222'400'000); // 2020 to 2035
        MemoryCard card;
        card.dueMs = history.start;
        // The first answer falls within three days of the start.
        qint64 now = history.start + uniform(0, 3 * kDay);
        const int length = int(uniform(1, 40));
        for (int i = 0; i < length; ++i) {
            const int roll = int(uniform(0, 99));
            // From a roll of 0 to 99: 15% Again, 15% Hard, 50% Good and 20% Easy.
            const int grade = roll < 15 ? 1 : roll < 30 ? 2 : roll < 80 ? 3 : 4;
            history.steps.append({now, grade});
            card = scheduler.next(card, now, Grade(grade));
            const int gap = int(uniform(0, 99));
            // Of the gaps, 30% land near the due time and 20% are minutes. Another 15% run from
            // one hour to 30 hours, 20% from one to 60 days, 10% from 60 to 3000 days, and 5% are
            // under a minute. For the near-due case, due 10 days ahead with a factor of -20 gives
            // due minus 2 days, an early answer. The max never lets time go backwards.
            if (gap < 30)
                now = std::max(now, card.dueMs + (card.dueMs - now) * uniform(-20, 50) / 100);
            else if (gap < 50)
                now += uniform(1, 60) * kMinute;
            else if (gap < 65)
                now += uniform(60, 30 * 60) * kMinute;
            else if (gap < 85)
                now += uniform(1, 60) * kDay + uniform(0, kDay);
            else if (gap < 95)
                now += uniform(60, 3000) * kDay + uniform(0, kDay);
            else
                now += uniform(0, 59'999);
        }
        histories.append(history);
    }
    return histories;
}

// Builds an array of {start, steps: [[ms, grade], ...]} with times as doubles, which hold
// millisecond times exactly. It runs the oracle with the library path and the file and expects one
// array per history on standard output.
QJsonArray RunOracle(const QList<History> &histories)
{
    QJsonArray input;
    for (const History &h : histories) {
        QJsonArray steps;
        for (const auto &[at, grade] : h.steps)
            steps.append(QJsonArray{double(at), grade});
        input.append(QJsonObject{{"start", double(h.start)}, {"steps", steps}});
    }
    test::TempProgramFolder folder;
    const QString file = folder.path("histories.json");
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    out.close();

    QProcess node;
    node.start(PELODAR_NODE, {PELODAR_REVIEW_TEST_DIR "/fsrs_oracle.cjs", PELODAR_TS_FSRS, file});
    // The oracle gets up to 120 seconds. Standard error is shown when it exits with a failure.
    EXPECT_TRUE(node.waitForFinished(120'000)) << "node did not finish";
    EXPECT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(node.readAllStandardOutput()).array();
}

double RelativeError(double ours, double theirs)
{
    // The denominator is floored at 1e-12, so a reference value of zero does not divide by zero.
    return std::abs(ours - theirs) / std::max(std::abs(theirs), 1e-12);
}

} // namespace

TEST(FsrsScheduler, AgreesWithTheReferenceImplementationOnGeneratedHistories)
{
    // 1200 histories from a fixed seed. The same generator feeds the scheduler below, so our
    // replay sees the same answers the oracle saw.
    const QList<History> histories = GenerateHistories(1200, 20261214);
    const QJsonArray oracle = RunOracle(histories);
    ASSERT_EQ(oracle.size(), histories.size());

    const FsrsScheduler scheduler;
    int answers = 0, sameDay = 0, longGaps = 0, failures = 0;
    double worstS = 0, worstD = 0;
    for (int h = 0; h < histories.size(); ++h) {
        MemoryCard card;
        card.dueMs = histories[h].start;
        const QJsonArray expected = oracle[h].toArray();
        ASSERT_EQ(expected.size(), histories[h].steps.size());
        qint64 previous = 0;
        for (int i = 0; i < expected.size(); ++i) {
            const auto [at, grade] = histories[h].steps[i];
            // Counts answers on the same UTC day as the previous one and answers after more than
            // 60 days. A previous of zero marks the first answer, which is not counted.
            if (previous && UtcDay(at) == UtcDay(previous))
                ++sameDay;
            if (previous && at - previous > 60 * kDay)
                ++longGaps;
            previous = at;
            card = scheduler.next(card, at, Grade(grade));
            ++answers;
            const QJsonArray e = expected[i].toArray();
            // As read here, an oracle row is [state, due ms, stability, difficulty, scheduled
            // days, learning step, lapses].
            const double es = e[2].toDouble(), ed = e[3].toDouble();
            worstS = std::max(worstS, RelativeError(card.stability, es));
            worstD = std::max(worstD, RelativeError(card.difficulty, ed));
            // Integer fields must match exactly. Stability and difficulty must match within a
            // relative 1e-6.
            const bool agree = int(card.state) == e[0].toInt() && card.dueMs == qint64(e[1].toDouble()) &&
                               card.scheduledDays == e[4].toInt() && card.learningStep == e[5].toInt() &&
                               card.lapses == e[6].toInt() && RelativeError(card.stability, es) < 1e-6 &&
                               RelativeError(card.difficulty, ed) < 1e-6;
            // Every disagreement is counted, but only the first five are printed in detail.
            if (!agree && ++failures <= 5)
                ADD_FAILURE() << "history " << h << " answer " << i << ": ours state " << int(card.state)
                              << " due " << card.dueMs << " S " << card.stability << " D " << card.difficulty
                              << ", oracle " << QJsonDocument(e).toJson(QJsonDocument::Compact).toStdString();
        }
    }
    EXPECT_EQ(failures, 0);
    // The histories cover what they are meant to.
    EXPECT_GT(sameDay, 1000);
    EXPECT_GT(longGaps, 300);
    // The answer count goes into the test report, and printf shows the coverage counts and the
    // largest errors seen.
    RecordProperty("answers", answers);
    std::printf("%d histories, %d answers (%d the same day as the last, %d after 60 days or more); "
                "largest relative error: stability %.3g, difficulty %.3g\n",
                int(histories.size()), answers, sameDay, longGaps, worstS, worstD);
}

TEST(FsrsScheduler, LearningStepsAndFirstIntervalsOfANewCard)
{
    // A new card answered Good twice within minutes graduates; Easy graduates at once, and
    // Again lapses a review card into a ten-minute relearning step.
    const FsrsScheduler scheduler;
    const qint64 t0 = 1'800'000'000'000;
    MemoryCard card;
    card = scheduler.next(card, t0, Grade::Good);
    EXPECT_EQ(card.state, CardState::Learning);
    EXPECT_EQ(card.dueMs, t0 + 10 * kMinute);
    card = scheduler.next(card, card.dueMs, Grade::Good);
    EXPECT_EQ(card.state, CardState::Review);
    EXPECT_GE(card.scheduledDays, 1);

    const MemoryCard easy = scheduler.next(MemoryCard{}, t0, Grade::Easy);
    EXPECT_EQ(easy.state, CardState::Review);
    EXPECT_EQ(easy.scheduledDays, 8); // the default weight for a first Easy, 8.2956 days

    const MemoryCard lapsed = scheduler.next(easy, easy.dueMs, Grade::Again);
    EXPECT_EQ(lapsed.state, CardState::Relearning);
    EXPECT_EQ(lapsed.dueMs, easy.dueMs + 10 * kMinute);
    EXPECT_EQ(lapsed.lapses, 1);
    // A lapse must lower stability below what the Easy answer gave.
    EXPECT_LT(lapsed.stability, easy.stability);
}

// An answer timed five days before the card's last answer gets the same stability as one at that
// very moment, and still an interval of at least one day.
TEST(FsrsScheduler, AClockSetBackCountsAsNoTimePassed)
{
    const FsrsScheduler scheduler;
    const qint64 t0 = 1'800'000'000'000;
    const MemoryCard card = scheduler.next(MemoryCard{}, t0, Grade::Easy);
    const MemoryCard back = scheduler.next(card, t0 - 5 * kDay, Grade::Good);
    const MemoryCard same = scheduler.next(card, t0, Grade::Good);
    EXPECT_DOUBLE_EQ(back.stability, same.stability);
    EXPECT_GE(back.scheduledDays, 1);
}
