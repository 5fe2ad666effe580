// The interpreter's time command, which host interpreters lack: carried out here on the
// command's screen. What it shows and echoes goes through the same terminal a command's
// output goes through, and the keys come through the same diversion.
#pragma once

#include "system/command_keys.h"
#include "system/command_screen.h"

namespace tock {

// Shows the time of day, asks for a new one and sets the program's clock source (never
// the host's clock). Enter alone or Ctrl+Break keeps the time.
void runTimeCommand(CommandScreen& screen, CommandKeys& keys);

}  // namespace tock
