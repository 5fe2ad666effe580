// Steps of a square wave without aliasing: each step is spread over a few dozen samples
// as an ideal low-pass filter (a Kaiser-windowed sinc) would shape it, placed at its
// exact fraction of a sample. The output lags the steps by kStepDelay samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tock::platform {

constexpr int kStepDelay = 24;                 // samples on each side of a step
constexpr int kStepSpan = 2 * kStepDelay + 1;  // samples a step reaches

class BandLimitedSteps {
 public:
  BandLimitedSteps();
  // A step of `delta` at `fraction` (0 to 1) of the sample now.
  void addStep(double fraction, float delta);
  // The sample now, then on to the next one.
  float next();
  // True while no step is still settling.
  bool settled() const { return pending_ == 0; }

 private:
  static constexpr std::size_t kRing = 64;  // a power of two, at least kStepSpan
  std::array<float, kRing> ring_{};
  std::size_t now_ = 0;
  float level_ = 0;
  int pending_ = 0;  // samples until the last step has settled
};

}  // namespace tock::platform
