#include "platform/sound_recorder.h"

#include <algorithm>

#include "platform/speaker.h"

namespace tock::platform {
namespace {
// Long enough for the last edge and the speaker model to ring down below one step of
// the 16-bit samples; beyond it silence is written without rendering.
constexpr std::uint64_t kRingDown = 4800;
}  // namespace

SoundRecorder::SoundRecorder(WavFile& file, bool model)
    : file_(file), wave_(file.sampleRate(), model), samples_(file.sampleRate()), buffer_(4096) {}

void SoundRecorder::subTicksPassed(std::uint64_t count) {
  std::uint64_t left = samples_.take(count);
  std::uint32_t divisor = speakerDivisor();
  if (divisor == 0 && left > kRingDown) {
    silence(left);
    return;
  }
  while (left > 0) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
    wave_.render(buffer_.data(), n, divisor);
    file_.write(buffer_.data(), n);
    left -= n;
  }
}

void SoundRecorder::silence(std::uint64_t samples) {
  std::uint64_t tail = std::min(samples, kRingDown);
  for (std::uint64_t left = tail; left > 0;) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer_.size()));
    wave_.render(buffer_.data(), n, 0);
    file_.write(buffer_.data(), n);
    left -= n;
  }
  file_.writeSilence(samples - tail);
}

void SoundRecorder::finish() {
  while (!wave_.settled()) {
    wave_.render(buffer_.data(), 1, 0);
    file_.write(buffer_.data(), 1);
  }
}

}  // namespace tock::platform
