// The characters of a command's output as libvterm is given them: well-formed UTF-8,
// whole. libvterm 0.1.4 takes a character cut between two writes for two wrong ones,
// lets controls act in the middle of a character and completes it after them, and
// moves the cursor back (off the screen at its left edge) for a C1 control written as
// a character (U+0080-U+009F).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tock {

class TerminalText {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Passes the bytes on to `pass`: a character unfinished at the end waits for the
  // rest; a malformed one, or one that a control cuts short, becomes U+FFFD; C1
  // controls are left out, as a terminal shows nothing for them.
  void filter(std::string_view bytes, const Sink& pass);

 private:
  std::string held_;  // the beginning of a character that the last bytes cut off
};

}  // namespace tock
