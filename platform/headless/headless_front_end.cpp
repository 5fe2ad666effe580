#include "platform/headless/headless_front_end.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/headless/dump.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "platform/headless/shot.h"

namespace tock::platform {
namespace {

constexpr int kBadScript = 2;
constexpr int kTimedOut = 3;

int localSecondOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool writeDump(const std::string& file, const Picture& picture) {
  std::string text = dumpPicture(picture);
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int runHeadless(const HeadlessOptions& options, ProgramMain programMain) {
  std::ifstream in(options.scriptPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tockmere: cannot read the script %s\n", options.scriptPath.c_str());
    return kBadScript;
  }
  std::stringstream text;
  text << in.rdbuf();
  Script script = parseScript(text.str());
  if (script.error) {
    std::fprintf(stderr, "tockmere: %s line %d: %s\n", options.scriptPath.c_str(), script.error->line,
                 script.error->why.c_str());
    return kBadScript;
  }

  HeadlessMachine machine(options.startSecondOfDay.value_or(localSecondOfDay()));
  machine.program().start(programMain);
  machine.settle();
  Picture picture;
  for (const ScriptLine& line : script.lines) {
    bool running = !machine.program().finished();
    switch (line.kind) {
      case ScriptLine::Kind::type:
      case ScriptLine::Kind::key:
        if (running) machine.type(line.keys);
        break;
      case ScriptLine::Kind::wait:
        if (running) machine.letTimePass(line.subTicks);
        break;
      case ScriptLine::Kind::until: {
        auto shows = [&] {
          machine.picture(picture);
          return screenShows(picture, line.text);
        };
        if (!machine.letTimePassUntil(shows, line.within)) {
          std::fprintf(stderr, "tockmere: %s line %d: until timed out after %g seconds\n",
                       options.scriptPath.c_str(), line.number, line.within);
          machine.close();
          machine.program().join();
          return kTimedOut;
        }
        break;
      }
      case ScriptLine::Kind::dump:
        machine.picture(picture);
        if (!writeDump(line.file, picture))
          std::fprintf(stderr, "tockmere: cannot write %s\n", line.file.c_str());
        break;
      case ScriptLine::Kind::shot:
        machine.picture(picture);
        if (!writeShot(line.file, picture)) std::fprintf(stderr, "tockmere: cannot write %s\n", line.file.c_str());
        break;
      case ScriptLine::Kind::close:
        machine.close();
        break;
    }
  }
  machine.close();
  return machine.program().join();
}

}  // namespace tock::platform
