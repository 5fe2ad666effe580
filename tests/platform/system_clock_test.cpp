#include "platform/system_clock.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/program_sleep.h"
#include "system/time_of_day.h"

namespace tock::platform {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kSecond = 1'000'000'000;

// The host's clocks as a test moves them, with wakes that behave as the kernel's
// timers do: due ones fire, and the real-time one also fires when that clock is set.
class FakeHost final : public HostTime {
 public:
  struct State {
    std::mutex mutex;
    std::int64_t real = 1'700'000'000 * kSecond;  // 22:13:20 UTC
    std::int64_t boot = 1000 * kSecond;
    int zone = 0;  // seconds east of UTC
    std::optional<std::int64_t> realWake, bootWake;
    int realFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    int bootFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ~State() {
      close(realFd);
      close(bootFd);
    }

    static void ring(int fd) {
      std::uint64_t one = 1;
      ssize_t ignored = write(fd, &one, sizeof one);
      (void)ignored;
    }
    static void quiet(int fd) {
      std::uint64_t n;
      while (read(fd, &n, sizeof n) > 0) {
      }
    }
    void fireDue() {
      if (realWake && real >= *realWake) ring(realFd);
      if (bootWake && boot >= *bootWake) ring(bootFd);
    }
    // Time passing (also across a suspend, as both clocks count it).
    void pass(std::int64_t ns) {
      std::lock_guard lock(mutex);
      real += ns;
      boot += ns;
      fireDue();
    }
    // The real-time clock set (stepped): a cancel-on-set wake fires at once.
    void step(std::int64_t ns) {
      std::lock_guard lock(mutex);
      real += ns;
      if (realWake) ring(realFd);
    }
    void setZone(int seconds) {
      std::lock_guard lock(mutex);
      zone = seconds;
    }
  };

  explicit FakeHost(std::shared_ptr<State> state) : s_(std::move(state)) {}

  timespec realTime() override {
    std::lock_guard lock(s_->mutex);
    return spec(s_->real);
  }
  timespec bootTime() override {
    std::lock_guard lock(s_->mutex);
    return spec(s_->boot);
  }
  std::tm localTime(std::time_t t) override {
    std::lock_guard lock(s_->mutex);
    std::time_t shifted = t + s_->zone;
    std::tm out{};
    gmtime_r(&shifted, &out);
    return out;
  }
  int wakeAtRealTime(const timespec& at) override { return arm(s_->realWake, s_->realFd, at); }
  int wakeAtBootTime(const timespec& at) override { return arm(s_->bootWake, s_->bootFd, at); }
  void disarm() override {
    std::lock_guard lock(s_->mutex);
    s_->realWake.reset();
    s_->bootWake.reset();
    State::quiet(s_->realFd);
    State::quiet(s_->bootFd);
  }

 private:
  static timespec spec(std::int64_t ns) { return {static_cast<std::time_t>(ns / kSecond), static_cast<long>(ns % kSecond)}; }
  int arm(std::optional<std::int64_t>& wake, int fd, const timespec& at) {
    std::lock_guard lock(s_->mutex);
    State::quiet(fd);
    wake = std::int64_t{at.tv_sec} * kSecond + at.tv_nsec;
    s_->fireDue();
    return fd;
  }
  std::shared_ptr<State> s_;
};

class SystemClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProgramSleep();
    setClockSource(&clock_);
  }
  void TearDown() override {
    setClockSource(nullptr);
    resetProgramSleep();
  }

  // The clock program's wait for the next second, on a program thread: sleeps until
  // the time text changes, then keeps what it read.
  void startWaiting() {
    setProgramRunning(true);
    waiter_ = std::thread([this] {
      LocalTime start = clock_.now();
      LocalTime t = start;
      while (same(t, start) && !endRequested()) {
        sleepUntilNextSecond();
        t = clock_.now();
      }
      seen_ = t;
      done_ = true;
      setProgramRunning(false);
    });
    ASSERT_TRUE(waitUntilProgramSleeps(10s));
  }
  // Whether the waiter is still asleep (it never spins: it sleeps again at once).
  bool stillWaiting() { return waitUntilProgramSleeps(10s) && !done_; }
  // Waits for the waiter to end (10 s at most, then it is told to); what it read.
  LocalTime waitEnd() {
    for (int i = 0; i < 1000 && !done_; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(done_) << "the wait did not end";
    if (!done_) {
      setEnding(true);
      requestEnd();
    }
    waiter_.join();
    return seen_;
  }
  static bool same(const LocalTime& a, const LocalTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
  }

  std::shared_ptr<FakeHost::State> host_ = std::make_shared<FakeHost::State>();
  SystemClock clock_{std::make_unique<FakeHost>(host_)};
  std::thread waiter_;
  std::atomic<bool> done_{false};
  LocalTime seen_;
};

