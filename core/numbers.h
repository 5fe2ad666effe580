// Numbers: every numeric variable is a single; every expression is evaluated in
// Number (80-bit extended on x86-64), round to nearest, ties to even, and rounded to
// single only when stored. Numeric faults are latched and raised by checkNumberError.
#pragma once

#include <limits>
#include <string_view>

#include "core/comparison.h"
#include "core/text.h"

namespace tock {

using Number = long double;
static_assert(std::numeric_limits<Number>::digits == 64, "numbers need the 80-bit extended format");

// " 0", " 7", "-1", " .5", " 100.3000000119209", " 6.25E-002", " 1E+016": 16 significant
// digits of the exact value. Error 6 for an infinity or a NaN.
Text numberToText(Number x);
// The number at the start of a text, radix forms included; 0 when none is readable.
Number textToNumber(std::string_view t);

// Nearest whole number, ties to even. Outside -32,768 to 32,767, or NaN: latches a fault
// (error 6) and gives -32,768, the integer indefinite.
int toInteger(Number x);
// NaN on either side: unordered, and latches an invalid fault (error 5).
Comparison compareNumbers(Number a, Number b);

// Radians. sine, cosine and tangent of an angle of magnitude 2^63 or more (or NaN or
// infinite) latch an invalid fault (error 5) and give NaN; so does arcTangent of NaN.
Number sine(Number x);
Number cosine(Number x);
Number tangent(Number x);
Number arcTangent(Number x);

// The store's rounding to single: an infinite or too large value latches an overflow
// (error 6), a NaN an invalid fault (error 5).
float roundToSingle(Number x);
// A program's numeric assignment: roundToSingle, then checkNumberError.
float storeNumber(Number x);

enum class NumericFault { none, overflow, zeroDivide, invalidIntegerStore, invalidDivision, invalid };

// The first fault latched stays until raised; later ones are dropped.
void latchNumericFault(NumericFault f);
int latchedFaultError() noexcept;  // 6, 11 or 5 for the latched fault; 0 when none
void clearNumericFault() noexcept;
// Raises the latched fault through reportRunError, clearing it; returns when none.
void checkNumberError();

}  // namespace tock
