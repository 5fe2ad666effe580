/*
 * Turns SDL key presses and text input into PC key codes. A key press is tried as a fullscreen
 * switch, a special key, a Ctrl combination and an Alt combination, in that order; what remains is
 * a character, which is taken from the text event that follows. A right Alt press can mean either,
 * so it is held until its text, the next key press or the end of the batch decides. The calls
 * share the held key, a flag that drops unwanted text and the last scan code, so events must be
 * passed on in the order they arrived.
 */
#include "platform/sdl/key_translation.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace tock::platform {
namespace {

struct Modifiers {
  bool ctrl, shift, leftAlt, altGr;
  bool alt() const { return leftAlt || altGr; }
};

Modifiers modifiersOf(const SDL_Keysym& key) {
  const Uint16 mod = key.mod;
  // AltGr may arrive as right Alt or as the Mode modifier, depending on the system's layout.
  return {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_LALT) != 0,
          (mod & (KMOD_RALT | KMOD_MODE)) != 0};
}

KeyEvent pcKey(std::uint8_t code, std::uint8_t scan, const Modifiers& m) {
  return KeyEvent{PcKey{code, scan}, m.ctrl, m.shift, m.alt()};
}

// The PC's codes for Ctrl with a cursor or editing key (the keyboard's basic set).
std::optional<std::uint8_t> ctrlNavigationScan(std::uint8_t scan) {
  switch (scan) {
    case 0x4B: return 0x73;  // Left
    case 0x4D: return 0x74;  // Right
    case 0x47: return 0x77;  // Home
    case 0x4F: return 0x75;  // End
    case 0x49: return 0x84;  // PgUp
    case 0x51: return 0x76;  // PgDn
    default: return std::nullopt;
  }
}

// Keypad 5 (0x4C) has no navigation meaning. With Ctrl, keys not in the table above, such as Up or
// Insert, give nothing, and neither does anything with Alt.
std::optional<KeyEvent> navigationKey(std::uint8_t scan, const Modifiers& m) {
  if (m.alt()) return std::nullopt;
  if (!m.ctrl) return scan == 0x4C ? std::nullopt : std::optional(pcKey(0, scan, m));
  if (auto ctrlScan = ctrlNavigationScan(scan)) return pcKey(0, *ctrlScan, m);
  return std::nullopt;
}

bool isKeypadNumber(SDL_Scancode sc) {
  // SDL orders the keypad digits 1 to 9 and then 0, so KP_0 is the upper end of the range.
  return (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) || sc == SDL_SCANCODE_KP_PERIOD;
}

char keypadCharacter(SDL_Scancode sc) {
  if (sc == SDL_SCANCODE_KP_PERIOD) return '.';
  // Must come before the subtraction: KP_0 follows KP_9, and '1' + 9 would be ':'.
  if (sc == SDL_SCANCODE_KP_0) return '0';
  return static_cast<char>('1' + (sc - SDL_SCANCODE_KP_1));
}

