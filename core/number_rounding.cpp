// Where an extended value leaves extended precision: a store to single, a whole-number
// argument, a comparison.
#include <cmath>

#include "core/numbers.h"

namespace tock {

float roundToSingle(Number x) {
  if (std::isnan(x)) {
    latchNumericFault(NumericFault::invalid);
    return static_cast<float>(x);
  }
  // Round to nearest gives an infinity exactly when the rounded value overflows; an
  // infinite operand can only come from an overflow nobody latched yet.
  const float single = static_cast<float>(x);
  if (std::isinf(single)) latchNumericFault(NumericFault::overflow);
  return single;
}

float storeNumber(Number x) {
  const float single = roundToSingle(x);
  checkNumberError();
  return single;
}

int toInteger(Number x) {
  const Number whole = std::nearbyint(x);  // the numeric unit rounds to nearest, ties to even
  if (!(whole >= -32768 && whole <= 32767)) {
    latchNumericFault(NumericFault::invalidIntegerStore);
    return -32768;
  }
  return static_cast<int>(whole);
}

Comparison compareNumbers(Number a, Number b) {
  if (std::isnan(a) || std::isnan(b)) {
    latchNumericFault(NumericFault::invalid);
    return Comparison::unordered;
  }
  if (a < b) return Comparison::less;
  return a > b ? Comparison::greater : Comparison::equal;
}

}  // namespace tock
