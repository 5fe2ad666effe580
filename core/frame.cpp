#include "core/frame.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <new>
#include <string>

#include "core/machine_facts.h"
#include "core/numbers.h"
#include "core/program_places.h"
#include "core/text_area.h"
#include "display/character_writer.h"
#include "display/display_state.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "system/run_shell.h"
#include "system/tones.h"

extern char** environ;

namespace tock {
namespace {

constexpr std::uint8_t kBreakScan = 0x46;  // Break shares its key with Scroll Lock

std::atomic<bool> breakRequest{false};
std::atomic<bool> toStandardError{true};
bool endingProgram = false;

// The keyboard handler in front of the key buffer: Ctrl+Break (neither Shift nor Alt)
// becomes the break request and is not passed on.
bool keyboardHandler(const platform::KeyEvent& event) {
  if (event.key.scan == kBreakScan && event.ctrl && !event.shift && !event.alt) {
    breakRequest = true;
    return false;
  }
  return true;
}

// A whole number as numberToText writes it, made without the text area: the report
// must be written even when the area is what ran out.
std::string wholeNumberText(std::int64_t n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n);
}

[[noreturn]] void endWith(int status, int errorNumber) {
  if (!endingProgram) {
    endingProgram = true;
    platform::setEnding(true);
    if (platform::endRequested())
      silenceTones();  // a signal or a closed window does not wait for queued tones
    else
      finishTones();
    endCommands();
    giveBackDisplay();
  }
  throw ProgramEnded{status, errorNumber};
}

// The end handler of the program sleep: SIGTERM, SIGHUP, SIGINT or the window closed.
void endRequested() { endWith(0, 0); }

}  // namespace

void reportErrorsOnStandardError(bool on) { toStandardError = on; }

std::int64_t programCounter(const ProgramPlace& where) { return placeNumber(where); }

void reportRunError(int errorNumber, const char* file, unsigned fileLine) {
  if (int fault = latchedFaultError()) errorNumber = fault;
  clearNumericFault();
  if (endingProgram) throw ProgramEnded{1, errorNumber};
  std::string line = "Error" + wholeNumberText(errorNumber) + " ";
  if (errorNumber < 256) line += " at pgm-ctr:" + wholeNumberText(programCounter({file, fileLine})) + " ";
  writeErrorReport(line);
  if (toStandardError) {
    std::string out = line + "\n";
    ssize_t ignored = write(STDERR_FILENO, out.data(), out.size());
    (void)ignored;
  }
  endWith(1, errorNumber);
}

void endProgram() { endWith(0, 0); }

void checkBreak() {
  if (!breakRequest.exchange(false)) return;
  platform::dropKeys();
  endProgram();
}

bool breakRequested() { return breakRequest.load(); }

void startUp() {
  endingProgram = false;
  platform::setEnding(false);
  setMachineFacts(findMachineFacts(environ));
  platform::installKeyboardHandler(keyboardHandler);
  platform::installEndHandler(endRequested);
  takeOverDisplay();
  resetTones();
  resetTextArea();
  clearNumericFault();
  breakRequest = false;
}

int runProgram(ProgramStep firstStep) {
  try {
    try {
      startUp();
      firstStep();
      endProgram();
    } catch (const std::bad_alloc&) {
      reportRunError(7);
    }
  } catch (const ProgramEnded& ended) {
    return ended.exitStatus;
  }
}

}  // namespace tock