TEST(LocalTimeAt, FieldsAndWholeTicks) {
  struct Case {
    std::int64_t ns;
    int hour, minute, second, hundredths;
    std::uint32_t ticks;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0, 0},
                        Case{54'925'493, 0, 0, 0, 5, 0},  // just short of one tick of 65536/1193180 s
                        Case{54'925'494, 0, 0, 0, 5, 1},
                        Case{(7 * 3600 + 3 * 60 + 9) * kSecond + 999'999'999, 7, 3, 9, 99, 462'262},
                        Case{86400 * kSecond - 1, 23, 59, 59, 99, 1'573'039}}) {
    LocalTime t = localTimeAt(c.ns);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.hundredths, c.hundredths);
    EXPECT_EQ(t.ticks, c.ticks) << c.ns;
  }
}

TEST_F(SystemClockTest, LocalTimePlusTheOffsetThatTheTimeCommandSets) {
  host_->setZone(3600);
  host_->pass(789'000'000);
  LocalTime t = clock_.now();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  EXPECT_EQ(t.hundredths, 78);
  clock_.setTimeOfDay(23, 59, 59, 90);
  host_->pass(200'000'000);  // on across midnight
  t = clock_.now();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 10);
  EXPECT_EQ(t.ticks, 1u);
}

TEST_F(SystemClockTest, WaitEndsAtTheSourcesNextSecond) {
  clock_.setTimeOfDay(8, 0, 0, 30);  // the source's seconds begin 0.7 s after the host's
  startWaiting();
  host_->pass(650'000'000);
  EXPECT_TRUE(stillWaiting());
  host_->pass(50'000'000);
  LocalTime t = waitEnd();
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.hundredths, 0);
}

TEST_F(SystemClockTest, ClockSteppedBackOrForwardWakesTheWait) {
  for (std::int64_t step : {-3600 * kSecond, 3600 * kSecond, -5 * kSecond}) {
    done_ = false;
    LocalTime before = clock_.now();
    startWaiting();
    host_->step(step);  // no time passes: only the step can end the wait
    LocalTime t = waitEnd();
    EXPECT_EQ((t.hour * 3600 + t.minute * 60 + t.second - (before.hour * 3600 + before.minute * 60 + before.second)) *
                  kSecond,
              step);
  }
}

TEST_F(SystemClockTest, ResumeWakesTheWait) {
  startWaiting();
  host_->pass(2 * 3600 * kSecond);  // a suspend of two hours, all at once
  LocalTime t = waitEnd();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 13);
}

TEST_F(SystemClockTest, ZoneChangeShowsAtTheNextSecond) {
  startWaiting();
  host_->setZone(2 * 3600);  // as when /etc/localtime changes: no clock is set
  EXPECT_TRUE(stillWaiting());
  host_->pass(kSecond);
  LocalTime t = waitEnd();
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 21);
}

TEST(HostTime, FollowsTheZoneOfTheEnvironment) {
  const char* saved = std::getenv("TZ");
  std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
  auto host = hostTime();
  setenv("TZ", "UTC0", 1);
  EXPECT_EQ(host->localTime(0).tm_hour, 0);
  setenv("TZ", "<+05>-5", 1);
  EXPECT_EQ(host->localTime(0).tm_hour, 5);
  if (old)
    setenv("TZ", old->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(HostTime, RealWakesComeDue) {
  resetProgramSleep();
  SystemClock clock;
  setClockSource(&clock);
  LocalTime before = clock.now();
  sleepUntilNextSecond();
  LocalTime after = clock.now();
  EXPECT_TRUE(before.second != after.second || before.minute != after.minute);
  auto start = clock.elapsed();
  sleepProgram(Wake::afterTime(20ms));
  EXPECT_GE(clock.elapsed() - start, 20ms);
  setClockSource(nullptr);
}

}  // namespace
}  // namespace tock::platform
