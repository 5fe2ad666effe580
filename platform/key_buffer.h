// The PC keyboard as the system sees it: key events go through the keyboard handler
// that the system installed, then into a buffer of at most 15 waiting keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tock::platform {

struct PcKey {
  std::uint8_t code = 0;  // character code; 0 for keys without one
  std::uint8_t scan = 0;  // scan code
  bool operator==(const PcKey&) const = default;
};

struct KeyEvent {
  PcKey key;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

constexpr std::size_t kKeyBufferSize = 15;

// Returns true when the key is to be passed on into the buffer.
using KeyboardHandler = bool (*)(const KeyEvent&);
void installKeyboardHandler(KeyboardHandler handler);  // nullptr: every key passes on

// Front ends: a key was pressed. Runs the handler; a passed-on key is dropped when
// 15 keys wait. Wakes the program thread either way.
void keyboardEvent(const KeyEvent& event);

// Where the keys go while a command runs in the program's screen: straight to it,
// bypassing handler and buffer (nullptr: back to the buffer). Called on the front
// end's thread; must not block.
using KeyDiversion = void (*)(const KeyEvent&);
void divertKeys(KeyDiversion diversion);

bool keyWaiting();
std::size_t keysWaiting();
std::optional<PcKey> takeKey();
void dropKeys();
void resetKeyBuffer();

}  // namespace tock::platform
