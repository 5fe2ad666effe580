// The frame around the program: start-up, the error report, Ctrl+Break and the end.
#pragma once

#include <cstdint>

namespace tock {

// How the program thread leaves the program: endProgram throws it and the frame's
// start catches it, so every end unwinds through the frame.
struct ProgramEnded {
  int exitStatus = 0;   // 0 for an orderly end, 1 after an error report
  int errorNumber = 0;  // the reported error, 0 for none
};

// A place in the program: the file and line of the failing call.
struct ProgramPlace {
  const char* file = "";
  unsigned line = 0;
};

// Writes "Error n  at pgm-ctr: p " and ends the program. A latched numeric fault is
// reported in place of n. The place defaults to the caller's file and line.
[[noreturn]] void reportRunError(int errorNumber, const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE());

// Restores the machine and ends the program with status 0.
[[noreturn]] void endProgram();

// Acts on a pending break request: clears it, drops every waiting key, ends the program.
void checkBreak();
bool breakRequested();

// The program counter that the report shows for a place: the file's number times
// 65,536 plus the line.
std::int64_t programCounter(const ProgramPlace& where);

// The start-up sequence up to the program's first step: machine facts, handlers, the
// display taken over, tones silent, the text area and every variable fresh.
void startUp();

// Runs the whole program on the calling thread: startUp, then `firstStep`, which
// never returns but through the end. Gives the exit status.
using ProgramStep = void (*)();
int runProgram(ProgramStep firstStep);

// Whether the error report also goes to standard error (not in the probe).
void reportErrorsOnStandardError(bool on);

}  // namespace tock
