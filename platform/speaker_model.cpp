/*
 * Filters samples one at a time through a high-pass and then a low-pass second-order section. The
 * coefficients are fixed at construction and only the two delay values change, so samples must
 * come in order.
 */
#include "platform/speaker_model.h"

#include <cmath>
#include <numbers>

namespace tock::platform {
namespace {

constexpr double kLowHz = 120;
constexpr double kHighHz = 4800;
constexpr double kButterworthQ = 0.7071067811865476;

// Keeps the filters off denormal numbers while they ring down into silence.
double flushTiny(double v) { return std::fabs(v) < 1e-25 ? 0.0 : v; }

}  // namespace

Biquad Biquad::lowPass(double hz, double q, int sampleRate) {
  double w = 2 * std::numbers::pi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// The b terms sum to zero, so a constant input dies away to silence.
Biquad Biquad::highPass(double hz, double q, int sampleRate) {
  double w = 2 * std::numbers::pi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

double Biquad::process(double x) {
  double y = b0_ * x + z1_;
  // Needs z2_ as the previous sample left it, so this runs before z2_ is updated.
  z1_ = flushTiny(b1_ * x - a1_ * y + z2_);
  z2_ = flushTiny(b2_ * x - a2_ * y);
  return y;
}

// The low-pass corner is held below half the sample rate: 4800 Hz at a rate of 48000, but 3600 Hz
// at 8000.
SpeakerModel::SpeakerModel(int sampleRate)
    : highPass_(Biquad::highPass(kLowHz, kButterworthQ, sampleRate)),
      lowPass_(Biquad::lowPass(std::fmin(kHighHz, 0.45 * sampleRate), kButterworthQ, sampleRate)) {}

float SpeakerModel::process(float x) { return static_cast<float>(lowPass_.process(highPass_.process(x))); }

}  // namespace tock::platform
