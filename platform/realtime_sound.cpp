#include "platform/realtime_sound.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tock::platform {
namespace {

using namespace std::chrono_literals;

// Clicks come once a second; the device stays open across the gaps between them.
constexpr auto kKeepOpen = 1500ms;
// After a failed open, the next try waits this long (an open can take a while).
constexpr auto kRetry = 10s;
constexpr int kWatchMs = 250;
constexpr std::int64_t kSubTickNs = (kSubTickClocks * 1'000'000'000 + kTimerHz / 2) / kTimerHz;
constexpr std::uint64_t kMostSubTicksAtOnce = 64;  // after a stall, do not rush the player

std::uint64_t samplesIn(std::chrono::steady_clock::duration d, int rate) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return ns <= 0 ? 0 : static_cast<std::uint64_t>(ns) * static_cast<std::uint64_t>(rate) / 1'000'000'000u;
}

void tellSilent() { std::fputs("tockmere: no audio device, the clock is silent\n", stderr); }

}  // namespace

RealTimeSound::RealTimeSound(bool model, bool audio, WavFile* recording)
    : audio_(audio),
      recording_(recording && recording->isOpen() ? recording : nullptr),
      copy_(recording_ ? std::make_unique<SampleRing>(1u << 16) : nullptr),
      recorder_(recording_ ? std::make_unique<SoundRecorder>(*recording_, model) : nullptr),
      device_(model, copy_.get(), recording_ ? recording_->sampleRate() : 0) {
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (!audio_) {
    tellSilent();
    toldSilent_ = true;
  }
  thread_ = std::thread([this] { run(); });
}

RealTimeSound::~RealTimeSound() {
  quit_ = true;
  std::uint64_t one = 1;
  ssize_t ignored = write(wakeFd_, &one, sizeof one);
  (void)ignored;
  thread_.join();
  close(wakeFd_);
  close(timerFd_);
}

void RealTimeSound::fastTimerStarted() {
  starts_.fetch_add(1);
  device_.restartSubTicks();
  std::uint64_t one = 1;
  ssize_t ignored = write(wakeFd_, &one, sizeof one);
  (void)ignored;
}

std::uint64_t RealTimeSound::subTickNow() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begun_).count();
  return static_cast<std::uint64_t>(ns / kSubTickNs);
}

void RealTimeSound::wait(int timeoutMs) {
  pollfd fd{wakeFd_, POLLIN, 0};
  while (poll(&fd, 1, timeoutMs) < 0 && errno == EINTR) {
  }
  std::uint64_t count;
  while (read(wakeFd_, &count, sizeof count) > 0) {
  }
}

void RealTimeSound::run() {
  while (!quit_) {
    switch (mode_.load()) {
      case Mode::idle:
        if (fastTimerRunning())
          begin();
        else
          wait(-1);
        break;
      case Mode::device:
        watchDevice();
        break;
      case Mode::timer:
        runTimer();
        break;
    }
  }
  if (mode_ == Mode::device) {
    device_.close();
    drainCopy();
  } else if (mode_ == Mode::timer) {
    stopTimer();
  } else if (recorder_) {
    recorder_->silence(samplesIn(Clock::now() - idleSince_, recording_->sampleRate()));
  }
  if (recorder_) recorder_->finish();
  mode_ = Mode::idle;
}

// The fast timer started while nothing ran: the device if there is one, else the timer.
void RealTimeSound::begin() {
  auto now = Clock::now();
  if (recorder_) recorder_->silence(samplesIn(now - idleSince_, recording_->sampleRate()));
  seenStarts_ = starts_.load();
  if (audio_ && (!retryAt_ || now >= *retryAt_)) {
    if (device_.open()) {
      retryAt_.reset();
      quietSince_ = now;
      mode_ = Mode::device;
      return;
    }
    retryAt_ = now + kRetry;
    if (!toldSilent_) tellSilent();
    toldSilent_ = true;
  }
  startTimer();
}

void RealTimeSound::goIdle() {
  idleSince_ = Clock::now();
  mode_ = Mode::idle;
}

void RealTimeSound::drainCopy() {
  if (copy_) copy_->drain([this](const std::int16_t* samples, std::size_t n) { recording_->write(samples, n); });
}

void RealTimeSound::watchDevice() {
  drainCopy();
  auto now = Clock::now();
  if (device_.lost()) {
    // Go on silently; the next start tries for a device again.
    device_.close();
    drainCopy();
    retryAt_ = now;
    if (fastTimerRunning())
      startTimer();
    else
      goIdle();
    return;
  }
  unsigned starts = starts_.load();
  if (fastTimerRunning() || starts != seenStarts_) {
    seenStarts_ = starts;
    quietSince_ = now;
  } else if (now - quietSince_ >= kKeepOpen) {
    device_.close();
    drainCopy();
    goIdle();
    return;
  }
  wait(kWatchMs);
}

void RealTimeSound::startTimer() {
  if (recorder_) setSubTickListener(recorder_.get());
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::int64_t first = now.tv_nsec + kSubTickNs;
  itimerspec spec{};
  spec.it_interval.tv_nsec = kSubTickNs;
  spec.it_value.tv_sec = now.tv_sec + first / 1'000'000'000;
  spec.it_value.tv_nsec = first % 1'000'000'000;
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &spec, nullptr);
  mode_ = Mode::timer;
}

void RealTimeSound::stopTimer() {
  itimerspec off{};
  timerfd_settime(timerFd_, 0, &off, nullptr);
  setSubTickListener(nullptr);
}

// The silent timer: one sub-tick per expiry of a periodic timer (absolute deadlines
// kept by the kernel), asleep in between, and only while the fast timer runs.
void RealTimeSound::runTimer() {
  if (!fastTimerRunning()) {
    stopTimer();
    goIdle();
    return;
  }
  pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {timerFd_, POLLIN, 0}};
  while (poll(fds, 2, -1) < 0 && errno == EINTR) {
  }
  if (fds[0].revents) {
    std::uint64_t count;
    while (read(wakeFd_, &count, sizeof count) > 0) {
    }
    unsigned starts = starts_.load();
    if (starts != seenStarts_) {
      // Stopped and started again in between: the first sub-tick a whole one from now.
      seenStarts_ = starts;
      startTimer();
      return;
    }
  }
  std::uint64_t expired = 0;
  if (fds[1].revents && read(timerFd_, &expired, sizeof expired) == sizeof expired) {
    for (std::uint64_t i = 0; i < std::min(expired, kMostSubTicksAtOnce) && fastTimerRunning(); ++i)
      subTickElapsed();
  }
}

}  // namespace tock::platform
