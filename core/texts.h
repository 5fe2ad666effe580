// Operations on texts. Each one that makes a text gives a new one and leaves its
// operands alone; whole-number arguments are the program's 16-bit values.
#pragma once

#include <string_view>

#include "core/comparison.h"
#include "core/text.h"

namespace tock {

// Byte by byte, unsigned; a text that runs out first is the lesser. Never unordered.
Comparison compareTexts(std::string_view a, std::string_view b);
// Error 15 beyond 32,767 bytes (before any space is sought), then 14.
Text joinTexts(std::string_view a, std::string_view b);
// The first / last min(n, length) bytes; error 5 if n < 0.
Text leftText(std::string_view t, int n);
Text rightText(std::string_view t, int n);
// At most n bytes from position start (1-based); empty past the end; error 5 if
// n < 0 or start < 1.
Text midText(std::string_view t, int start, int n = 32767);
int textLength(std::string_view t);
// The one-byte text of code 0 to 255; error 5 otherwise.
Text charText(int code);

}  // namespace tock
