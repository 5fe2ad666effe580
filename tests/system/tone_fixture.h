// Tones on the virtual clock: the test thread is the player's thread and moves time on
// sub-tick by sub-tick; the tone log shows what sounded and when.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "system/tones.h"
#include "platform/clock_source.h"
#include "platform/headless/virtual_clock.h"
#include "platform/program_sleep.h"
#include "platform/timer.h"
#include "platform/tone_log.h"

namespace tock::testing {

class ToneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resetProgramSleep();
    platform::setClockSource(&clock_);
    platform::setTimerDriver(&clock_);
    log_ = open_memstream(&logText_, &logSize_);
    platform::setToneLog(log_);
    resetTones();
  }

  void TearDown() override {
    silenceTones();
    resetTones();
    platform::setToneLog(nullptr);
    std::fclose(log_);
    std::free(logText_);
    platform::setTimerDriver(nullptr);
    platform::setClockSource(nullptr);
  }

  // A fresh start of the tones and the log; the clock goes on.
  void restart() {
    TearDown();
    SetUp();
  }

  // Lets `count` sub-ticks pass.
  void pass(std::uint64_t count) {
    std::uint64_t target = clock_.subTicks() + count;
    while (clock_.subTicks() < target) clock_.advance(target);
  }
  std::uint64_t now() { return clock_.subTicks(); }

  // Runs `program` on a program thread of its own and lets virtual time pass whenever
  // it sleeps (to its wake time, else one sub-tick), at most `limit` sub-ticks; gives
  // the sub-tick at which it returned, or nothing when it still waited at the limit.
  // `asleep` (if any) is called each time it sleeps, before time moves on.
  std::optional<std::uint64_t> runProgram(const std::function<void()>& program, std::uint64_t limit,
                                          const std::function<void()>& asleep = {}) {
    std::atomic<bool> done{false};
    platform::setProgramRunning(true);
    std::thread thread([&] {
      try {
        program();
      } catch (...) {
      }
      done = true;
      platform::setProgramRunning(false);
    });
    std::uint64_t end = now() + limit;
    while (platform::waitUntilProgramSleeps(std::chrono::seconds(10)) && !done && now() < end) {
      if (asleep) {
        asleep();
        if (!platform::waitUntilProgramSleeps(std::chrono::seconds(10)) || done) continue;
      }
      auto wake = clock_.wakeAt();
      clock_.advance(std::min(end, wake ? std::max(*wake, now() + 1) : now() + 1));
    }
    std::optional<std::uint64_t> finished;
    if (done) finished = now();
    if (!done) {
      platform::setEnding(true);
      platform::requestEnd();
    }
    thread.join();
    platform::resetProgramSleep();
    return finished;
  }

  // The tone log's lines so far.
  std::vector<std::string> log() {
    std::fflush(log_);
    std::vector<std::string> lines;
    std::istringstream in(std::string(logText_, logSize_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  platform::VirtualClock clock_{12 * 3600};

 private:
  std::FILE* log_ = nullptr;
  char* logText_ = nullptr;
  std::size_t logSize_ = 0;
};

}  // namespace tock::testing
