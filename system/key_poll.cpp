#include "system/key_poll.h"

#include <string_view>

#include "core/frame.h"
#include "platform/key_buffer.h"

namespace tock {

Text pollKey() {
  // The poll's two bytes are made first, whether or not a key waits: no room is error 14.
  { Text room(std::string_view("\0\0", 2)); }
  if (!platform::keyWaiting()) return Text();
  checkBreak();
  std::optional<platform::PcKey> key = platform::takeKey();
  if (!key) return Text();
  if (key->code != 0) {
    char code = static_cast<char>(key->code);
    return Text(std::string_view(&code, 1));
  }
  char twoBytes[2] = {0, static_cast<char>(key->scan)};
  return Text(std::string_view(twoBytes, 2));
}

}  // namespace tock
