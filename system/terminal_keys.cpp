#include "system/terminal_keys.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace tock {
namespace {

TerminalKey named(VTermKey key, int modifiers) {
  return TerminalKey{TerminalKey::Kind::key, key, 0, modifiers};
}

TerminalKey character(char32_t c, int modifiers) {
  return TerminalKey{TerminalKey::Kind::character, VTERM_KEY_NONE, c, modifiers};
}

// Keys without a character code, by scan code: the key and the modifier the scan code
// itself stands for (the PC gives Shift, Ctrl and Alt variants their own codes).
struct ScanEntry {
  std::uint8_t scan;
  VTermKey key;
  int modifiers;
};

constexpr VTermKey function(int n) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + n); }

constexpr std::array<ScanEntry, 37> kEditingKeys = {{
    {0x48, VTERM_KEY_UP, 0},       {0x50, VTERM_KEY_DOWN, 0},       {0x4B, VTERM_KEY_LEFT, 0},
    {0x4D, VTERM_KEY_RIGHT, 0},    {0x47, VTERM_KEY_HOME, 0},       {0x4F, VTERM_KEY_END, 0},
    {0x49, VTERM_KEY_PAGEUP, 0},   {0x51, VTERM_KEY_PAGEDOWN, 0},   {0x52, VTERM_KEY_INS, 0},
    {0x53, VTERM_KEY_DEL, 0},
    {0x8D, VTERM_KEY_UP, VTERM_MOD_CTRL},     {0x91, VTERM_KEY_DOWN, VTERM_MOD_CTRL},
    {0x73, VTERM_KEY_LEFT, VTERM_MOD_CTRL},   {0x74, VTERM_KEY_RIGHT, VTERM_MOD_CTRL},
    {0x77, VTERM_KEY_HOME, VTERM_MOD_CTRL},   {0x75, VTERM_KEY_END, VTERM_MOD_CTRL},
    {0x84, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL}, {0x76, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
    {0x92, VTERM_KEY_INS, VTERM_MOD_CTRL},    {0x93, VTERM_KEY_DEL, VTERM_MOD_CTRL},
    {0x98, VTERM_KEY_UP, VTERM_MOD_ALT},      {0xA0, VTERM_KEY_DOWN, VTERM_MOD_ALT},
    {0x9B, VTERM_KEY_LEFT, VTERM_MOD_ALT},    {0x9D, VTERM_KEY_RIGHT, VTERM_MOD_ALT},
    {0x97, VTERM_KEY_HOME, VTERM_MOD_ALT},    {0x9F, VTERM_KEY_END, VTERM_MOD_ALT},
    {0x99, VTERM_KEY_PAGEUP, VTERM_MOD_ALT},  {0xA1, VTERM_KEY_PAGEDOWN, VTERM_MOD_ALT},
    {0xA2, VTERM_KEY_INS, VTERM_MOD_ALT},     {0xA3, VTERM_KEY_DEL, VTERM_MOD_ALT},
    {0x0F, VTERM_KEY_TAB, VTERM_MOD_SHIFT},   {0x94, VTERM_KEY_TAB, VTERM_MOD_CTRL},
    {0xA5, VTERM_KEY_TAB, VTERM_MOD_ALT},     {0x01, VTERM_KEY_ESCAPE, VTERM_MOD_ALT},
    {0x0E, VTERM_KEY_BACKSPACE, VTERM_MOD_ALT}, {0x1C, VTERM_KEY_ENTER, VTERM_MOD_ALT},
    {0xA6, VTERM_KEY_ENTER, VTERM_MOD_ALT},
}};

// Alt with a character key: the PC delivers only the scan code.
char altCharacter(std::uint8_t scan) {
  constexpr std::string_view kRow1 = "qwertyuiop[]";  // 10h-1Bh
  constexpr std::string_view kRow2 = "asdfghjkl;'`";  // 1Eh-29h
  constexpr std::string_view kRow3 = "\\zxcvbnm,./";  // 2Bh-35h
  constexpr std::string_view kDigits = "1234567890-=";  // 78h-83h
  if (scan >= 0x10 && scan < 0x10 + kRow1.size()) return kRow1[scan - 0x10];
  if (scan >= 0x1E && scan < 0x1E + kRow2.size()) return kRow2[scan - 0x1E];
  if (scan >= 0x2B && scan < 0x2B + kRow3.size()) return kRow3[scan - 0x2B];
  if (scan >= 0x78 && scan < 0x78 + kDigits.size()) return kDigits[scan - 0x78];
  return 0;
}

TerminalKey withoutCharacterCode(std::uint8_t scan, int modifiers) {
  // F1-F10 with their Shift, Ctrl and Alt variants; F11 and F12 likewise.
  constexpr std::array<int, 4> kVariants = {0, VTERM_MOD_SHIFT, VTERM_MOD_CTRL, VTERM_MOD_ALT};
  for (int v = 0; v < 4; ++v) {
    int first = v == 0 ? 0x3B : 0x54 + (v - 1) * 10;
    if (scan >= first && scan < first + 10) return named(function(scan - first + 1), modifiers | kVariants[v]);
    int f11 = 0x85 + v * 2;
    if (scan == f11 || scan == f11 + 1) return named(function(scan - f11 + 11), modifiers | kVariants[v]);
  }
  for (const ScanEntry& entry : kEditingKeys)
    if (entry.scan == scan) return named(entry.key, modifiers | entry.modifiers);
  if (scan == 0x03) return character(0, 0);  // Ctrl+2: the NUL character
  if (char c = altCharacter(scan)) {
    if ((modifiers & VTERM_MOD_SHIFT) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return character(static_cast<unsigned char>(c), (modifiers & ~VTERM_MOD_SHIFT) | VTERM_MOD_ALT);
  }
  return TerminalKey{};
}

}  // namespace

bool isCtrlBreak(const platform::KeyEvent& event) { return event.key.scan == 0x46 && event.ctrl; }

TerminalKey terminalKeyOf(const platform::KeyEvent& event) {
  int modifiers = (event.shift ? VTERM_MOD_SHIFT : 0) | (event.ctrl ? VTERM_MOD_CTRL : 0) |
                  (event.alt ? VTERM_MOD_ALT : 0);
  std::uint8_t code = event.key.code, scan = event.key.scan;
  // 0E0h is the enhanced keyboard's code for its separate cursor keys.
  if (code == 0 || (code == 0xE0 && scan != 0)) return withoutCharacterCode(scan, modifiers);
  // The keys a terminal names; the rest send their character, control codes as they are.
  // Shift and Ctrl are already in the PC's code; a terminal would make escape sequences
  // of them that a shell does not read.
  int alt = modifiers & VTERM_MOD_ALT;
  if (code == 13) return named(VTERM_KEY_ENTER, alt);
  if (code == 8 && scan == 0x0E) return named(VTERM_KEY_BACKSPACE, alt);
  if (code == 127 && scan == 0x0E) return character(8, alt);  // Ctrl+Backspace
  if (code == 9 && scan == 0x0F) return named(VTERM_KEY_TAB, alt);
  if (code == 27 && scan == 0x01) return named(VTERM_KEY_ESCAPE, alt);
  if (code < 32 || code == 127) return character(code, alt);
  return character(platform::unicodeOf(code), alt);
}

}  // namespace tock
