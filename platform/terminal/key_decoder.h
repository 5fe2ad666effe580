// What the terminal's keys send, as the PC keys they stand for: UTF-8 characters,
// control bytes and the escape sequences of the common terminals (xterm and its
// modifiers, rxvt, the Linux console). Pure: bytes in, key events out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_buffer.h"

namespace tock::platform {

class KeyDecoder {
 public:
  // Decodes `bytes` after what is pending. A sequence that may still go on (a lone
  // Esc, the start of an escape sequence or of a UTF-8 character) stays pending.
  void feed(std::string_view bytes, std::vector<KeyEvent>& out);
  bool pending() const { return !pending_.empty(); }
  // No more bytes came in time: a lone Esc is the Esc key, Esc and one character is
  // Alt with that character; a cut-off sequence is dropped.
  void flush(std::vector<KeyEvent>& out);

 private:
  std::string pending_;
};

}  // namespace tock::platform
