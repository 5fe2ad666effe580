#include "platform/system_clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/program_sleep.h"

namespace tock::platform {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kDay = 86400 * kSecond;

std::int64_t nanosecondsOf(const timespec& t) { return std::int64_t{t.tv_sec} * kSecond + t.tv_nsec; }

timespec timespecOf(std::int64_t ns) {
  timespec t{};
  t.tv_sec = static_cast<std::time_t>(ns / kSecond);
  t.tv_nsec = static_cast<long>(ns % kSecond);
  if (t.tv_nsec < 0) {
    t.tv_nsec += kSecond;
    --t.tv_sec;
  }
  return t;
}

std::int64_t wrapDay(std::int64_t ns) {
  ns %= kDay;
  return ns < 0 ? ns + kDay : ns;
}

class Host final : public HostTime {
 public:
  ~Host() override {
    if (realFd_ >= 0) close(realFd_);
    if (bootFd_ >= 0) close(bootFd_);
  }
  timespec realTime() override { return read(CLOCK_REALTIME); }
  timespec bootTime() override { return read(CLOCK_BOOTTIME); }
  std::tm localTime(std::time_t t) override {
    // With TZ unset, tzset looks at /etc/localtime again (a cheap stat when unchanged),
    // so a new zone is followed; localtime_r alone would keep the first one.
    tzset();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
  }
  int wakeAtRealTime(const timespec& at) override {
    return arm(realFd_, CLOCK_REALTIME, at, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
  }
  int wakeAtBootTime(const timespec& at) override { return arm(bootFd_, CLOCK_BOOTTIME, at, TFD_TIMER_ABSTIME); }
  void disarm() override {
    itimerspec off{};
    if (realFd_ >= 0) timerfd_settime(realFd_, 0, &off, nullptr);
    if (bootFd_ >= 0) timerfd_settime(bootFd_, 0, &off, nullptr);
  }

 private:
  static timespec read(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return t;
  }
  static int arm(int& fd, clockid_t id, const timespec& at, int flags) {
    if (fd < 0) fd = timerfd_create(id, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd < 0) return -1;
    itimerspec spec{};
    spec.it_value = at;
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;  // 0 disarms
    timerfd_settime(fd, flags, &spec, nullptr);
    return fd;
  }
  int realFd_ = -1;
  int bootFd_ = -1;
};

}  // namespace

std::unique_ptr<HostTime> hostTime() { return std::make_unique<Host>(); }

LocalTime localTimeAt(std::int64_t ns) {
  std::int64_t seconds = ns / kSecond;
  std::int64_t fraction = ns % kSecond;
  LocalTime t;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.hundredths = static_cast<int>(fraction / (kSecond / 100));
  // Whole ticks of 65536/1193180 s, without overflow: seconds x 1193180 / 65536 split
  // into the whole part and what the fraction adds to the rest.
  std::int64_t clocks = seconds * kTimerHz;
  std::int64_t rest = clocks % kTickClocks * kSecond + fraction * kTimerHz;
  std::int64_t ticks = clocks / kTickClocks + rest / (kTickClocks * kSecond);
  // The day is 1,573,040.03 ticks long; the PC's count turned over at 1,573,040.
  t.ticks = static_cast<std::uint32_t>(std::min<std::int64_t>(ticks, kLastTickOfDay));
  return t;
}

SystemClock::SystemClock(std::unique_ptr<HostTime> host) : host_(std::move(host)), start_(host_->bootTime()) {}

std::int64_t SystemClock::localNanoseconds(const timespec& real) {
  std::tm local = host_->localTime(real.tv_sec);
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second shows as :59
  return (std::int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + second) * kSecond + real.tv_nsec;
}

LocalTime SystemClock::now() { return localTimeAt(wrapDay(localNanoseconds(host_->realTime()) + offset_.load())); }

void SystemClock::setTimeOfDay(int hour, int minute, int second, int hundredths) {
  std::int64_t wanted = ((std::int64_t{hour} * 60 + minute) * 60 + second) * kSecond + hundredths * (kSecond / 100);
  std::int64_t offset = wrapDay(wanted - localNanoseconds(host_->realTime()));
  if (offset > kDay / 2) offset -= kDay;  // the nearer way round keeps the date's zone rules
  offset_ = offset;
  // A program waiting for the next second arms its wake again on the new time.
  notifyProgram();
}

std::chrono::nanoseconds SystemClock::elapsed() {
  return std::chrono::nanoseconds(nanosecondsOf(host_->bootTime()) - nanosecondsOf(start_));
}

int SystemClock::armWake(const Wake& wake) {
  switch (wake.time) {
    case Wake::Time::never:
      return -1;
    case Wake::Time::after:
      return host_->wakeAtBootTime(timespecOf(nanosecondsOf(host_->bootTime()) + wake.after.count()));
    case Wake::Time::nextSecond:
      break;
  }
  // The zone moves the time of day by whole seconds, so the source's second boundaries
  // are those of the real-time clock shifted by the offset's fraction.
  std::int64_t real = nanosecondsOf(host_->realTime());
  std::int64_t intoSecond = (real + offset_.load()) % kSecond;
  if (intoSecond < 0) intoSecond += kSecond;
  std::int64_t at = real - intoSecond + kSecond;
  int fd = host_->wakeAtRealTime(timespecOf(at));
  // A step back between the reading and the arming would leave the wake far ahead:
  // wake at once, and the caller's loop arms again on the new time.
  std::int64_t after = nanosecondsOf(host_->realTime());
  if (at - after > kSecond + kSecond / 10) fd = host_->wakeAtRealTime(timespecOf(after));
  return fd;
}

void SystemClock::disarmWake() { host_->disarm(); }

}  // namespace tock::platform
