// The program's calling pattern for tests of values: a numeric test is compareNumbers,
// checkNumberError and a branch; a text test compares for equality only.
#pragma once

#include <string_view>

#include "core/numbers.h"
#include "core/texts.h"

namespace tock {

inline Comparison numberTest(Number a, Number b) {
  Comparison result = compareNumbers(a, b);
  checkNumberError();
  return result;
}

inline bool textsEqual(std::string_view a, std::string_view b) {
  return compareTexts(a, b) == Comparison::equal;
}

}  // namespace tock
