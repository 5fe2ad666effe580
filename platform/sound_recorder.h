// The sound of the sub-ticks as they pass where no audio device plays them (the virtual
// clock, the silent timer thread), written to a WAV file.
#pragma once

#include <vector>

#include "platform/speaker_wave.h"
#include "platform/sub_tick_samples.h"
#include "platform/timer.h"
#include "platform/wav_file.h"

namespace tock::platform {

class SoundRecorder final : public SubTickListener {
 public:
  SoundRecorder(WavFile& file, bool model);
  void subTicksPassed(std::uint64_t count) override;
  // Stopped time that no sub-ticks counted (the timer thread asleep).
  void silence(std::uint64_t samples);
  // At the end: the last edges, which the band-limiting lets out a few samples late.
  void finish();

 private:
  WavFile& file_;
  SpeakerWave wave_;
  SubTickSamples samples_;
  std::vector<float> buffer_;
};

}  // namespace tock::platform
