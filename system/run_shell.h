// The command shell: hands the screen and the keyboard to the command interpreter until
// it ends.
#pragma once

#include <string_view>

#include "system/command_process.h"  // endCommands

namespace tock {

// Runs `command` (at most 255 characters are used) through the interpreter named by
// COMSPEC, else SHELL, else /bin/sh, or the interpreter itself for interactive use when
// the command is empty. The command draws on the program's screen from the text
// position on; afterwards the screen keeps what it left and the text position, cursor
// and keys are the program's again. The interpreter's time command is carried out here.
void runShell(std::string_view command);

}  // namespace tock
