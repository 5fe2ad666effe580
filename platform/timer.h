// The PC's system timer as the tone player uses it: at its normal rate it does
// nothing the system sees; running fast it calls the sub-tick handler once every
// sub-tick (2048/1193180 s). Who drives the sub-ticks is chosen once at start: the
// audio device's sample clock, a plain timer thread, or the virtual clock.
#pragma once

#include <cstdint>

namespace tock::platform {

using SubTickHandler = void (*)();
void installSubTickHandler(SubTickHandler handler);

// The driver of the sub-ticks hears when the fast rate starts and stops. Both calls may
// come from the thread that runs the handler (the player stops the output there), so
// they must not block.
struct TimerDriver {
  virtual ~TimerDriver() = default;
  virtual void fastTimerStarted() = 0;
  virtual void fastTimerStopped() = 0;
  // The number of the sub-tick now (counted from the start of the run).
  virtual std::uint64_t subTickNow() = 0;
};
void setTimerDriver(TimerDriver* driver);
// Whether any driver delivers sub-ticks: without one, nothing would ever play.
bool timerDriverSet();

// Program side (the tone player): the first handler call follows one sub-tick later.
void startFastTimer();
void stopFastTimer();
bool fastTimerRunning();

// Driver side: one sub-tick has passed; calls the handler while the fast rate runs.
void subTickElapsed();
// Driver side, virtual clock: this many sub-ticks passed with the fast rate stopped
// (a sound recording fills them with silence).
void subTicksSkipped(std::uint64_t count);
// The driver's sub-tick number now; 0 without a driver.
std::uint64_t subTickNow();

// A recording that follows the sub-ticks where no audio device plays them (the virtual
// clock, the silent timer thread). It hears of every sub-tick that has passed, before
// the handler runs at its end (so it renders the speaker as it stood during that
// sub-tick), and of every sub-tick skipped.
struct SubTickListener {
  virtual ~SubTickListener() = default;
  virtual void subTicksPassed(std::uint64_t count) = 0;
};
// Set or cleared only while no driver delivers sub-ticks.
void setSubTickListener(SubTickListener* listener);

}  // namespace tock::platform
