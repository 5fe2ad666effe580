#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace tock::platform {
namespace {

constexpr char kEsc = '\x1b';

struct Modifiers {
  bool shift = false, ctrl = false, alt = false;
};

// The modifier parameter of xterm's sequences: 1 + shift 1, alt 2, ctrl 4, meta 8.
Modifiers modifiersOf(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

// The keys without a character, with the scan codes the PC gives them plain, with
// Shift, with Ctrl and with Alt (the enhanced keyboard's codes).
struct SpecialScans {
  std::uint8_t plain, shift, ctrl, alt;
};
enum class Special { up, down, left, right, home, end, pgUp, pgDn, ins, del };
constexpr std::array<SpecialScans, 10> kMoveKeys = {{
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4B, 0x4B, 0x73, 0x9B},
    {0x4D, 0x4D, 0x74, 0x9D}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3},
}};

KeyEvent specialKey(const SpecialScans& scans, Modifiers m) {
  std::uint8_t scan = m.alt ? scans.alt : m.ctrl ? scans.ctrl : m.shift ? scans.shift : scans.plain;
  return KeyEvent{{0, scan}, m.ctrl, m.shift, m.alt};
}

KeyEvent moveKey(Special key, Modifiers m) { return specialKey(kMoveKeys[static_cast<std::size_t>(key)], m); }

KeyEvent functionKey(int n, Modifiers m) {  // F1..F12
  const auto k = static_cast<std::uint8_t>(n <= 10 ? n - 1 : n - 11);
  const SpecialScans scans =
      n <= 10 ? SpecialScans{static_cast<std::uint8_t>(0x3B + k), static_cast<std::uint8_t>(0x54 + k),
                             static_cast<std::uint8_t>(0x5E + k), static_cast<std::uint8_t>(0x68 + k)}
              : SpecialScans{static_cast<std::uint8_t>(0x85 + k), static_cast<std::uint8_t>(0x87 + k),
                             static_cast<std::uint8_t>(0x89 + k), static_cast<std::uint8_t>(0x8B + k)};
  return specialKey(scans, m);
}

KeyEvent withModifiers(KeyEvent e, Modifiers m) {
  e.shift = e.shift || m.shift;
  e.ctrl = e.ctrl || m.ctrl;
  e.alt = e.alt || m.alt;
  return e;
}

// A character typed with Alt: no character code, the key's scan code; the digit row
// and the letters have the PC's own Alt codes.
KeyEvent withAlt(KeyEvent e, char32_t typed) {
  if (typed >= '1' && typed <= '9') e.key.scan = static_cast<std::uint8_t>(0x78 + (typed - '1'));
  else if (typed == '0') e.key.scan = 0x81;
  else if (typed == '-') e.key.scan = 0x82;
  else if (typed == '=') e.key.scan = 0x83;
  e.key.code = 0;
  e.alt = true;
  return e;
}

std::optional<KeyEvent> controlKey(std::uint8_t b) {
  switch (b) {
    case 0x00: return KeyEvent{{0, 0x03}, true, false, false};  // Ctrl+2 (Ctrl+@, Ctrl+Space)
    case 0x03: return KeyEvent{{0, kScanBreak}, true, false, false};  // Ctrl+C stands for Ctrl+Break
    case 0x08:
    case 0x7F: return KeyEvent{{8, 0x0E}, false, false, false};  // Backspace sends one of these
    case 0x09: return KeyEvent{{9, 0x0F}, false, false, false};
    case 0x0A: return KeyEvent{{10, 0x1C}, true, false, false};  // Ctrl+Enter
    case 0x0D: return KeyEvent{{13, 0x1C}, false, false, false};
    case 0x1B: return KeyEvent{{27, 0x01}, false, false, false};
    case 0x1C: return KeyEvent{{28, 0x2B}, true, false, false};
    case 0x1D: return KeyEvent{{29, 0x1B}, true, false, false};
    case 0x1E: return KeyEvent{{30, 0x07}, true, false, false};
    case 0x1F: return KeyEvent{{31, 0x0C}, true, false, false};
    default: break;
  }
  if (b < 0x20) return keyForCharacter(b);  // Ctrl and a letter
  return std::nullopt;
}

