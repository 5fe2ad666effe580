/*
 * Gives probe operations checked access to the arguments of a line and turns their results into
 * output lines. The typed getters go through at(), so a missing argument or one of the wrong kind
 * ends in BadLine; indexes count from 0, but the messages count from 1.
 */
#include <cstdio>
#include <cstring>

#include "tools/probe_ops.h"

namespace tock::probe {
namespace {

std::string hexOf(Number value) {
  unsigned char bytes[sizeof(Number)] = {};
  // Only 10 bytes carry the value; the rest of a Number is padding. Printed from the highest byte
  // down, 1.0 reads 3FFF8000000000000000.
  std::memcpy(bytes, &value, 10);  // x87 extended: significand, then sign and exponent
  char out[21];
  std::snprintf(out, sizeof out, "%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X", bytes[9], bytes[8], bytes[7],
                bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
  return out;
}

}  // namespace

// A missing argument gives false, not an error, so optional words can be tested directly.
bool Args::isWord(std::size_t i, std::string_view word) const {
  return i < args_.size() && args_[i].kind == Arg::Kind::word && args_[i].word == word;
}

Arg& Args::at(std::size_t i) {
  if (i >= args_.size()) throw BadLine("argument " + std::to_string(i + 1) + " is missing");
  return args_[i];
}

Number Args::number(std::size_t i) {
  Arg& arg = at(i);
  if (arg.kind != Arg::Kind::number) throw BadLine("argument " + std::to_string(i + 1) + " is not a number");
  return arg.number;
}

std::optional<Number> Args::optionalNumber(std::size_t i) {
  // Only absence gives nullopt; an argument of another kind still throws in number().
  if (!has(i)) return std::nullopt;
  return number(i);
}

int Args::whole(std::size_t i) {
  int value = toInteger(number(i));
  checkNumberError();
  return value;
}

std::optional<int> Args::optionalWhole(std::size_t i) {
  if (!has(i)) return std::nullopt;
  return whole(i);
}

std::string_view Args::text(std::size_t i) {
  Arg& arg = at(i);
  if (arg.kind != Arg::Kind::text) throw BadLine("argument " + std::to_string(i + 1) + " is not a text");
  // The view refers to the stored argument and must not outlive it.
  return arg.text.view();
}

void Args::expectAtMost(std::size_t count) {
  if (args_.size() > count) throw BadLine("too many arguments");
}

void Out::number(Number value) {
  char decimal[64];
  // 21 significant digits are enough to tell any two values with a 64-bit significand apart.
  std::snprintf(decimal, sizeof decimal, "%.21Lg", value);
  lines_.push_back("x:" + hexOf(value) + " " + decimal);
  rememberNumber(value);
}

void Out::text(std::string_view bytes) {
  std::string line = "\"";
  // The unsigned type matters: a negative char would be printed as more than two hex digits.
  for (unsigned char c : bytes) {
    if (c < 32 || c > 126 || c == '"' || c == '\\') {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      line += escape;
    } else {
      line += static_cast<char>(c);
    }
  }
  lines_.push_back(line + "\"");
}

void Out::comparison(Comparison c) {
  switch (c) {
    case Comparison::less: lines_.emplace_back("<"); break;
    case Comparison::equal: lines_.emplace_back("="); break;
    case Comparison::greater: lines_.emplace_back(">"); break;
    case Comparison::unordered: lines_.emplace_back("unordered"); break;
  }
}

void Out::raw(std::string_view line) { lines_.emplace_back(line); }

}  // namespace tock::probe
