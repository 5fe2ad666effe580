/*
 * Splits a probe line into an operation's name and its arguments. splitLine cuts at the first
 * blank, and parseArgs then sorts what follows into quoted texts, "-" for an omitted argument,
 * numbers and words. Malformed texts and numbers throw BadLine.
 */
#include "tools/probe_line.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/headless/script.h"

namespace tock::probe {
namespace {

using platform::hexDigit;

// Each digit adds 4 bits, so more than 16 would push the first ones out; the callers pass 4, 8 or
// 16.
std::optional<std::uint64_t> hexValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(d);
  }
  return value;
}

// Demands a digit before or after the point, and one after an exponent sign: "5." and ".5" pass,
// "." and "1e" do not. This also keeps out "inf", "nan" and hex forms that strtold would take.
bool isDecimalLiteral(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == w.size();
}

// Expects rest to start at the opening quote and moves it past the closing one, where parseArgs
// goes on.
Text parseText(std::string_view& rest) {
  std::string bytes;
  rest.remove_prefix(1);  // the opening quote
  while (true) {
    if (rest.empty()) throw BadLine("a text without its closing quote");
    char c = rest.front();
    rest.remove_prefix(1);
    if (c == '"') break;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (rest.empty()) throw BadLine("a lone \\ in a text");
    char e = rest.front();
    rest.remove_prefix(1);
    if (e == '\\' || e == '"') {
      bytes += e;
    } else if (e == 'x' && rest.size() >= 2 && hexDigit(rest[0]) >= 0 && hexDigit(rest[1]) >= 0) {
      // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65, and a third digit would be an
      // ordinary character.
      bytes += static_cast<char>(hexDigit(rest[0]) * 16 + hexDigit(rest[1]));
      rest.remove_prefix(2);
    } else {
      throw BadLine(std::string("unknown escape \\") + e + " in a text");
    }
  }
  if (!rest.empty() && rest.front() != ' ') throw BadLine("no blank after a text");
  // The limit counts decoded bytes, so an escape such as \x41 counts as one.
  if (bytes.size() > 32767) throw BadLine("a text longer than 32,767 bytes");
  return Text(bytes);
}

}  // namespace

std::optional<Number> parseNumber(std::string_view w) {
  // The bits of a float in 8 hex digits: s:3F800000 is 1.0.
  if (w.size() == 10 && w.substr(0, 2) == "s:") {
    auto bits = hexValue(w.substr(2));
    if (!bits) return std::nullopt;
    auto word = static_cast<std::uint32_t>(*bits);
    float single;
    std::memcpy(&single, &word, sizeof single);
    return static_cast<Number>(single);
  }
  // Four digits of sign and exponent, then 16 of significand, as hexOf writes them. The bytes are
  // stored lowest first, so the significand fills bytes 0 to 7 and the exponent follows.
  if (w.size() == 22 && w.substr(0, 2) == "x:") {
    auto top = hexValue(w.substr(2, 4));
    auto significand = hexValue(w.substr(6));
    if (!top || !significand) return std::nullopt;
    unsigned char bytes[sizeof(Number)] = {};
    std::memcpy(bytes, &*significand, 8);
    bytes[8] = static_cast<unsigned char>(*top & 0xFF);
    bytes[9] = static_cast<unsigned char>(*top >> 8);
    Number value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  if (!isDecimalLiteral(w)) return std::nullopt;
  // strtold needs a terminating zero, which a view does not promise.
  std::string s(w);
  return std::strtold(s.c_str(), nullptr);
}

std::vector<Arg> parseArgs(std::string_view text) {
  std::vector<Arg> args;
  while (true) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    Arg arg;
    if (text.front() == '"') {
      arg.kind = Arg::Kind::text;
      arg.text = parseText(text);
    } else {
      std::size_t end = text.find(' ');
      std::string_view w = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end);
      // Tested before the numbers, since a lone "-" would otherwise be refused below as a
      // malformed one.
      if (w == "-") {
        arg.kind = Arg::Kind::omitted;
      } else if (auto number = parseNumber(w)) {
        arg.kind = Arg::Kind::number;
        arg.number = *number;
      } else if ((w[0] >= '0' && w[0] <= '9') || w[0] == '+' || w[0] == '-' || w[0] == '.' ||
                 w.substr(0, 2) == "s:" || w.substr(0, 2) == "x:") {
        // What starts like a number but is none is an error, so a slip such as 12x does not pass
        // as a word.
        throw BadLine("not a number: " + std::string(w));
      } else {
        arg.kind = Arg::Kind::word;
        arg.word = std::string(w);
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

ProbeLine splitLine(std::string_view line) {
  ProbeLine out;
  std::size_t blank = line.find(' ');
  out.name = std::string(line.substr(0, blank));
  // Only the first blank is dropped; parseArgs skips any further ones. Without a blank, rest stays
  // empty.
  if (blank != std::string_view::npos) out.rest = std::string(line.substr(blank + 1));
  return out;
}

}  // namespace tock::probe
