// Where the time of day comes from: the system's local time, the system's time plus
// an offset, or the headless virtual clock. Tests step it through this seam; nothing
// here ever sets the host's clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/program_sleep.h"

namespace tock::platform {

// 1,193,180 Hz: the PC timer's input clock, the unit in which ticks are counted.
constexpr std::int64_t kTimerHz = 1193180;
constexpr std::int64_t kTickClocks = 65536;    // one clock tick, about 54.93 ms
constexpr std::int64_t kSubTickClocks = 2048;  // one sub-tick, 1/32 of a clock tick
constexpr std::uint32_t kLastTickOfDay = 1573039;  // the count never goes higher

struct LocalTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  std::uint32_t ticks = 0;  // whole clock ticks since midnight
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual LocalTime now() = 0;
  // What the command interpreter's time command does: the program's time of day from
  // now on (never the host's clock).
  virtual void setTimeOfDay(int hour, int minute, int second, int hundredths) = 0;
  // Elapsed time since some fixed start: monotonic (boot time across a suspend), or
  // virtual time headless.
  virtual std::chrono::nanoseconds elapsed() = 0;
  // For sleepProgram: a descriptor that becomes readable at the wake time (or when the
  // clock is set), or -1 when the source wakes the program itself through notifyProgram.
  virtual int armWake(const Wake& wake) = 0;
  virtual void disarmWake() = 0;
};

void setClockSource(ClockSource* source);
ClockSource& clockSource();

}  // namespace tock::platform
