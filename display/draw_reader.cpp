/*
 * Reads a draw string through a stack of frames, one for each open text with its own position.
 * Only the top frame is read; nextCharacter alone drops a finished one, so numbers, references and
 * expect stop at the end of their text. The number readers return nothing for a missing value and
 * leave it to the caller whether that is an error or a default.
 */
#include "display/draw_reader.h"

#include "core/frame.h"
#include "display/draw_path.h"
#include "display/draw_references.h"
#include "display/rounding.h"

namespace tock {
namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

DrawReader::DrawReader(std::string_view drawString) {
  // Room for the draw string itself and the 32 X texts that may be open above it.
  frames_.reserve(kMaxDrawNesting + 1);
  frames_.push_back(Frame{drawString});
}

int DrawReader::peek() const {
  const Frame& f = frames_.back();
  // The cast keeps bytes from 128 up positive, so none is mistaken for the -1 that marks the end.
  return f.position < f.text.size() ? static_cast<unsigned char>(f.text[f.position]) : -1;
}

void DrawReader::skipBlanks() {
  while (isBlank(peek())) take();
}

std::optional<char> DrawReader::nextCharacter() {
  for (;;) {
    skipBlanks();
    const int c = peek();
    if (c >= 0) {
      take();
      return static_cast<char>(c);
    }
    // The bottom frame is never dropped, so frames_.back() stays valid after the string is
    // exhausted.
    if (frames_.size() == 1) return std::nullopt;
    frames_.pop_back();
  }
}

void DrawReader::expect(char c) {
  skipBlanks();
  if (upper(peek()) != c) reportRunError(5);
  take();
}

std::optional<std::uint32_t> DrawReader::digits() {
  if (!isDigit(peek())) return std::nullopt;
  std::uint32_t value = 0;
  // All digits are taken even when the value stops growing. It reaches at most 65535 * 10 + 9 =
  // 655359, which fits 32 bits.
  for (; isDigit(peek()); take())
    if (value <= 65535) value = value * 10 + static_cast<std::uint32_t>(peek() - '0');
  return value;  // above 65535 when the digits went past it
}

std::optional<DrawReader::Reference> DrawReader::reference() {
  skipBlanks();
  std::uint8_t bytes[3];
  // The bytes are taken raw, since an address byte may equal a blank or a digit. Skipping blanks
  // beforehand cannot eat a type byte: 1, 2, 3, 4 and 8 are not blanks.
  for (auto& b : bytes) {
    const int c = peek();
    if (c < 0) return std::nullopt;
    b = static_cast<std::uint8_t>(c);
    take();
  }
  return Reference{bytes[0], static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8)};
}

std::optional<std::uint32_t> DrawReader::referencedValue() {
  take();  // the "="
  const auto ref = reference();
  if (!ref) return std::nullopt;
  const auto value = referencedNumber(ref->type, ref->address);
  // Out of range (or not a number) counts as missing.
  if (!value || !(*value > -1 && *value < 65536)) return std::nullopt;
  // The edges need a second test after rounding: -0.5 becomes 0 and passes, 65535.5 becomes 65536
  // and is refused.
  const std::int64_t whole = roundHalfEven(*value);
  if (whole < 0 || whole > 65535) return std::nullopt;
  return static_cast<std::uint32_t>(whole);
}

std::optional<std::uint32_t> DrawReader::unsignedNumber() {
  skipBlanks();
  const auto value = peek() == '=' ? referencedValue() : digits();
  if (value && *value > 65535) return std::nullopt;
  return value;
}

std::optional<int> DrawReader::signedNumber() {
  skipBlanks();
  int sign = 1;
  const bool signed_ = peek() == '+' || peek() == '-';
  if (signed_) {
    if (peek() == '-') sign = -1;
    take();
    if (!isDigit(peek()) && peek() != '=') reportRunError(5);
  }
  // A variable holding -3 counts as missing; a minus has to stand before the "=".
  const auto value = peek() == '=' ? referencedValue() : digits();
  if (!value) return std::nullopt;
  if (*value > 32767) reportRunError(5);
  return sign * static_cast<int>(*value);
}

void DrawReader::openReferencedText() {
  const auto ref = reference();
  const Text* text = ref ? referencedText(ref->type, ref->address) : nullptr;
  if (!text || frames_.size() > kMaxDrawNesting) reportRunError(5);
  frames_.push_back(Frame{text->view()});
}

}  // namespace tock