// Keys that are not characters of the layout. True when the key is one of them; its PC
// key, if it has one with these modifiers, goes into `out`.
bool specialKey(const SDL_Keysym& key, const Modifiers& m, KeyOutput& out) {
  const SDL_Scancode sc = key.scancode;
  const std::uint8_t scan = pcScanOf(sc);
  std::optional<KeyEvent> result;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    const int i = sc - SDL_SCANCODE_F1;
    // Each modifier has its own run of ten scan codes, and Alt wins over Ctrl, Ctrl over Shift:
    // Shift+F3 is 0x54 + 2 = 0x56.
    const int base = m.alt() ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    result = pcKey(0, static_cast<std::uint8_t>(base + i), m);
  } else if (isKeypadNumber(sc)) {
    // Shift reverses NumLock: with NumLock on, keypad 7 types '7', and Shift with it gives Home
    // (code 0, scan 0x47).
    const bool numeric = ((key.mod & KMOD_NUM) != 0) != m.shift;
    if (numeric && !m.ctrl && !m.alt())
      result = pcKey(static_cast<std::uint8_t>(keypadCharacter(sc)), scan, m);
    else
      result = navigationKey(scan, m);
  } else {
    switch (sc) {
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
        // Alt+Enter does not get this far; keyDown takes it for the fullscreen switch.
        result = pcKey(m.ctrl ? 10 : 13, 0x1C, m);
        break;
      case SDL_SCANCODE_ESCAPE:
        if (!m.alt()) result = pcKey(27, 0x01, m);
        break;
      case SDL_SCANCODE_BACKSPACE:
        if (!m.alt()) result = pcKey(m.ctrl ? 127 : 8, 0x0E, m);
        break;
      case SDL_SCANCODE_TAB:
        // Shift+Tab has no character, so it is code 0 and is told by its scan code.
        if (!m.alt() && !m.ctrl) result = pcKey(m.shift ? 0 : 9, 0x0F, m);
        break;
      case SDL_SCANCODE_SPACE:
        // Sent with any modifiers. As the key is complete here, keyDown leaves its text event to
        // be swallowed, or the space would be typed twice.
        result = pcKey(32, 0x39, m);
        break;
      case SDL_SCANCODE_INSERT: case SDL_SCANCODE_HOME: case SDL_SCANCODE_PAGEUP:
      case SDL_SCANCODE_DELETE: case SDL_SCANCODE_END: case SDL_SCANCODE_PAGEDOWN:
      case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_LEFT: case SDL_SCANCODE_DOWN: case SDL_SCANCODE_UP:
        result = navigationKey(scan, m);
        break;
      case SDL_SCANCODE_KP_MINUS: case SDL_SCANCODE_KP_PLUS:
      case SDL_SCANCODE_KP_MULTIPLY: case SDL_SCANCODE_KP_DIVIDE: {
        const char c = sc == SDL_SCANCODE_KP_MINUS ? '-' : sc == SDL_SCANCODE_KP_PLUS ? '+'
                     : sc == SDL_SCANCODE_KP_MULTIPLY ? '*' : '/';
        if (!m.ctrl && !m.alt()) result = pcKey(static_cast<std::uint8_t>(c), scan, m);
        break;
      }
      case SDL_SCANCODE_PAUSE:
      case SDL_SCANCODE_SCROLLLOCK:
        // Ctrl+Break: the frame's keyboard handler makes it the break request.
        if (m.ctrl) result = pcKey(0, kScanBreak, m);
        break;
      // Known keys without a PC key: returning true with nothing in `out` keeps them away from the
      // Ctrl and Alt tables.
      case SDL_SCANCODE_F11: case SDL_SCANCODE_F12:
      case SDL_SCANCODE_CAPSLOCK: case SDL_SCANCODE_NUMLOCKCLEAR: case SDL_SCANCODE_PRINTSCREEN:
      case SDL_SCANCODE_APPLICATION: case SDL_SCANCODE_MENU:
        break;
      default:
        // The eight modifier keys are contiguous in SDL, from left Ctrl to right GUI.
        if (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) break;  // modifiers alone
        return false;
    }
  }
  if (result) out.keys.push_back(*result);
  return true;
}

std::optional<KeyEvent> ctrlCombination(SDL_Keycode sym, const Modifiers& m) {
  // The code is the letter's place in the alphabet: Ctrl+C gives 'c' - 'a' + 1 = 3. `sym` follows
  // the user's layout, so the scan code is looked up from the letter and not from the key's
  // position.
  if (sym >= 'a' && sym <= 'z')
    return pcKey(static_cast<std::uint8_t>(sym - 'a' + 1), letterScan(static_cast<char>(sym)), m);
  switch (sym) {
    case '[': return pcKey(27, 0x1A, m);
    case '\\': return pcKey(28, 0x2B, m);
    case ']': return pcKey(29, 0x1B, m);
    case '6': return pcKey(30, 0x07, m);
    case '-': return pcKey(31, 0x0C, m);
    // Ctrl+2 stands for the NUL character; the scan code 0x03 tells it from other keys with code
    // 0.
    case '2': return pcKey(0, 0x03, m);
    default: return std::nullopt;
  }
}

std::optional<KeyEvent> altCombination(SDL_Keycode sym, const Modifiers& m) {
  if (sym >= 'a' && sym <= 'z') return pcKey(0, letterScan(static_cast<char>(sym)), m);
  // Alt+1 to Alt+9 run from 0x78 to 0x80, so Alt+3 is 0x7A; 0, - and = carry on from 0x81 below.
  if (sym >= '1' && sym <= '9') return pcKey(0, static_cast<std::uint8_t>(0x78 + (sym - '1')), m);
  switch (sym) {
    case '0': return pcKey(0, 0x81, m);
    case '-': return pcKey(0, 0x82, m);
    case '=': return pcKey(0, 0x83, m);
    default: return std::nullopt;
  }
}

}  // namespace

