// The opening of the program: starting values, the opening screen, the time command
// and the sound question. The alarm dialog follows (alarm_setup.cpp).
#include "clock/clock.h"
#include "clock/clock_values.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/character_writer.h"
#include "display/line_input.h"
#include "display/text_screen.h"
#include "system/run_shell.h"

namespace tock {

// In this order; each derived value comes from the stored value it names.
void setStartingValues() {
  ClockState& c = clockState();
  c.caseOriginX = storeNumber(158);
  c.caseOriginY = storeNumber(100);
  c.faceX = storeNumber(158);
  c.faceY = storeNumber(30);
  c.rodLeftX = storeNumber(143);
  c.bobLeftX = storeNumber(Number{c.rodLeftX} - 1);
  c.rodRightX = storeNumber(173);
  c.bobRightX = storeNumber(1 + Number{c.rodRightX});
  c.pivotY = storeNumber(60);
  c.rodEndY = storeNumber(145);
  c.bobY = storeNumber(2 + Number{c.rodEndY});
  // The five-decimal 3.14159 is a double literal, not pi.
  c.degToRad = storeNumber(Number{3.14159} / 180);
  c.growthStep = storeNumber(2);
}

namespace {

void showOpeningScreen() {
  hideKeyLine();
  clearScreen();
  setTextWidth(80);
  selectScreenMode(0, 0);
  setColours(15, 0);
  clearScreen();
  locateCursor(8, 25);
  printText("Tockmere");
  printNewline();
  locateCursor(9, 25);
  printText("  ver 1.0   Sept. 17, 1988");
  printNewline();
  setColours(7, 0);
  printNewline();
  printNewline();
}

// Anything but N or n turns tones on, an empty answer too.
void askForSound(ClockState& c) {
  printText("Sound on (Y or N) ");
  c.soundAnswer = readLine("");
  c.soundAnswer = leftText(c.soundAnswer, 1);
  if (!textsEqual(c.soundAnswer, "N") && !textsEqual(c.soundAnswer, "n")) c.soundOn = storeNumber(1);
}

}  // namespace

Entry programStart() {
  EntryFrame frame;
  ClockState& c = clockState();
  setStartingValues();
  showOpeningScreen();
  runShell("time");
  printNewline();
  printNewline();
  askForSound(c);
  return Entry::alarmSetup;
}

}  // namespace tock
