/*
 * Measures recorded sound: reads a WAV file into samples of about -1 to 1, then finds where bursts
 * begin and end, their frequency and their spectrum. Positions are sample indices, fractional
 * where a crossing is interpolated between two samples.
 */
#include "support/sound_analysis.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace tock::testing {

std::optional<Wav> readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  auto u16 = [&](std::size_t at) { return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8; };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  // Only uncompressed mono with 16 bits a sample is accepted.
  if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return std::nullopt;
  std::size_t dataBytes = u32(40);
  // Both stored sizes must agree with the file: 8 data bytes mean 52 bytes in all and 44 in the
  // field at 4.
  if (44 + dataBytes != bytes.size() || u32(4) != 36 + dataBytes) return std::nullopt;
  Wav wav;
  wav.sampleRate = static_cast<int>(u32(24));
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
    wav.samples.push_back(static_cast<std::int16_t>(u16(at)) / 32767.0);
  return wav;
}

// A burst is a run of samples above half the peak. minGap must be at least 1 and longer than the
// dips around a tone's zero crossings, or one tone falls apart into many bursts.
std::vector<Burst> findBursts(const std::vector<double>& x, double peak, std::size_t minGap) {
  const double half = peak / 2;
  std::vector<Burst> bursts;
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (std::fabs(x[i]) <= half) continue;
    // With last at 100 and minGap 20, sample 120 still belongs to the burst and 121 opens a new
    // one.
    if (bursts.empty() || i - bursts.back().last > minGap) {
      double a = std::fabs(x[i - 1]), b = std::fabs(x[i]);
      // With half 0.5, a 0.2 and b 0.8 the start lies at i - 0.5.
      bursts.push_back({i - 1 + (half - a) / (b - a), 0, i, i});
    }
    bursts.back().last = i;
  }
  for (Burst& burst : bursts) {
    std::size_t i = burst.last;
    // Past the last sample the sound counts as silent, so a burst cut off by the end still gets an
    // end.
    double a = std::fabs(x[i]), b = i + 1 < x.size() ? std::fabs(x[i + 1]) : 0;
    burst.end = i + (a - half) / (a - b);
  }
  return bursts;
}

// Counts rising zero crossings, each placed by interpolation: -0.25 then 0.75 crosses a quarter of
// the way. 11 crossings over 441 samples at 44100 Hz are 10 periods, so 1000 Hz; fewer than two
// give 0.
double frequencyOf(const std::vector<double>& x, std::size_t from, std::size_t to, int sampleRate) {
  double first = -1, last = -1;
  int rising = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      double at = i - 1 + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = at;
      last = at;
      ++rising;
    }
  }
  return rising < 2 ? 0 : (rising - 1) / (last - first) * sampleRate;
}

// n must be a power of two, at least 2, and from + n must not pass the end of x. Bin k stands for
// k * sampleRate / n Hz.
std::vector<double> spectrum(const std::vector<double>& x, std::size_t from, std::size_t n) {
  using std::numbers::pi;
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    double r = 2 * pi * i / (n - 1);
    // Tapers the block from 1 in the middle to 0.00006 at both ends, which keeps a tone from
    // leaking into distant bins.
    double w = 0.35875 - 0.48829 * std::cos(r) + 0.14128 * std::cos(2 * r) - 0.01168 * std::cos(3 * r);
    a[i] = x[from + i] * w;
  }
  // Radix-2 decimation in time, in place.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    // j counts along with i in reversed bits: for n = 8, i = 3 gives j = 6. Swapping only when i <
    // j keeps a pair from being swapped back.
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> step = std::polar(1.0, -2 * pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  // For real input the upper half mirrors the lower, so n / 2 + 1 bins suffice; they are not
  // divided by n.
  std::vector<double> magnitude(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k) magnitude[k] = std::abs(a[k]);
  return magnitude;
}

}  // namespace tock::testing
