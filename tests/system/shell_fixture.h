// Commands run for real through /bin/sh on the program's screen: the fixture names the
// interpreter, and a typist types keys as the front end would once the screen shows
// what it waits for.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_buffer.h"
#include "support/display_fixture.h"

namespace tock::testing {

// Keys of a text as typed: Enter for \r, Backspace for \b, the character for the rest.
std::vector<platform::KeyEvent> keysOf(std::string_view typed);
platform::KeyEvent ctrlBreak();

class ShellTest : public DisplayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets (or with nullopt removes) an environment entry for this test.
  void setEnvironment(const char* name, std::optional<std::string> value);
  // The program's text position, 1-based.
  static void textPosition(int row, int column);
  static bool screenShows(std::string_view text);

  // runShell(command) while a typist waits (real time) for `awaited` on the screen and
  // then types `keys`. Should the text not come, the program is told to end and the
  // test fails.
  void runShellTyping(std::string_view command, std::string awaited, std::vector<platform::KeyEvent> keys);
  // runShell(command); the program is told to end should it not return in time.
  void runShellWithin(std::string_view command, std::chrono::seconds limit = std::chrono::seconds(60));

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tock::testing
