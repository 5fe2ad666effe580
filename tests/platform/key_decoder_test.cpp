/*
 * Feeds terminal byte sequences to the decoder and compares the resulting PC key events, each a
 * character code, a scan code and modifier flags. Bytes go in through feed, which may hold back an
 * unfinished sequence; flush then settles what is left, as a key or as nothing. The tests cover
 * whole inputs, a lone Esc and input split between reads.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"

namespace tock::platform {
namespace {

// Keys without a character, such as the cursor keys, have code 0 and are told apart by scan code
// alone.
KeyEvent key(std::uint8_t code, std::uint8_t scan, bool ctrl = false, bool shift = false, bool alt = false) {
  return KeyEvent{{code, scan}, ctrl, shift, alt};
}

bool same(const KeyEvent& a, const KeyEvent& b) {
  return a.key == b.key && a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt;
}

std::string describe(const std::vector<KeyEvent>& keys) {
  std::string out;
  for (const KeyEvent& k : keys)
    out += "{" + std::to_string(k.key.code) + "," + std::to_string(k.key.scan) + (k.ctrl ? ",ctrl" : "") +
           (k.shift ? ",shift" : "") + (k.alt ? ",alt" : "") + "} ";
  return out;
}

void expectKeys(const std::vector<KeyEvent>& got, const std::vector<KeyEvent>& want, const std::string& what) {
  bool equal = got.size() == want.size();
  // The size comparison comes first, so an unequal length skips the loop and want is never read
  // past its end.
  for (std::size_t i = 0; equal && i < got.size(); ++i) equal = same(got[i], want[i]);
  EXPECT_TRUE(equal) << what << ": got " << describe(got) << "want " << describe(want);
}

// The flush matters for input that ends in Esc, which feed alone would keep pending.
std::vector<KeyEvent> decodeWhole(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed(bytes, out);
  decoder.flush(out);
  return out;
}

TEST(KeyDecoder, TerminalKeysBecomeThePcKeysTheyStandFor) {
  struct Case {
    const char* what;
    // Some literals below are split, as in "\x1b" "1", because a hex escape takes in every hex
    // digit that follows it; joined, the 1 would become part of the escape.
    std::string bytes;
    std::vector<KeyEvent> keys;
  };
  // In sequences such as Esc [1;5D the second number is 1 plus the modifiers, with Shift 1, Alt 2
  // and Ctrl 4. So 5 is Ctrl, 3 is Alt and 2 is Shift. The scan code often changes with the
  // modifier too: Left is 0x4B, but Ctrl+Left is 0x73.
  const std::vector<Case> cases = {
      {"letters and shifted signs", "aZ!", {keyForCharacter('a'), keyForCharacter('Z'), keyForCharacter('!')}},
      {"Enter, Tab, Backspace as DEL and as ^H", "\r\t\x7f\x08",
       {key(13, 0x1C), key(9, 0x0F), key(8, 0x0E), key(8, 0x0E)}},
      {"Ctrl+C stands for Ctrl+Break", "\x03", {key(0, kScanBreak, true)}},
      {"Ctrl and a letter", "\x01\x1a", {key(1, 0x1E, true), key(26, 0x2C, true)}},
      {"UTF-8 characters of the PC set", "\xc3\xa9\xe2\x96\x91", {key(130, 0), key(176, 0)}},
      {"a PC graphic symbol for a control code", "\xe2\x98\xba", {key(1, 0)}},
      {"a character the PC lacks is dropped", "\xe4\xb8\xad" "a", {keyForCharacter('a')}},
      {"cursor keys, normal and application mode", "\x1b[A\x1bOB\x1b[C\x1bOD",
       {key(0, 0x48), key(0, 0x50), key(0, 0x4D), key(0, 0x4B)}},
      {"Home End PgUp PgDn Ins Del", "\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
       {key(0, 0x47), key(0, 0x4F), key(0, 0x49), key(0, 0x51), key(0, 0x52), key(0, 0x53)}},
      {"Home and End as the vt220 sends them", "\x1b[1~\x1b[4~", {key(0, 0x47), key(0, 0x4F)}},
      {"F1-F4 (SS3), F5 and F10 (tilde), F12", "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~",
       {key(0, 0x3B), key(0, 0x3E), key(0, 0x3F), key(0, 0x44), key(0, 0x86)}},
      {"the Linux console's F1", "\x1b[[A", {key(0, 0x3B)}},
      {"Ctrl, Alt and Shift with cursor keys", "\x1b[1;5D\x1b[1;3A\x1b[1;2C",
       {key(0, 0x73, true), key(0, 0x98, false, false, true), key(0, 0x4D, false, true)}},
      {"modified function keys", "\x1b[1;2P\x1b[15;5~\x1b[21;3~",
       {key(0, 0x54, false, true), key(0, 0x62, true), key(0, 0x71, false, false, true)}},
      {"rxvt's shifted and controlled keys", "\x1b[3$\x1b[5^\x1bOd",
       {key(0, 0x53, false, true), key(0, 0x84, true), key(0, 0x73, true)}},
      {"Shift+Tab", "\x1b[Z", {key(0, 0x0F, false, true)}},
      {"Alt and a letter or a digit", "\x1bx\x1b" "1\x1b" "0", {key(0, 0x2D, false, false, true),
                                                            key(0, 0x78, false, false, true),
                                                            key(0, 0x81, false, false, true)}},
      {"Esc Esc is two Esc keys", "\x1b\x1b", {key(27, 0x01), key(27, 0x01)}},
      {"unknown sequences are dropped whole", "\x1b[99;9y\x1b[200~a", {keyForCharacter('a')}},
      {"keypad Enter in application mode", "\x1bOM", {key(13, 0x1C)}},
  };
  for (const Case& c : cases) expectKeys(decodeWhole(c.bytes), c.keys, c.what);
}

TEST(KeyDecoder, EscWaitsForWhatMayFollowAndIsTheEscKeyWhenNothingDoes) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  decoder.feed("\x1b", out);
  // Nothing may come out yet, since the next byte could turn this Esc into a cursor key or an Alt
  // combination.
  EXPECT_TRUE(decoder.pending());
  EXPECT_TRUE(out.empty());
  decoder.flush(out);
  expectKeys(out, {key(27, 0x01)}, "a lone Esc");
  EXPECT_FALSE(decoder.pending());

  // Keys are appended to the vector, so the earlier Esc has to be cleared before the next
  // comparison.
  out.clear();
  decoder.feed("\x1b[", out);
  decoder.flush(out);
  // The bracket could have opened a longer sequence; once flushed, it is read like Esc and any
  // other character, as Alt with that key.
  expectKeys(out, {key(0, 0x1A, false, false, true)}, "Esc [ alone is Alt+[");
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossReadsComeOutWhole) {
  KeyDecoder decoder;
  std::vector<KeyEvent> out;
  // The first four parts make Ctrl+Up, the next two one three-byte UTF-8 character, and the last
  // two Alt+Q. No flush follows, so each must be complete as soon as its last byte is fed.
  for (std::string part : {"\x1b", "[1;", "5", "A", "\xe2\x96", "\x91", "\x1b", "q"}) decoder.feed(part, out);
  EXPECT_FALSE(decoder.pending());
  expectKeys(out, {key(0, 0x8D, true), key(176, 0), key(0, 0x10, false, false, true)}, "split input");

  out.clear();
  decoder.feed("\xe2\x96", out);
  // Unlike an unfinished Esc sequence, the two leading bytes of a character stand for no key of
  // their own.
  decoder.flush(out);
  EXPECT_TRUE(out.empty()) << "half a character is dropped";
}

}  // namespace
}  // namespace tock::platform
