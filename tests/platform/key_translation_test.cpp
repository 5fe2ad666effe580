/*
 * Feeds hand-written sequences of SDL key events to a KeyTranslator and checks which PC key codes
 * and scan codes come out. For a table row, translate plays the steps into a fresh translator and
 * joins the output of the calls, which the test then compares with the expected keys. The order of
 * steps matters, because a key-down, the text after it and the end of the batch can together
 * decide one key. Two further tests call keyDown directly to see the modifier flags, which the
 * table leaves out.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tock::platform {
namespace {

// One SDL event, or the end of a batch of them.
struct Step {
  // Selects which fields count: down uses scancode, sym and mod, text uses only utf8, and end uses
  // none.
  enum Kind { down, text, end } kind;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode sym = 0;
  Uint16 mod = 0;
  std::string utf8;
};
Step down(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) { return {Step::down, scancode, sym, mod, {}}; }
Step text(std::string utf8) { return {Step::text, SDL_SCANCODE_UNKNOWN, 0, 0, std::move(utf8)}; }
// A constant and not a function, since the end of a batch carries no data. It tells the translator
// that no text will follow for a key still waiting.
const Step end{Step::end, SDL_SCANCODE_UNKNOWN, 0, 0, {}};

// Pairs the steps with the whole expected result. A row that leaves out toggleFullscreen thereby
// demands that its keys do not toggle.
struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<PcKey> keys;
  bool toggleFullscreen = false;
};

// Joins the output of each call in order. The translator is local, so a key left waiting by one
// case cannot reach the next.
KeyOutput translate(const std::vector<Step>& steps) {
  KeyTranslator translator;
  KeyOutput all;
  auto take = [&](const KeyOutput& out) {
    all.keys.insert(all.keys.end(), out.keys.begin(), out.keys.end());
    // ORed rather than assigned, because a later call that returns false would otherwise wipe out
    // an earlier toggle.
    all.toggleFullscreen = all.toggleFullscreen || out.toggleFullscreen;
  };
  for (const Step& step : steps) {
    if (step.kind == Step::down) {
      SDL_Keysym key{};
      key.scancode = step.scancode;
      key.sym = step.sym;
      key.mod = step.mod;
      take(translator.keyDown(key));
    } else if (step.kind == Step::text) {
      take(translator.textInput(step.utf8));
    } else {
      take(translator.endOfBatch());
    }
  }
  // Closes the last batch for rows that do not finish with end. Rows that do get a second call
  // here, which must add nothing, or their key would be counted twice.
  take(translator.endOfBatch());
  return all;
}

// Turns the keys into decimal text so that a failed comparison prints both lists readably: {'a',
// 0x1E} becomes "{97,30} ", and no keys give an empty string.
std::string show(const std::vector<PcKey>& keys) {
  std::string s;
  for (const PcKey& k : keys) s += "{" + std::to_string(k.code) + "," + std::to_string(k.scan) + "} ";
  return s;
}

// Drops the shift, ctrl and alt flags, so the table does not test them.
std::vector<PcKey> pcKeys(const KeyOutput& out) {
  std::vector<PcKey> keys;
  for (const KeyEvent& e : out.keys) keys.push_back(e.key);
  return keys;
}

TEST(KeyTranslation, KeysBecomeThePcKeysOnce) {
  // A character the US layout has takes its scan code from there: @ typed on the Q key gives 0x03,
  // the US 2 key. One it lacks keeps the pressed key's: e acute is 0x03 on the 2 key, but 0x12 on
  // the E key after a dead key. Right Alt cannot be judged at key-down: the text @ makes it a
  // character, while the text s, or no text at all, leaves an Alt combination with code 0.
  const Case cases[] = {
      {"letter: key-down and its text are one key", {down(SDL_SCANCODE_A, 'a'), text("a"), end}, {{'a', 0x1E}}},
      {"shifted letter", {down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), text("A"), end}, {{'A', 0x1E}}},
      {"held key repeats", {down(SDL_SCANCODE_A, 'a'), text("a"), down(SDL_SCANCODE_A, 'a'), text("a")},
       {{'a', 0x1E}, {'a', 0x1E}}},
      {"space", {down(SDL_SCANCODE_SPACE, ' '), text(" ")}, {{32, 0x39}}},
      // Layouts: the character from the text, the scan code of the key where the US
      // layout lacks the character.
      {"French e acute on the 2 key", {down(SDL_SCANCODE_2, 0xE9), text("\u00E9")}, {{130, 0x03}}},
      {"German sharp s", {down(SDL_SCANCODE_MINUS, 0xDF), text("\u00DF")}, {{225, 0x0C}}},
      {"German u umlaut", {down(SDL_SCANCODE_LEFTBRACKET, 0xFC), text("\u00FC")}, {{129, 0x1A}}},
      {"German Z on the Y key: the US scan code of Z", {down(SDL_SCANCODE_Y, 'z'), text("z")}, {{'z', 0x2C}}},
      {"euro sign is not in the PC's set", {down(SDL_SCANCODE_E, 'e', KMOD_RALT), text("\u20AC"), end}, {}},
      {"AltGr+Q is @ on a German keyboard", {down(SDL_SCANCODE_Q, 'q', KMOD_RALT), text("@"), end}, {{'@', 0x03}}},
      {"dead key, then its letter", {down(SDL_SCANCODE_EQUALS, '='), end, down(SDL_SCANCODE_E, 'e'), text("\u00E9")},
       {{130, 0x12}}},
      {"text without a key (an input method)", {text("\u00E9a")}, {{130, 0}, {'a', 0x1E}}},
      // Keys without text.
      {"Enter", {down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {{13, 0x1C}}},
      {"Ctrl+Enter", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL)}, {{10, 0x1C}}},
      {"Esc", {down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {{27, 0x01}}},
      {"Backspace", {down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {{8, 0x0E}}},
      {"Tab and Shift+Tab", {down(SDL_SCANCODE_TAB, SDLK_TAB), down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)},
       {{9, 0x0F}, {0, 0x0F}}},
      {"cursor keys",
       {down(SDL_SCANCODE_UP, SDLK_UP), down(SDL_SCANCODE_DOWN, SDLK_DOWN), down(SDL_SCANCODE_LEFT, SDLK_LEFT),
        down(SDL_SCANCODE_RIGHT, SDLK_RIGHT)},
       {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}}},
      {"editing keys",
       {down(SDL_SCANCODE_HOME, SDLK_HOME), down(SDL_SCANCODE_END, SDLK_END), down(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP),
        down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), down(SDL_SCANCODE_INSERT, SDLK_INSERT),
        down(SDL_SCANCODE_DELETE, SDLK_DELETE), text("\x7F")},
       {{0, 0x47}, {0, 0x4F}, {0, 0x49}, {0, 0x51}, {0, 0x52}, {0, 0x53}}},
      {"Ctrl+Left", {down(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_RCTRL)}, {{0, 0x73}}},
      {"F1, F10, Shift+F1, Ctrl+F2, Alt+F3",
       {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F10, SDLK_F10), down(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT),
        down(SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL), down(SDL_SCANCODE_F3, SDLK_F3, KMOD_LALT)},
       {{0, 0x3B}, {0, 0x44}, {0, 0x54}, {0, 0x5F}, {0, 0x6A}}},
      {"F12 is not on the PC's keyboard", {down(SDL_SCANCODE_F12, SDLK_F12)}, {}},
      {"keypad with Num Lock: its digit, the keypad's scan code, one key",
       {down(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), text("7"), down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM),
        text(".")},
       {{'7', 0x47}, {'.', 0x53}}},
      {"keypad without Num Lock: the cursor keys",
       {down(SDL_SCANCODE_KP_8, SDLK_KP_8), down(SDL_SCANCODE_KP_0, SDLK_KP_0), down(SDL_SCANCODE_KP_5, SDLK_KP_5)},
       {{0, 0x48}, {0, 0x52}}},
      {"keypad operators and Enter",
       {down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), text("+"), down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
       {{'+', 0x4E}, {13, 0x1C}}},
      // Ctrl and Alt combinations.
      {"Ctrl+letters", {down(SDL_SCANCODE_A, 'a', KMOD_LCTRL), down(SDL_SCANCODE_Z, 'z', KMOD_RCTRL | KMOD_LSHIFT)},
       {{1, 0x1E}, {26, 0x2C}}},
      {"Ctrl+[ is Esc's code", {down(SDL_SCANCODE_LEFTBRACKET, '[', KMOD_LCTRL)}, {{27, 0x1A}}},
      {"Alt+letter: code 0 and the letter's scan code, its text dropped",
       {down(SDL_SCANCODE_X, 'x', KMOD_LALT), text("x"), end}, {{0, 0x2D}}},
      {"Alt+digit", {down(SDL_SCANCODE_1, '1', KMOD_LALT), text("1")}, {{0, 0x78}}},
      {"right Alt of a US keyboard", {down(SDL_SCANCODE_S, 's', KMOD_RALT), text("s"), end}, {{0, 0x1F}}},
      {"right Alt alone, then a key", {down(SDL_SCANCODE_S, 's', KMOD_RALT), end, down(SDL_SCANCODE_D, 'd'), text("d")},
       {{0, 0x1F}, {'d', 0x20}}},
      {"modifier keys alone give nothing",
       {down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), down(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), end}, {}},
      // Ctrl+Break, and the keys that are Break's without Ctrl.
      {"Ctrl+Pause and Ctrl+Scroll Lock",
       {down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), down(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL)},
       {{0, 0x46}, {0, 0x46}}},
      {"Pause and Scroll Lock alone",
       {down(SDL_SCANCODE_PAUSE, SDLK_PAUSE), down(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK)}, {}},
      // The window's own keys.
      {"Alt+Enter", {down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}, true},
      {"F11", {down(SDL_SCANCODE_F11, SDLK_F11)}, {}, true},
  };
  for (const Case& c : cases) {
    const KeyOutput out = translate(c.steps);
    EXPECT_EQ(show(pcKeys(out)), show(c.keys)) << c.name;
    EXPECT_EQ(out.toggleFullscreen, c.toggleFullscreen) << c.name;
  }
}

// Calls keyDown without endOfBatch, so the Break key must come out of that one call.
TEST(KeyTranslation, CtrlBreakCarriesCtrlForTheKeyboardHandler) {
  KeyTranslator translator;
  SDL_Keysym key{};
  key.scancode = SDL_SCANCODE_PAUSE;
  key.sym = SDLK_PAUSE;
  key.mod = KMOD_LCTRL;
  const KeyOutput out = translator.keyDown(key);
  // Ends the test on an empty list, since keys[0] below would read past its end.
  ASSERT_EQ(out.keys.size(), 1u);
  EXPECT_TRUE(out.keys[0].ctrl);
  EXPECT_FALSE(out.keys[0].shift);
  EXPECT_FALSE(out.keys[0].alt);

  key.mod = KMOD_LCTRL | KMOD_LSHIFT;  // Shift+Ctrl+Break is no break: the handler decides
  const KeyOutput shifted = translator.keyDown(key);
  ASSERT_EQ(shifted.keys.size(), 1u);
  EXPECT_TRUE(shifted.keys[0].shift);
}

// Left Alt is settled at key-down, with neither text nor the end of the batch needed, unlike right
// Alt.
TEST(KeyTranslation, AltCombinationsCarryAlt) {
  KeyTranslator translator;
  SDL_Keysym key{};
  key.scancode = SDL_SCANCODE_X;
  key.sym = 'x';
  key.mod = KMOD_LALT;
  const KeyOutput out = translator.keyDown(key);
  ASSERT_EQ(out.keys.size(), 1u);
  EXPECT_TRUE(out.keys[0].alt);
  EXPECT_FALSE(out.keys[0].ctrl);
}

}  // namespace
}  // namespace tock::platform
