// The time of day as the system reads it: the time text and the seconds since
// midnight, both read afresh from the clock source at every call; and the waits on it,
// which sleep (never spin) and end early whenever the clock changes.
#pragma once

#include <chrono>

#include "core/numbers.h"
#include "core/text.h"

namespace tock {

// "HH:MM:SS", 24-hour, leading zeros; hundredths are ignored. Error 14 when the text
// area has no room.
Text timeText();
// Whole clock ticks since midnight times 0.05492549321979919, at full precision.
Number secondsSinceMidnight();

// One sleep until the next second boundary of the clock (or a clock change): callers
// loop reading timeText until it changes.
void sleepUntilNextSecond();

// A bound on a pause, in elapsed time: monotonic (boot time, so a suspend counts), or
// virtual time headless. Midnight or a clock step cannot stretch a pause beyond it.
struct WaitLimit {
  std::chrono::nanoseconds elapsed;
};
WaitLimit waitLimitFromNow(std::chrono::nanoseconds duration);

// One sleep of a timed pause: until secondsSinceMidnight() may have reached `target` or
// the limit comes, whichever is first; a clock change ends it early. False once the
// limit has passed. Callers loop on their own test:
//   while (secondsSinceMidnight() < deadline)
//     if (!sleepUntilSecondsSinceMidnight(deadline, limit)) break;
bool sleepUntilSecondsSinceMidnight(Number target, WaitLimit limit);

}  // namespace tock
