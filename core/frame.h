// The frame around the program: the error report, Ctrl+Break and the orderly end.
#pragma once

#include <cstdint>
#include <source_location>

namespace tock {

// How the program thread leaves the program: endProgram throws it and the frame's
// start catches it, so every end unwinds through the frame.
struct ProgramEnded {
  int exitStatus = 0;   // 0 for an orderly end, 1 after an error report
  int errorNumber = 0;  // the reported error, 0 for none
};

// Writes "Error n  at pgm-ctr: p " and ends the program. A latched numeric fault is
// reported in place of n.
[[noreturn]] void reportRunError(int errorNumber,
                                 std::source_location where = std::source_location::current());

// Restores the machine and ends the program with status 0.
[[noreturn]] void endProgram();

// Acts on a pending break request: clears it, drops every waiting key, ends the program.
void checkBreak();
bool breakRequested();

// The program counter that the report shows for a place: the file's number times
// 65,536 plus the line.
std::int64_t programCounter(const std::source_location& where);

}  // namespace tock
