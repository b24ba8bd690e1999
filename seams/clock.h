#pragma once

#include <QtGlobal>

namespace pelodar {

// The wall clock: what time it is, and how far the learner's local time is from UTC then.
// Logic that counts days (the review schedule) asks here, so that tests can live through
// weeks in a moment and in a time zone of their choosing.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual int utcOffsetSeconds(qint64 atMs) const = 0;
};

WallClock &Clock();

// nullptr restores the system clock.
void SetClock(WallClock *clock);

} // namespace pelodar
