// The small PC speaker's colour: it gave little below about 120 Hz and little above
// about 4.8 kHz. Two second-order filters shape the bare square wave the same way.
#pragma once

namespace tock::platform {

class Biquad {
 public:
  static Biquad lowPass(double hz, double q, int sampleRate);
  static Biquad highPass(double hz, double q, int sampleRate);
  double process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

class SpeakerModel {
 public:
  explicit SpeakerModel(int sampleRate);
  float process(float x);

 private:
  Biquad highPass_;
  Biquad lowPass_;
};

}  // namespace tock::platform
