// The alarm dialog, the alarm command question and the instruction screen: the way
// into the clock scene at start and after every A or R.
#include <chrono>

#include "clock/clock.h"
#include "clock/clock_values.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/character_writer.h"
#include "display/line_input.h"
#include "display/text_screen.h"
#include "system/time_of_day.h"
#include "system/tones.h"

namespace tock {
namespace {

using Comparison::equal;
using Comparison::greater;
using Comparison::less;

void refuseEntry(std::string_view message) {
  beep();
  printText(message);
  printNewline();
}

// Two digits with a leading zero below 10: numberToText writes a blank before them.
Text twoDigits(float value) { return rightText(numberToText(100 + Number{value}), 2); }

// Asks until the entry is empty or a valid hh:mm. A refused attempt leaves its prompt
// and message on the screen; nothing is cleared between attempts.
void askForAlarmTime(ClockState& c) {
  while (true) {
    printText("Please enter alarm time (military xx:xx) or just return for none. ==>");
    c.alarmTime = readLine("");
    c.alarmEntryLength = storeNumber(textLength(c.alarmTime));
    if (numberTest(c.alarmEntryLength, 0) == equal) {
      c.alarmTime = Text{};
      return;
    }
    if (numberTest(c.alarmEntryLength, 3) == less) {
      refuseEntry("Please try again !");
      continue;
    }
    c.alarmHour = storeNumber(textToNumber(leftText(c.alarmTime, 2)));
    c.alarmMinute = storeNumber(textToNumber(rightText(c.alarmTime, 2)));
    // Both sides of an OR are tested.
    bool hourAbove = numberTest(c.alarmHour, 23) == greater;
    bool hourBelow = numberTest(c.alarmHour, 0) == less;
    if (hourAbove || hourBelow) {
      refuseEntry("Invalid hour");
      continue;
    }
    bool minuteAbove = numberTest(c.alarmMinute, 59) == greater;
    bool minuteBelow = numberTest(c.alarmMinute, 0) == less;
    if (minuteAbove || minuteBelow) {
      refuseEntry("Invalid minutes");
      continue;
    }
    c.alarmTime = joinTexts(joinTexts(twoDigits(c.alarmHour), ":"), twoDigits(c.alarmMinute));
    return;
  }
}

void askForAlarmCommand(ClockState& c) {
  if (numberTest(c.alarmEntryLength, 0) != greater) return;
  printText("Upon alarm, shell what program (return only=DOS) ");
  c.alarmCommand = readLine("");
}

// Five seconds by the seconds since midnight, the deadline as a single. The count
// starts again at midnight, so the wait is bounded in elapsed time as well.
void waitFiveSeconds(ClockState& c) {
  using namespace std::chrono_literals;
  c.instructionDeadline = storeNumber(secondsSinceMidnight() + 5);
  const WaitLimit limit = waitLimitFromNow(6s);
  while (numberTest(secondsSinceMidnight(), c.instructionDeadline) == less)
    if (!sleepUntilSecondsSinceMidnight(c.instructionDeadline, limit)) break;
}

// None of the three lines fits from column 20 of the 40-column screen, so each starts
// at column 1 of the row below.
void showInstructionScreen(ClockState& c) {
  clearScreen();
  selectScreenMode(1);
  setColours(4, 1);
  locateCursor(10, 20);
  printText("    Press Esc to terminate program");
  printNewline();
  locateCursor(12, 20);
  printText("Press S to shell to DOS (EXIT to return)");
  printNewline();
  locateCursor(14, 20);
  printText("  Press A or R to set or reset alarm");
  printNewline();
  waitFiveSeconds(c);
}

}  // namespace

Entry alarmSetup() {
  EntryFrame frame;
  ClockState& c = clockState();
  clearScreen();
  setTextWidth(80);
  selectScreenMode(0, 0);
  setColours(7, 0);
  if (numberTest(c.alarmReentry, 1) == equal && !textsEqual(c.alarmTime, "")) {
    printText("Currently the alarm is set at ");
    printText(c.alarmTime);
    printNewline();
  }
  askForAlarmTime(c);
  askForAlarmCommand(c);
  showInstructionScreen(c);
  return Entry::drawScene;
}

}  // namespace tock
