// Rounding to a whole number, ties to even, whatever the numeric unit's mode.
#pragma once

#include <cmath>
#include <cstdint>

namespace tock {

// `value` must be finite and well inside the 64-bit range.
inline std::int64_t roundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double rest = value - below;
  auto whole = static_cast<std::int64_t>(below);
  if (rest > 0.5L || (rest == 0.5L && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace tock
