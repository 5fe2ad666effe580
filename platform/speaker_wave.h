// What the speaker sounds, as samples: the timer channel's square wave at exactly
// 1193180/divisor Hz while the speaker is on, band-limited, through the speaker model
// unless raw. A divisor change takes effect at the end of the half-wave in progress,
// as the timer channel takes a new count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/band_limited_step.h"
#include "platform/speaker_model.h"

namespace tock::platform {

constexpr float kSpeakerLevel = 0.25f;  // the square wave's peak, of full scale

class SpeakerWave {
 public:
  SpeakerWave(int sampleRate, bool model);
  int sampleRate() const { return rate_; }
  // `count` samples of the speaker as it stands now (speakerDivisor()).
  void render(float* out, std::size_t count);
  // The same with the speaker given: a divisor of 1 to 65,536, or 0 for off.
  void render(float* out, std::size_t count, std::uint32_t divisor);
  // Off, and the last edge rendered out to its end.
  bool settled() const { return next_ == 0 && steps_.settled(); }

 private:
  std::int64_t halfWave(bool high) const;  // in 1/rate timer clocks

  int rate_;
  std::optional<SpeakerModel> model_;
  BandLimitedSteps steps_;
  std::uint32_t divisor_ = 0;  // the count of the half-wave in progress; 0: off
  std::uint32_t next_ = 0;     // the count loaded for the half-waves to come
  bool high_ = false;
  float level_ = 0;           // where the wave stands: 0 off, else +-kSpeakerLevel
  std::int64_t toEdge_ = 0;    // from the start of the sample now to the next edge
};

}  // namespace tock::platform
