#include <cmath>
#include <limits>

#include "core/numbers.h"

namespace tock {
namespace {

// The numeric unit reduces an angle by multiples of pi/4 only below 2^63.
bool reducible(Number x) { return std::fabs(x) < 0x1p63L; }  // false for NaN and infinities

Number invalidResult() {
  latchNumericFault(NumericFault::invalid);
  return std::numeric_limits<Number>::quiet_NaN();
}

}  // namespace

Number sine(Number x) { return reducible(x) ? std::sin(x) : invalidResult(); }

Number cosine(Number x) { return reducible(x) ? std::cos(x) : invalidResult(); }

Number tangent(Number x) { return reducible(x) ? std::tan(x) : invalidResult(); }

Number arcTangent(Number x) { return std::isnan(x) ? invalidResult() : std::atan(x); }

}  // namespace tock
