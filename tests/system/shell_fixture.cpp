/*
 * Supports the tests that run real commands: it fixes the environment and restores it afterwards,
 * and runs runShell with a helper thread beside it. That thread types keys once some text shows,
 * or watches a time limit. When the wait runs out it requests the program's end, which makes
 * runShell throw instead of blocking forever. The flag finished tells the thread that runShell is
 * over.
 */
#include "shell_fixture.h"

#include <atomic>
#include <cstdlib>

#include "display/display_state.h"
#include "platform/program_sleep.h"
#include "system/run_shell.h"

namespace tock::testing {
namespace {

// Waits in real time for `done`; tells the program to end when it does not come.
template <typename Predicate>
bool waitFor(Predicate done, std::chrono::seconds limit, const std::atomic<bool>& finished) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before finished, so text that is already on the screen counts even if
  // the command has ended.
  while (!done()) {
    if (finished) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      platform::requestEnd();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

std::vector<platform::KeyEvent> keysOf(std::string_view typed) {
  std::vector<platform::KeyEvent> keys;
  for (char c : typed) {
    platform::KeyEvent event;
    event.key.code = static_cast<std::uint8_t>(c);
    if (c == '\r') event.key.scan = 0x1C;
    if (c == '\b') event.key.scan = 0x0E;
    keys.push_back(event);
  }
  return keys;
}

platform::KeyEvent ctrlBreak() {
  platform::KeyEvent event;
  // The same scan code without ctrl is Scroll Lock, so the flag is what makes it a break.
  event.key = {0, 0x46};
  event.ctrl = true;
  return event;
}

void ShellTest::SetUp() {
  DisplayTest::SetUp();
  setEnvironment("COMSPEC", "/bin/sh");
  setEnvironment("PS1", "ready> ");
  // An interactive sh reads the file named by ENV, which could change the prompt that tests wait
  // for.
  setEnvironment("ENV", std::nullopt);
}

void ShellTest::TearDown() {
  // Newest first, because a name may be saved twice: COMSPEC by SetUp and again by a test. The
  // oldest value is then restored last.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      unsetenv(it->first.c_str());
  }
  saved_.clear();
  DisplayTest::TearDown();
}

void ShellTest::setEnvironment(const char* name, std::optional<std::string> value) {
  const char* old = std::getenv(name);
  // The old value is copied before setenv can invalidate the pointer; nullopt marks a name that
  // was not set, as opposed to empty.
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

void ShellTest::textPosition(int row, int column) {
  displayState().row = row - 1;
  displayState().column = column - 1;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool ShellTest::screenShows(std::string_view text) {
  for (int row = 1; row <= platform::kTextRows; ++row)
    if (rowText(row).find(text) != std::string::npos) return true;
  return false;
}

void ShellTest::runShellTyping(std::string_view command, std::string awaited, std::vector<platform::KeyEvent> keys) {
  std::atomic<bool> finished{false}, typed{false};
  std::thread typist([&] {
    if (!waitFor([&] { return screenShows(awaited); }, std::chrono::seconds(20), finished)) return;
    for (const platform::KeyEvent& key : keys) platform::keyboardEvent(key);
    typed = true;
  });
  try {
    runShell(command);
  } catch (...) {
    finished = true;
    // The thread uses this call's locals by reference, so it is joined on both ways out.
    typist.join();
    throw;
  }
  finished = true;
  typist.join();
  EXPECT_TRUE(typed) << "the screen never showed \"" << awaited << "\"";
}

void ShellTest::runShellWithin(std::string_view command, std::chrono::seconds limit) {
  std::atomic<bool> finished{false};
  // The condition never holds, so the wait ends only through finished or the limit.
  std::thread watchdog([&] { waitFor([] { return false; }, limit, finished); });
  try {
    runShell(command);
  } catch (...) {
    finished = true;
    watchdog.join();
    throw;
  }
  finished = true;
  watchdog.join();
}

}  // namespace tock::testing
