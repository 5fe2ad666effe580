/*
 * Shows the time of day, then asks for a new one until an entry parses or the user breaks off.
 * Keys are taken one at a time, gathered and echoed as a line, and the finished line goes to
 * parseTimeEntry. Only an entry of kind set reaches the clock source; an invalid one brings the
 * question back, without the current time.
 */
#include "system/time_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/clock_source.h"
#include "platform/cp437.h"
#include "platform/program_sleep.h"
#include "system/terminal_keys.h"
#include "system/time_entry.h"

namespace tock {
namespace {

constexpr std::string_view kQuestion = "Enter new time: ";

platform::KeyEvent nextKey(CommandScreen& screen, CommandKeys& keys) {
  for (;;) {
    // The take is repeated after each wake, since a wake need not mean that a key has come.
    if (auto key = keys.take()) return *key;
    // Flushed before sleeping, or the last echo could stay unseen while the program waits.
    screen.flush();
    platform::sleepProgram(platform::Wake::untilNotified());
  }
}

// The typed line, echoed as it is typed; nullopt for Ctrl+Break (or Ctrl+C, which the
// PC's line input took as a break as well). The line stays within the question's row.
std::optional<std::string> readEntry(CommandScreen& screen, CommandKeys& keys) {
  // On 80 columns this is 80 - 16 - 1 = 63 characters. The subtraction is unsigned, so the screen
  // must have at least 17 columns.
  const std::size_t longest = static_cast<std::size_t>(screen.columns()) - kQuestion.size() - 1;
  std::string line;
  for (;;) {
    platform::KeyEvent event = nextKey(screen, keys);
    std::uint8_t code = event.key.code;
    if (isCtrlBreak(event) || code == 3) {
      screen.write("^C\r\n");
      return std::nullopt;
    }
    if (code == 13) {
      screen.write("\r\n");
      return line;
    }
    if (code == 8 || code == 27) {  // Backspace takes one character, Esc the line
      // On an empty line nothing is erased, so Backspace never eats into the question.
      for (std::size_t n = code == 8 ? 1 : line.size(); n > 0 && !line.empty(); --n) {
        line.pop_back();
        screen.write("\b \b");
      }
      continue;
    }
    // Code 0xE0 is a character only with scan code 0; otherwise it marks an extended key.
    if (code < 32 || code == 127 || (code == 0xE0 && event.key.scan != 0) || line.size() >= longest) continue;
    line += static_cast<char>(code);
    std::string echo;
    // The line keeps the one-byte PC code and only the echo is UTF-8, so one pop_back matches one
    // erased cell.
    platform::appendUtf8(echo, platform::unicodeOf(code));
    screen.write(echo);
  }
}

}  // namespace

void runTimeCommand(CommandScreen& screen, CommandKeys& keys) {
  platform::LocalTime now = platform::clockSource().now();
  char current[64];
  std::snprintf(current, sizeof current, "Current time is %02d:%02d:%02d.%02d\r\n", now.hour, now.minute,
                now.second, now.hundredths);
  screen.write(current);
  for (;;) {
    screen.write(kQuestion);
    std::optional<std::string> line = readEntry(screen, keys);
    if (!line) break;
    TimeEntry entry = parseTimeEntry(*line);
    if (entry.kind == TimeEntry::Kind::invalid) {
      screen.write("Invalid time\r\n");
      continue;
    }
    if (entry.kind == TimeEntry::Kind::set)
      platform::clockSource().setTimeOfDay(entry.hour, entry.minute, entry.second, entry.hundredths);
    break;
  }
  screen.flush();
}

}  // namespace tock
