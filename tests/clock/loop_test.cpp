// The running clock: the tick's second, the keys, the alarm, the shell, the ways out.
#include <gtest/gtest.h>

#include <string>

#include "clock/clock.h"
#include "clock/clock_machine.h"

namespace tock {
namespace {

using testing::ClockMachine;

constexpr std::string_view kAlarmMessage = "Alarm time !      Type EXIT to return to program.";
constexpr std::string_view kShellMessage = "Type EXIT to return to program.";

// The eight characters of row 22 from column 17, where the tick prints the time.
std::string digitalTime(ClockMachine& m) { return m.row(22).substr(16, 8); }

// The left bob's centre row holds its outline at x 140 and 144; the right one's at 172, 176.
bool pendulumLeft(const platform::Picture& p) { return p.pixel(140, 147) == 2 && p.pixel(172, 147) == 0; }
bool pendulumRight(const platform::Picture& p) { return p.pixel(172, 147) == 2 && p.pixel(140, 147) == 0; }

// The Overview's one typical second: 12:34:56 captured, 12:34:57 printed.
TEST(Tick, OneTypicalSecond) {
  ClockMachine m("12:34:43");
  m.answerOpening("y", "07:30", "");
  ASSERT_TRUE(m.untilScene());
  // The five seconds end with the clock tick at 12:34:48.05: the first tick captures
  // 12:34:48 with the pendulum on the left, so it is on the left again in second 56.
  ASSERT_EQ(std::string_view(clockState().tickTime), "12:34:48");
  m.wait(8.1);
  platform::Picture p = m.picture();
  EXPECT_EQ(digitalTime(m), "12:34:56");
  EXPECT_EQ(std::string_view(clockState().tickTime), "12:34:56");
  EXPECT_EQ(std::string_view(clockState().secondsText), "56");
  EXPECT_EQ(p.pixel(158, 30), 3) << "the hub dot, in colour 3 while the tick waits";
  EXPECT_TRUE(pendulumLeft(p));
  m.wait(1);
  p = m.picture();
  EXPECT_EQ(digitalTime(m), "12:34:57");
  // Second hand for 56 (second 57 begun): 252 degrees, its tip at (153, 16).
  EXPECT_EQ(p.pixel(153, 16), 1);
  EXPECT_FLOAT_EQ(clockState().secondAngle, 252);
  // Minute 34: 114 degrees, tip (153, 42); hour 12: straight up, tip (158, 22).
  EXPECT_EQ(p.pixel(153, 42), 3);
  EXPECT_EQ(p.pixel(158, 22), 2);
  EXPECT_TRUE(pendulumRight(p));
  EXPECT_EQ(p.mode, 5);
  EXPECT_EQ(std::string_view(clockState().keyText), "");
}

// The digital time in the base box: colour 3 glyphs in the cells of row 22, columns
// 17-24, over pixels 128-191, 168-175.
TEST(Tick, DigitalTimeInTheBaseBox) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(6.5);
  const platform::Picture p = m.picture();
  EXPECT_EQ(digitalTime(m), "01:00:06");
  int lit = 0;
  for (int y = 160; y < 185; ++y)
    for (int x = 120; x < 200; ++x) {
      const bool cell = x >= 128 && x <= 191 && y >= 168 && y <= 175;
      if (cell) {
        EXPECT_TRUE(p.pixel(x, y) == 0 || p.pixel(x, y) == 3);
        lit += p.pixel(x, y) == 3;
      }
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(p.pixel(123, 170), 3) << "the body around the base box";
  EXPECT_EQ(p.pixel(124, 170), 2);
  EXPECT_EQ(p.pixel(126, 170), 0);
}

TEST(Tick, MidnightFollows23_59_59AndTheHourHandPointsUp) {
  ClockMachine m("23:59:40");
  m.answerOpening("n");
  m.wait(5.1);
  ASSERT_EQ(m.picture().pixel(154, 23), 2) << "hour 23: the hand points at eleven";
  m.wait(14);
  EXPECT_EQ(digitalTime(m), "23:59:59");
  m.wait(1);
  EXPECT_EQ(digitalTime(m), "00:00:00");
  m.wait(1);  // the tick that captured 00:00:00 chimed and redrew the hands
  const platform::Picture p = m.picture();
  EXPECT_EQ(digitalTime(m), "00:00:01");
  EXPECT_EQ(p.pixel(154, 23), 0);
  EXPECT_EQ(p.pixel(158, 22), 2);
  EXPECT_EQ(p.pixel(158, 17), 3);
  EXPECT_EQ(p.pixel(160, 15), 1) << "the second hand for second 01";
}

TEST(Tick, MinuteHandMovesInTheTickThatCapturedZeroZero) {
  ClockMachine m("01:09:50");
  m.answerOpening("n");
  m.wait(5.1);  // 01:09:55
  m.wait(4.5);  // 01:09:59.6: the tick waits for 01:10:00
  ASSERT_EQ(digitalTime(m), "01:09:59");
  EXPECT_EQ(m.picture().pixel(169, 22), 3) << "minute 9";
  m.wait(0.5);  // 01:10:00.1: the tick of 00 has redrawn the hands, waits for :01
  platform::Picture p = m.picture();
  EXPECT_EQ(p.pixel(169, 22), 0);
  EXPECT_EQ(p.pixel(169, 24), 3) << "minute 10";
}

TEST(Keys, TakenOnePerTickAndOnlyCommandsAct) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(7.2);  // 01:00:07.2
  m.type("xyz");
  m.keys("F1 Up");
  m.type("s");
  // x at 08, y 09, z 10, F1 11, Up 12, s 13.
  m.wait(5.5);
  EXPECT_EQ(digitalTime(m), "01:00:12");
  EXPECT_EQ(clockState().keyText.size(), 2u) << "an extended key: code 0 and its scan code";
  EXPECT_EQ(clockState().keyText[0], 0);
  EXPECT_EQ(clockState().keyText[1], 0x48);
  m.wait(1);
  EXPECT_EQ(m.picture().mode, 2);
  EXPECT_EQ(m.row(1).substr(0, kShellMessage.size()), kShellMessage);
}

TEST(Keys, ShellThenExitDrawsTheSceneAgain) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(6);
  m.type("S");
  ASSERT_TRUE(m.until(ClockMachine::kPrompt));
  const platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 2);
  EXPECT_EQ(m.row(1).substr(0, kShellMessage.size()), kShellMessage);
  EXPECT_EQ(m.row(2).substr(0, ClockMachine::kPrompt.size()), ClockMachine::kPrompt)
      << "the interpreter's prompt below the message";
  m.type("exit\\r");
  ASSERT_TRUE(m.untilCommandEnds());
  ASSERT_TRUE(m.untilScene(0));
  EXPECT_EQ(dispatchMeasures().drawSceneEntries, 2u);
  m.wait(1.5);
  EXPECT_FALSE(m.finished());
  EXPECT_EQ(m.picture().mode, 5);
}

