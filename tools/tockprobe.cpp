// tockprobe: runs the real services line by line on the headless platform.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "core/frame.h"
#include "core/numbers.h"
#include "platform/headless/dump.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/script.h"
#include "platform/font.h"
#include "platform/sound.h"
#include "platform/program_sleep.h"
#include "tools/probe_line.h"
#include "tools/probe_ops.h"

namespace tock::probe {
namespace {

constexpr double kWaitLimit = 60;  // virtual seconds an operation may wait

// What the main thread hands the program thread, and what comes back.
struct Job {
  // Null marks a `store` job, which uses storeName in place of args.
  Op op = nullptr;
  // Borrowed from the main thread's stack, so the vector must outlive the job.
  std::vector<Arg>* args = nullptr;
  std::string storeName;  // for `store`
  bool done = false;
  std::vector<std::string> lines;
  // A BadLine thrown on the program thread cannot be caught on the main one, so its message is
  // carried across here.
  std::optional<std::string> badLine;
};

// Guards job and jobDone, which both threads use. The last number and the variables need no lock,
// since only runJob on the program thread touches them.
std::mutex mutex;
Job* job = nullptr;
bool jobDone = false;
Number lastNumber = 0;
bool haveLastNumber = false;
std::map<std::string, float> variables;

// Shows the exact bits of the single, so no rounding hides a difference: 1.0f gives s:3F800000.
// Copying with memcpy avoids the undefined behaviour of a pointer cast.
std::string singleHex(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char out[16];
  std::snprintf(out, sizeof out, "s:%08X", bits);
  return out;
}

void runJob(Job& j) {
  Out out;
  try {
    if (j.op) {
      Args args(*j.args);
      j.op(args, out);
      // An operation that gives no number leaves the earlier one in place, so `store` may follow
      // several lines later.
      if (out.hasLastNumber()) {
        lastNumber = out.lastNumber();
        haveLastNumber = true;
      }
    } else {
      if (!haveLastNumber) throw BadLine("store: no number has been given yet");
      // The value is narrowed to a float on storing, and the printed bits are those of the
      // narrowed value, not of lastNumber.
      float stored = storeNumber(lastNumber);
      variables[j.storeName] = stored;
      out.raw(singleHex(stored));
    }
  } catch (const BadLine& bad) {
    j.badLine = bad.what();
  } catch (const ProgramEnded& ended) {
    // Output given before the program ended is kept, then one closing line is added: "error 5" for
    // error number 5, "end" for 0. The rethrow tells worker to stop taking jobs.
    j.lines = out.lines();
    j.lines.push_back(ended.errorNumber ? "error " + std::to_string(ended.errorNumber) : "end");
    throw;
  }
  j.lines = out.lines();
}

// The program thread: the frame's start, then one job after another.
void worker() {
  while (true) {
    Job* current = nullptr;
    while (true) {
      {
        std::lock_guard lock(mutex);
        // job still points at the finished job until the main thread clears it; testing jobDone as
        // well keeps that job from running twice.
        if (job && !jobDone) current = job;
      }
      if (current) break;
      // Sleeps with the mutex released, otherwise post could never hand over a job. The loop looks
      // again after each wake-up, so a wake-up without a job does no harm.
      platform::sleepProgram(platform::Wake::untilNotified());
    }
    try {
      // Runs without the lock, so the main thread can poll jobDone meanwhile. It reads the job's
      // results only after seeing jobDone under the mutex, which also makes the writes visible to
      // it.
      runJob(*current);
    } catch (const ProgramEnded&) {
      std::lock_guard lock(mutex);
      jobDone = true;
      return;
    }
    std::lock_guard lock(mutex);
    jobDone = true;
  }
}

int workerMain() {
  // Errors are reported as result lines by runJob instead.
  reportErrorsOnStandardError(false);
  return runProgram(worker);
}

// The first match in table order wins, so a name repeated in a later table is unreachable. Null
// means that no table has it.
const OpEntry* findOp(std::string_view name) {
  for (auto table : {valueOps(), textScreenOps(), graphicsOps(), timeToneOps(), shellOps(), frameOps()})
    for (const OpEntry& entry : table)
      if (entry.name == name) return &entry;
  return nullptr;
}

int runLines(platform::HeadlessMachine& machine);

// Hands a job to the program thread.
void post(Job& j) {
  {
    // Both change under one lock, so the worker never sees the new job with the old done flag. The
    // notification must come afterwards, or the worker could wake, find nothing and sleep again.
    std::lock_guard lock(mutex);
    job = &j;
    jobDone = false;
  }
  platform::notifyProgram();
}

// Returns the exit status 2, so callers can report and leave in one statement.
int badLine(int number, const std::string& why) {
  std::fprintf(stderr, "bad line %d: %s\n", number, why.c_str());
  return 2;
}

int run(const platform::SoundOptions& sound) {
  std::string fontError;
  if (!platform::loadFont(platform::defaultFontPath(), fontError)) {
    std::fprintf(stderr, "tockprobe: %s\n", fontError.c_str());
    return 1;
  }
  platform::HeadlessMachine machine(0);
  std::string problem;
  if (!platform::startSound(sound, platform::SoundDriverKind::virtualClock, problem)) {
    std::fprintf(stderr, "tockprobe: %s\n", problem.c_str());
    return 2;
  }
  int status = runLines(machine);
  platform::stopSound();
  return status;
}

int runLines(platform::HeadlessMachine& machine) {
  machine.program().start(workerMain);
  machine.settle();
  std::string line;
  int number = 0;
  while (std::getline(std::cin, line)) {
    // Blank lines and # lines count too, so a reported number matches the line in the input.
    ++number;
    // Lets input with CR LF line ends through; a CR left on would become part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '#') continue;
    line.erase(0, first);
    std::string why;
    try {
      ProbeLine parsed = splitLine(line);
      // wait, type, key and dump act on the machine from this thread and never become jobs, so
      // they leave the last number alone.
      if (parsed.name == "wait") {
        auto seconds = platform::parseSeconds(parsed.rest, why);
        if (!seconds) return badLine(number, why);
        machine.letTimePass(platform::subTicksOf(*seconds));
        continue;
      }
      if (parsed.name == "type" || parsed.name == "key") {
        auto keys = parsed.name == "type" ? platform::parseTypedKeys(parsed.rest, why)
                                          : platform::parseKeyNames(parsed.rest, why);
        if (!keys) return badLine(number, why);
        machine.type(*keys);
        continue;
      }
      if (parsed.name == "dump") {
        if (parsed.rest.empty()) return badLine(number, "dump needs a file name");
        platform::Picture picture;
        machine.picture(picture);
        std::string text = platform::dumpPicture(picture);
        if (parsed.rest == "-") {
          std::fwrite(text.data(), 1, text.size(), stdout);
        } else {
          // Binary mode keeps the dump's bytes as they are; the temporary stream closes at the end
          // of the statement.
          std::ofstream(parsed.rest, std::ios::binary) << text;
        }
        continue;
      }
      Job j;
      std::vector<Arg> args;
      if (parsed.name == "store") {
        if (parsed.rest.empty() || parsed.rest.find(' ') != std::string::npos)
          return badLine(number, "store needs one name");
        j.storeName = parsed.rest;
      } else {
        const OpEntry* entry = findOp(parsed.name);
        if (!entry) return badLine(number, "unknown operation '" + parsed.name + "'");
        args = parseArgs(parsed.rest);
        j.op = entry->op;
        j.args = &args;
      }
      post(j);
      // Virtual time moves on while the job runs, so an operation that sleeps can finish; the
      // condition takes the mutex because the worker sets the flag.
      bool finished = machine.letTimePassUntil(
          [] {
            std::lock_guard lock(mutex);
            return jobDone;
          },
          kWaitLimit);
      if (!finished) {
        // Flushed by hand because _Exit need not do it. Returning normally is no option: the stuck
        // thread still holds pointers to j and args on this stack.
        std::fflush(stdout);
        std::fprintf(stderr, "bad line %d: waits forever\n", number);
        std::_Exit(2);  // the program thread is stuck in its wait
      }
      {
        // j goes out of scope at the end of this pass, so the shared pointer must not outlive it.
        std::lock_guard lock(mutex);
        job = nullptr;
      }
      // Tested before printing, so any lines the operation gave before failing are dropped.
      if (j.badLine) return badLine(number, *j.badLine);
      for (const std::string& out : j.lines) std::printf("%s\n", out.c_str());
      std::fflush(stdout);
      // Once the program has ended, the remaining input is not read, and the status is 0 even if
      // it ended with an error number.
      if (machine.program().finished()) return 0;
    } catch (const BadLine& bad) {
      return badLine(number, bad.what());
    }
  }
  // The end of the lines ends the program in order: queued tones play out first.
  Job end;
  end.op = [](Args&, Out&) { endProgram(); };
  std::vector<Arg> none;
  end.args = &none;
  post(end);
  // Waits for the whole program to finish and not for jobDone, which is set before the thread has
  // left runProgram.
  machine.letTimePassUntil([&] { return machine.program().finished(); }, kWaitLimit);
  machine.close();
  machine.program().join();
  return 0;
}

}  // namespace
}  // namespace tock::probe

int main(int argc, char** argv) {
  tock::platform::SoundOptions sound;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option in last place has no value and falls through to the usage text.
    bool hasValue = i + 1 < argc;
    if (arg == "--tone-log" && hasValue) {
      sound.toneLog = argv[++i];
    } else if (arg == "--audio-out" && hasValue) {
      sound.audioOut = argv[++i];
    } else if (arg == "--speaker" && hasValue && (std::string(argv[i + 1]) == "model" || std::string(argv[i + 1]) == "raw")) {
      sound.model = std::string(argv[++i]) == "model";
    } else {
      std::fprintf(stderr,
                   "usage: tockprobe [--tone-log FILE] [--audio-out FILE.wav] [--speaker model|raw] < LINES\n");
      return 2;
    }
  }
  return tock::probe::run(sound);
}
