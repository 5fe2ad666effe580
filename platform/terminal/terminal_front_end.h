// The terminal front end: the clock inside the terminal it was started from, also
// over ssh. Text screens as text, graphics screens as half-block pictures, the
// terminal's keys as PC keys (Ctrl+C stands for Ctrl+Break; Ctrl+Z is a key too, while
// SIGTSTP from outside suspends the program and gives the terminal back meanwhile).
//
// How it shows the display (terminal_layout.h, picture_cells.h, terminal_colours.h):
// - 40-column text takes two cells a character where the terminal has 80 columns;
// - blinking characters (attribute bit 7) use the terminal's own blink attribute, so
//   blinking costs no wake-ups; a terminal without one shows them steady;
// - the text cursor is the terminal's cursor, at the program's cursor while the program
//   shows it, in the terminal's own shape (a terminal cannot be asked for its shape, so
//   a changed one could not be given back);
// - colours: direct colour where COLORTERM or terminfo says so, else the sixteen
//   palette entries redefined (and given back), else the nearest of 256, 16 or 8.
//
// For main():
// - call blockEndSignals() first and watchEndSignals(wakeTerminal), set the clock
//   source and the sound, then runTerminal;
// - anything written to standard error while runTerminal runs (the error report, a
//   line about the sound) appears after the terminal has been given back; a message
//   written before runTerminal stays on the normal screen, under the alternate one.
#pragma once

#include "platform/program_thread.h"

namespace tock::platform {

// Standard input and output are a terminal.
bool terminalPossible();

// Runs the program with the terminal as its display and keyboard until it ends; gives
// the program's exit status, or 1 (with one line on standard error) when the terminal
// cannot be used. The terminal is given back as it was found.
int runTerminal(ProgramMain programMain);

// Any thread, also a signal handler: wakes the terminal's loop.
void wakeTerminal();

}  // namespace tock::platform
