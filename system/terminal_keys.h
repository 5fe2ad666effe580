// PC keys as a terminal sends them: which terminal key or character a key event is.
#pragma once

#include <vterm_keycodes.h>

#include "platform/key_buffer.h"

namespace tock {

struct TerminalKey {
  enum class Kind { none, key, character };
  Kind kind = Kind::none;
  VTermKey key = VTERM_KEY_NONE;  // Kind::key
  char32_t character = 0;         // Kind::character: Unicode; below 32 a control character
  int modifiers = VTERM_MOD_NONE;
  bool operator==(const TerminalKey&) const = default;
};

// Ctrl+Break: scan code 46h with Ctrl.
bool isCtrlBreak(const platform::KeyEvent& event);

TerminalKey terminalKeyOf(const platform::KeyEvent& event);

}  // namespace tock
