/*
 * Runs the clock program on a headless machine inside the test process. The constructor sets up
 * environment, tone log and error reporting before it starts the program; the calls then feed keys
 * or let virtual time pass, and the readers look at the picture or the log. The destructor ends
 * the program before it undoes the setup. Text that does not parse throws std::invalid_argument.
 */
#include "clock/clock_machine.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "clock/clock_program.h"
#include "core/frame.h"
#include "core/options.h"
#include "platform/headless/dump.h"
#include "platform/headless/script.h"
#include "platform/program_sleep.h"
#include "platform/tone_log.h"
#include "support/display_fixture.h"

namespace tock::testing {
namespace {

int runClock() { return runProgram(clockProgram); }

// Called from the member initialiser, so a bad time throws before the environment is touched.
int secondOfDay(std::string_view time) {
  std::optional<int> second = parseClockTime(std::string(time));
  if (!second) throw std::invalid_argument("bad time of day");
  return *second;
}

// A variable that was not set before is removed again, not left as an empty string.
void restore(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

}  // namespace

ClockMachine::ClockMachine(std::string_view startTime) : machine_(secondOfDay(startTime)) {
  loadTestFont();
  // Copied at once, because the setenv calls below may invalidate what getenv returned.
  if (const char* comspec = std::getenv("COMSPEC")) savedComspec_ = comspec;
  if (const char* prompt = std::getenv("PS1")) savedPrompt_ = prompt;
  setenv("COMSPEC", "/bin/sh", 1);
  setenv("PS1", std::string(kPrompt).c_str(), 1);
  reportErrorsOnStandardError(false);
  log_ = open_memstream(&logText_, &logSize_);
  platform::setToneLog(log_);
  machine_.program().start(runClock);
  machine_.settle();
}

ClockMachine::~ClockMachine() {
  // The program is joined first, so that it no longer writes to the log. The buffer is freed only
  // after fclose, which may still update its address.
  end();
  platform::setToneLog(nullptr);
  std::fclose(log_);
  std::free(logText_);
  reportErrorsOnStandardError(true);
  restore("COMSPEC", savedComspec_);
  restore("PS1", savedPrompt_);
}

void ClockMachine::type(std::string_view text) {
  std::string why;
  auto keys = platform::parseTypedKeys(text, why);
  if (!keys) throw std::invalid_argument(why);
  machine_.type(*keys);
}

void ClockMachine::keys(std::string_view names) {
  std::string why;
  auto keys = platform::parseKeyNames(names, why);
  if (!keys) throw std::invalid_argument(why);
  machine_.type(*keys);
}

void ClockMachine::wait(double seconds) { machine_.letTimePass(platform::subTicksOf(seconds)); }

bool ClockMachine::until(std::string_view text, double withinSeconds) {
  std::string why;
  auto wanted = platform::parseEscapedText(text, why);
  if (!wanted) throw std::invalid_argument(why);
  // The text is decoded once, but each test takes a fresh picture.
  return machine_.letTimePassUntil([&] { return shows(*wanted); }, withinSeconds);
}

bool ClockMachine::untilPicture(const std::function<bool(const platform::Picture&)>& test,
                                double withinSeconds) {
  return machine_.letTimePassUntil([&] { return test(picture()); }, withinSeconds);
}

bool ClockMachine::untilScene(double withinSeconds) {
  // The instruction screen is in mode 5 as well, but with background 4; the background tells the
  // two apart.
  return untilPicture([](const platform::Picture& p) { return p.mode == 5 && p.background == 9; }, withinSeconds);
}

// The time command takes its Enter first: keys typed ahead of its end would land in
// the 15-key buffer all at once.
bool ClockMachine::untilCommandEnds(double realSeconds) {
  // Measured on the steady clock, so that a change of the host's time neither shortens nor
  // stretches the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (platform::commandRunning()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  machine_.settle();
  return true;
}

void ClockMachine::answerOpening(std::string_view soundAnswer) {
  type("\\r");
  // The second Enter answers the alarm prompt with nothing, so no command is asked for.
  type(std::string(soundAnswer) + "\\r\\r");
}

void ClockMachine::answerOpening(std::string_view soundAnswer, std::string_view alarmEntry,
                                 std::string_view alarmCommand) {
  type("\\r");
  // An entry that the dialog refuses brings the prompt back, and alarmCommand would then be taken
  // as the next alarm time.
  type(std::string(soundAnswer) + "\\r" + std::string(alarmEntry) + "\\r" + std::string(alarmCommand) + "\\r");
}

platform::Picture ClockMachine::picture() {
  platform::Picture p;
  machine_.picture(p);
  return p;
}

// Rows count from 1 here and from 0 in rowText.
std::string ClockMachine::row(int row) { return platform::rowText(picture(), row - 1); }

bool ClockMachine::shows(std::string_view text) { return platform::screenShows(picture(), std::string(text)); }

std::vector<std::string> ClockMachine::toneLog() {
  // The stream brings logText_ and logSize_ up to date only when flushed or closed.
  std::fflush(log_);
  std::vector<std::string> lines;
  std::istringstream in(std::string(logText_, logSize_));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::uint64_t ClockMachine::subTicks() { return machine_.clock().subTicks(); }

bool ClockMachine::finished() { return machine_.program().finished(); }

// The destructor calls this again after a test has done so, so close and join must bear a second
// call.
int ClockMachine::end() {
  machine_.close();
  return machine_.program().join();
}

}  // namespace tock::testing
