#pragma once

#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace pelodar {

// FSRS-6: the memory model (stability, difficulty) and the schedule built on it, with the
// published default weights, learning steps of 1 and 10 minutes, a relearning step of 10
// minutes and no fuzz. It keeps the reference implementation's arithmetic, its rounding to
// eight decimals included, so that both agree to the last digit that matters.

enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct FsrsParameters {
    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                             0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                             1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double desiredRetention = 0.9;
    int maximumInterval = 36500;
    std::vector<int> learningStepsMin{1, 10};
    std::vector<int> relearningStepsMin{10};
};

// What the schedule knows of one card. Times are milliseconds since the epoch (UTC).
struct MemoryCard {
    CardState state = CardState::New;
    qint64 dueMs = 0;
    double stability = 0;
    double difficulty = 0;
    int elapsedDays = 0;
    int scheduledDays = 0;
    int reps = 0;
    int lapses = 0;
    int learningStep = 0;
    qint64 lastReviewMs = 0; // 0: never reviewed
};

// The day a moment belongs to, as a day count; the schedule measures elapsed time in these.
using DayOf = std::function<qint64(qint64 ms)>;

// Calendar days in UTC.
qint64 UtcDay(qint64 ms);

class FsrsScheduler {
public:
    explicit FsrsScheduler(FsrsParameters parameters = {}, DayOf dayOf = UtcDay);

    MemoryCard next(const MemoryCard &card, qint64 nowMs, Grade grade) const;
    // The probability of recall after the given whole days (the forgetting curve).
    double retrievability(int elapsedDays, double stability) const;
    const FsrsParameters &parameters() const { return m_p; }

private:
    struct Memory {
        double difficulty, stability;
    };
    Memory nextMemory(Memory m, int elapsedDays, Grade g, double r, bool haveR) const;
    double initStability(Grade g) const;
    double initDifficulty(Grade g) const;
    double nextDifficulty(double d, Grade g) const;
    double nextRecallStability(double d, double s, double r, Grade g) const;
    double nextForgetStability(double d, double s, double r) const;
    double nextShortTermStability(double s, Grade g) const;
    int nextInterval(double stability) const;
    void applyLearningSteps(const MemoryCard &current, MemoryCard &next, Grade g, CardState toState,
                            qint64 nowMs, int elapsedDays) const;

    FsrsParameters m_p;
    DayOf m_dayOf;
    double m_decay;
    double m_factor;
    double m_intervalModifier;
};

} // namespace pelodar
