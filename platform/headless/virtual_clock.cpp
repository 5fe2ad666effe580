/*
 * Keeps a count of sub-ticks that grows only in advance(), and derives the time of day and the
 * elapsed time from it. Setting the time changes the base alone, so elapsed time does not jump.
 * armWake stores a wake as a sub-tick, and advance() stops there, clears it and notifies the
 * program. One mutex guards the count, base and wake; it is released before calling out, since a
 * callee that asks for subTickNow would need it.
 */
#include "platform/headless/virtual_clock.h"

#include <algorithm>
#include <cmath>

namespace tock::platform {

std::uint64_t subTicksOf(double seconds) {
  // Negated so that NaN gives 0 as well.
  if (!(seconds > 0)) return 0;
  return static_cast<std::uint64_t>(std::nearbyint(seconds * kTimerHz / kSubTickClocks));
}

VirtualClock::VirtualClock(int startSecondOfDay) : base_(startSecondOfDay * kTimerHz) {}

std::int64_t VirtualClock::clocksNow() const {
  return base_ + static_cast<std::int64_t>(subTicks_) * kSubTickClocks;
}

LocalTime VirtualClock::now() {
  std::lock_guard lock(mutex_);
  std::int64_t clocks = clocksNow() % kDayClocks;
  // The remainder of a negative time is negative; adding a day brings it into range.
  if (clocks < 0) clocks += kDayClocks;
  std::int64_t seconds = clocks / kTimerHz;
  std::int64_t fraction = clocks % kTimerHz;
  LocalTime t;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.hundredths = static_cast<int>(fraction * 100 / kTimerHz);
  t.ticks = static_cast<std::uint32_t>(std::min<std::int64_t>(clocks / kTickClocks, kLastTickOfDay));
  return t;
}

void VirtualClock::setTimeOfDay(int hour, int minute, int second, int hundredths) {
  {
    std::lock_guard lock(mutex_);
    // The first timer clock of that hundredth, so that it reads back as set.
    std::int64_t target = (hour * 3600 + minute * 60 + second) * kTimerHz + (hundredths * kTimerHz + 99) / 100;
    // The base may go below 0: setting midnight one hour into the run leaves it at minus one hour,
    // and base plus count gives the new time.
    base_ = target - static_cast<std::int64_t>(subTicks_) * kSubTickClocks;
  }
  // A program waiting for the next second arms its wake again on the new time.
  notifyProgram();
}

std::chrono::nanoseconds VirtualClock::elapsed() {
  std::lock_guard lock(mutex_);
  // In 64-bit integers the product with 10^9 would overflow beyond about 9.2 * 10^9 clocks, hence
  // long double.
  return std::chrono::nanoseconds(static_cast<std::int64_t>(
      static_cast<long double>(subTicks_) * kSubTickClocks * 1'000'000'000 / kTimerHz));
}

int VirtualClock::armWake(const Wake& wake) {
  std::unique_lock lock(mutex_);
  switch (wake.time) {
    case Wake::Time::never:
      wakeAt_.reset();
      break;
    case Wake::Time::nextSecond: {
      std::int64_t clocks = clocksNow();
      // Rounds down for negative times too: clock -1 lies in second -1, where plain division would
      // give 0.
      std::int64_t second = clocks >= 0 ? clocks / kTimerHz : -((-clocks + kTimerHz - 1) / kTimerHz);
      std::int64_t boundary = (second + 1) * kTimerHz;
      // Rounded up, so that the wake never comes before the new second has begun.
      std::int64_t ticks = (boundary - base_ + kSubTickClocks - 1) / kSubTickClocks;
      wakeAt_ = static_cast<std::uint64_t>(std::max<std::int64_t>(ticks, subTicks_ + 1));
      break;
    }
    case Wake::Time::after: {
      long double clocks =
          static_cast<long double>(std::max<std::int64_t>(wake.after.count(), 0)) * kTimerHz / 1'000'000'000;
      auto ticks = static_cast<std::uint64_t>(std::ceil(clocks / kSubTickClocks));
      wakeAt_ = subTicks_ + ticks;
      // A wait of zero must not depend on time moving on, so the program is notified at once.
      if (ticks == 0) {
        lock.unlock();
        notifyProgram();
      }
      break;
    }
  }
  return -1;
}

void VirtualClock::disarmWake() {
  std::lock_guard lock(mutex_);
  wakeAt_.reset();
}

std::uint64_t VirtualClock::subTickNow() {
  std::lock_guard lock(mutex_);
  return subTicks_;
}

std::uint64_t VirtualClock::subTicks() { return subTickNow(); }

std::optional<std::uint64_t> VirtualClock::wakeAt() {
  std::lock_guard lock(mutex_);
  return wakeAt_;
}

bool VirtualClock::advance(std::uint64_t target) {
  std::unique_lock lock(mutex_);
  // A wake time already behind the count must not pull the target back below it.
  if (wakeAt_ && *wakeAt_ < target) target = std::max(*wakeAt_, subTicks_);
  while (subTicks_ < target) {
    if (fastTimerRunning()) {
      ++subTicks_;
      std::uint64_t before = notificationCount();
      lock.unlock();
      subTickElapsed();
      lock.lock();
      // The tone player may have woken the program (room in the queue, output
      // stopped): it runs at this sub-tick before time goes on.
      if (notificationCount() != before) break;
    } else {
      std::uint64_t skipped = target - subTicks_;
      subTicks_ = target;
      lock.unlock();
      subTicksSkipped(skipped);
      lock.lock();
    }
  }
  // Also reached after the early stop above. The result is then false unless the wake time was met
  // too, and the count may be short of `target`.
  if (wakeAt_ && subTicks_ >= *wakeAt_) {
    wakeAt_.reset();
    lock.unlock();
    notifyProgram();
    return true;
  }
  return false;
}

}  // namespace tock::platform
