// The command shell under a flood of output: how fast output reaches the screen, how
// long a Ctrl+Break takes to stop the command, and how much memory a flood costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "display/display_state.h"
#include "platform/display_memory.h"
#include "platform/headless/virtual_clock.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "system/command_screen.h"
#include "system/run_shell.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A program at the command prompt, with /bin/sh as its interpreter.
struct ShellMachine {
  tock::platform::VirtualClock clock{0};
  ShellMachine() {
    tock::platform::resetProgramSleep();
    tock::platform::resetKeyBuffer();
    tock::platform::setClockSource(&clock);
    tock::platform::display().reset();
    tock::displayState() = tock::DisplayState{};
    setenv("COMSPEC", "/bin/sh", 1);
  }
  ~ShellMachine() { tock::platform::setClockSource(nullptr); }
};

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value;
    if (key == "VmRSS:" && status >> value) return value;
  }
  return 0;
}

bool screenShows(char c) {
  tock::platform::Picture picture;
  tock::platform::display().snapshot(picture);
  for (const tock::platform::Cell& cell : picture.cells)
    if (cell.ch == c) return true;
  return false;
}

// Output through the terminal to the screen, without a process: lines of 79 characters
// or a new line per character pair.
void CommandScreenOutput(benchmark::State& state) {
  ShellMachine machine;
  std::string chunk;
  while (chunk.size() < 64 * 1024) chunk += state.range(0) ? std::string(79, 'x') + "\r\n" : "y\r\n";
  tock::CommandScreen screen(tock::CommandScreen::Start{}, nullptr);
  for (auto _ : state) {
    screen.write(chunk);
    screen.flush();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}
BENCHMARK(CommandScreenOutput)->Arg(0)->Arg(1)->ArgName("long_lines");

// From the Ctrl+Break key to runShell's return while `yes` floods the screen.
void BreakDuringFlood(benchmark::State& state) {
  ShellMachine machine;
  for (auto _ : state) {
    tock::platform::display().reset();
    std::atomic<Clock::time_point> pressed{};
    std::thread typist([&] {
      while (!screenShows('f')) std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(300ms);  // the flood in full swing
      tock::platform::KeyEvent ctrlBreak;
      ctrlBreak.key = {0, 0x46};
      ctrlBreak.ctrl = true;
      pressed = Clock::now();
      tock::platform::keyboardEvent(ctrlBreak);
    });
    tock::runShell("yes flood");
    auto returned = Clock::now();
    typist.join();
    state.SetIterationTime(std::chrono::duration<double>(returned - pressed.load()).count());
  }
}
BENCHMARK(BreakDuringFlood)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// A command that writes 100 MB: the resident memory it costs the program beyond what a
// small command does, and how fast it goes.
void HundredMegabyteFlood(benchmark::State& state) {
  ShellMachine machine;
  tock::runShell("true");
  long before = residentKiB(), most = before;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::thread sampler([&] {
      while (!done) {
        most = std::max(most, residentKiB());
        std::this_thread::sleep_for(5ms);
      }
    });
    tock::runShell("head -c 100000000 /dev/zero | tr '\\0' x");
    done = true;
    sampler.join();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 100'000'000);
  state.counters["rss_growth_KiB"] = static_cast<double>(most - before);
}
BENCHMARK(HundredMegabyteFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
