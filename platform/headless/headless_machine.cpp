#include "platform/headless/headless_machine.h"

#include <algorithm>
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

bool HeadlessMachine::stepToward(std::uint64_t target) {
  // The program may just have left a command and not be waiting yet.
  settle();
  if (program_.finished() || clock_.subTicks() >= target) return false;
  clock_.advance(target);
  settle();
  return true;
}

void HeadlessMachine::letTimePass(std::uint64_t subTicks) {
  std::uint64_t target = clock_.subTicks() + subTicks;
  if (commandRunning()) {
    // A command runs in real time: give it the same time, or until it ends.
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration<double>(static_cast<double>(subTicks) * kSubTickClocks / kTimerHz);
    while (commandRunning() && !program_.finished() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(5ms);
  }
  while (stepToward(target)) {
  }
}

bool HeadlessMachine::letTimePassUntil(const std::function<bool()>& done, double limitSeconds) {
  std::uint64_t limit = clock_.subTicks() + subTicksOf(limitSeconds);
  auto realLimit = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  settle();
  while (!done()) {
    if (program_.finished()) return false;
    if (commandRunning()) {
      // While a command runs the limit is in real seconds, and the screen changes with
      // the command's output.
      if (std::chrono::steady_clock::now() >= realLimit) return false;
      std::this_thread::sleep_for(5ms);
      settle();
    } else if (!stepToward(limit)) {
      return done();
    }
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
