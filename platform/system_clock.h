// The time of day from the host: the system's local time (TZ honoured, and a change of
// the zone or of daylight saving time followed while running), plus an offset that
// --clock and the interpreter's time command set. The host's own clock is never set.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

#include "platform/clock_source.h"

namespace tock::platform {

// What the clock reads of the host, replaceable so that tests can step the time back
// and forward during a wait, fake a resume and change the zone.
class HostTime {
 public:
  virtual ~HostTime() = default;
  virtual timespec realTime() = 0;  // CLOCK_REALTIME
  virtual timespec bootTime() = 0;  // CLOCK_BOOTTIME: counts a suspend, never steps
  virtual std::tm localTime(std::time_t t) = 0;
  // A descriptor that becomes readable at real time `at`, or at once when the real-time
  // clock is set (stepped, or after a resume).
  virtual int wakeAtRealTime(const timespec& at) = 0;
  // A descriptor that becomes readable at boot time `at`.
  virtual int wakeAtBootTime(const timespec& at) = 0;
  virtual void disarm() = 0;
};

// The host itself: its clocks, the zone re-read at every reading (tzset), timerfds.
std::unique_ptr<HostTime> hostTime();

class SystemClock final : public ClockSource {
 public:
  explicit SystemClock(std::unique_ptr<HostTime> host = hostTime());

  LocalTime now() override;
  void setTimeOfDay(int hour, int minute, int second, int hundredths) override;
  std::chrono::nanoseconds elapsed() override;
  int armWake(const Wake& wake) override;
  void disarmWake() override;

 private:
  std::int64_t localNanoseconds(const timespec& real);  // into the day, zone applied

  std::unique_ptr<HostTime> host_;
  std::atomic<std::int64_t> offset_{0};  // added to the local time of day
  timespec start_;
};

// The time-of-day reading for nanoseconds into the day (0 to a day, not included).
LocalTime localTimeAt(std::int64_t nanosecondsIntoDay);

}  // namespace tock::platform