std::optional<KeyEvent> characterKey(char32_t u) {
  if (u < 0x80) {
    auto b = static_cast<std::uint8_t>(u);
    if (auto control = controlKey(b)) return control;
    return keyForCharacter(b);
  }
  std::optional<std::uint8_t> code = pcCodeOf(u);
  if (!code) return std::nullopt;  // the PC has no such character
  // The PC's graphic symbols for control codes came only from the keypad with Alt.
  if (*code < 0x20 || *code == 0x7F) return KeyEvent{{*code, 0}, false, false, false};
  return keyForCharacter(*code);
}

int utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

struct Step {
  std::size_t used = 0;  // 0: incomplete, wait for more
  std::optional<KeyEvent> key;
  char32_t typed = 0;    // the character, for a character key
};

Step character(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  int length = utf8Length(lead);
  if (length == 0) return {1, std::nullopt};
  for (std::size_t i = 1; i < s.size() && i < static_cast<std::size_t>(length); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return {1, std::nullopt};
  if (s.size() < static_cast<std::size_t>(length)) return {};
  std::string_view rest = s.substr(0, static_cast<std::size_t>(length));
  std::optional<char32_t> u = decodeUtf8(rest);
  if (!u) return {1, std::nullopt};
  return {static_cast<std::size_t>(length), characterKey(*u), *u};
}

std::vector<int> parametersOf(std::string_view text) {
  std::vector<int> out{0};
  bool inSub = false;  // ':' sub-parameters are not needed
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
      inSub = false;
    } else if (c == ':') {
      inSub = true;
    } else if (!inSub && c >= '0' && c <= '9' && out.back() < 10000) {
      out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

std::optional<KeyEvent> tildeKey(int number, Modifiers m) {
  switch (number) {
    case 1: case 7: return moveKey(Special::home, m);
    case 2: return moveKey(Special::ins, m);
    case 3: return moveKey(Special::del, m);
    case 4: case 8: return moveKey(Special::end, m);
    case 5: return moveKey(Special::pgUp, m);
    case 6: return moveKey(Special::pgDn, m);
    default: break;
  }
  if (number >= 11 && number <= 15) return functionKey(number - 10, m);
  if (number >= 17 && number <= 21) return functionKey(number - 11, m);
  if (number == 23 || number == 24) return functionKey(number - 12, m);
  return std::nullopt;
}

// The final letter shared by CSI and SS3 sequences.
std::optional<KeyEvent> letterKey(char final, Modifiers m) {
  switch (final) {
    case 'A': return moveKey(Special::up, m);
    case 'B': return moveKey(Special::down, m);
    case 'C': return moveKey(Special::right, m);
    case 'D': return moveKey(Special::left, m);
    case 'H': return moveKey(Special::home, m);
    case 'F': return moveKey(Special::end, m);
    case 'P': return functionKey(1, m);
    case 'Q': return functionKey(2, m);
    case 'R': return functionKey(3, m);
    case 'S': return functionKey(4, m);
    default: return std::nullopt;
  }
}

// ESC [ ...: parameters, intermediates, a final byte.
Step csi(std::string_view s) {
  if (s.size() < 3) return {};
  if (s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
    if (s.size() < 4) return {};
    if (s[3] >= 'A' && s[3] <= 'E') return {4, functionKey(s[3] - 'A' + 1, {})};
    return {4, std::nullopt};
  }
  std::size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  std::string_view parameters = s.substr(2, i - 2);
  // rxvt ends its shifted keys with '$', which is otherwise an intermediate byte.
  if (i < s.size() && s[i] == '$' && !parameters.empty()) {
    std::vector<int> p = parametersOf(parameters);
    return {i + 1, tildeKey(p[0], {true, false, false})};
  }
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= s.size()) return {};
  char final = s[i];
  if (final < 0x40 || final > 0x7E) return {i, std::nullopt};  // broken off: drop it
  std::vector<int> p = parametersOf(parameters);
  Modifiers m = modifiersOf(p.size() > 1 ? p[1] : 0);
  Step step{i + 1, std::nullopt};
  switch (final) {
    case '~': step.key = tildeKey(p[0], m); break;
    case '^': step.key = tildeKey(p[0], {false, true, false}); break;  // rxvt: Ctrl
    case '@': step.key = tildeKey(p[0], {true, true, false}); break;   // rxvt: Ctrl+Shift
    case 'Z': step.key = KeyEvent{{0, 0x0F}, false, true, false}; break;  // Shift+Tab
    case 'a': step.key = moveKey(Special::up, {true, false, false}); break;  // rxvt: Shift
    case 'b': step.key = moveKey(Special::down, {true, false, false}); break;
    case 'c': step.key = moveKey(Special::right, {true, false, false}); break;
    case 'd': step.key = moveKey(Special::left, {true, false, false}); break;
    default: step.key = letterKey(final, m); break;
  }
  return step;
}

// ESC O [modifier digits] final: cursor and keypad keys in application mode.
Step ss3(std::string_view s) {
  std::size_t i = 2;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i >= s.size()) return {};
  Modifiers m = modifiersOf(parametersOf(s.substr(2, i - 2))[0]);
  char final = s[i];
  Step step{i + 1, std::nullopt};
  if (final == 'M') {
    step.key = withModifiers(*controlKey(0x0D), m);
  } else if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl and a cursor key
    constexpr Special kArrows[] = {Special::up, Special::down, Special::right, Special::left};
    step.key = moveKey(kArrows[final - 'a'], {false, true, false});
  } else if (final >= 'p' && final <= 'y') {
    step.key = keyForCharacter(static_cast<std::uint8_t>('0' + (final - 'p')));
  } else if (final == 'j' || final == 'k' || final == 'm' || final == 'n' || final == 'o' || final == 'X') {
    constexpr std::string_view kFrom = "jkmnoX", kTo = "*+-./=";
    step.key = keyForCharacter(static_cast<std::uint8_t>(kTo[kFrom.find(final)]));
  } else {
    step.key = letterKey(final, m);
  }
  return step;
}

