// What the window's key events become for the PC keyboard. Characters come from SDL's
// text input, so every keyboard layout types what its keys say; keys without text
// (Enter, Esc, the cursor and function keys, the keypad, Ctrl and Alt combinations) come
// from the key-down events, with the PC's codes and scan codes. A key that gives both a
// key-down and text becomes one PC key. Alt+Enter and F11 belong to the window.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_buffer.h"

namespace tock::platform {

struct KeyOutput {
  std::vector<KeyEvent> keys;     // for keyboardEvent, in this order
  bool toggleFullscreen = false;  // a host key: never reaches the program
};

// The PC scan code of the key at an SDL scancode (a key's place, not its label); 0 for
// keys the PC keyboard lacks.
std::uint8_t pcScanOf(SDL_Scancode scancode);

// Events go in as they come; a key-down whose meaning depends on the text that follows
// it (an Alt combination, which AltGr may turn into a character) waits for the end of
// the batch of events that brought it.
class KeyTranslator {
 public:
  KeyOutput keyDown(const SDL_Keysym& key);
  KeyOutput textInput(std::string_view utf8);
  // The events taken together are over (SDL sends a key's text right after its key-down).
  KeyOutput endOfBatch();

 private:
  struct HeldAlt {
    std::optional<KeyEvent> key;  // the Alt combination, if the PC has one
    SDL_Keycode plain = 0;        // the key's own character
    bool altGr = false;           // a right Alt (or mode switch) that may type a character
  };
  void release(KeyOutput& out);

  std::optional<HeldAlt> held_;
  bool swallowText_ = false;    // the key-down gave its key; its text is the same key
  std::uint8_t lastScan_ = 0;  // the scan code of the key whose text may follow
};

}  // namespace tock::platform
