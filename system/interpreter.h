// Which command interpreter runs the commands, and the error numbers of a failed start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tock {

constexpr std::string_view kFallbackInterpreter = "/bin/sh";

// The COMSPEC entry as the PC read it: the name exactly, followed by "=", a blank or the
// end; the value is what follows the character after the name, leading blanks skipped.
std::optional<std::string> comspecOf(char* const* environment);

// COMSPEC, else a non-empty SHELL, else the fallback when it exists; none: nullopt.
std::optional<std::string> chooseInterpreter(char* const* environment, bool fallbackExists);

// The error number for an interpreter that could not be run (the errno of its exec).
// A missing file is told from a missing folder by looking at the folder of `path`.
int startErrorNumber(int error, std::string_view path);

// The error number for a failure to set up the command's terminal or process.
int resourceErrorNumber(int error);

// Why `path` could not be run, without running it (0: it could be); for the commands
// the interpreter would carry out itself.
int interpreterCheck(const std::string& path);

}  // namespace tock
