/*
 * Feeds key events to the platform's keyboard buffer and checks what `readLine` makes of them: the
 * text returned, the echo on the screen and the position left behind. Short input is pressed
 * before the read and waits in the buffer. Longer input, or anything that must happen during the
 * read, comes from a `Typist` thread, whose block closes before the results are compared. The
 * fixture marks the program as running around each test, and a break reaches the test as a
 * `ProgramEnded` exception.
 */
#include "display/line_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/fill_text_area.h"
#include "core/frame.h"
#include "display/character_writer.h"
#include "display/display_state.h"
#include "display/input_field.h"
#include "display/text_screen.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "support/display_fixture.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using platform::display;
using platform::PcKey;

constexpr PcKey kEnter{13, 0x1C}, kBackspace{8, 0x0E}, kEsc{27, 0x01}, kLeft{0, 0x4B};

void press(PcKey key) { platform::keyboardEvent({key}); }
// A break travels as a flag on the event, the second member, so it is told apart from an ordinary
// key with the same codes.
void pressBreak() { platform::keyboardEvent({{0, 0x46}, true}); }
void type(std::string_view text) {
  for (char c : text) press({static_cast<std::uint8_t>(c), 0});
}

// Presses keys as a typist does while the program reads: each as soon as the buffer
// has room. `whileWaiting` runs once the program sleeps for the last key.
class Typist {
 public:
  // The thread owns its keys and callback by move, but whatever the callback captures by reference
  // must outlive the `Typist`.
  Typist(std::vector<PcKey> keys, std::function<void()> whileWaiting = {})
      : thread_([keys = std::move(keys), whileWaiting = std::move(whileWaiting)] {
          for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool last = i + 1 == keys.size();
            // Two reasons to hold a key back: the buffer is full, or it is the last key and a
            // callback is set. In the second case the buffer must be empty as well as the program
            // asleep, so the earlier keys are already taken when the callback runs.
            while (platform::keysWaiting() >= platform::kKeyBufferSize ||
                   (last && whileWaiting && !(platform::keysWaiting() == 0 && platform::programSleeping())))
              std::this_thread::sleep_for(std::chrono::microseconds(100));
            // Runs before the last key goes in, because that key would wake the program and end
            // the wait being observed.
            if (last && whileWaiting) whileWaiting();
            press(keys[i]);
          }
        }) {}
  // Blocks until the last key is pressed, so the read must go on taking keys until then. Closing
  // the block also orders the thread's writes before the test's reads.
  ~Typist() { thread_.join(); }

 private:
  std::thread thread_;
};

std::vector<PcKey> keysOf(std::string_view text) {
  std::vector<PcKey> keys;
  for (char c : text) keys.push_back({static_cast<std::uint8_t>(c), 0});
  return keys;
}

class LineInput : public testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    platform::setProgramRunning(true);
  }
  // Undoes `SetUp` in reverse: the running mark goes before the display fixture is taken down.
  void TearDown() override {
    platform::setProgramRunning(false);
    DisplayTest::TearDown();
  }
};

