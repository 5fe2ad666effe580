// readLine: the prompt, the line editor and the first field of the typed line.
#pragma once

#include <string_view>

#include "core/text.h"

namespace tock {

constexpr std::size_t kInputLineLength = 255;

// Writes the prompt and "? ", lets the user type a line (codes 32-126, at most 255 of
// them; Backspace and Left erase the last, Esc all; Enter ends), ends the output line
// and gives the line's first field (input_field.h). Looks at the break request before
// every key and while none is waiting. Error 14 when the field cannot be stored.
Text readLine(std::string_view prompt);

}  // namespace tock
