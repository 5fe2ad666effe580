// The PC character set (code page 437 as the PC displays it) and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tock::platform {

char32_t unicodeOf(std::uint8_t code);
// The PC code of a Unicode character, if the set has it.
std::optional<std::uint8_t> pcCodeOf(char32_t u);

void appendUtf8(std::string& out, char32_t u);
// A cell's character as dumps show it: codes 0, 32 and 255 as a blank.
void appendShownCharacter(std::string& out, std::uint8_t code);
// Takes one UTF-8 character off the front of `in`; nullopt (and `in` unchanged) for a
// malformed or incomplete sequence.
std::optional<char32_t> decodeUtf8(std::string_view& in);

}  // namespace tock::platform
