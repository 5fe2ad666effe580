// The whole clock program on the headless machine, in this process: the steps of a
// script as calls, with the program's state and the dispatch measures in reach.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_memory.h"
#include "platform/headless/headless_machine.h"

namespace tock::testing {

class ClockMachine {
 public:
  static constexpr std::string_view kPrompt = "tock-sh> ";

  // Starts the program at the time of day "HH:MM:SS" and lets it run until it waits
  // (in the time command). COMSPEC is /bin/sh for the run, with the prompt kPrompt.
  explicit ClockMachine(std::string_view startTime);
  ~ClockMachine();
  ClockMachine(const ClockMachine&) = delete;
  ClockMachine& operator=(const ClockMachine&) = delete;

  // As the script's lines: `type` with its escapes, `key` names, `wait`, `until`.
  // Keys typed while a command runs (the time command too) go to it; type its last key
  // by itself, since the keys it leaves are handed back to the key buffer at its end.
  void type(std::string_view text);
  void keys(std::string_view names);
  void wait(double seconds);
  bool until(std::string_view text, double withinSeconds = 60);
  // Lets time pass until the picture passes `test`.
  bool untilPicture(const std::function<bool(const platform::Picture&)>& test, double withinSeconds = 60);
  // Until the clock scene is up: the program then waits in the first tick.
  bool untilScene(double withinSeconds = 10);
  // Until a running command has ended and the program waits again, in real time and
  // with the virtual clock standing still.
  bool untilCommandEnds(double realSeconds = 10);

  // Keeps the time, answers the sound question, gives no alarm: the instruction
  // screen is up when it returns.
  void answerOpening(std::string_view soundAnswer = "y");
  // The same with an alarm entry and, for a valid one, its command.
  void answerOpening(std::string_view soundAnswer, std::string_view alarmEntry,
                     std::string_view alarmCommand);

  platform::Picture picture();
  std::string row(int row);  // 1-based, PC codes, the whole width
  bool shows(std::string_view text);
  std::uint64_t subTicks();  // of the virtual clock since the start

  // The tone log's lines so far: "SUBTICK DIVISOR LENGTH" or "SUBTICK stop".
  std::vector<std::string> toneLog();

  bool finished();
  int end();  // the window closed: the program's exit status

  platform::HeadlessMachine& machine() { return machine_; }

 private:
  platform::HeadlessMachine machine_;
  std::FILE* log_ = nullptr;
  char* logText_ = nullptr;
  std::size_t logSize_ = 0;
  std::optional<std::string> savedComspec_, savedPrompt_;
};

}  // namespace tock::testing
