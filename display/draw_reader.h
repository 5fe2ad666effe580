// Reading a draw string: its characters, blanks and numbers, and the X texts it opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tock {

class DrawReader {
 public:
  explicit DrawReader(std::string_view drawString);

  // The next character that is no blank, after the end of an X text in the text that
  // opened it; nothing when the draw string is exhausted.
  std::optional<char> nextCharacter();

  // Within the text being read: -1 at its end.
  int peek() const;
  void take() { ++frames_.back().position; }
  void skipBlanks();
  // Blanks, then `c` (either case); error 5 when it is not there.
  void expect(char c);

  // Digits (or "=" and a reference), 0 to 65535; nothing when missing or larger.
  std::optional<std::uint32_t> unsignedNumber();
  // An optional sign directly followed by digits (or "=" and a reference); nothing when
  // missing. Error 5 for a sign without digits or a magnitude above 32767.
  std::optional<int> signedNumber();
  // The reference after X: its text is read next, then this one goes on.
  void openReferencedText();

 private:
  struct Frame {
    std::string_view text;
    std::size_t position = 0;
  };
  std::optional<std::uint32_t> digits();
  std::optional<std::uint32_t> referencedValue();
  // The three bytes of a reference: type and address; nothing when the text ends first.
  struct Reference {
    std::uint8_t type;
    std::uint16_t address;
  };
  std::optional<Reference> reference();

  std::vector<Frame> frames_;
};

}  // namespace tock
