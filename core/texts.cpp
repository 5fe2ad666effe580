/*
 * Compares, joins and cuts texts, reading the operands as views and storing each text result as a
 * new Text. Arguments are checked first, so a bad one is reported before any space is taken and
 * before a negative count could turn into a huge unsigned one.
 */
#include "core/texts.h"

#include <algorithm>
#include <cstring>

#include "core/frame.h"

namespace tock {

Comparison compareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  // memcmp compares as unsigned char: bytes 128 to 255 order after ASCII.
  const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  if (order != 0) return order < 0 ? Comparison::less : Comparison::greater;
  if (a.size() == b.size()) return Comparison::equal;
  return a.size() < b.size() ? Comparison::less : Comparison::greater;
}

Text joinTexts(std::string_view a, std::string_view b) {
  if (a.size() + b.size() > kMaxTextLength) reportRunError(15);
  return Text::joined(a, b);
}

Text leftText(std::string_view t, int n) {
  if (n < 0) reportRunError(5);
  // substr cuts an overlong count down to what the text holds.
  return Text(t.substr(0, static_cast<std::size_t>(n)));
}

Text rightText(std::string_view t, int n) {
  if (n < 0) reportRunError(5);
  // Limited before the subtraction, which would otherwise wrap below zero: n = 5 on a 3-byte text
  // gives m = 3, the whole text.
  const std::size_t m = std::min(static_cast<std::size_t>(n), t.size());
  return Text(t.substr(t.size() - m));
}

Text midText(std::string_view t, int start, int n) {
  if (n < 0 || start < 1) reportRunError(5);
  const auto first = static_cast<std::size_t>(start) - 1;
  // substr throws when its start lies beyond the end, so such a start is answered here.
  if (first >= t.size()) return Text();
  return Text(t.substr(first, static_cast<std::size_t>(n)));
}

int textLength(std::string_view t) { return static_cast<int>(t.size()); }

Text charText(int code) {
  if (code < 0 || code > 255) reportRunError(5);
  const char byte = static_cast<char>(code);
  return Text(std::string_view(&byte, 1));
}

}  // namespace tock
