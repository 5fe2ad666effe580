#include "platform/band_limited_step.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tock::platform {
namespace {

constexpr int kPhases = 512;        // table rows per sample
constexpr double kCutoff = 0.44;    // of the sample rate: 21.1 kHz at 48 kHz
constexpr double kKaiserBeta = 8.0; // about 80 dB beyond the transition band

double besselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// Row p is for a step at p/kPhases of a sample: for each of the kStepSpan samples from
// there on, the band-limited step minus the full step (so -1 before the step begins).
struct StepTable {
  std::vector<float> rows;  // (kPhases + 1) x kStepSpan

  StepTable() : rows((kPhases + 1) * kStepSpan) {
    // The band-limited step on a fine grid from -kStepDelay to +kStepDelay samples.
    const int points = 2 * kStepDelay * kPhases;
    std::vector<double> step(points + 1);
    double sum = 0;
    auto kernel = [](double x) {
      double r = x / kStepDelay;
      double window = r * r >= 1 ? 0 : besselI0(kKaiserBeta * std::sqrt(1 - r * r)) / besselI0(kKaiserBeta);
      double arg = 2 * kCutoff * x;
      double sinc = arg == 0 ? 1 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
      return 2 * kCutoff * sinc * window;
    };
    step[0] = 0;
    for (int i = 1; i <= points; ++i) {
      double a = -kStepDelay + (i - 1.0) / kPhases, b = -kStepDelay + double(i) / kPhases;
      sum += (kernel(a) + kernel(b)) / (2 * kPhases);
      step[i] = sum;
    }
    for (double& s : step) s /= sum;  // settles at exactly 1
    auto at = [&](double x) {
      double pos = (x + kStepDelay) * kPhases;
      if (pos <= 0) return 0.0;
      if (pos >= points) return 1.0;
      return step[static_cast<int>(std::lround(pos))];
    };
    for (int p = 0; p <= kPhases; ++p)
      for (int j = 0; j < kStepSpan; ++j)
        rows[p * kStepSpan + j] = static_cast<float>(at(j - kStepDelay - double(p) / kPhases) - 1);
  }
};

const StepTable& table() {
  static const StepTable t;
  return t;
}

}  // namespace

BandLimitedSteps::BandLimitedSteps() { table(); }  // built here, not on the audio thread

void BandLimitedSteps::addStep(double fraction, float delta) {
  const StepTable& t = table();
  double pos = std::clamp(fraction, 0.0, 1.0) * kPhases;
  int p = std::min(static_cast<int>(pos), kPhases - 1);
  float w = static_cast<float>(pos - p);
  const float* a = &t.rows[p * kStepSpan];
  const float* b = a + kStepSpan;
  for (int j = 0; j < kStepSpan; ++j)
    ring_[(now_ + j) & (kRing - 1)] += delta * (a[j] + w * (b[j] - a[j]));
  level_ += delta;
  pending_ = kStepSpan;
}

float BandLimitedSteps::next() {
  float& slot = ring_[now_ & (kRing - 1)];
  float out = level_ + slot;
  slot = 0;
  ++now_;
  if (pending_ > 0) --pending_;
  return out;
}

}  // namespace tock::platform
