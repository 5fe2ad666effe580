// The first input field of a typed line: what readLine gives back.
#pragma once

#include <string_view>

namespace tock {

// Leading blanks and tabs are skipped; the field runs to the first comma or the end of
// the line, the comma not included, and keeps the blanks before it.
// A field whose first character is a double quote is a quoted field: it is the text
// between the opening quote and the next one, commas included, without the quotes;
// with no closing quote it runs to the end of the line. What follows the closing quote
// is dropped with the rest of the line.
std::string_view firstInputField(std::string_view line);

}  // namespace tock
