#include "core/frame.h"

namespace tock {

// Stand-in until the frame is complete: the report is not written yet.
void reportRunError(int errorNumber, std::source_location) { throw ProgramEnded{1, errorNumber}; }

void endProgram() { throw ProgramEnded{0, 0}; }

void checkBreak() {}

bool breakRequested() { return false; }

std::int64_t programCounter(const std::source_location& where) { return where.line(); }

}  // namespace tock
