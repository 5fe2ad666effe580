// The terminal taken over for the program's run, through ncurses: its modes (raw keys,
// no echo), the alternate screen, the cursor, the palette where it is redefined; and
// given back exactly as it was on every end, a crash signal included.
//
// While the session is open, what is written to standard error (an error report, a
// note from main about the sound) is held and written after the terminal is given
// back, so that the alternate screen does not swallow it. Standard error that is not
// a terminal is left alone.
//
// Only the thread that opened the session may call its members; the signal handlers
// it installs only set flags and wake the terminal loop (crash signals give the
// terminal back at once and go on to the handler that was there before).
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/screen_writer.h"

namespace tock::platform {

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession() { close(); }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // False with the reason when this terminal cannot be used.
  bool open(std::string& why);
  // Gives everything back and writes what standard error held. Idempotent.
  void close();

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  TerminalCodes codes() const;

  // Writes all of `bytes`. A terminal that has gone away is given up quietly (and the
  // program asked to end).
  void write(std::string_view bytes);

  // What the signal handlers saw since the last call, each taken once.
  bool takeResize();  // true when the size changed
  bool takeSuspend();
  bool takeContinue();
  // SIGTSTP: gives the terminal back and stops; takes it again when continued.
  void suspend();
  // After the process was stopped and continued by someone else: the modes and the
  // screen again. The caller redraws every cell.
  void takeAgain();

 private:
  void readSize();
  int rows_ = 25, columns_ = 80;
  ColourScheme scheme_ = ColourScheme::none;
  int redefinedBase_ = 0;
  bool open_ = false;
  bool gone_ = false;
  void* screen_ = nullptr;  // ncurses' SCREEN
};

}  // namespace tock::platform
