// A stand-in program for the terminal front end's tests and measurements: known text
// screens and a four-colour picture that changes once a second as the clock's does,
// drawn through the display services, on the real frame (Esc, Ctrl+Break, errors).
//
//   terminal_driver [text|clock]
//
// Text screen keys: Esc ends, e reports error 5, g shows the clock picture, f the
// 40-column text, k crashes (SIGSEGV), w clears the screen ten times in a row, each
// after writing "Wipe-step-N" on row N; any other key is described on row 8.
// Clock picture keys: Esc ends, t back to the text screen. TOCK_DRIVER_PIDFILE names a
// file that gets the process id.
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "core/frame.h"
#include "display/character_writer.h"
#include "display/graphics.h"
#include "display/text_screen.h"
#include "platform/clock_source.h"
#include "platform/display_memory.h"
#include "platform/end_signals.h"
#include "platform/font.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "platform/system_clock.h"
#include "platform/terminal/terminal_front_end.h"

namespace {

using namespace tock;
using platform::Wake;

std::string scene = "text";

std::string timeText() {
  platform::LocalTime t = platform::clockSource().now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

void printAt(int row, int column, const std::string& text) {
  locateCursor(row, column);
  printText(text);
}

std::string describe(const platform::PcKey& key) {
  char text[64];
  std::snprintf(text, sizeof text, "Last key: code=%3d scan=0x%02X   ", key.code, key.scan);
  return text;
}

void clockScene();

void showCursorAt(int row, int column) {
  platform::DisplayMemory::Access access(platform::display());
  access.setCursorPosition(row, column);
  access.setCursorShown(true);
}

void fortyColumns() {
  selectScreenMode(0, 1);
  setTextWidth(40);
  setColours(14, 1);
  printAt(2, 1, "Forty columns");
  while (true) {
    checkBreak();
    while (auto key = platform::takeKey())
      if (key->code == 27) endProgram();
    platform::sleepProgram(Wake::untilNotified());
  }
}

void wipes() {
  for (int step = 1; step <= 10; ++step) {
    clearScreen();
    printAt(step, 1, "Wipe-step-" + std::to_string(step));
  }
  clearScreen();
  printAt(1, 1, "Wipes-done");
}

void textScene() {
  selectScreenMode(0, 1);
  setColours(7, 0);
  clearScreen();
  setColours(15, 0);
  printAt(1, 1, "Tockmere terminal driver");
  setColours(15, 1);
  printAt(3, 1, "Bright white on blue");
  setColours(6, 3);
  printAt(4, 1, "Brown on cyan");
  setColours(20, 0);
  printAt(5, 1, "Blinking red");
  setColours(7, 0);
  printAt(6, 1, "\x01\x03\xB0\xB1\xB2\xDB\xC4\xCD\x82\xE1");
  showCursorAt(11, 4);
  std::string shown;
  while (true) {
    checkBreak();
    while (auto key = platform::takeKey()) {
      checkBreak();
      if (key->code == 27) endProgram();
      if (key->code == 'e') reportRunError(5);
      if (key->code == 'k') std::raise(SIGSEGV);
      if (key->code == 'g') clockScene();
      if (key->code == 'f') fortyColumns();
      if (key->code == 'w') wipes();
      printAt(8, 1, describe(*key));
      showCursorAt(11, 4);
    }
    if (timeText() != shown) {
      shown = timeText();
      printAt(10, 1, shown);
      showCursorAt(11, 4);
    }
    platform::sleepProgram(Wake::nextSecond());
  }
}

// The picture: a case, a face, a thin line, a green square, a pendulum that changes
// side and a second hand that moves every second, and the time at row 22, column 17.
void drawHand(int second, int colour) {
  const double angle = second * 6.0 * M_PI / 180.0;
  drawLine(160, 70, 160 + 35 * std::sin(angle), 70 - 30 * std::cos(angle), colour);
}

void drawPendulum(bool left, int colour) {
  const int x = left ? 140 : 170;
  drawLine(x, 130, x + 10, 150, colour, true);
}

void clockScene() {
  selectScreenMode(1);
  setColours(1, 0);  // background blue; green, red, brown
  clearScreen();
  drawLine(110, 20, 210, 180, 3, true);
  drawCircle(160, 70, 40, 2);
  drawLine(300, 10, 300, 190, 3);
  for (int y = 20; y < 30; ++y) drawLine(20, y, 29, y, 1);
  int second = -1;
  bool left = true;
  std::string shown;
  while (true) {
    const std::string now = timeText();
    if (now != shown) {
      if (second >= 0) drawHand(second, 0);
      drawPendulum(left, 0);
      left = !left;
      drawPendulum(left, 3);
      second = std::stoi(now.substr(6));
      drawHand(second, 1);
      printAt(22, 17, now);
      shown = now;
    }
    while (auto key = platform::takeKey()) {
      checkBreak();
      if (key->code == 27) endProgram();
      if (key->code == 't') textScene();
    }
    checkBreak();
    platform::sleepProgram(Wake::nextSecond());
  }
}

void firstStep() {
  if (scene == "clock") clockScene();
  textScene();
}

int driverMain() { return runProgram(firstStep); }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) scene = argv[1];
  std::string fontError;
  if (!platform::loadFont(platform::defaultFontPath(), fontError)) {
    std::fprintf(stderr, "terminal_driver: %s\n", fontError.c_str());
    return 1;
  }
  if (const char* pidFile = std::getenv("TOCK_DRIVER_PIDFILE")) std::ofstream(pidFile) << getpid() << "\n";
  if (!platform::terminalPossible()) {
    std::fprintf(stderr, "terminal_driver: standard input and output must be a terminal\n");
    return 1;
  }
  platform::SystemClock clock;
  platform::setClockSource(&clock);
  platform::blockEndSignals();
  platform::watchEndSignals(platform::wakeTerminal);
  const int status = platform::runTerminal(driverMain);
  platform::stopWatchingEndSignals();
  platform::setClockSource(nullptr);
  return status;
}
