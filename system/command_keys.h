// The keys typed while a command runs: the front end hands them over (diverted from
// the key buffer) and the program thread takes them for the command.
#pragma once

#include <optional>

#include "platform/key_buffer.h"

namespace tock {

// While one lives, key events come here instead of the key buffer, after the keys that
// were waiting there. When it goes, keys nobody took pass on to the key buffer in their
// order: typed-ahead keys are read by whoever reads next, as on the PC.
class CommandKeys {
 public:
  CommandKeys();
  ~CommandKeys();
  CommandKeys(const CommandKeys&) = delete;
  CommandKeys& operator=(const CommandKeys&) = delete;

  std::optional<platform::KeyEvent> take();
};

}  // namespace tock
