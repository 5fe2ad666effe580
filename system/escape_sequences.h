// A command's output on its way to libvterm: escape sequences and control strings are
// handed over whole. libvterm 0.1.4 reads past its input when a string ends in an
// ESC, a control and "\"; it crashes on a status request (DECRQSS) for a setting it
// does not know and on a sequence of more than 16 sub-parameters; and it loops for ever
// on a repeat (REP) with no character of width to repeat. None of these can happen to
// what comes out of here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tock {

class EscapeSequences {
 public:
  using Sink = std::function<void(std::string_view)>;

  // Passes the output on to `pass` with each escape sequence in one piece and each
  // control string whole and ended by ST; sequences may be split between calls.
  // Controls met inside a sequence act at once, as a terminal has them act, so they go
  // on ahead of it. A status request libvterm does not know is answered here, through
  // `answer`, as a terminal answers one it does not know. A repeat becomes the repeated
  // character, written out (no more often than it takes to fill the screen and come to
  // the same column).
  void filter(std::string_view output, const Sink& pass, const Sink& answer);

 private:
  enum class State { text, escape, sequence, string, stringEscape };
  enum class Kind { command, device, ignored };  // OSC; DCS; SOS, PM, APC

  void endString(const Sink& pass, const Sink& answer);
  void endSequence(char final, const Sink& pass);
  void rememberLastCharacter(std::string_view text);

  State state_ = State::text;
  Kind kind_ = Kind::ignored;
  std::string held_;  // the escape sequence so far, or the control string's contents
  bool overlong_ = false;
  std::string lastCharacter_;  // the last printable character passed, when one a repeat may repeat
  std::string partial_;        // the beginning of a character not yet complete
};

}  // namespace tock