// A quote counts only as the first character after the blanks; it then protects commas, and
// whatever follows the closing quote is dropped, so `"ab"cd,e` gives `ab`. Unquoted fields keep
// their trailing blanks.
TEST(InputField, IsTheTextUpToTheFirstCommaAfterLeadingBlanks) {
  struct Case {
    std::string_view line, field;
  };
  const Case cases[] = {
      {"  hello, world", "hello"},
      {"7:30  ", "7:30  "},
      {"", ""},
      {"   ", ""},
      {" \t \tx y", "x y"},
      {",abc", ""},
      {"a b ,c", "a b "},
      {"x\"y,z", "x\"y"},
      {"\"a,b\" , c", "a,b"},
      {"  \"open, to the end", "open, to the end"},
      {"\"\",x", ""},
      {"\"ab\"cd,e", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstInputField(c.line), c.field) << '"' << c.line << '"';
}

TEST_F(LineInput, ShowsThePromptEchoesAndGivesTheFirstField) {
  locateCursor(3, 1);
  type("  hello, world");
  press(kEnter);
  const Text answer = readLine("Name");
  EXPECT_EQ(answer.view(), "hello");
  // The whole typed line is echoed, not just the field: 6 characters of prompt, 14 typed and 2
  // blanks make 22.
  EXPECT_EQ(rowText(3).substr(0, 22), "Name?   hello, world  ");
  // `locateCursor` counts from 1 and `displayState` from 0, so 3 here is the row below the prompt.
  EXPECT_EQ(displayState().row, 3);
  EXPECT_EQ(displayState().column, 0);
  EXPECT_FALSE(picture().cursorShown);
}

TEST_F(LineInput, AnEmptyLineGivesAnEmptyText) {
  press(kEnter);
  EXPECT_TRUE(readLine("").empty());
  EXPECT_EQ(rowText(1).substr(0, 3), "?  ");
}

// The surplus characters are dropped one by one and Enter still ends the line. Pressing through a
// `Typist` keeps the 301 keys from overrunning the buffer.
TEST_F(LineInput, KeepsTheFirst255Of300TypedCharacters) {
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char>('a' + i % 26);
  std::vector<PcKey> keys = keysOf(typed);
  keys.push_back(kEnter);
  Text answer;
  {
    Typist typist(keys);
    answer = readLine("");
  }
  EXPECT_EQ(answer.view(), typed.substr(0, 255));
  // "? " and 255 characters: rows 1 to 4, the rest of row 4 blank.
  EXPECT_EQ(rowText(1) + rowText(2) + rowText(3) + rowText(4), "? " + typed.substr(0, 255) + std::string(63, ' '));
  EXPECT_EQ(displayState().row, 4);
}

TEST_F(LineInput, EditingKeysOnAnEmptyLineDoNothing) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
    std::string_view answer;
  };
  const PcKey a{'a', 0}, b{'b', 0}, c{'c', 0}, d{'d', 0};
  // Among the ignored keys, {127, 0x0E} and {10, 0x1C} carry the scan codes of Backspace and Enter
  // with other character codes, so a scan code alone must not trigger an edit.
  const Case cases[] = {
      {"backspace, esc and left first", {kBackspace, kEsc, kLeft, a, b, kBackspace, c, kEnter}, "ac"},
      {"left erases too", {a, b, kLeft, kLeft, kLeft, c, kEnter}, "c"},
      {"esc clears the line", {a, b, c, kEsc, kEsc, d, kEnter}, "d"},
      {"other keys are ignored",
       {{9, 0x0F}, {200, 0}, {127, 0x0E}, {0, 0x3B}, {0, 0x4D}, {10, 0x1C}, {0, 0x53}, a, kEnter},
       "a"},
  };
  for (const Case& k : cases) {
    restart();
    // `SetUp` runs once per test, so each restarted case sets the mark again.
    platform::setProgramRunning(true);
    for (const PcKey& key : k.keys) press(key);
    SCOPED_TRACE(k.name);
    EXPECT_EQ(readLine("").view(), k.answer);
    // The blanks up to column 80 show that erased characters left the screen as well as the
    // answer.
    EXPECT_EQ(rowText(1), "? " + std::string(k.answer) + std::string(78 - k.answer.size(), ' '));
  }
}

// The prompt and 39 characters take 41 cells, so the last `x` sits alone on row 2. Two backspaces
// remove it and the one in column 40; `y` then fills column 40 and `z` wraps.
TEST_F(LineInput, ErasingGoesBackOverTheRowEnd) {
  setTextWidth(40);
  std::vector<PcKey> keys = keysOf(std::string(39, 'x'));
  keys.insert(keys.end(), {kBackspace, kBackspace, {'y', 0}, {'z', 0}, kEnter});
  Text answer;
  {
    Typist typist(keys);
    answer = readLine("");
  }
  EXPECT_EQ(answer.view(), std::string(37, 'x') + "yz");
  EXPECT_EQ(rowText(1), "? " + std::string(37, 'x') + "y");
  EXPECT_EQ(rowText(2), "z" + std::string(39, ' '));
}