std::uint8_t pcScanOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return letterScan(static_cast<char>('a' + (sc - SDL_SCANCODE_A)));
  // SDL puts 0 after 9, as the PC's number row does, so 0 becomes 0x02 + 9 = 0x0B.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return static_cast<std::uint8_t>(0x02 + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return static_cast<std::uint8_t>(0x3B + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 0x1C;
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return 0x2B;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: case SDL_SCANCODE_KP_DIVIDE: return 0x35;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    case SDL_SCANCODE_SCROLLLOCK: case SDL_SCANCODE_PAUSE: return kScanBreak;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_7: case SDL_SCANCODE_HOME: return 0x47;
    case SDL_SCANCODE_KP_8: case SDL_SCANCODE_UP: return 0x48;
    case SDL_SCANCODE_KP_9: case SDL_SCANCODE_PAGEUP: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_4: case SDL_SCANCODE_LEFT: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: case SDL_SCANCODE_RIGHT: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_1: case SDL_SCANCODE_END: return 0x4F;
    case SDL_SCANCODE_KP_2: case SDL_SCANCODE_DOWN: return 0x50;
    case SDL_SCANCODE_KP_3: case SDL_SCANCODE_PAGEDOWN: return 0x51;
    case SDL_SCANCODE_KP_0: case SDL_SCANCODE_INSERT: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: case SDL_SCANCODE_DELETE: return 0x53;
    // No PC scan code is known for this key.
    default: return 0;
  }
}

// Settles a held right Alt press as its Alt combination, when no text came to claim it. A press
// without a combination is simply forgotten.
void KeyTranslator::release(KeyOutput& out) {
  if (held_ && held_->key) out.keys.push_back(*held_->key);
  held_.reset();
}

KeyOutput KeyTranslator::keyDown(const SDL_Keysym& key) {
  KeyOutput out;
  // An earlier held press goes out first, so that keys keep the order in which they were struck.
  release(out);
  // Set ahead of the early returns below, so that each key fully handled here has its text
  // dropped.
  swallowText_ = true;  // unless the key waits for its text (below)
  lastScan_ = pcScanOf(key.scancode);
  const Modifiers m = modifiersOf(key);
  const SDL_Scancode sc = key.scancode;
  if (((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && m.alt()) || sc == SDL_SCANCODE_F11) {
    out.toggleFullscreen = true;
    return out;
  }
  if (specialKey(key, m, out)) return out;
  // Ctrl together with Alt is left to the branch below, because some systems report AltGr as that
  // pair.
  if (m.ctrl && !m.alt()) {
    if (auto combination = ctrlCombination(key.sym, m)) out.keys.push_back(*combination);
    return out;
  }
  if (m.alt()) {
    // With Ctrl also down there is no Alt combination, but an AltGr press is still held so that
    // its text can come through.
    std::optional<KeyEvent> combination = m.ctrl ? std::nullopt : altCombination(key.sym, m);
    if (!m.altGr) {
      if (combination) out.keys.push_back(*combination);
      return out;
    }
    // A right Alt is AltGr on many layouts: its text, if other than the key's own
    // character, is a character of the layout.
    held_ = HeldAlt{combination, key.sym};
    swallowText_ = false;
    return out;
  }
  swallowText_ = false;  // a character key: its text follows
  return out;
}

KeyOutput KeyTranslator::textInput(std::string_view utf8) {
  KeyOutput out;
  // Drops one text event, then clears the flag, so later text is not lost.
  if (swallowText_) {
    swallowText_ = false;
    return out;
  }
  if (held_) {
    HeldAlt held = *held_;
    held_.reset();
    // Decoding consumes the view it is given, so a copy is examined and `utf8` stays whole for the
    // loop below.
    std::string_view first = utf8;
    std::optional<char32_t> c = decodeUtf8(first);
    // Decides what AltGr meant: on a layout where AltGr+Q types '@', the text differs from 'q' and
    // is typed below; where it gives 'q', or 'Q' with Shift or Caps Lock, the press becomes Alt+Q.
    const bool ownCharacter =
        c && (*c == static_cast<char32_t>(held.plain) ||
              (held.plain >= 'a' && held.plain <= 'z' && *c == static_cast<char32_t>(held.plain - 'a' + 'A')));
    if (ownCharacter) {
      if (held.key) out.keys.push_back(*held.key);
      return out;
    }
  }
  while (!utf8.empty()) {
    std::optional<char32_t> c = decodeUtf8(utf8);
    // Malformed text ends the loop; characters decoded before it are kept.
    if (!c) break;
    std::optional<std::uint8_t> code = pcCodeOf(*c);
    if (!code) continue;  // not in the PC's character set
    // Printable ASCII gets the key that belongs to the character. Others, such as accented
    // letters, carry the scan code of the key last pressed, or 0 if none was in this batch.
    if (*code >= 32 && *code <= 126)
      out.keys.push_back(keyForCharacter(*code));
    else
      out.keys.push_back(KeyEvent{PcKey{*code, lastScan_}, false, false, false});
  }
  return out;
}

// Call once the waiting events are used up: a held key with no text by then is sent as its Alt
// combination, and the resets stop this batch from affecting text that comes later without a key
// press.
KeyOutput KeyTranslator::endOfBatch() {
  KeyOutput out;
  release(out);
  swallowText_ = false;
  lastScan_ = 0;
  return out;
}

}  // namespace tock::platform
