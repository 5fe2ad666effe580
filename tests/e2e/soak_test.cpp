// A day of the running clock in virtual time: a chime every minute, a midnight, an
// alarm every hour and about a thousand S and A re-entries. The text area and the
// dispatch end where they began, and every second is shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "clock/clock_machine.h"
#include "core/text.h"

namespace tock {
namespace {

using testing::ClockMachine;

std::string timeOfDay(const platform::LocalTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string digitalTime(const platform::Picture& p) {
  std::string shown;
  for (int column = 16; column < 24; ++column) shown += static_cast<char>(p.textAt(21, column));
  return shown;
}

class Day {
 public:
  Day() {
    m.answerOpening("y", "12:30", "true");
    EXPECT_TRUE(m.untilScene());
    advanceTo(6.5);  // 12:00:06.5: every step from here crosses one second boundary
  }

  // To a time counted from the start, on the virtual clock's grid of sub-ticks (a wait
  // of one second each would be 583 sub-ticks, a little more than a second).
  void advanceTo(double seconds) {
    const std::uint64_t target = platform::subTicksOf(seconds);
    m.machine().letTimePass(target - m.subTicks());
  }

  // One second, and what the screen shows afterwards.
  void step() {
    advanceTo(6.5 + ++steps);
    const platform::Picture p = m.picture();
    if (p.mode != 5 || p.background != 9) return;  // a dialog or a shell
    const std::string shown = digitalTime(p);
    if (shown == "        ") return;  // a fresh scene: its first tick has not printed yet
    const std::string now = timeOfDay(m.machine().clock().now());
    ++shownSeconds;
    if (shown != now && ++wrongSeconds <= 5) ADD_FAILURE() << "showed " << shown << " at " << now;
  }

  void shell() {
    m.type("S");
    step();  // taken at the next second; the interpreter waits for its line
    m.type("exit\\r");
    ASSERT_TRUE(m.untilCommandEnds());
    ASSERT_TRUE(m.untilScene(0));
  }

  void alarmDialog(const std::string& alarm) {
    m.type("A");
    step();
    ASSERT_TRUE(m.shows("Please enter alarm time"));
    m.type(alarm + "\\rtrue\\r");
  }

  int minute() { return m.machine().clock().now().minute; }
  int hour() { return m.machine().clock().now().hour; }

  ClockMachine m{"12:00:00"};
  long steps = 0, shownSeconds = 0, wrongSeconds = 0;
};

std::string twoDigits(int n) { return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

TEST(Soak, OneDayOfTheRunningClock) {
  Day day;
  ClockMachine& m = day.m;
  const DispatchMeasures first = dispatchMeasures();
  const std::size_t used = textAreaUsed();
  ASSERT_EQ(first.depth, 1);

  int shells = 0, dialogs = 0, alarms = 0;
  bool sawMidnight = false;
  for (int minute = 0; minute < 24 * 60; ++minute) {
    // From second 06.5 of a minute to second 06.5 of the next.
    for (int second = 6; second < 66; ++second) {
      const int m0 = day.minute();
      if (second == 9) {
        const int pendingHour = (day.hour() + (m0 >= 31 ? 1 : 0)) % 24;
        if (m0 == 31) {
          day.alarmDialog(twoDigits(pendingHour) + ":30");  // the next hour's alarm
          ++dialogs;
          continue;
        }
        if (m0 < 44 && m0 != 30) {
          if (m0 % 2 == 0) {
            day.shell();
            ++shells;
          } else {
            day.alarmDialog(twoDigits(pendingHour) + ":30");  // the same alarm again
            ++dialogs;
          }
          continue;
        }
      }
      const int h0 = day.hour();
      day.step();
      if (second == 59 && m0 == 29) {  // now hh:30:00.5: the alarm has fired and is used up
        EXPECT_EQ(std::string_view(clockState().alarmTime), "") << h0;
        ++alarms;
      }
      if (second == 59 && m0 == 59 && h0 == 23) {  // now 00:00:00.5
        EXPECT_EQ(digitalTime(m.picture()), "00:00:00");
        sawMidnight = true;
      }
    }
  }
  EXPECT_TRUE(sawMidnight);
  EXPECT_EQ(alarms, 24);
  EXPECT_EQ(shells + dialogs, 24 * 43);
  EXPECT_EQ(day.wrongSeconds, 0) << "of " << day.shownSeconds;
  EXPECT_GT(day.shownSeconds, 80000);

  // Where it began: 12:00:06.5, the 12:30 alarm pending, the last key poll empty.
  EXPECT_EQ(timeOfDay(m.machine().clock().now()), "12:00:06");
  EXPECT_EQ(std::string_view(clockState().alarmTime), "12:30");
  EXPECT_EQ(textAreaUsed(), used);
  const DispatchMeasures last = dispatchMeasures();
  EXPECT_EQ(last.depth, 1);
  EXPECT_EQ(last.deepest, 1);
  EXPECT_EQ(last.drawSceneFrame, first.drawSceneFrame);
  EXPECT_EQ(last.drawSceneEntries, 1u + shells + dialogs + alarms);

  // A chime in every minute: 1000 Hz for 5 ticks, played at second 01 ahead of its click.
  int chimes = 0;
  for (const std::string& line : m.toneLog()) chimes += line.ends_with(" 1193 160");
  EXPECT_EQ(chimes, 24 * 60);
}

}  // namespace
}  // namespace tock