TEST_F(LineInput, TheTextCursorShowsOnlyWhileItWaits) {
  {
    platform::DisplayMemory::Access access(display());
    access.setCursorShape(0, 7);
  }
  // The shape 0 to 7 is noted here; the change to 6 to 7 below must not affect the cursor shown
  // while waiting.
  takeOverDisplay();  // the shape found at start
  {
    platform::DisplayMemory::Access access(display());
    access.setCursorShape(6, 7);
  }
  locateCursor(5, 10);
  platform::Picture waiting;
  {
    Typist typist({{'a', 0}, {'b', 0}, kEnter}, [&] { display().snapshot(waiting); });
    readLine("");
  }
  EXPECT_TRUE(waiting.cursorShown);
  EXPECT_EQ(waiting.cursorRow, 4);
  // Column 10 is 9 counted from 0; the prompt's 2 cells and the 2 echoed letters make 13.
  EXPECT_EQ(waiting.cursorColumn, 13);
  EXPECT_EQ(waiting.cursorStart, 0);
  EXPECT_EQ(waiting.cursorEnd, 7);
  EXPECT_FALSE(picture().cursorShown);
}

TEST_F(LineInput, TheGraphicsCursorIsAnInvertedCell) {
  selectScreenMode(1);
  locateCursor(2, 1);
  platform::Picture waiting;
  Text answer;
  {
    Typist typist({{'a', 0}, kEnter}, [&] { display().snapshot(waiting); });
    answer = readLine("");
  }
  EXPECT_EQ(answer.view(), "a");
  EXPECT_EQ(rowText(2).substr(0, 4), "? a ");
  const platform::Picture after = picture();
  // The cursor follows `? a` in the fourth cell of row 2, which is x 24 to 31 and y 8 to 15.
  // Inverting a blank cell turns 0 into 3.
  for (int y = 8; y < 16; ++y)
    for (int x = 24; x < 32; ++x) {
      EXPECT_EQ(waiting.pixel(x, y), 3) << "the block after 'a'";
      EXPECT_EQ(after.pixel(x, y), 0) << "and gone again";
    }
}

TEST_F(LineInput, ABreakPendingEndsTheProgramBeforeAnyKey) {
  type("ab");
  pressBreak();
  try {
    readLine("");
    FAIL() << "readLine returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.errorNumber, 0);
  }
  EXPECT_EQ(platform::keysWaiting(), 0u) << "keys typed ahead are dropped";
  platform::Picture p = lastPicture();
  // Row 0, column 2 is where the first echoed character would stand after the prompt.
  EXPECT_EQ(p.textAt(0, 2), ' ') << "nothing echoed";
}

TEST_F(LineInput, ABreakWhileItWaitsEndsTheProgramAtOnce) {
  int status = -1;
  {
    // The lone {0, 0} key is there to give the callback its moment: the break comes first, and the
    // key follows it.
    Typist typist({{0, 0}}, [] { pressBreak(); });
    try {
      readLine("");
    } catch (const ProgramEnded& ended) {
      status = ended.exitStatus;
    }
  }
  EXPECT_EQ(status, 0);
}

TEST_F(LineInput, ABreakPendingStopsPrintTextButNotPrintNewline) {
  pressBreak();
  printNewline();
  EXPECT_EQ(displayState().row, 1);
  // The newline has moved to row 1, and the throw must come before `x` is written there.
  EXPECT_THROW(printText("x"), ProgramEnded);
  EXPECT_EQ(lastPicture().textAt(1, 0), ' ');
}

TEST_F(LineInput, AFieldWithNoRoomLeftIsError14) {
  type("abcdefghij");
  press(kEnter);
  // The field's 10 characters are one more than the 9 in the argument. The fillers are held in a
  // variable so that they last through the read.
  std::vector<Text> fillers = fillTextArea(kTextOverhead + 9);
  EXPECT_RUN_ERROR(readLine(""), 14);
}

}  // namespace
}  // namespace tock
