// The PC's system timer as the tone player uses it: at its normal rate it does
// nothing the system sees; running fast it calls the sub-tick handler once every
// sub-tick (2048/1193180 s). Who drives the sub-ticks is chosen once at start: the
// audio device's sample clock, a plain timer thread, or the virtual clock.
#pragma once

#include <cstdint>

namespace tock::platform {

using SubTickHandler = void (*)();
void installSubTickHandler(SubTickHandler handler);

// The driver of the sub-ticks hears when the fast rate starts and stops.
struct TimerDriver {
  virtual ~TimerDriver() = default;
  virtual void fastTimerStarted() = 0;
  virtual void fastTimerStopped() = 0;
  // The number of the sub-tick now (counted from the start of the run).
  virtual std::uint64_t subTickNow() = 0;
};
void setTimerDriver(TimerDriver* driver);

// Program side (the tone player): the first handler call follows one sub-tick later.
void startFastTimer();
void stopFastTimer();
bool fastTimerRunning();

// Driver side: one sub-tick has passed; calls the handler while the fast rate runs.
void subTickElapsed();
// The driver's sub-tick number now; 0 without a driver.
std::uint64_t subTickNow();

}  // namespace tock::platform
