/*
 * Plays the speaker through an SDL callback and drives the sub-tick count from the same samples.
 * open() prepares all the callback needs before it starts the device; fill() then renders in
 * pieces that end at sub-tick boundaries, and copy() passes each piece to the recording's ring
 * when there is one. Other threads reach the callback's timing only through the atomic starts_
 * counter.
 */
#include "platform/audio_device.h"

#include <algorithm>

#include "platform/speaker.h"
#include "platform/timer.h"
#include "platform/wav_file.h"

namespace tock::platform {
namespace {
constexpr int kWantedRate = 48000;
constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz
}  // namespace

AudioDevice::AudioDevice(bool model, SampleRing* copy, int copyRate)
    : model_(model), copy_(copy), copyRate_(copyRate) {}

bool AudioDevice::open() {
  close();
  SDL_AudioSpec want{}, have{};
  want.freq = kWantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  // Only the rate may differ from the request, so the callback can count on mono float samples.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) return false;
  rate_ = have.freq;
  wave_.emplace(rate_, model_);
  samples_.emplace(rate_);
  toBoundary_ = samples_->next();
  seenStarts_ = starts_.load(std::memory_order_relaxed);
  copyRest_ = 0;
  std::size_t block = std::max<std::size_t>(have.samples, kBufferFrames);
  if (copy_) {
    if (rate_ != copyRate_) copyWave_.emplace(copyRate_, model_);
    // Room for one block at the recording's rate, plus spare for rounding and the carried rest:
    // 1024 samples from 44100 to 22050 Hz need 512, and get 514.
    copyBuffer_.assign(block * copyRate_ / rate_ + 2, 0.0f);
    pcm_.assign(std::max(block, copyBuffer_.size()), 0);
  }
  id_ = id;
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

void AudioDevice::close() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);  // returns when the callback has run for the last time
  id_ = 0;
  // copy() takes the resampling path whenever this is set, which would be wrong after reopening at
  // the recording's own rate.
  copyWave_.reset();
}

bool AudioDevice::lost() const { return id_ != 0 && SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED; }

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioDevice*>(self)->fill(reinterpret_cast<float*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(float));
}

// Runs on the device's thread: no locks, no allocation, no waiting.
void AudioDevice::fill(float* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    unsigned starts = starts_.load(std::memory_order_relaxed);
    // A restarted timer drops what was left of the current sub-tick and counts a whole one from
    // here.
    if (starts != seenStarts_) {
      seenStarts_ = starts;
      toBoundary_ = samples_->next();
    }
    if (toBoundary_ == 0) {
      // Comes before the divisor is read, so a tone changed in this sub-tick is heard from its
      // first sample.
      subTickElapsed();
      toBoundary_ = samples_->next();
      continue;
    }
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count - done, toBoundary_));
    std::uint32_t divisor = speakerDivisor();
    wave_->render(out + done, n, divisor);
    if (copy_) copy(out + done, n, divisor);
    done += n;
    toBoundary_ -= n;
  }
}

void AudioDevice::copy(const float* samples, std::size_t count, std::uint32_t divisor) {
  if (!copyWave_) {
    for (std::size_t i = 0; i < count; ++i) pcm_[i] = pcmSample(samples[i]);
    copy_->push(pcm_.data(), count);
    return;
  }
  // The same speaker at the recording's rate, segment by segment.
  std::uint64_t total = copyRest_ + std::uint64_t{count} * static_cast<std::uint64_t>(copyRate_);
  std::size_t n = static_cast<std::size_t>(total / static_cast<std::uint64_t>(rate_));
  copyRest_ = total % static_cast<std::uint64_t>(rate_);
  n = std::min(n, copyBuffer_.size());
  copyWave_->render(copyBuffer_.data(), n, divisor);
  for (std::size_t i = 0; i < n; ++i) pcm_[i] = pcmSample(copyBuffer_[i]);
  copy_->push(pcm_.data(), n);
}

}  // namespace tock::platform
