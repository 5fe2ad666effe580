// tockmere: chooses the front end and runs the program on it.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "clock/clock_program.h"
#include "core/frame.h"
#include "core/options.h"
#include "platform/end_signals.h"
#include "platform/font.h"
#include "platform/headless/headless_front_end.h"

namespace {

int runClock() { return tock::runProgram(tock::clockProgram); }

int fail(int status, const std::string& why) {
  std::fprintf(stderr, "tockmere: %s\n", why.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tock;
  ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.error) return fail(2, *parsed.error);
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tockmere %s\n", TOCK_VERSION);
    return 0;
  }

  std::string fontError;
  std::string font = options.font.empty() ? platform::defaultFontPath() : options.font;
  if (!platform::loadFont(font, fontError)) return fail(1, fontError);

  platform::blockEndSignals();
  platform::watchEndSignals();
  int status = 1;
  switch (options.frontEnd) {
    case FrontEndChoice::headless:
      status = platform::runHeadless(
          {options.script, options.clock, {options.speakerModel, options.audioOut, options.toneLog}}, runClock);
      break;
    default:
      status = fail(1, "no front end can start here: use --headless --script FILE");
      break;
  }
  platform::stopWatchingEndSignals();
  return status;
}
