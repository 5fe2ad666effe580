/*
 * Puts a command into the forms its readers want: a counted line in the PC's layout, or UTF-8 for
 * the host. The functions share no state, and hostCommandText does not cut, so its caller decides
 * the length.
 */
#include "system/command_line.h"

#include <cstdint>

#include "platform/cp437.h"

namespace tock {

std::string_view cutCommand(std::string_view command) { return command.substr(0, kMaxCommandLength); }

std::string commandTail(std::string_view command) {
  command = cutCommand(command);
  if (command.empty()) return std::string{'\0', '\r'};
  std::string tail;
  // The 3 is for "/C ": "dir" counts 6, while 255 characters make 258, which wraps to 2.
  tail += static_cast<char>((command.size() + 3) & 0xFF);
  tail += "/C ";
  tail += command;
  tail += '\r';
  return tail;
}

bool isTimeCommand(std::string_view command) {
  constexpr std::string_view kTime = "time";
  if (command.size() != kTime.size()) return false;
  for (std::size_t i = 0; i < kTime.size(); ++i)
    if ((command[i] | 0x20) != kTime[i]) return false;
  return true;
}

std::string hostCommandText(std::string_view command) {
  std::string host;
  host.reserve(command.size());
  for (char c : command) {
    auto code = static_cast<std::uint8_t>(c);
    if (code == 0) continue;
    if (code < 0x80)
      host += c;
    else
      platform::appendUtf8(host, platform::unicodeOf(code));
  }
  return host;
}

}  // namespace tock
