// The audio device (SDL): plays the speaker, and its sample clock counts the sub-ticks:
// the callback calls subTickElapsed() at each sub-tick boundary of its sample stream,
// then renders. Opened and closed on the sound thread only.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sample_ring.h"
#include "platform/speaker_wave.h"
#include "platform/sub_tick_samples.h"

namespace tock::platform {

class AudioDevice {
 public:
  // `copy` (if any) receives what the device plays, at `copyRate`.
  AudioDevice(bool model, SampleRing* copy, int copyRate);
  ~AudioDevice() { close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The default output at 48 kHz where offered, else at its own rate, about 20 ms of
  // buffer. False when there is none.
  bool open();
  void close();
  bool isOpen() const { return id_ != 0; }
  // The device went away (unplugged, the sound server gone) since it opened.
  bool lost() const;
  int sampleRate() const { return rate_; }
  // Any thread: the fast timer started, so the next sub-tick boundary comes a whole
  // sub-tick after the sample the callback renders next.
  void restartSubTicks() { starts_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  void fill(float* out, std::size_t count);
  void copy(const float* samples, std::size_t count, std::uint32_t divisor);

  bool model_;
  SampleRing* copy_;
  int copyRate_;
  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  std::atomic<unsigned> starts_{0};

  // The callback's own, made before the device starts.
  std::optional<SpeakerWave> wave_;
  std::optional<SpeakerWave> copyWave_;  // when the copy's rate differs
  std::optional<SubTickSamples> samples_;
  std::uint64_t toBoundary_ = 0;
  unsigned seenStarts_ = 0;
  std::uint64_t copyRest_ = 0;
  std::vector<float> copyBuffer_;
  std::vector<std::int16_t> pcm_;
};

}  // namespace tock::platform
