/*
 * Keeps one pending numeric fault for the whole program: arithmetic latches it and carries on, and
 * checkNumberError later turns it into a run error.
 */
#include <atomic>

#include "core/frame.h"
#include "core/numbers.h"

namespace tock {
namespace {

// Set from any thread that computes; read and cleared in the program's order.
std::atomic<NumericFault> latched{NumericFault::none};

int errorOf(NumericFault f) noexcept {
  switch (f) {
    case NumericFault::none: return 0;
    case NumericFault::overflow: return 6;
    case NumericFault::zeroDivide: return 11;
    case NumericFault::invalidIntegerStore: return 6;
    case NumericFault::invalidDivision: return 11;
    case NumericFault::invalid: return 5;
  }
  return 5;
}

}  // namespace

void latchNumericFault(NumericFault f) {
  NumericFault expected = NumericFault::none;
  // Succeeds only from `none`, so an overflow followed by an invalid operation still reports 6.
  latched.compare_exchange_strong(expected, f);
}

int latchedFaultError() noexcept { return errorOf(latched.load()); }

void clearNumericFault() noexcept { latched.store(NumericFault::none); }

void checkNumberError() {
  // One exchange reads and clears; a separate load and store could wipe a fault latched in
  // between.
  const int error = errorOf(latched.exchange(NumericFault::none));
  if (error != 0) reportRunError(error);
}

}  // namespace tock
