/*
 * Feeds key events to the keyboard buffer and checks what pollKey returns for them: the key's
 * text, an empty text when no key waits, or an error or the end of the program.
 */
#include "system/key_poll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame.h"
#include "core/text.h"
#include "platform/key_buffer.h"
#include "support/display_fixture.h"
#include "support/expect_error.h"

namespace tock::testing {
namespace {

class PollKeyTest : public DisplayTest {
 protected:
  static void press(std::uint8_t code, std::uint8_t scan, bool ctrl = false) {
    platform::KeyEvent event;
    event.key = {code, scan};
    event.ctrl = ctrl;
    platform::keyboardEvent(event);
  }
  // The bytes are copied while the returned Text still exists, and the length is kept, so a
  // leading zero byte survives.
  static std::string poll() { return std::string(std::string_view(pollKey())); }
};

TEST_F(PollKeyTest, KeyTextsInTheOrderTyped) {
  EXPECT_EQ(poll(), "");
  press(27, 0x01);              // Esc
  press(0, 0x3B);               // F1
  press(0, 0x48);               // Up
  press('s', 0x1F);
  press(13, 0x1C);              // Enter
  EXPECT_EQ(poll(), "\x1b");
  // A key with code 0 gives two bytes, zero and the scan code; the explicit length keeps the zero
  // from ending the string.
  EXPECT_EQ(poll(), std::string("\0\x3b", 2));
  EXPECT_EQ(poll(), std::string("\0\x48", 2));
  EXPECT_EQ(poll(), "s");
  EXPECT_EQ(poll(), "\r");
  EXPECT_EQ(poll(), "");
}

TEST_F(PollKeyTest, ABreakIsActedOnWhenAKeyIsTaken) {
  press(0, 0x46, true);  // Ctrl+Break: the break request, not a key
  EXPECT_EQ(poll(), "");  // no key, so the break waits
  EXPECT_TRUE(breakRequested());
  press('a', 0x1E);
  press('b', 0x30);
  try {
    poll();
    ADD_FAILURE() << "the program should have ended";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.errorNumber, 0);
  }
  // Ending the program also empties the buffer: b was never polled, yet it is gone.
  EXPECT_FALSE(platform::keyWaiting());
}

// No key is pressed here, so the error comes even when there is no key to return.
TEST_F(PollKeyTest, NoRoomForTheKeyTextIsError14) {
  std::vector<Text> filler;
  while (textAreaFree() - kTextOverhead - 1 > kMaxTextLength)
    filler.emplace_back(std::string(kMaxTextLength, 'x'));
  filler.emplace_back(std::string(textAreaFree() - kTextOverhead - 1, 'x'));  // 1 byte left
  EXPECT_RUN_ERROR(pollKey(), 14);
}

}  // namespace
}  // namespace tock::testing
