#include "system/run_shell.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "core/frame.h"
#include "display/display_state.h"
#include "platform/display_memory.h"
#include "platform/program_sleep.h"
#include "system/command_keys.h"
#include "system/command_line.h"
#include "system/command_screen.h"
#include "system/interpreter.h"
#include "system/terminal_keys.h"
#include "system/time_command.h"

extern char** environ;

namespace tock {
namespace {

// Every Debian system has its description (ncurses-base), and it asks for nothing
// libvterm lacks: colours, cursor keys in both key modes, the alternate screen.
constexpr std::string_view kTerminalType = "xterm";

// Output is taken in bursts of this much, so that keys and the interpreter's end are
// seen between them however much a command writes.
constexpr std::size_t kBurstBytes = 64 * 1024;
// What a background job may still write once the interpreter has ended: this much is shown.
constexpr std::size_t kDrainBytes = 1024 * 1024;

CommandScreen::Start screenStart() {
  const DisplayState& state = displayState();
  CommandScreen::Start start;
  start.row = state.row;
  start.column = state.column;
  start.attribute = state.attribute;
  start.glyphColour = static_cast<std::uint8_t>(state.graphicsTextColour);
  start.cursorStart = state.cursorStart;
  start.cursorEnd = state.cursorEnd;
  return start;
}

std::vector<std::string> commandEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!std::string_view(*entry).starts_with("TERM=")) environment.emplace_back(*entry);
  environment.push_back("TERM=" + std::string(kTerminalType));
  return environment;
}

enum class Output { open, closed };

// Up to `limit` bytes of what the command wrote. Closed once every writer has gone:
// the terminal then answers EIO, after what was written has been read.
Output readOutput(int terminal, CommandScreen& screen, std::size_t limit) {
  char buffer[16 * 1024];
  for (std::size_t total = 0; total < limit;) {
    ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      screen.write(std::string_view(buffer, static_cast<std::size_t>(n)));
      total += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return Output::open;
    } else {
      return Output::closed;
    }
  }
  return Output::open;
}

// What the interpreter wrote last can still be on its way through the terminal when its
// end is seen: read on until the terminal closes, or it has been quiet for a moment (a
// background job may keep it open), or the drain's bound is reached.
void drainOutput(int terminal, CommandScreen& screen) {
  constexpr int kQuietMilliseconds = 20;
  constexpr int kRounds = 10;
  for (int round = 0; round < kRounds; ++round) {
    if (readOutput(terminal, screen, kDrainBytes / kRounds) == Output::closed) return;
    pollfd fd{terminal, POLLIN, 0};
    if (poll(&fd, 1, kQuietMilliseconds) <= 0) return;
  }
}

// 0, or the error number of an interpreter that could not be started.
int runOnTerminal(const std::string& interpreter, std::string_view command, bool interactive) {
  std::vector<std::string> argv{interpreter};
  if (!interactive) {
    argv.emplace_back("-c");
    argv.push_back(hostCommandText(command));
  }
  CommandProcess process;
  if (int error = process.start(argv, commandEnvironment(), platform::kTextRows,
                                platform::columnsOf(platform::display().mode())))
    return error;
  CommandScreen screen(screenStart(), [&process](std::string_view bytes) { process.send(bytes); });
  CommandKeys keys;

  Output output = Output::open;
  // The end is the interpreter's own: a background job may keep the terminal open.
  while (!process.ended()) {
    while (auto key = keys.take()) {
      if (isCtrlBreak(*key))
        process.interrupt();
      else
        screen.sendKey(*key);
    }
    if (output == Output::open) output = readOutput(process.terminal(), screen, kBurstBytes);
    screen.flush();
    platform::Wake wake = platform::Wake::untilNotified();
    wake.fds[0] = output == Output::open ? process.terminal() : -1;  // a closed one would always wake
    wake.fds[1] = process.processFd();
    platform::sleepProgram(wake);
  }
  if (output == Output::open) drainOutput(process.terminal(), screen);
  screen.flush();
  return process.execError() ? startErrorNumber(process.execError(), interpreter) : 0;
}

int runTimeCommandHere(const std::string& interpreter) {
  // The command belongs to the interpreter: one that could not be started fails it.
  if (int error = interpreterCheck(interpreter)) return error;
  CommandScreen screen(screenStart(), nullptr);
  CommandKeys keys;
  runTimeCommand(screen, keys);
  return 0;
}

}  // namespace

void runShell(std::string_view command) {
  std::optional<std::string> interpreter =
      chooseInterpreter(environ, access(std::string(kFallbackInterpreter).c_str(), F_OK) == 0);
  if (!interpreter) reportRunError(5);
  command = cutCommand(command);
  // The screen, cursor and keys are the program's again before an error is reported.
  int error = isTimeCommand(command) ? runTimeCommandHere(*interpreter)
                                     : runOnTerminal(*interpreter, command, command.empty());
  if (error) reportRunError(error);
}

}  // namespace tock