Step decodeOne(std::string_view s) {
  if (s[0] != kEsc) return character(s);
  if (s.size() < 2) return {};
  if (s[1] == '[') return csi(s);
  if (s[1] == 'O') return s.size() < 3 ? Step{} : ss3(s);
  if (s[1] == kEsc) return {1, controlKey(0x1B)};
  // Esc and a character: the character with Alt (the terminal's meta key).
  Step typed = character(s.substr(1));
  if (typed.used == 0) return {};
  if (typed.key && typed.key->key.scan != kScanBreak) typed.key = withAlt(*typed.key, typed.typed);
  else typed.key.reset();
  return {typed.used + 1, typed.key, typed.typed};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
  pending_.append(bytes);
  std::string_view s = pending_;
  while (!s.empty()) {
    Step step = decodeOne(s);
    if (step.used == 0) break;
    if (step.key) out.push_back(*step.key);
    s.remove_prefix(step.used);
  }
  pending_.erase(0, pending_.size() - s.size());
}

void KeyDecoder::flush(std::vector<KeyEvent>& out) {
  std::string waiting;
  waiting.swap(pending_);
  if (waiting.empty() || waiting[0] != kEsc) return;  // part of a character: dropped
  if (waiting.size() == 1) {
    out.push_back(*controlKey(0x1B));
  } else if (waiting.size() == 2 && (waiting[1] == '[' || waiting[1] == 'O')) {
    out.push_back(withAlt(keyForCharacter(static_cast<std::uint8_t>(waiting[1])),
                          static_cast<unsigned char>(waiting[1])));
  } else if (utf8Length(static_cast<unsigned char>(waiting[1])) > 1) {
    out.push_back(*controlKey(0x1B));  // Esc, then half a character that never came
  }
}

}  // namespace tock::platform
