// The command line handed to the command interpreter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tock {

// Only the first 255 characters of a command are used.
constexpr std::size_t kMaxCommandLength = 255;

std::string_view cutCommand(std::string_view command);

// The line in the PC's layout: a count byte, "/C " and the command, a carriage return
// the count leaves out; a count of 0 and the carriage return for an empty command.
// The count is one byte and wraps.
std::string commandTail(std::string_view command);

// The interpreter's time command, which the host's interpreters lack: "time" in any case.
bool isTimeCommand(std::string_view command);

// The command as the host's interpreter reads it: PC characters above 127 as UTF-8;
// code 0 cannot pass in an argument and is left out.
std::string hostCommandText(std::string_view command);

}  // namespace tock
