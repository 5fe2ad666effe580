// tockmere: chooses the front end and runs the program on it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "clock/clock_program.h"
#include "core/frame.h"
#include "core/options.h"
#include "platform/clock_source.h"
#include "platform/end_signals.h"
#include "platform/font.h"
#include "platform/headless/headless_front_end.h"
#include "platform/sdl/window_front_end.h"
#include "platform/sound.h"
#include "platform/system_clock.h"
#include "platform/terminal/terminal_front_end.h"

namespace {

using namespace tock;

// runProgram catches the ProgramEnded that ends the clock, so a front end calling this gets a
// plain exit status back and no exception.
int runClock() { return runProgram(clockProgram); }

// Hands the status back so that a caller can print the reason and leave in one return statement.
int fail(int status, const std::string& why) {
  std::fprintf(stderr, "tockmere: %s\n", why.c_str());
  return status;
}

void wakeFrontEnds() {
  platform::wakeWindow();
  platform::wakeTerminal();
}

// An explicit choice passes through without a test of whether it can run; main tests that
// afterwards. Getting `automatic` back means that neither a window nor a terminal is possible.
FrontEndChoice chooseFrontEnd(FrontEndChoice asked) {
  if (asked != FrontEndChoice::automatic) return asked;
  if (platform::windowPossible()) return FrontEndChoice::window;
  if (platform::terminalPossible()) return FrontEndChoice::terminal;
  return FrontEndChoice::automatic;
}

// The window and the terminal: the host's time of day, the audio device.
int runLive(const Options& options, FrontEndChoice frontEnd) {
  platform::SystemClock clock;
  // The option holds seconds since midnight: 45296 gives 45296 / 3600 = 12, 754 % 60 = 34 and
  // 45296 % 60 = 56, so 12:34:56.
  if (options.clock)
    clock.setTimeOfDay(*options.clock / 3600, *options.clock / 60 % 60, *options.clock % 60, 0);
  platform::setClockSource(&clock);
  std::string problem;
  // The last field, the tone log, stays empty here because parseOptions accepts --tone-log only
  // together with --headless.
  if (!platform::startSound({options.speakerModel, options.audioOut, ""}, platform::SoundDriverKind::audioDevice,
                            problem))
    return fail(1, problem);
  int status = frontEnd == FrontEndChoice::window
                   ? platform::runWindow({options.scale, options.fullscreen}, runClock)
                   : platform::runTerminal(runClock);
  platform::stopSound();
  platform::setClockSource(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.error) return fail(2, *parsed.error);
  const Options& options = parsed.options;
  // Help and version are answered before the font is loaded or a front end is chosen, so they work
  // without either. Help wins when both are given.
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tockmere %s\n", TOCK_VERSION);
    return 0;
  }

  std::string fontError;
  if (!platform::loadFont(options.font.empty() ? platform::defaultFontPath() : options.font, fontError))
    return fail(1, fontError);

  FrontEndChoice frontEnd = chooseFrontEnd(options.frontEnd);
  if (frontEnd == FrontEndChoice::automatic)
    return fail(1, "no display and no terminal here: there are the window (a display), "
                   "the terminal (--terminal) and the headless front end (--headless --script FILE)");
  // Only an explicit --window can fail here, since chooseFrontEnd has already tested a window it
  // picked itself; the terminal test below works the same way.
  if (frontEnd == FrontEndChoice::window && !platform::windowPossible())
    return fail(1, "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set or refused)");
  if (frontEnd == FrontEndChoice::terminal && !platform::terminalPossible())
    return fail(1, "--terminal needs standard input and output to be a terminal");

  // Blocking comes before the watch, and both come before a front end runs; the watch ends only
  // once the front end has returned.
  platform::blockEndSignals();
  platform::watchEndSignals(wakeFrontEnds);
  int status = frontEnd == FrontEndChoice::headless
                   ? platform::runHeadless({options.script, options.clock,
                                            {options.speakerModel, options.audioOut, options.toneLog}},
                                           runClock)
                   : runLive(options, frontEnd);
  platform::stopWatchingEndSignals();
  return status;
}
