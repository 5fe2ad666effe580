// What the speaker's sound costs to render, per second of sound at 48 kHz.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/speaker_wave.h"
#include "platform/sub_tick_samples.h"

namespace {

using tock::platform::SpeakerWave;

// One second in device-sized blocks, split at the sub-tick boundaries as the audio
// callback splits it.
void renderSecond(benchmark::State& state, std::uint32_t divisor, bool model) {
  // Built once outside the timed loop, so its construction is not measured and its state carries
  // over between passes.
  SpeakerWave wave(48000, model);
  std::vector<float> block(1024);
  for (auto _ : state) {
    // Made anew for each pass, so that every second is split from the same starting point.
    tock::platform::SubTickSamples subTicks(48000);
    std::uint64_t toBoundary = subTicks.next();
    for (int done = 0; done < 48000;) {
      // The nearest limit wins: with 300 samples to the boundary and 100 left in the second, n is
      // 100, so done ends at exactly 48000.
      std::size_t n = std::min<std::uint64_t>({block.size(), toBoundary, std::uint64_t(48000 - done)});
      wave.render(block.data(), n, divisor);
      done += static_cast<int>(n);
      // n is at most toBoundary, so the unsigned subtraction cannot wrap.
      if ((toBoundary -= n) == 0) toBoundary = subTicks.next();
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.SetLabel("per second of sound");
}

void BM_SpeakerSilent(benchmark::State& s) { renderSecond(s, 0, true); }
// The divisor is about 1.193 MHz over the pitch: 1193 gives roughly 1000 Hz, 238 roughly 5000 Hz.
void BM_Speaker1000HzRaw(benchmark::State& s) { renderSecond(s, 1193, false); }
void BM_Speaker1000HzModel(benchmark::State& s) { renderSecond(s, 1193, true); }
void BM_Speaker5000HzRaw(benchmark::State& s) { renderSecond(s, 238, false); }
void BM_Speaker5000HzModel(benchmark::State& s) { renderSecond(s, 238, true); }
void BM_Speaker33kHzModel(benchmark::State& s) { renderSecond(s, 36, true); }  // the highest

BENCHMARK(BM_SpeakerSilent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speaker1000HzRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speaker1000HzModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speaker5000HzRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speaker5000HzModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Speaker33kHzModel)->Unit(benchmark::kMicrosecond);

}  // namespace
