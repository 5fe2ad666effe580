// The headless clock: time of day on the tone player's grid of sub-ticks, counted from
// 0 at the start of the run. It moves only when the script lets time pass.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/clock_source.h"
#include "platform/timer.h"

namespace tock::platform {

constexpr std::int64_t kDayClocks = 86400 * kTimerHz;

// Whole sub-ticks nearest to a number of seconds.
std::uint64_t subTicksOf(double seconds);

class VirtualClock final : public ClockSource, public TimerDriver {
 public:
  explicit VirtualClock(int startSecondOfDay);

  LocalTime now() override;
  void setTimeOfDay(int hour, int minute, int second, int hundredths) override;
  std::chrono::nanoseconds elapsed() override;
  int armWake(const Wake& wake) override;
  void disarmWake() override;

  void fastTimerStarted() override {}
  void fastTimerStopped() override {}
  std::uint64_t subTickNow() override;

  // The runner: the sub-tick now, and the one at which the sleeping program wants to
  // wake (if it named a time).
  std::uint64_t subTicks();
  std::optional<std::uint64_t> wakeAt();
  // Moves toward sub-tick `target`, not past the program's wake time: one sub-tick at a
  // time while the tone player runs (stopping early when that wakes the program), at
  // once otherwise. Returns true when it reached the wake time and woke the program.
  bool advance(std::uint64_t target);

 private:
  std::int64_t clocksNow() const;  // time of day in timer clocks, not wrapped
  std::mutex mutex_;
  std::uint64_t subTicks_ = 0;
  std::int64_t base_ = 0;  // time of day (timer clocks) at sub-tick 0
  std::optional<std::uint64_t> wakeAt_;
};

}  // namespace tock::platform
