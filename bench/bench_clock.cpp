// The clock program's own work: the whole scene, and one second of the running clock
// (one tick and the pendulum's swing). Tones are off, so no request ever waits for the
// queue; the clock source moves one second at every reading, so that the tick's wait
// for the next second ends at its first look, without sleeping (and its seconds are
// never "00": the minute update is not part of the figure).
#include <benchmark/benchmark.h>

#include <chrono>

#include "clock/clock.h"
#include "core/frame.h"
#include "display/graphics_state.h"
#include "platform/clock_source.h"
#include "platform/display_memory.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"

namespace {

using namespace tock;

class SteppingClock final : public platform::ClockSource {
 public:
  platform::LocalTime now() override {
    const int second = 12 * 3600 + 34 * 60 + static_cast<int>(readings_++ % 86400);
    platform::LocalTime t;
    t.hour = second / 3600 % 24;
    t.minute = second / 60 % 60;
    t.second = second % 60;
    t.ticks = static_cast<std::uint32_t>(std::int64_t{second} * platform::kTimerHz / platform::kTickClocks);
    return t;
  }
  void setTimeOfDay(int, int, int, int) override {}
  std::chrono::nanoseconds elapsed() override { return std::chrono::seconds(readings_); }
  int armWake(const platform::Wake&) override { return -1; }
  void disarmWake() override {}

 private:
  long readings_ = 0;
};

SteppingClock clock;

// A program started as the frame starts it, on the four-colour screen, tones off.
void startClock() {
  platform::resetProgramSleep();
  platform::resetKeyBuffer();
  platform::setClockSource(&clock);
  platform::display().reset();
  resetGraphicsState();
  startUp();
  resetClockState();
  setStartingValues();
}

void wholeScene(benchmark::State& state) {
  startClock();
  for (auto _ : state) benchmark::DoNotOptimize(drawScene());
  platform::setClockSource(nullptr);
}
BENCHMARK(wholeScene)->Unit(benchmark::kMicrosecond);

// One tick, then the pendulum erased on its side and drawn on the other.
void oneSecondOfTheClock(benchmark::State& state) {
  startClock();
  drawScene();
  PendulumSide side = PendulumSide::left;
  drawPendulum(side, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tick());
    drawPendulum(side, true);
    side = side == PendulumSide::left ? PendulumSide::right : PendulumSide::left;
    drawPendulum(side, false);
  }
  platform::setClockSource(nullptr);
}
BENCHMARK(oneSecondOfTheClock)->Unit(benchmark::kMicrosecond);

}  // namespace
