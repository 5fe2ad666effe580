// Sound in real time: the audio device (SDL's dummy driver) or, without one, the silent
// timer thread runs the tone player; both write what sounds to a WAV file.
#include "platform/realtime_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "system/tones.h"
#include "platform/program_sleep.h"
#include "platform/sound.h"
#include "platform/system_clock.h"
#include "support/sound_analysis.h"
#include "system/tone_player.h"
#include "system/tones.h"

namespace tock::platform {
namespace {

using namespace std::chrono_literals;
constexpr double kSubTickSeconds = 2048 / 1193180.0;

class RealTimeSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    if (saved) savedDriver_ = saved;
    resetProgramSleep();
    setClockSource(&clock_);
  }

  void record(int rate) {
    std::string problem;
    ASSERT_TRUE(recording_.open(path_, rate, problem)) << problem;
  }
  void TearDown() override {
    setTimerDriver(nullptr);
    resetTones();
    setClockSource(nullptr);
    if (savedDriver_)
      setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(path_);
  }

  // Waits (real time, 10 s at most) until the sound thread does `mode`.
  static bool reaches(const RealTimeSound& sound, RealTimeSound::Mode mode) {
    for (int i = 0; i < 1000; ++i) {
      if (sound.mode() == mode) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // A click-length and a chime-length tone, played out as the program's end does.
  static void playAndFinish() {
    resetTones();
    playTone(5000, 5);
    finishTones();
    EXPECT_FALSE(outputPlaying());
  }

  // The recording holds the tone: 160 sub-ticks of 5013 Hz.
  void expectTheTone() {
    recording_.close();
    auto wav = testing::readWav(path_);
    ASSERT_TRUE(wav);
    auto bursts = testing::findBursts(wav->samples, kSpeakerLevel, 100);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0].end - bursts[0].start, 160 * kSubTickSeconds * wav->sampleRate, 1);
    double heard = testing::frequencyOf(wav->samples, bursts[0].first + 50, bursts[0].last - 50, wav->sampleRate);
    EXPECT_NEAR(heard, 1193180.0 / 238, 5);
  }

  SystemClock clock_;
  WavFile recording_;
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("tock_realtime_" + std::to_string(::getpid()) + ".wav")).string();
  std::optional<std::string> savedDriver_;
};

TEST_F(RealTimeSoundTest, AudioDevicePlaysAndClosesWhenQuiet) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // A recording at the device's rate copies what it plays; at another rate it renders
  // the same speaker alongside.
  for (int rate : {48000, 44100}) {
    record(rate);
    {
      RealTimeSound sound(false, true, &recording_);
      setTimerDriver(&sound);
      EXPECT_EQ(sound.mode(), RealTimeSound::Mode::idle);  // nothing opened before a tone
      playAndFinish();
      EXPECT_EQ(sound.mode(), RealTimeSound::Mode::device);
      EXPECT_TRUE(reaches(sound, RealTimeSound::Mode::idle));  // closed after the quiet
      setTimerDriver(nullptr);
    }
    expectTheTone();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(RealTimeSoundTest, WithoutADeviceATimerThreadPlaysSilently) {
  record(48000);
  ::testing::internal::CaptureStderr();
  {
    RealTimeSound sound(false, false, &recording_);
    setTimerDriver(&sound);
    playAndFinish();
    EXPECT_TRUE(reaches(sound, RealTimeSound::Mode::idle));  // asleep once stopped
    setTimerDriver(nullptr);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tockmere: no audio device, the clock is silent\n");
  expectTheTone();
}

TEST(StartSound, NamesWhatCannotBeDone) {
  std::string problem;
  EXPECT_FALSE(startSound({true, "/nonexistent-folder/out.wav", ""}, SoundDriverKind::virtualClock, problem));
  EXPECT_NE(problem.find("/nonexistent-folder/out.wav"), std::string::npos) << problem;
  EXPECT_FALSE(startSound({true, "", "tones.log"}, SoundDriverKind::audioDevice, problem));
  EXPECT_EQ(problem, "the tone log goes with the virtual clock");
}

}  // namespace
}  // namespace tock::platform
