// The PC keyboard's codes: what a typed character or a named key delivers.
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_buffer.h"

namespace tock::platform {

constexpr std::uint8_t kScanBreak = 0x46;

// The key event that types a PC character on a US keyboard (scan code of its key,
// Shift where it needs one). Codes outside 1..126 come with scan code 0, as the PC's
// Alt+keypad entry gives them.
KeyEvent keyForCharacter(std::uint8_t code);

// A named key of the headless script: Enter Esc Backspace Tab Left Right Up Down Home
// End PgUp PgDn Ins Del F1..F10 Ctrl+Break, Ctrl+X and Alt+X for a letter X.
std::optional<KeyEvent> keyNamed(std::string_view name);

// The scan code of a letter's key.
std::uint8_t letterScan(char letter);

}  // namespace tock::platform
