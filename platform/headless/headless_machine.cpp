#include "platform/headless/headless_machine.h"

#include <chrono>
#include <thread>

#include "platform/clock_source.h"
#include "platform/program_sleep.h"
#include "platform/timer.h"

namespace tock::platform {
namespace {

using namespace std::chrono_literals;

// A program between two waits is only drawing or computing; this only guards a hang.
constexpr auto kSettleLimit = 60s;

}  // namespace

HeadlessMachine::HeadlessMachine(int startSecondOfDay) : clock_(startSecondOfDay) {
  resetProgramSleep();
  resetKeyBuffer();
  display().reset();
  setClockSource(&clock_);
  setTimerDriver(&clock_);
}

HeadlessMachine::~HeadlessMachine() {
  close();
  program_.join();
  setTimerDriver(nullptr);
}

void HeadlessMachine::type(const std::vector<KeyEvent>& keys) {
  typist_.insert(typist_.end(), keys.begin(), keys.end());
  settle();
}

bool HeadlessMachine::topUp() {
  bool handed = false;
  while (!typist_.empty() && keysWaiting() < kKeyBufferSize && !program_.finished()) {
    keyboardEvent(typist_.front());
    typist_.pop_front();
    handed = true;
  }
  return handed;
}

void HeadlessMachine::settle() {
  do {
    waitUntilProgramSleeps(std::chrono::duration_cast<std::chrono::milliseconds>(kSettleLimit));
  } while (topUp());
}

void HeadlessMachine::letTimePass(std::uint64_t subTicks) {
  std::uint64_t target = clock_.subTicks() + subTicks;
  if (commandRunning()) {
    // A command runs in real time: give it the same time, or until it ends.
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration<double>(static_cast<double>(subTicks) * kSubTickClocks / kTimerHz);
    while (commandRunning() && !program_.finished() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(10ms);
      settle();
    }
  }
  settle();
  while (!program_.finished() && clock_.subTicks() < target) {
    clock_.advance(target);
    settle();
  }
}

bool HeadlessMachine::letTimePassUntil(const std::function<bool()>& done, double limitSeconds) {
  std::uint64_t virtualLimit = clock_.subTicks() + subTicksOf(limitSeconds);
  double realSpent = 0;
  settle();
  while (!done()) {
    if (program_.finished()) return false;
    if (commandRunning()) {
      if (realSpent >= limitSeconds) return false;
      std::this_thread::sleep_for(10ms);
      realSpent += 0.01;
    } else {
      if (clock_.subTicks() >= virtualLimit) return false;
      clock_.advance(virtualLimit);
    }
    settle();
  }
  return true;
}

void HeadlessMachine::close() {
  if (program_.finished()) return;
  // A program already on its way out (waiting for its last tones) is let finish.
  if (ending()) letTimePassUntil([this] { return program_.finished(); }, 60);
  if (program_.finished()) return;
  requestEnd();
  while (!program_.finished()) {
    waitUntilProgramSleeps(100ms);
    if (!program_.finished()) std::this_thread::sleep_for(1ms);
  }
}

void HeadlessMachine::picture(Picture& out) { display().lastPicture(out); }

}  // namespace tock::platform
