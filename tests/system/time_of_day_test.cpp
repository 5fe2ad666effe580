#include "system/time_of_day.h"

#include <gtest/gtest.h>

#include "core/fill_text_area.h"
#include "core/numbers.h"
#include "support/expect_error.h"
#include "tone_fixture.h"

namespace tock::testing {
namespace {

using namespace std::chrono_literals;

// A clock that stands at one reading.
class StandingClock final : public platform::ClockSource {
 public:
  platform::LocalTime reading;
  platform::LocalTime now() override { return reading; }
  void setTimeOfDay(int, int, int, int) override {}
  std::chrono::nanoseconds elapsed() override { return {}; }
  int armWake(const platform::Wake&) override { return -1; }
  void disarmWake() override {}
};

class TimeOfDay : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTextArea();
    platform::setClockSource(&clock_);
  }
  void TearDown() override { platform::setClockSource(nullptr); }
  StandingClock clock_;
};

TEST_F(TimeOfDay, TimeTextHasTwoDigitsInEachField) {
  struct Case {
    int hour, minute, second, hundredths;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, 0, 0, "00:00:00"}, Case{23, 59, 59, 99, "23:59:59"},
                        Case{7, 3, 9, 0, "07:03:09"}, Case{9, 5, 7, 99, "09:05:07"},
                        Case{12, 30, 45, 50, "12:30:45"}}) {
    clock_.reading = {c.hour, c.minute, c.second, c.hundredths, 0};
    EXPECT_EQ(timeText().view(), c.text);
  }
}

TEST_F(TimeOfDay, TimeTextWithoutRoomIsError14) {
  auto fillers = fillTextArea(15);  // an 8-byte text needs 16
  EXPECT_RUN_ERROR(timeText(), 14);
}

TEST_F(TimeOfDay, SecondsSinceMidnightCountsWholeTicks) {
  constexpr double kTick = 0.05492549321979919;
  static_assert(kTick == 65536.0 / 1193180.0);
  for (std::uint32_t ticks : {0u, 1u, 18u, 65543u, 1573039u}) {
    clock_.reading.ticks = ticks;
    clock_.reading.hundredths = 99;  // only the ticks count
    EXPECT_EQ(secondsSinceMidnight(), static_cast<Number>(ticks) * static_cast<Number>(kTick)) << ticks;
  }
  clock_.reading.ticks = 1573039;
  EXPECT_GT(secondsSinceMidnight(), 86399.94L);
  EXPECT_LT(secondsSinceMidnight(), 86399.95L);
  // The last 1.7 ms of a day hold a 1,573,040th tick that the PC's count never showed.
  Number last = secondsSinceMidnight();
  clock_.reading.ticks = 1573040;
  EXPECT_EQ(secondsSinceMidnight(), last);
}

// The instruction screen's pause, as the clock program runs it, on the virtual clock.
class Pause : public ToneTest {
 protected:
  static void pauseFiveSeconds() {
    float deadline = storeNumber(secondsSinceMidnight() + 5);
    WaitLimit limit = waitLimitFromNow(6s);
    while (secondsSinceMidnight() < deadline)
      if (!sleepUntilSecondsSinceMidnight(deadline, limit)) break;
  }
  static std::uint64_t subTicksIn(double seconds) { return platform::subTicksOf(seconds); }
};

TEST_F(Pause, EndsWhenTheSecondsReachTheDeadline) {
  float deadline = storeNumber(secondsSinceMidnight() + 5);
  auto ended = runProgram(pauseFiveSeconds, subTicksIn(10));
  ASSERT_TRUE(ended);
  EXPECT_GE(secondsSinceMidnight(), deadline);
  // Within a clock tick of five seconds: no sooner, and no busy wait (each sleep named
  // a time to the virtual clock, which jumped to it).
  EXPECT_GE(*ended, subTicksIn(5) - 32);
  EXPECT_LE(*ended, subTicksIn(5) + 32);
}

TEST_F(Pause, AcrossMidnightEndsAfterSixSeconds) {
  clock_.setTimeOfDay(23, 59, 57, 0);
  auto ended = runProgram(pauseFiveSeconds, subTicksIn(60));
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, subTicksIn(6));
  EXPECT_LT(secondsSinceMidnight(), 5);
}

TEST_F(Pause, AClockSetForwardEndsItAtOnce) {
  std::uint64_t setAt = subTicksIn(1);
  auto ended = runProgram(pauseFiveSeconds, subTicksIn(60), [&] {
    if (now() >= setAt && now() < setAt + 600) clock_.setTimeOfDay(13, 0, 0, 0);
  });
  ASSERT_TRUE(ended);
  EXPECT_LE(*ended, setAt + 600);
}

}  // namespace
}  // namespace tock::testing
