// Sound in real time: the audio device plays the speaker and counts the sub-ticks; with
// no device a plain timer thread counts them, silently. One sound thread opens and
// closes the device (opened when the fast timer starts, closed after about a second and
// a half of stopped output, so that a silent clock has no audio thread awake), runs the
// timer when there is no device, and writes the recording.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "platform/audio_device.h"
#include "platform/sample_ring.h"
#include "platform/sound_recorder.h"
#include "platform/timer.h"
#include "platform/wav_file.h"

namespace tock::platform {

class RealTimeSound final : public TimerDriver {
 public:
  // `audio`: the audio subsystem is there to try. `recording` (if open) gets the sound.
  RealTimeSound(bool model, bool audio, WavFile* recording);
  ~RealTimeSound() override;
  RealTimeSound(const RealTimeSound&) = delete;
  RealTimeSound& operator=(const RealTimeSound&) = delete;

  void fastTimerStarted() override;
  void fastTimerStopped() override {}
  std::uint64_t subTickNow() override;

  // What the sound thread is doing, for tests.
  enum class Mode { idle, device, timer };
  Mode mode() const { return mode_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  void run();
  void begin();
  void startTimer();
  void stopTimer();
  void goIdle();
  void runTimer();
  void watchDevice();
  void drainCopy();
  void wait(int timeoutMs);

  bool audio_;
  WavFile* recording_;
  std::unique_ptr<SampleRing> copy_;
  std::unique_ptr<SoundRecorder> recorder_;
  AudioDevice device_;
  int wakeFd_ = -1;
  int timerFd_ = -1;
  std::atomic<bool> quit_{false};
  std::atomic<unsigned> starts_{0};
  std::atomic<Mode> mode_{Mode::idle};
  Clock::time_point begun_ = Clock::now();

  // The sound thread's own.
  Clock::time_point idleSince_ = begun_;
  Clock::time_point quietSince_;
  unsigned seenStarts_ = 0;
  bool toldSilent_ = false;
  std::optional<Clock::time_point> retryAt_;
  std::thread thread_;
};

}  // namespace tock::platform
