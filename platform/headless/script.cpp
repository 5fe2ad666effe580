/*
 * Turns the text of a script into a list of steps and stops at the first line that does not parse.
 * The first word of a line picks the command, and what follows goes to a parser for escaped text,
 * key names or seconds. Those parsers return nullopt and leave a reason in `why`, which
 * parseScript stores beside the line number. Waits come out as sub-tick counts and keys as
 * finished key events, so a step needs no further parsing.
 */
#include "platform/headless/script.h"

#include <cmath>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/headless/virtual_clock.h"
#include "platform/pc_keys.h"

namespace tock::platform {
namespace {

// Cuts the next word off the front of `rest`, skipping any run of blanks before it. From "  Up
// Down" it returns "Up" and leaves " Down". An empty result means that only blanks were left,
// which is what ends the loop in parseKeyNames.
std::string_view word(std::string_view& rest) {
  std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  std::size_t end = rest.find(' ');
  std::string_view w = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return w;
}

// Just one blank is taken after the command, and further ones belong to the argument: "type  a"
// types a space and then an a. A line that starts with a blank has an empty command and fails as
// unknown.
bool parseLine(std::string_view line, ScriptLine& out, std::string& why) {
  std::size_t blank = line.find(' ');
  std::string_view command = line.substr(0, blank);
  std::string_view rest = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  using Kind = ScriptLine::Kind;
  if (command == "type") {
    out.kind = Kind::type;
    auto keys = parseTypedKeys(rest, why);
    if (!keys) return false;
    out.keys = std::move(*keys);
    return true;
  }
  if (command == "key") {
    out.kind = Kind::key;
    auto keys = parseKeyNames(rest, why);
    if (!keys) return false;
    // parseKeyNames accepts an empty list, so the check has to be made here. `type` has no such
    // check and may yield no keys at all.
    if (keys->empty()) {
      why = "key needs at least one key name";
      return false;
    }
    out.keys = std::move(*keys);
    return true;
  }
  if (command == "wait") {
    out.kind = Kind::wait;
    auto seconds = parseSeconds(rest, why);
    if (!seconds) return false;
    out.subTicks = subTicksOf(*seconds);
    return true;
  }
  if (command == "until") {
    out.kind = Kind::until;
    std::string_view text = rest;
    // "within N" counts only as the last two words.
    std::size_t last = text.rfind(' ');
    // For "Ready within 5", `last` is 12 and `before` is 5, the word between them is "within", and
    // the text shrinks to "Ready". For "within 5" there is no earlier blank, so both words stay as
    // the text to wait for.
    if (last != std::string_view::npos) {
      std::size_t before = text.rfind(' ', last == 0 ? 0 : last - 1);
      std::size_t start = before == std::string_view::npos ? 0 : before + 1;
      if (before != std::string_view::npos && text.substr(start, last - start) == "within") {
        // A bad number after "within" is no error: the words remain part of the text, and the
        // reason is thrown away.
        std::string ignored;
        if (auto limit = parseSeconds(text.substr(last + 1), ignored)) {
          out.within = *limit;
          text = text.substr(0, before);
        }
      }
    }
    auto pc = parseEscapedText(text, why);
    if (!pc) return false;
    if (pc->empty()) {
      why = "until needs a text";
      return false;
    }
    out.text = std::move(*pc);
    return true;
  }
  if (command == "dump" || command == "shot") {
    out.kind = command == "dump" ? Kind::dump : Kind::shot;
    // The whole rest of the line is the name, blanks included.
    std::string_view file = rest;
    if (file.empty()) {
      why = std::string(command) + " needs a file name";
      return false;
    }
    out.file = std::string(file);
    return true;
  }
  if (command == "close") {
    if (!rest.empty()) {
      why = "close takes nothing";
      return false;
    }
    out.kind = Kind::close;
    return true;
  }
  why = "unknown command '" + std::string(command) + "'";
  return false;
}

}  // namespace

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> parseEscapedText(std::string_view text, std::string& why) {
  std::string out;
  while (!text.empty()) {
    char c = text.front();
    if (c == '\\') {
      if (text.size() < 2) {
        why = "a lone \\ at the end";
        return std::nullopt;
      }
      char e = text[1];
      text.remove_prefix(2);
      switch (e) {
        case 'r': out += '\r'; break;
        case 'e': out += '\x1b'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case 'x': {
          if (text.size() < 2 || hexDigit(text[0]) < 0 || hexDigit(text[1]) < 0) {
            why = "\\x needs two hex digits";
            return std::nullopt;
          }
          // "\x1B" gives 1 * 16 + 11 = 27. The byte goes in as it stands, without the mapping that
          // UTF-8 characters get below.
          out += static_cast<char>(hexDigit(text[0]) * 16 + hexDigit(text[1]));
          text.remove_prefix(2);
          break;
        }
        default:
          why = std::string("unknown escape \\") + e;
          return std::nullopt;
      }
      continue;
    }
    // Where char is signed, bytes from 0x80 up are negative and would pass this test as ASCII
    // without the cast.
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      text.remove_prefix(1);
      continue;
    }
    // This branch does not shorten `text` itself; the loop relies on decodeUtf8 to take the bytes
    // it read off the front.
    auto u = decodeUtf8(text);
    if (!u) {
      why = "text is not UTF-8";
      return std::nullopt;
    }
    auto code = pcCodeOf(*u);
    if (!code) {
      why = "a character the PC does not have";
      return std::nullopt;
    }
    out += static_cast<char>(*code);
  }
  return out;
}

std::optional<std::vector<KeyEvent>> parseTypedKeys(std::string_view text, std::string& why) {
  auto codes = parseEscapedText(text, why);
  if (!codes) return std::nullopt;
  std::vector<KeyEvent> keys;
  for (char c : *codes) keys.push_back(keyForCharacter(static_cast<std::uint8_t>(c)));
  return keys;
}

// One unknown name fails the whole list, and the keys found before it are dropped.
std::optional<std::vector<KeyEvent>> parseKeyNames(std::string_view names, std::string& why) {
  std::vector<KeyEvent> keys;
  for (std::string_view name = word(names); !name.empty(); name = word(names)) {
    auto key = keyNamed(name);
    if (!key) {
      why = "unknown key '" + std::string(name) + "'";
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  return keys;
}

std::optional<double> parseSeconds(std::string_view text, std::string& why) {
  std::string s(text);
  char* end = nullptr;
  double value = s.empty() ? NAN : std::strtod(s.c_str(), &end);
  // strtod alone takes too much: the character test turns away signs, exponents, hex, "inf" and
  // leading blanks. "1.2.3" fails because strtod stops at the second dot, and a number too large
  // for a double fails as infinite. The test for empty comes first because `end` is still null
  // then.
  if (s.empty() || end != s.c_str() + s.size() || !(value >= 0) || !std::isfinite(value) ||
      s.find_first_not_of("0123456789.") != std::string::npos) {
    why = "not a number of seconds: '" + s + "'";
    return std::nullopt;
  }
  return value;
}

Script parseScript(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines and comments are skipped, so that the number matches the line in
    // the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A '#' starts a comment only in the first column. A line of blanks is not empty and is
    // reported as an unknown command.
    if (line.empty() || line.front() == '#') continue;
    ScriptLine parsed;
    parsed.number = number;
    std::string why;
    if (!parseLine(line, parsed, why)) {
      // The steps read before the bad line stay in `lines`, so a caller has to look at `error`
      // before using them.
      script.error = ScriptError{number, why};
      return script;
    }
    script.lines.push_back(std::move(parsed));
  }
  return script;
}

}  // namespace tock::platform
