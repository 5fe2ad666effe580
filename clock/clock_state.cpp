/*
 * Keeps the one clock state, shared by reference and reset whole.
 */
#include "clock/clock_state.h"

namespace tock {
namespace {

ClockState state;

}  // namespace

ClockState& clockState() { return state; }

void resetClockState() { state = ClockState{}; }

}  // namespace tock
