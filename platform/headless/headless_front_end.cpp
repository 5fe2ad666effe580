/*
 * Runs the program under a script, from reading the file to the exit status. The script is parsed
 * whole before the machine is built, so a bad line stops the run before the program starts. Its
 * lines then drive the machine in order, and the program is closed and joined before the sound
 * stops.
 */
#include "platform/headless/headless_front_end.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/end_signals.h"
#include "platform/headless/dump.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "platform/headless/shot.h"

namespace tock::platform {
namespace {

constexpr int kBadScript = 2;
constexpr int kTimedOut = 3;

// Seconds since local midnight: 01:02:03 gives 3723.
int localSecondOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

bool writeDump(const std::string& file, const Picture& picture) {
  std::string text = dumpPicture(picture);
  // A dash sends the dump to standard output, flushed at once so that it appears before the script
  // goes on.
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

int runScript(const Script& script, const std::string& scriptPath, HeadlessMachine& machine,
              ProgramMain programMain) {
  machine.program().start(programMain);
  // Lets the program reach its first wait, so the first script line meets a drawn screen.
  machine.settle();
  Picture picture;
  for (const ScriptLine& line : script.lines) {
    if (endSignal()) break;  // SIGTERM, SIGHUP or SIGINT ends the run, not just the program
    // Taken afresh for each line. Once the program has ended, keys and waits are skipped, but
    // dumps and shots still work on the last picture.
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
        // Fetches a new picture at each check, since the program draws between checks. The first
        // check comes before time is moved on, so text already showing succeeds at once.
        auto shows = [&] {
          machine.picture(picture);
          return screenShows(picture, line.text);
        };
        // An end signal can also cut the wait short; that is not reported as a timeout, and the
        // loop then ends in the ordinary way.
        if (!machine.letTimePassUntil(shows, line.within) && !endSignal()) {
          std::fprintf(stderr, "tockmere: %s line %d: until timed out after %g seconds\n", scriptPath.c_str(),
                       line.number, line.within);
          machine.close();
          machine.program().join();
          return kTimedOut;
        }
        break;
      }
      case ScriptLine::Kind::dump:
        machine.picture(picture);
        // A dump that can't be written is reported, but the script goes on and the exit status
        // stays the same.
        if (!writeDump(line.file, picture)) std::fprintf(stderr, "tockmere: cannot write %s\n", line.file.c_str());
        break;
      case ScriptLine::Kind::shot:
        machine.picture(picture);
        writeShot(line.file, picture);
        break;
      case ScriptLine::Kind::close:
        machine.close();
        break;
    }
  }
  // Ends a program that is still running when the script runs out; after an earlier close that
  // finished it, this returns at once.
  machine.close();
  return machine.program().join();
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
  // The local time is used only when no start second was given.
  HeadlessMachine machine(options.startSecondOfDay.value_or(localSecondOfDay()));
  std::string problem;
  if (!startSound(options.sound, SoundDriverKind::virtualClock, problem)) {
    std::fprintf(stderr, "tockmere: %s\n", problem.c_str());
    return 1;
  }
  int status = runScript(script, options.scriptPath, machine, programMain);
  // Both ways out of runScript have joined the program, so its thread is no longer running here.
  stopSound();
  return status;
}

}  // namespace tock::platform
