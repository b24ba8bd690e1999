#include "modules/review/core/fsrs.h"

#include <algorithm>
#include <cmath>

namespace pelodar {
namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kDayMs = 86'400'000;

// JavaScript's Math.round: halves go up, also for negative numbers.
double RoundHalfUp(double x)
{
    const double r = std::floor(x);
    return x - r >= 0.5 ? r + 1 : r;
}

double RoundTo8(double x) { return RoundHalfUp(x * 1e8) / 1e8; }

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

int GradeValue(Grade g) { return static_cast<int>(g); }

} // namespace

qint64 UtcDay(qint64 ms) { return ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs); }

FsrsScheduler::FsrsScheduler(FsrsParameters parameters, DayOf dayOf)
    : m_p(std::move(parameters)), m_dayOf(std::move(dayOf))
{
    m_decay = -m_p.w[20];
    m_factor = RoundTo8(std::exp(std::pow(m_decay, -1) * std::log(0.9)) - 1);
    m_intervalModifier = RoundTo8((std::pow(m_p.desiredRetention, 1 / m_decay) - 1) / m_factor);
}

double FsrsScheduler::retrievability(int elapsedDays, double stability) const
{
    return RoundTo8(std::pow(1 + m_factor * elapsedDays / stability, m_decay));
}

double FsrsScheduler::initStability(Grade g) const { return std::max(m_p.w[GradeValue(g) - 1], 0.1); }

double FsrsScheduler::initDifficulty(Grade g) const
{
    return RoundTo8(m_p.w[4] - std::exp((GradeValue(g) - 1) * m_p.w[5]) + 1);
}

double FsrsScheduler::nextDifficulty(double d, Grade g) const
{
    const double delta = -m_p.w[6] * (GradeValue(g) - 3);
    const double nextD = d + RoundTo8(delta * (10 - d) / 9);
    const double reverted = RoundTo8(m_p.w[7] * initDifficulty(Grade::Easy) + (1 - m_p.w[7]) * nextD);
    return Clamp(reverted, 1, 10);
}

double FsrsScheduler::nextRecallStability(double d, double s, double r, Grade g) const
{
    const auto &w = m_p.w;
    const double hardPenalty = g == Grade::Hard ? w[15] : 1;
    const double easyBonus = g == Grade::Easy ? w[16] : 1;
    return RoundTo8(Clamp(s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                                       (std::exp((1 - r) * w[10]) - 1) * hardPenalty * easyBonus),
                          kMinStability, kMaxStability));
}

double FsrsScheduler::nextForgetStability(double d, double s, double r) const
{
    const auto &w = m_p.w;
    return RoundTo8(
        Clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]),
              kMinStability, kMaxStability));
}

double FsrsScheduler::nextShortTermStability(double s, Grade g) const
{
    const auto &w = m_p.w;
    const double sinc = std::pow(s, -w[19]) * std::exp(w[17] * ((GradeValue(g) - 3) + w[18]));
    const double masked = g >= Grade::Hard ? std::max(sinc, 1.0) : sinc;
    return RoundTo8(Clamp(s * masked, kMinStability, kMaxStability));
}

FsrsScheduler::Memory FsrsScheduler::nextMemory(Memory m, int elapsedDays, Grade g, double r,
                                                bool haveR) const
{
    if (m.difficulty == 0 && m.stability == 0)
        return {Clamp(initDifficulty(g), 1, 10), initStability(g)};
    if (!haveR)
        r = retrievability(elapsedDays, m.stability);
    double s;
    if (elapsedDays == 0) {
        s = nextShortTermStability(m.stability, g);
    } else if (g == Grade::Again) {
        const double afterFail = nextForgetStability(m.difficulty, m.stability, r);
        const double floor = RoundTo8(m.stability / std::exp(m_p.w[17] * m_p.w[18]));
        s = Clamp(floor, kMinStability, afterFail);
    } else {
        s = nextRecallStability(m.difficulty, m.stability, r, g);
    }
    return {nextDifficulty(m.difficulty, g), s};
}

