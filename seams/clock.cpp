/*
 * Keeps one process-wide wall clock, the system's by default. SetClock swaps it, and nullptr
 * restores the system clock, whose UTC offset is read per moment.
 */
#include "seams/clock.h"

#include <QDateTime>

namespace pelodar {
namespace {

class SystemClock : public WallClock {
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    int utcOffsetSeconds(qint64 atMs) const override
    {
        return QDateTime::fromMSecsSinceEpoch(atMs).offsetFromUtc();
    }
};

SystemClock g_systemClock;
WallClock *g_clock = &g_systemClock;

} // namespace

WallClock &Clock() { return *g_clock; }
void SetClock(WallClock *clock) { g_clock = clock ? clock : &g_systemClock; }

} // namespace pelodar
