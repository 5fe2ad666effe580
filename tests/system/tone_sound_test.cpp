// What the tones sound like: a recording of the virtual clock's sub-ticks, measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/sound.h"
#include "platform/speaker_wave.h"
#include "support/sound_analysis.h"
#include "system/tones.h"
#include "tone_fixture.h"

namespace tock::testing {
namespace {

constexpr double kTimerHz = 1193180;
// A sub-tick is 2048 periods of the timer clock, about 82.39 samples at 48,000 a second; 32 of
// them make a clock tick of 65,536 periods.
constexpr double kSamplesPerSubTick = 48000 * 2048 / kTimerHz;

class ToneSound : public ToneTest {
 protected:
  // The sound is stopped first, so that the recording has ended before its file is removed and
  // before the base class takes the clock away.
  void TearDown() override {
    platform::stopSound();
    std::filesystem::remove(path_);
    ToneTest::TearDown();
  }

  // Records a 1000 Hz and a 5000 Hz tone of 5 clock ticks each, 200 sub-ticks apart.
  Wav record(bool model) {
    std::string problem;
    EXPECT_TRUE(platform::startSound({model, path_, ""}, platform::SoundDriverKind::virtualClock, problem))
        << problem;
    // Five clock ticks are 160 sub-ticks, so each pass of 200 leaves about 40 of silence, which
    // separates the two bursts.
    playTone(1000, 5);
    pass(200);
    playTone(5000, 5);
    pass(200);
    platform::stopSound();
    auto wav = readWav(path_);
    EXPECT_TRUE(wav);
    return wav.value_or(Wav{});
  }

  // The process id keeps test processes running at the same time from writing to one file.
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("tock_tones_" + std::to_string(::getpid()) + ".wav")).string();
};

double decibels(double ratio) { return 20 * std::log10(ratio); }

TEST_F(ToneSound, RawRecordingHasTheFrequenciesLengthsAndNoAliases) {
  Wav wav = record(false);
  ASSERT_EQ(wav.sampleRate, 48000);
  EXPECT_NEAR(static_cast<double>(wav.samples.size()), 400 * kSamplesPerSubTick, 1);
  auto bursts = findBursts(wav.samples, platform::kSpeakerLevel, 100);
  ASSERT_EQ(bursts.size(), 2u);

  struct Tone {
    double divisor;
    double startSubTick;
  };
  // The divisors drop the fraction: 1193180 / 5000 is 238.6, so 238 is used and the tone sounds at
  // about 5013 Hz. Requests made at sub-ticks 0 and 200 start sounding at 1 and 201.
  const Tone tones[] = {{1193, 1}, {238, 201}};
  for (int i = 0; i < 2; ++i) {
    const Burst& b = bursts[i];
    // Sounding from the sub-tick after its request for 160 sub-ticks, to a sample.
    EXPECT_NEAR(b.end - b.start, 160 * kSamplesPerSubTick, 1) << "tone " << i;
    EXPECT_NEAR(b.start - bursts[0].start, (tones[i].startSubTick - 1) * kSamplesPerSubTick, 1) << "tone " << i;
    double wanted = kTimerHz / tones[i].divisor;
    double heard = frequencyOf(wav.samples, b.first + 50, b.last - 50, wav.sampleRate);
    EXPECT_NEAR(heard, wanted, wanted * 0.001) << "tone " << i;
  }

  // The 5013 Hz tone: everything but its harmonics at least 40 dB down.
  constexpr std::size_t kCount = 8192;
  const Burst& click = bursts[1];
  // The spectrum starts 64 samples into the burst and must end before the burst does, or silence
  // would get into it. A burst has about 13,182 samples.
  ASSERT_GT(click.last - click.first, kCount + 128);
  auto magnitude = spectrum(wav.samples, click.first + 64, kCount);
  const double f0 = kTimerHz / 238, binHz = 48000.0 / kCount;
  // A bin is about 5.86 Hz wide, so 6 bins reach some 35 Hz to either side of a harmonic. For low
  // frequencies m is 0, which leaves the bins next to 0 Hz out as well.
  auto nearHarmonic = [&](std::size_t k) {
    double f = k * binHz;
    double m = std::round(f / f0);
    return std::fabs(f - m * f0) <= 6 * binHz;
  };
  double fundamental = 0;
  for (std::size_t k = 0; k < magnitude.size(); ++k)
    if (std::fabs(k * binHz - f0) <= 6 * binHz) fundamental = std::max(fundamental, magnitude[k]);
  double worst = 0;
  std::size_t worstBin = 0;
  for (std::size_t k = 0; k < magnitude.size(); ++k)
    if (!nearHarmonic(k) && magnitude[k] > worst) {
      worst = magnitude[k];
      worstBin = k;
    }
  EXPECT_LE(decibels(worst / fundamental), -40) << "at " << worstBin * binHz << " Hz";
}

TEST_F(ToneSound, SpeakerModelTakesTheTopOffTheSquareWave) {
  auto seventhToFirst = [](const Wav& wav) {
    auto bursts = findBursts(wav.samples, platform::kSpeakerLevel / 4, 100);
    EXPECT_FALSE(bursts.empty());
    // ASSERT macros work only in functions returning void, so the lambda leaves by hand before
    // bursts[0] is used.
    if (bursts.empty()) return 0.0;
    constexpr std::size_t kCount = 8192;
    auto magnitude = spectrum(wav.samples, bursts[0].first + 512, kCount);
    auto peak = [&](double hz) {
      auto k = static_cast<std::size_t>(std::lround(hz * kCount / 48000));
      double best = 0;
      // The tone seldom falls on the centre of a bin, so the largest of 13 bins is taken: for
      // about 1000 Hz, bins 165 to 177.
      for (std::size_t i = k - 6; i <= k + 6; ++i) best = std::max(best, magnitude[i]);
      return best;
    };
    double f0 = kTimerHz / 1193;
    return decibels(peak(7 * f0) / peak(f0));
  };
  double raw = seventhToFirst(record(false));
  double model = seventhToFirst(record(true));
  EXPECT_NEAR(raw, decibels(1.0 / 7), 1);  // a square wave's seventh harmonic
  EXPECT_LT(model, raw - 6);  // 7 kHz is past the model's 4.8 kHz low-pass
}

}  // namespace
}  // namespace tock::testing
