/*
 * Links the sub-tick driver with the tone player's handler and a listener through atomic pointers,
 * which can be read from different threads; one that is not set is passed over.
 */
#include "platform/timer.h"

#include <atomic>

namespace tock::platform {
namespace {

std::atomic<SubTickHandler> handler{nullptr};
std::atomic<TimerDriver*> driver{nullptr};
std::atomic<SubTickListener*> listener{nullptr};
std::atomic<bool> fast{false};

}  // namespace

void installSubTickHandler(SubTickHandler h) { handler = h; }

void setTimerDriver(TimerDriver* d) { driver = d; }

bool timerDriverSet() { return driver.load() != nullptr; }

void setSubTickListener(SubTickListener* l) { listener = l; }

void startFastTimer() {
  // Thanks to the exchange, a second start in a row does not reach the driver.
  if (fast.exchange(true)) return;
  if (TimerDriver* d = driver.load()) d->fastTimerStarted();
}

void stopFastTimer() {
  if (!fast.exchange(false)) return;
  if (TimerDriver* d = driver.load()) d->fastTimerStopped();
}

bool fastTimerRunning() { return fast.load(); }

void subTickElapsed() {
  if (SubTickListener* l = listener.load()) l->subTicksPassed(1);
  // Looked at after the listener, which hears of the sub-tick at either rate.
  if (!fast.load()) return;
  if (SubTickHandler h = handler.load()) h();
}

void subTicksSkipped(std::uint64_t count) {
  if (count == 0) return;
  if (SubTickListener* l = listener.load()) l->subTicksPassed(count);
}

std::uint64_t subTickNow() {
  TimerDriver* d = driver.load();
  return d ? d->subTickNow() : 0;
}

}  // namespace tock::platform
