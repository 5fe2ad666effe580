// The sub-ticks on a sample clock: how many samples each sub-tick of a stream spans,
// alternating (82 or 83 at 48 kHz) so that they add up exactly, with no drift.
#pragma once

#include <cstdint>

#include "platform/clock_source.h"

namespace tock::platform {

class SubTickSamples {
 public:
  explicit SubTickSamples(int sampleRate) : perSubTick_(kSubTickClocks * sampleRate) {}
  // The samples of the next sub-tick.
  std::uint64_t next() { return take(1); }
  // The samples of the next `subTicks` sub-ticks together.
  std::uint64_t take(std::uint64_t subTicks) {
    // The product stays below 2^64 for anything shorter than ten years at 48 kHz.
    std::uint64_t total = rest_ + subTicks * perSubTick_;
    rest_ = total % kTimerHz;
    return total / kTimerHz;
  }

 private:
  std::uint64_t perSubTick_;  // sample units (1/kTimerHz sample) per sub-tick
  std::uint64_t rest_ = 0;
};

}  // namespace tock::platform
