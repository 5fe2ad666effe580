// textToNumber: the number at the start of a text.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/numbers.h"

namespace tock {
namespace {

// Eighteen digits stay below 10^18 and so fit a 64-bit integer. Digits on both sides of the point
// count, leading zeros included; a longer number reads as 0.
constexpr int kMaxDigits = 18;
constexpr int kMaxExponentDigitsValue = 324;
constexpr int kMaxCombinedExponent = 306;

// 10^0 to 10^306, each the extended value nearest to it (exact up to 10^27).
const std::array<Number, kMaxCombinedExponent + 1>& powersOfTen() {
  // Built once, on the first call. Reading each power from its literal avoids the rounding errors
  // that repeated multiplication by ten would pile up.
  static const auto table = [] {
    std::array<Number, kMaxCombinedExponent + 1> powers{};
    for (int e = 0; e <= kMaxCombinedExponent; ++e) {
      char literal[8];
      std::snprintf(literal, sizeof literal, "1e%d", e);
      powers[e] = std::strtold(literal, nullptr);
    }
    return powers;
  }();
  return table;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  // Larger than any base used here, so a character that is no digit ends the number.
  return 99;
}

// After "&": H hexadecimal, O or Q octal, B binary; anything else is octal and is read
// as the first digit. Signed 16-bit; no digit, or a value beyond 65,535, gives 0.
Number radixNumber(std::string_view t, std::size_t at) {
  unsigned base = 8;
  if (at < t.size()) {
    switch (t[at]) {
      case 'H': case 'h': base = 16; ++at; break;
      case 'O': case 'o': case 'Q': case 'q': base = 8; ++at; break;
      case 'B': case 'b': base = 2; ++at; break;
      default: break;
    }
  }
  std::uint32_t value = 0;
  bool anyDigit = false;
  for (; at < t.size(); ++at) {
    const int digit = digitValue(t[at]);
    if (digit >= static_cast<int>(base)) break;
    anyDigit = true;
    value = value * base + static_cast<unsigned>(digit);
    // Tested after each digit, so the value is at most 65,535 before the next multiplication and
    // cannot overflow 32 bits.
    if (value > 0xFFFF) return 0;
  }
  if (!anyDigit) return 0;
  // The upper half of the range wraps to negative values: "&H7FFF" gives 32767, "&H8000" gives
  // -32768 and "&HFFFF" gives -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

// Reads the digits as one whole number, ignoring the point, and scales once at the end. "12.5E3"
// gives integer 125, one fraction digit and exponent 3, so combined is 2 and the result 125 * 100
// = 12500. Whatever follows the number is ignored.
Number textToNumber(std::string_view t) {
  std::size_t at = 0;
  while (at < t.size() && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n')) ++at;
  if (at < t.size() && t[at] == '&') return radixNumber(t, at + 1);

  bool negative = false;
  if (at < t.size() && (t[at] == '+' || t[at] == '-')) negative = t[at++] == '-';

  std::uint64_t integer = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  auto readDigits = [&](bool fraction) {
    for (; at < t.size() && isDigit(t[at]); ++at) {
      // Counting goes on past the limit while accumulation stops, so integer cannot overflow and
      // the length test below still sees the excess.
      if (++digitCount <= kMaxDigits) integer = integer * 10 + static_cast<unsigned>(t[at] - '0');
      if (fraction) ++fractionDigits;
    }
  };
  readDigits(false);
  if (at < t.size() && t[at] == '.') {
    ++at;
    readDigits(true);
  }
  if (digitCount == 0 || digitCount > kMaxDigits) return 0;

  int exponent = 0;
  if (at < t.size() && (t[at] == 'E' || t[at] == 'e' || t[at] == 'D' || t[at] == 'd')) {
    ++at;
    bool negativeExponent = false;
    if (at < t.size() && (t[at] == '+' || t[at] == '-')) negativeExponent = t[at++] == '-';
    // An exponent letter with no digit after it spoils the whole number instead of ending it: "5E"
    // and "3dogs" both give 0.
    if (at == t.size() || !isDigit(t[at])) return 0;
    for (; at < t.size() && isDigit(t[at]); ++at) {
      exponent = exponent * 10 + (t[at] - '0');
      if (exponent > kMaxExponentDigitsValue) return 0;
    }
    if (negativeExponent) exponent = -exponent;
  }
  const int combined = exponent - fractionDigits;
  // The limit applies after the fraction digits are taken off: "1.5E307" passes with 306, while
  // "1.5E-306" comes to -307 and gives 0.
  if (combined < -kMaxCombinedExponent || combined > kMaxCombinedExponent) return 0;

  // The sign goes onto the whole number, which has no negative zero: "-0" gives +0.
  Number value = static_cast<Number>(integer);
  if (negative && integer != 0) value = -value;
  const Number scale = powersOfTen()[static_cast<std::size_t>(combined < 0 ? -combined : combined)];
  // Negative powers of ten have no exact binary form, so "0.1" is computed as 1 / 10, which rounds
  // only once.
  return combined < 0 ? value / scale : value * scale;
}

}  // namespace tock
