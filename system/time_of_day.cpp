#include "system/time_of_day.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/clock_source.h"
#include "platform/program_sleep.h"

namespace tock {
namespace {

using std::chrono::nanoseconds;

// The double nearest 65536/1193180: one clock tick in seconds.
constexpr double kTickSeconds = 0.05492549321979919;
constexpr std::uint32_t kLastTick = 1573039;  // just before midnight

void twoDigits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

Number secondsOfTicks(std::uint64_t ticks) { return static_cast<Number>(ticks) * static_cast<Number>(kTickSeconds); }

// From now until the first tick whose seconds reach `target`; nullopt when none comes
// before midnight. Never short: the reading's hundredths are truncated.
std::optional<nanoseconds> untilSeconds(const platform::LocalTime& now, Number target) {
  if (!std::isfinite(static_cast<double>(target)) || target > secondsOfTicks(kLastTick)) return std::nullopt;
  auto tick = static_cast<std::uint64_t>(std::max<Number>(0, std::ceil(target / static_cast<Number>(kTickSeconds))));
  while (secondsOfTicks(tick) < target) ++tick;
  while (tick > 0 && secondsOfTicks(tick - 1) >= target) --tick;
  std::int64_t clocks = static_cast<std::int64_t>(tick) * platform::kTickClocks;
  std::int64_t tickAt = clocks / platform::kTimerHz * 1'000'000'000 +
                        (clocks % platform::kTimerHz * 1'000'000'000 + platform::kTimerHz - 1) / platform::kTimerHz;
  std::int64_t nowAt = ((std::int64_t{now.hour} * 60 + now.minute) * 60 + now.second) * 1'000'000'000 +
                       std::int64_t{now.hundredths} * 10'000'000;
  return nanoseconds(tickAt - nowAt);
}

}  // namespace

Text timeText() {
  platform::LocalTime t = platform::clockSource().now();
  char text[8];
  twoDigits(text, t.hour);
  text[2] = ':';
  twoDigits(text + 3, t.minute);
  text[5] = ':';
  twoDigits(text + 6, t.second);
  return Text(std::string_view(text, sizeof text));
}

// The count runs to 1,573,039 just before midnight, whatever the source's last
// fraction of a tick says.
Number secondsSinceMidnight() {
  return secondsOfTicks(std::min(platform::clockSource().now().ticks, kLastTick));
}

void sleepUntilNextSecond() { platform::sleepProgram(platform::Wake::nextSecond()); }

WaitLimit waitLimitFromNow(nanoseconds duration) { return {platform::clockSource().elapsed() + duration}; }

bool sleepUntilSecondsSinceMidnight(Number target, WaitLimit limit) {
  platform::ClockSource& clock = platform::clockSource();
  nanoseconds elapsed = clock.elapsed();
  if (elapsed >= limit.elapsed) return false;
  platform::LocalTime now = clock.now();
  if (secondsOfTicks(std::min(now.ticks, kLastTick)) >= target) return true;
  nanoseconds wait = limit.elapsed - elapsed;
  if (auto toTarget = untilSeconds(now, target)) wait = std::clamp(*toTarget, nanoseconds(0), wait);
  // Whole seconds at a time while the end is further off, so that a clock step is seen
  // at once; the last stretch on elapsed time.
  nanoseconds toNextSecond = std::chrono::milliseconds(10 * (100 - now.hundredths));
  platform::sleepProgram(wait > toNextSecond ? platform::Wake::nextSecond() : platform::Wake::afterTime(wait));
  return clock.elapsed() < limit.elapsed;
}

}  // namespace tock