int FsrsScheduler::nextInterval(double stability) const
{
    const double days = std::max(1.0, RoundHalfUp(stability * m_intervalModifier));
    return static_cast<int>(std::min(days, double(m_p.maximumInterval)));
}

void FsrsScheduler::applyLearningSteps(const MemoryCard &current, MemoryCard &next, Grade g,
                                       CardState toState, qint64 nowMs, int elapsedDays) const
{
    const bool relearning = current.state == CardState::Relearning || current.state == CardState::Review;
    const std::vector<int> &steps = relearning ? m_p.relearningStepsMin : m_p.learningStepsMin;
    const int count = int(steps.size());
    const int step = std::max(0, current.learningStep);
    double minutes = 0;
    int nextStep = 0;
    if (count > 0 && step < count) {
        if (current.state == CardState::Review) {
            if (g == Grade::Again)
                minutes = steps[step];
        } else if (g == Grade::Again) {
            minutes = steps[0];
        } else if (g == Grade::Hard) {
            minutes = count == 1 ? RoundHalfUp(steps[0] * 1.5) : RoundHalfUp((steps[0] + steps[1]) / 2.0);
            nextStep = step;
        } else if (g == Grade::Good && step + 1 < count && steps[step + 1] != 0) {
            minutes = steps[step + 1];
            nextStep = step + 1;
        }
    }
    if (minutes > 0 && minutes < 1440) {
        next.learningStep = nextStep;
        next.scheduledDays = 0;
        next.state = toState;
        next.dueMs = nowMs + qint64(minutes) * kMinuteMs;
        return;
    }
    next.state = CardState::Review;
    if (minutes >= 1440) {
        next.learningStep = nextStep;
        next.dueMs = nowMs + qint64(minutes) * kMinuteMs;
        next.scheduledDays = int(minutes / 1440);
    } else {
        Q_UNUSED(elapsedDays); // fuzz, which would use it, is off
        next.learningStep = 0;
        next.scheduledDays = nextInterval(next.stability);
        next.dueMs = nowMs + next.scheduledDays * kDayMs;
    }
}

MemoryCard FsrsScheduler::next(const MemoryCard &card, qint64 nowMs, Grade grade) const
{
    MemoryCard current = card;
    int elapsed = 0;
    if (card.state != CardState::New && card.lastReviewMs != 0)
        // A clock set back must not make time run backwards for the model.
        elapsed = int(std::max<qint64>(0, m_dayOf(nowMs) - m_dayOf(card.lastReviewMs)));
    current.lastReviewMs = nowMs;
    current.elapsedDays = elapsed;
    current.reps += 1;

    const Memory memory{current.difficulty, current.stability};
    MemoryCard next = current;
    if (card.state != CardState::Review) {
        const Memory m = nextMemory(memory, elapsed, grade, 0, false);
        next.difficulty = m.difficulty;
        next.stability = m.stability;
        const CardState toState = card.state == CardState::New ? CardState::Learning : card.state;
        applyLearningSteps(card, next, grade, toState, nowMs, elapsed);
        return next;
    }

    const double r = retrievability(elapsed, current.stability);
    const auto memoryAfter = [&](Grade g) { return nextMemory(memory, elapsed, g, r, true); };
    const Memory m = memoryAfter(grade);
    next.difficulty = m.difficulty;
    next.stability = m.stability;
    if (grade == Grade::Again) {
        applyLearningSteps(card, next, grade, CardState::Relearning, nowMs, elapsed);
        next.lapses += 1;
        return next;
    }
    // Hard stays below Good, and Easy above it, whatever the model says.
    int hard = nextInterval(memoryAfter(Grade::Hard).stability);
    int good = nextInterval(memoryAfter(Grade::Good).stability);
    hard = std::min(hard, good);
    good = std::max(good, hard + 1);
    const int easy = std::max(nextInterval(memoryAfter(Grade::Easy).stability), good + 1);
    next.scheduledDays = grade == Grade::Hard ? hard : grade == Grade::Good ? good : easy;
    next.dueMs = nowMs + next.scheduledDays * kDayMs;
    next.state = CardState::Review;
    next.learningStep = 0;
    return next;
}

} // namespace pelodar
