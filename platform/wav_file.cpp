/*
 * Samples are turned into little-endian bytes and appended behind a 44-byte header that is written
 * twice: with the largest sizes at open, and with the real ones at close where the file can seek.
 * Float samples and silence both go through the 16-bit write, which alone advances samples_, the
 * count the final sizes are made from.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace tock::platform {
namespace {

// The RIFF size is 32 bits and counts 36 header bytes besides the samples: 2147483629 samples make
// 4294967258 bytes, and 36 more still fit.
constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;

void put16(std::uint8_t*& p, std::uint32_t v) {
  *p++ = static_cast<std::uint8_t>(v);
  *p++ = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t*& p, std::uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p, v >> 16);
}

}  // namespace

std::int16_t pcmSample(float x) {
  // Clamped before scaling, so the result stays within -32767 to 32767 and the cast cannot
  // overflow.
  float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(std::lrintf(scaled));
}

bool WavFile::open(const std::string& path, int sampleRate, std::string& problem) {
  // A file still open is finished first, while rate_ and samples_ still describe it.
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    problem = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  rate_ = sampleRate;
  samples_ = 0;
  writeHeader(false);
  return true;
}

// Until the end is known the sizes say "as long as it goes", for readers of a pipe.
void WavFile::writeHeader(bool final) {
  std::array<std::uint8_t, 44> h{};
  std::uint8_t* p = h.data();
  auto tag = [&](const char* t) {
    std::memcpy(p, t, 4);
    p += 4;
  };
  auto bytes = final ? static_cast<std::uint32_t>(samples_ * 2) : static_cast<std::uint32_t>(kMaxSamples * 2);
  tag("RIFF");
  put32(p, 36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(p, 16);
  put16(p, 1);  // PCM
  put16(p, 1);  // mono
  put32(p, static_cast<std::uint32_t>(rate_));
  put32(p, static_cast<std::uint32_t>(rate_) * 2);
  put16(p, 2);
  put16(p, 16);
  tag("data");
  put32(p, bytes);
  std::fwrite(h.data(), 1, h.size(), file_);
}

void WavFile::write(const std::int16_t* samples, std::size_t count) {
  if (!file_) return;
  // samples_ never passes kMaxSamples, so the difference cannot wrap below zero.
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, kMaxSamples - samples_));
  std::array<std::uint8_t, 2 * 512> buffer;
  for (std::size_t done = 0; done < count;) {
    std::size_t n = std::min<std::size_t>(count - done, 512);
    for (std::size_t i = 0; i < n; ++i) {
      // As unsigned, -2 is 0xFFFE and goes out as FE, FF.
      auto v = static_cast<std::uint16_t>(samples[done + i]);
      buffer[2 * i] = static_cast<std::uint8_t>(v);
      buffer[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::fwrite(buffer.data(), 2, n, file_);
    done += n;
  }
  samples_ += count;
}

void WavFile::write(const float* samples, std::size_t count) {
  std::array<std::int16_t, 512> pcm;
  for (std::size_t done = 0; done < count;) {
    std::size_t n = std::min<std::size_t>(count - done, pcm.size());
    for (std::size_t i = 0; i < n; ++i) pcm[i] = pcmSample(samples[done + i]);
    write(pcm.data(), n);
    done += n;
  }
}

void WavFile::writeSilence(std::uint64_t count) {
  static const std::array<std::int16_t, 512> zeros{};
  // Cut here too, or a huge count would keep looping over writes that drop everything.
  count = std::min(count, kMaxSamples - samples_);
  while (count > 0) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
    write(zeros.data(), n);
    count -= n;
  }
}

void WavFile::close() {
  if (!file_) return;
  if (std::fseek(file_, 0, SEEK_SET) == 0) writeHeader(true);  // not possible on a pipe
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace tock::platform
