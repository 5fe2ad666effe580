#include "platform/speaker_wave.h"

#include "platform/clock_source.h"
#include "platform/speaker.h"

namespace tock::platform {

// Time inside the wave is counted in 1/rate of a timer clock, so that one sample is
// exactly kTimerHz units and one timer clock exactly `rate` units: no drift.

SpeakerWave::SpeakerWave(int sampleRate, bool model) : rate_(sampleRate) {
  if (model) model_.emplace(sampleRate);
}

void SpeakerWave::render(float* out, std::size_t count) { render(out, count, speakerDivisor()); }

std::int64_t SpeakerWave::halfWave(bool high) const {
  // The timer's square-wave mode: an odd count is high one clock longer than low.
  std::int64_t clocks = high ? (divisor_ + 1) / 2 : divisor_ / 2;
  return (clocks > 0 ? clocks : 1) * rate_;
}

void SpeakerWave::render(float* out, std::size_t count, std::uint32_t divisor) {
  if (divisor != next_) {
    if (divisor == 0) {
      steps_.addStep(0, -level_);
      level_ = 0;
      divisor_ = 0;
    } else if (next_ == 0) {
      divisor_ = divisor;
      high_ = true;
      steps_.addStep(0, kSpeakerLevel);
      level_ = kSpeakerLevel;
      toEdge_ = halfWave(true);
    }
    next_ = divisor;
  }
  for (std::size_t i = 0; i < count; ++i) {
    while (divisor_ && toEdge_ < kTimerHz) {
      high_ = !high_;
      float level = high_ ? kSpeakerLevel : -kSpeakerLevel;
      steps_.addStep(static_cast<double>(toEdge_) / kTimerHz, level - level_);
      level_ = level;
      divisor_ = next_;
      toEdge_ += halfWave(high_);
    }
    if (divisor_) toEdge_ -= kTimerHz;
    float sample = steps_.next();
    out[i] = model_ ? model_->process(sample) : sample;
  }
}

}  // namespace tock::platform
