/*
 * Drives a CommandScreen with the bytes a command would write and looks at the PC picture that
 * results, then sends it keys and looks at the bytes that come out. Output goes in through write,
 * and flush must follow before the cells are checked; answers and keys come back through the
 * callback given at construction, which is null where a test expects none. Positions given to at
 * and cell count from 0, while rowText counts rows from 1.
 */
#include "system/command_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/display_memory.h"
#include "support/display_fixture.h"

namespace tock::testing {
namespace {

using platform::Cell;
using platform::KeyEvent;

class CommandScreenTest : public DisplayTest {
 protected:
  // Starts the terminal at a zero-based position. The cursor shape 0 to 7 differs from the 6 to 7
  // that the cursor test sets beforehand, so the two can be told apart.
  CommandScreen::Start at(int row, int column, std::uint8_t attribute = 7) {
    CommandScreen::Start start;
    start.row = row;
    start.column = column;
    start.attribute = attribute;
    start.cursorStart = 0;
    start.cursorEnd = 7;
    return start;
  }
  static Cell cell(int row, int column) { return picture().cell(row, column); }
};

TEST_F(CommandScreenTest, EveryPcCharacterComesThroughAsItself) {
  CommandScreen screen(at(0, 0), nullptr);
  std::string text;
  for (int code = 1; code < 256; ++code)
    platform::appendUtf8(text, platform::unicodeOf(static_cast<std::uint8_t>(code)));
  screen.write(text);
  screen.flush();
  // The text relies on wrapping at 80 columns: code 81 lands at row 1, column 0, and code 255 at
  // row 3, column 14.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(cell((code - 1) / 80, (code - 1) % 80).ch, code) << "code " << code;
}

TEST_F(CommandScreenTest, CharactersThePcLacksBecomeQuestionMarks) {
  CommandScreen screen(at(0, 0), nullptr);
  screen.write("\xe2\x82\xac|\xe4\xb8\x80|a\xcc\x81|");  // euro sign; a wide character; a with a combining accent
  screen.flush();
  // The wide character takes two columns, so a blank follows its question mark. The accent takes
  // none and is dropped, leaving the plain a.
  EXPECT_EQ(rowText(1).substr(0, 8), "?|? |a| ");
}

TEST_F(CommandScreenTest, ASequenceSplitBetweenWritesIsHeldBack) {
  CommandScreen screen(at(0, 0), nullptr);
  screen.write("\xc3");
  screen.flush();
  // Half a character must leave the cell blank even after a flush; the next write completes it.
  EXPECT_EQ(cell(0, 0).ch, 32);
  screen.write("\xa9\xe2\x94");
  screen.write("\x80!");
  screen.flush();
  EXPECT_EQ(cell(0, 0).ch, 130);  // é
  EXPECT_EQ(cell(0, 1).ch, 196);  // ─
  EXPECT_EQ(cell(0, 2).ch, '!');
}

TEST_F(CommandScreenTest, ControlsWrittenAsCharactersShowNothing) {
  CommandScreen screen(at(2, 0), nullptr);
  screen.write("\xc2\x9c\xc2\x85X\xc2\xa3");  // C1 controls in UTF-8; then a pound sign
  screen.flush();
  // The 0x9C here is the pound sign's own PC code, not the control U+009C written before it.
  // Cursor column 2 confirms that the controls took up no room.
  EXPECT_EQ(rowText(3).substr(0, 3), "X\x9c ");
  EXPECT_EQ(picture().cursorColumn, 2);
}

TEST_F(CommandScreenTest, ClearingUsesThePensColoursOnAllRows) {
  {
    platform::DisplayMemory::Access access(platform::display());
    access.fillRows(0, 24, Cell{'#', 0x1F});
  }
  CommandScreen screen(at(3, 3, 0x07), nullptr);
  screen.write("\x1b[44m\x1b[2J");
  screen.flush();
  EXPECT_EQ(cell(0, 0).ch, 32);
  // Blue is 4 to the terminal but 1 in a PC attribute, so the pen 0x07 with a blue background
  // becomes 0x17.
  EXPECT_EQ(cell(0, 0).attr, 0x17);
  EXPECT_EQ(cell(24, 79).ch, 32);
  EXPECT_EQ(cell(24, 79).attr, 0x17);
}

TEST_F(CommandScreenTest, TheAlternateScreenGivesTheMainOneBack) {
  CommandScreen screen(at(0, 0), nullptr);
  screen.write("main\x1b[?1049h\x1b[Hfull screen");
  screen.flush();
  EXPECT_EQ(rowText(1).substr(0, 12), "full screen ");
  screen.write("\x1b[?1049l");
  screen.flush();
  // Leaving the alternate screen must bring back the blanks after "main" too, with nothing left of
  // "full screen".
  EXPECT_EQ(rowText(1).substr(0, 12), "main        ");
}

TEST_F(CommandScreenTest, TheCursorIsShownWhereTheTerminalsStandsThenGivenBack) {
  {
    platform::DisplayMemory::Access access(platform::display());
    access.setCursorPosition(20, 10);
    access.setCursorShape(6, 7);
    access.setCursorShown(false);
  }
  {
    // The inner block ends the CommandScreen's life, and that is what gives back the position,
    // shape and hidden state set above.
    CommandScreen screen(at(4, 2), nullptr);
    platform::Picture p = picture();
    EXPECT_TRUE(p.cursorShown);
    EXPECT_EQ(p.cursorRow, 4);
    EXPECT_EQ(p.cursorColumn, 2);
    EXPECT_EQ(p.cursorStart, 0);
    screen.write("ab\x1b[?25l");
    screen.flush();
    p = picture();
    EXPECT_EQ(p.cursorColumn, 4);
    EXPECT_FALSE(p.cursorShown);
  }
  platform::Picture p = picture();
  EXPECT_EQ(p.cursorRow, 20);
  EXPECT_EQ(p.cursorColumn, 10);
  EXPECT_EQ(p.cursorStart, 6);
  EXPECT_FALSE(p.cursorShown);
}

TEST_F(CommandScreenTest, FortyColumnsWrapAtTheScreensWidth) {
  // The mode must be set before the CommandScreen is made, as the test expects it to have the 40
  // columns from the start.
  platform::display().setMode(1);
  CommandScreen screen(at(0, 0), nullptr);
  EXPECT_EQ(screen.columns(), 40);
  screen.write(std::string(45, 'w'));
  screen.flush();
  EXPECT_EQ(rowText(1), std::string(40, 'w'));
  EXPECT_EQ(rowText(2).substr(0, 6), "wwwww ");
}

TEST_F(CommandScreenTest, KeysGoOutAsATerminalSendsThem) {
  // Builds a key from its character code and scan code. Keys without a character have code 0, or
  // 0xE0 for the enhanced ones, and are told apart by the scan code. Shift+F1 below sets no shift
  // flag: its scan code 0x54 alone yields the modifier 2 in the sequence.
  auto key = [](std::uint8_t code, std::uint8_t scan, bool ctrl = false, bool shift = false, bool alt = false) {
    KeyEvent event;
    event.key = {code, scan};
    event.ctrl = ctrl;
    event.shift = shift;
    event.alt = alt;
    return event;
  };
  struct Case {
    const char* name;
    KeyEvent event;
    std::string sent;
  } cases[] = {
      {"a", key('a', 0x1E), "a"},
      {"Enter", key(13, 0x1C), "\r"},
      {"Backspace", key(8, 0x0E), "\x7f"},
      {"Tab", key(9, 0x0F), "\t"},
      {"Shift+Tab", key(0, 0x0F, false, true), "\x1b[Z"},
      {"Esc", key(27, 0x01), "\x1b"},
      {"Ctrl+C", key(3, 0x2E, true), "\x03"},
      {"Alt+X", key(0, 0x2D, false, false, true), "\x1bx"},
      {"PC e acute", key(130, 0), "\xc3\xa9"},
      {"Up", key(0, 0x48), "\x1b[A"},
      {"Enhanced Left", key(0xE0, 0x4B), "\x1b[D"},
      {"Ctrl+Right", key(0, 0x74, true), "\x1b[1;5C"},
      {"Home", key(0, 0x47), "\x1b[H"},
      {"PgDn", key(0, 0x51), "\x1b[6~"},
      {"Del", key(0, 0x53), "\x1b[3~"},
      {"F1", key(0, 0x3B), "\x1bOP"},
      {"F5", key(0, 0x3F), "\x1b[15~"},
      {"Shift+F1", key(0, 0x54), "\x1b[1;2P"},
      {"F12", key(0, 0x86), "\x1b[24~"},
      {"Scroll Lock", key(0, 0x46), ""},
  };
  std::string sent;
  CommandScreen screen(at(0, 0), [&sent](std::string_view bytes) { sent += bytes; });
  for (const Case& c : cases) {
    // Cleared for each key, so that the empty result for Scroll Lock proves nothing was sent.
    sent.clear();
    screen.sendKey(c.event);
    EXPECT_EQ(sent, c.sent) << c.name;
  }
  // Cursor keys follow the command's key mode.
  screen.write("\x1b[?1h");
  sent.clear();
  screen.sendKey(key(0, 0x48));
  EXPECT_EQ(sent, "\x1bOA");
}

TEST_F(CommandScreenTest, StatusRequestsAreAnsweredInOrder) {
  std::string sent;
  CommandScreen screen(at(0, 0), [&sent](std::string_view bytes) { sent += bytes; });
  screen.write("\x1bP$q m\x1b\\\x1bP$qm\x1b\\");  // one libvterm does not know, one it does
  // The refusal starts with 0$r and the real answer with 1$r. They must keep the order of the
  // requests, and both are there without a flush.
  EXPECT_EQ(sent, "\x1bP0$r\x1b\\\x1bP1$rm\x1b\\");
}

}  // namespace
}  // namespace tock::testing
