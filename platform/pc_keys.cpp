/*
 * Finds the key event for a character code or for a key's name by searching two fixed tables. One
 * lists the character keys with their plain and shifted characters, the other the keys known by
 * name. Ctrl and Alt combinations are not listed but built from the letter's scan code.
 */
#include "platform/pc_keys.h"

#include <array>
#include <cctype>

namespace tock::platform {
namespace {

// Scan codes of the US layout, by the unshifted and shifted characters of each key.
struct KeyRow {
  std::uint8_t scan;
  char plain, shifted;
};
constexpr std::array<KeyRow, 47> kKeys = {{
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},
}};

struct NamedKey {
  std::string_view name;
  std::uint8_t code, scan;
};
constexpr std::array<NamedKey, 24> kNamed = {{
    {"Enter", 13, 0x1C}, {"Esc", 27, 0x01},  {"Backspace", 8, 0x0E}, {"Tab", 9, 0x0F},
    {"Left", 0, 0x4B},   {"Right", 0, 0x4D}, {"Up", 0, 0x48},        {"Down", 0, 0x50},
    {"Home", 0, 0x47},   {"End", 0, 0x4F},   {"PgUp", 0, 0x49},      {"PgDn", 0, 0x51},
    {"Ins", 0, 0x52},    {"Del", 0, 0x53},   {"F1", 0, 0x3B},        {"F2", 0, 0x3C},
    {"F3", 0, 0x3D},     {"F4", 0, 0x3E},    {"F5", 0, 0x3F},        {"F6", 0, 0x40},
    {"F7", 0, 0x41},     {"F8", 0, 0x42},    {"F9", 0, 0x43},        {"F10", 0, 0x44},
}};

}  // namespace

// Matches any plain character, so '1' gives 0x02, while a shifted sign such as '!' is not found.
// The result is 0 when no key matches.
std::uint8_t letterScan(char letter) {
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const KeyRow& row : kKeys)
    if (row.plain == lower) return row.scan;
  return 0;
}

KeyEvent keyForCharacter(std::uint8_t code) {
  KeyEvent event;
  event.key.code = code;
  switch (code) {
    case 13: event.key.scan = 0x1C; return event;
    case 27: event.key.scan = 0x01; return event;
    case 8: event.key.scan = 0x0E; return event;
    case 9: event.key.scan = 0x0F; return event;
    case 32: event.key.scan = 0x39; return event;
    default: break;
  }
  if (code >= 1 && code <= 26) {  // Ctrl and a letter
    // Code 3 gives 'a' + 2 = 'c', hence scan code 0x2E with Ctrl.
    event.key.scan = letterScan(static_cast<char>('a' + code - 1));
    event.ctrl = true;
    return event;
  }
  // 'A' is found as the shifted character of the 'a' key: scan code 0x1E with Shift.
  for (const KeyRow& row : kKeys) {
    if (row.plain == static_cast<char>(code)) {
      event.key.scan = row.scan;
      return event;
    }
    if (row.shifted == static_cast<char>(code)) {
      event.key.scan = row.scan;
      event.shift = true;
      return event;
    }
  }
  return event;  // scan 0: entered on the keypad with Alt
}

// Names must match exactly, case included, but the letter after "Ctrl+" or "Alt+" may be of either
// case.
std::optional<KeyEvent> keyNamed(std::string_view name) {
  for (const NamedKey& key : kNamed)
    if (key.name == name) return KeyEvent{{key.code, key.scan}, false, false, false};
  if (name == "Ctrl+Break") return KeyEvent{{0, kScanBreak}, true, false, false};
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && std::isalpha(static_cast<unsigned char>(name[5]))) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    // 'H' is 72, so Ctrl+H has code 8 like Backspace; the scan code, 0x23 against 0x0E, tells them
    // apart.
    return KeyEvent{{static_cast<std::uint8_t>(letter - 64), letterScan(letter)}, true, false, false};
  }
  // Alt keys carry character code 0, so a reader has to tell them by the scan code.
  if (name.size() == 5 && name.substr(0, 4) == "Alt+" && std::isalpha(static_cast<unsigned char>(name[4])))
    return KeyEvent{{0, letterScan(name[4])}, false, false, true};
  return std::nullopt;
}

}  // namespace tock::platform
