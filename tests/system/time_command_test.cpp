/*
 * Runs the shell's time command with typed answers and checks the rows it leaves on the screen and
 * the time the clock then shows. SetUp stands the clock at 12:34:56.50 and the text position at
 * row 12, so the current time appears on row 12, the first prompt on row 13 and later ones below.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame.h"
#include "display/display_state.h"
#include "platform/clock_source.h"
#include "shell_fixture.h"
#include "system/run_shell.h"

namespace tock::testing {
namespace {

class TimeCommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    clock.setTimeOfDay(12, 34, 56, 50);
    textPosition(12, 1);
  }
  static std::string rowStart(int row, std::size_t length) { return rowText(row).substr(0, length); }
  std::string timeNow() {
    platform::LocalTime t = clock.now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredths);
    return text;
  }
};

TEST_F(TimeCommandTest, EnterAloneKeepsTheTime) {
  runShellTyping("time", "Enter new time: ", keysOf("\r"));
  EXPECT_EQ(rowStart(12, 28), "Current time is 12:34:56.50 ");
  // The prompt itself has 16 characters; the 17th, a blank, shows that Enter left nothing behind
  // it.
  EXPECT_EQ(rowStart(13, 17), "Enter new time:  ");
  EXPECT_EQ(timeNow(), "12:34:56.50");
  // The display state counts from 0, so row 11 and column 0 are the position (12, 1) set before
  // the command.
  EXPECT_EQ(displayState().row, 11);
  EXPECT_EQ(displayState().column, 0);
  EXPECT_FALSE(picture().cursorShown);
}

TEST_F(TimeCommandTest, AValidTimeSetsTheProgramsClock) {
  struct Case {
    const char* typed;
    const char* time;
  } cases[] = {
      {"7:05:09.5\r", "07:05:09.05"},
      {"23\r", "23:00:00.00"},
      {"0:59\r", "00:59:00.00"},
      {"  8:30:15  \r", "08:30:15.00"},
      {"12:3x\b0\r", "12:30:00.00"},  // Backspace takes back a character
  };
  for (const Case& c : cases) {
    // Each case changes the clock, so the next needs the starting time and position set afresh.
    restart();
    clock.setTimeOfDay(12, 34, 56, 50);
    textPosition(12, 1);
    runShellTyping("time", "Enter new time: ", keysOf(c.typed));
    EXPECT_EQ(timeNow(), c.time) << "for " << c.typed;
  }
}

TEST_F(TimeCommandTest, AnInvalidTimeAsksAgain) {
  // Two refused entries each bring a new prompt; the last Enter, alone, ends the command with the
  // time kept.
  runShellTyping("Time", "Enter new time: ", keysOf("25:00\r12:60\r\r"));
  EXPECT_EQ(rowStart(13, 22), "Enter new time: 25:00 ");
  EXPECT_EQ(rowStart(14, 13), "Invalid time ");
  EXPECT_EQ(rowStart(15, 22), "Enter new time: 12:60 ");
  EXPECT_EQ(rowStart(16, 13), "Invalid time ");
  EXPECT_EQ(rowStart(17, 17), "Enter new time:  ");
  EXPECT_EQ(timeNow(), "12:34:56.50");
}

TEST_F(TimeCommandTest, CtrlBreakEndsTheCommandAndKeepsTheTime) {
  std::vector<platform::KeyEvent> keys = keysOf("1:00");
  keys.push_back(ctrlBreak());
  runShellTyping("TIME", "Enter new time: ", keys);
  EXPECT_EQ(rowStart(13, 23), "Enter new time: 1:00^C ");
  EXPECT_EQ(timeNow(), "12:34:56.50");
  // The break was used up by the command and must not stay pending for the program.
  EXPECT_FALSE(breakRequested());
}

}  // namespace
}  // namespace tock::testing
