// Reading a WAV file back and measuring the tones in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tock::testing {

struct Wav {
  int sampleRate = 0;
  std::vector<double> samples;  // -1 to 1
};
// A 16-bit mono PCM file as WavFile writes it; nullopt when it is not one.
std::optional<Wav> readWav(const std::string& path);

// A stretch where the wave stands above half of `peak`, its ends found to a fraction
// of a sample where the magnitude crosses that half.
struct Burst {
  double start = 0, end = 0;  // in samples
  std::size_t first = 0, last = 0;  // the first and last sample above the half
};
std::vector<Burst> findBursts(const std::vector<double>& samples, double peak, std::size_t minGap);

// The frequency from the rising zero crossings in [from, to).
double frequencyOf(const std::vector<double>& samples, std::size_t from, std::size_t to, int sampleRate);

// The magnitude spectrum of `count` samples from `from` (a power of two), under a
// four-term Blackman-Harris window: bin k is k x sampleRate / count Hz.
std::vector<double> spectrum(const std::vector<double>& samples, std::size_t from, std::size_t count);

}  // namespace tock::testing