TEST(Keys, EscEndsTheProgramOnABlankTextScreen) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(6.5);
  m.type("\\e");
  EXPECT_FALSE(m.finished()) << "taken at the end of the next tick";
  m.wait(1);
  ASSERT_TRUE(m.finished());
  EXPECT_EQ(m.end(), 0);
  const platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 2);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(m.row(row), std::string(80, ' ')) << row;
}

TEST(Keys, CtrlBreakEndsAtTheNextPrintingOfTheTime) {
  ClockMachine m("01:00:00");
  m.answerOpening("n");
  m.wait(7.3);
  m.keys("Ctrl+Break");
  m.wait(0.6);
  EXPECT_FALSE(m.finished());
  m.wait(0.2);  // past 01:00:08
  ASSERT_TRUE(m.finished());
  EXPECT_EQ(m.end(), 0);
  const platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 5) << "no exit sequence";
  EXPECT_EQ(digitalTime(m), "01:00:07") << "ended before 01:00:08 was written";
}

TEST(Alarm, FiresInTheAlarmMinuteRunsItsCommandAndIsUsedUp) {
  ClockMachine m("01:34:40");
  m.answerOpening("n", "1:35", "echo alarm-ran; read answer");
  m.wait(5.1);
  ASSERT_TRUE(m.until("alarm-ran", 30));
  EXPECT_EQ(m.picture().mode, 2);
  EXPECT_EQ(m.row(1).substr(0, kAlarmMessage.size()), kAlarmMessage);
  EXPECT_EQ(m.row(2).substr(0, 9), "alarm-ran");
  EXPECT_EQ(std::string_view(clockState().tickTime), "01:35:00") << "the first tick of the minute";
  EXPECT_EQ(std::string_view(clockState().alarmTime), "");
  EXPECT_EQ(clockState().alarmEntryLength, 4);
  m.type("\\r");
  ASSERT_TRUE(m.untilCommandEnds());
  ASSERT_TRUE(m.untilScene(0));
  EXPECT_EQ(dispatchMeasures().drawSceneEntries, 2u);
  m.wait(20);
  EXPECT_EQ(m.picture().mode, 5) << "fired once";
  m.type("a");
  m.wait(1);
  EXPECT_EQ(m.row(1).substr(0, 6), "Please") << "no pending alarm to show";
}

TEST(Alarm, WithoutACommandOpensAnInteractiveInterpreter) {
  ClockMachine m("01:00:00");
  m.answerOpening("n", "01:00", "");  // the minute now: fires in the first tick
  m.wait(5.1);
  ASSERT_TRUE(m.until(ClockMachine::kPrompt, 5));
  EXPECT_EQ(m.row(1).substr(0, kAlarmMessage.size()), kAlarmMessage);
  EXPECT_EQ(std::string_view(clockState().tickTime), "01:00:05");
  m.type("exit\\r");
  ASSERT_TRUE(m.untilCommandEnds());
  ASSERT_TRUE(m.untilScene(0));
  m.wait(2);
  EXPECT_EQ(m.picture().mode, 5);
}

// An alarm minute that passes while the dialog waits is missed; the alarm stays set.
TEST(Alarm, MinutePassedInTheDialogIsMissedAndStaysSet) {
  ClockMachine m("01:00:00");
  m.answerOpening("n", "1:01", "true");
  m.wait(40);
  m.type("a");
  m.wait(1);
  ASSERT_TRUE(m.shows("Currently the alarm is set at 01:01"));
  m.wait(80);  // the dialog waits over 01:01
  m.type("1:01\\rtrue\\r");
  m.wait(5.1);
  m.wait(30);
  EXPECT_EQ(dispatchMeasures().drawSceneEntries, 2u) << "one scene after the dialog, none after an alarm";
  EXPECT_EQ(std::string_view(clockState().alarmTime), "01:01");
  EXPECT_EQ(m.picture().mode, 5);
}

}  // namespace
}  // namespace tock
