// The key commands of the running clock and the three ways out of the loop. The
// sequences call the same screen operations in different orders, each as it stands.
#include "clock/clock.h"
#include "clock/clock_values.h"
#include "core/frame.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "display/character_writer.h"
#include "display/text_screen.h"
#include "system/run_shell.h"

namespace tock {

// Exact, case-sensitive comparison of the whole key text; extended keys are ignored.
std::optional<Entry> keyCommand(std::string_view keyText) {
  if (textsEqual(keyText, "S") || textsEqual(keyText, "s")) return Entry::shellSequence;
  if (textsEqual(keyText, "A") || textsEqual(keyText, "a") || textsEqual(keyText, "R") ||
      textsEqual(keyText, "r")) {
    clockState().alarmReentry = storeNumber(1);
    return Entry::alarmSetup;
  }
  if (textsEqual(keyText, charText(27))) return Entry::exitSequence;
  return std::nullopt;
}

// The alarm fires once: its time is used up, while alarm checking stays on.
Entry alarmSequence() {
  EntryFrame frame;
  ClockState& c = clockState();
  selectScreenMode(0, 0);
  setTextWidth(80);
  setColours(7, 0);
  clearScreen();
  printText("Alarm time !      Type EXIT to return to program.");
  printNewline();
  c.alarmTime = Text{};
  runShell(c.alarmCommand);
  return Entry::drawScene;
}

Entry shellSequence() {
  EntryFrame frame;
  selectScreenMode(0, 0);
  setColours(7, 0);
  setTextWidth(80);
  clearScreen();
  printText("Type EXIT to return to program.");
  printNewline();
  runShell("");
  return Entry::drawScene;
}

void exitSequence() {
  EntryFrame frame;
  setColours(7, 0);  // still on the graphics screen: background 7, palette 0
  selectScreenMode(0, 0);
  setTextWidth(80);
  clearScreen();
  endProgram();
}

}  // namespace tock
