// numberToText: a number as the program prints it.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/frame.h"
#include "core/numbers.h"

namespace tock {
namespace {

constexpr int kDigits = 16;

class Writer {
 public:
  void put(char c) { text_[size_++] = c; }
  void put(const char* from, int count) {
    for (int i = 0; i < count; ++i) put(from[i]);
  }
  void putWhole(std::uint64_t value) {
    size_ = static_cast<int>(std::to_chars(text_ + size_, text_ + sizeof text_, value).ptr - text_);
  }
  void putExponent(char sign, int exponent) {
    put('E');
    put(sign);
    // Three digits at least; an extended value's exponent may need four.
    size_ += std::snprintf(text_ + size_, sizeof text_ - size_, "%03d", exponent);
  }
  Text text() const { return Text(std::string_view(text_, size_)); }

 private:
  char text_[48];
  int size_ = 0;
};

// The significant digits with trailing zeros dropped: how many stay (at least 1).
int significantCount(const char* digits) {
  int count = kDigits;
  while (count > 1 && digits[count - 1] == '0') --count;
  return count;
}

}  // namespace

Text numberToText(Number x) {
  if (!std::isfinite(x)) reportRunError(6);
  Writer out;
  if (x == 0) {
    out.put(" 0", 2);
    return out.text();
  }
  out.put(std::signbit(x) ? '-' : ' ');
  const Number m = std::fabs(x);
  if (m < 1e16L && m == std::trunc(m)) {
    out.putWhole(static_cast<std::uint64_t>(m));
    return out.text();
  }

  // glibc writes the exact value rounded to 16 significant digits, ties to even. The
  // form is chosen by the rounded value, so a carry into the next power of ten moves
  // it to that decade: 0.09999999999999999999 is " .1", 9999999999999999.5 " 1E+016".
  char scientific[48];  // d.ddddddddddddddde+XXXX
  std::snprintf(scientific, sizeof scientific, "%.*Le", kDigits - 1, m);
  char digits[kDigits];
  digits[0] = scientific[0];
  for (int i = 1; i < kDigits; ++i) digits[i] = scientific[i + 1];
  const int exponent = std::atoi(scientific + kDigits + 2);

  if (exponent >= kDigits || exponent <= -2) {
    const int count = significantCount(digits);
    out.put(digits[0]);
    if (count > 1) {
      out.put('.');
      out.put(digits + 1, count - 1);
    }
    out.putExponent(exponent > 0 ? '+' : '-', std::abs(exponent));
  } else if (exponent == kDigits - 1) {
    out.put(digits, kDigits);
  } else {
    // 0.1 up to 10^15: the digits before the point (none below 1), then the fraction.
    const int whole = exponent + 1;
    out.put(digits, whole);
    const int count = significantCount(digits);
    if (count > whole) {
      out.put('.');
      out.put(digits + whole, count - whole);
    }
  }
  return out.text();
}

}  // namespace tock
