// A WAV file of 16-bit mono samples, written as the sound goes; the header's sizes are
// put right when it is closed. A RIFF file holds at most 4 GiB: beyond that (about six
// hours at 48 kHz) samples are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tock::platform {

class WavFile {
 public:
  WavFile() = default;
  ~WavFile() { close(); }
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // False, with one line naming the problem, when the file cannot be written.
  bool open(const std::string& path, int sampleRate, std::string& problem);
  bool isOpen() const { return file_ != nullptr; }
  int sampleRate() const { return rate_; }
  void write(const float* samples, std::size_t count);  // -1 to 1, clipped
  void write(const std::int16_t* samples, std::size_t count);
  void writeSilence(std::uint64_t count);
  std::uint64_t samplesWritten() const { return samples_; }
  void close();

 private:
  void writeHeader(bool final);
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  std::uint64_t samples_ = 0;
};

// A float sample as a 16-bit one: clipped, rounded.
std::int16_t pcmSample(float x);

}  // namespace tock::platform
