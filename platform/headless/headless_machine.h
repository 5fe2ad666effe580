// The machine under a script (the headless front end and the probe): the virtual
// clock, the typist who hands keys to the buffer as it has room, and the rule that
// time stands still while the program runs.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/display_memory.h"
#include "platform/headless/virtual_clock.h"
#include "platform/key_buffer.h"
#include "platform/program_thread.h"

namespace tock::platform {

class HeadlessMachine {
 public:
  explicit HeadlessMachine(int startSecondOfDay);
  ~HeadlessMachine();
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  VirtualClock& clock() { return clock_; }
  ProgramThread& program() { return program_; }

  void type(const std::vector<KeyEvent>& keys);
  // Lets the program run until it waits (for time, a key or a running command) or ends.
  void settle();
  void letTimePass(std::uint64_t subTicks);
  // Lets time pass until `done` holds; false when `limitSeconds` passed first (virtual
  // seconds; real ones while a command runs).
  bool letTimePassUntil(const std::function<bool()>& done, double limitSeconds);
  // Ends the program in order, as when its window is closed.
  void close();
  // The screen now, or as it stood before the display was given back.
  void picture(Picture& out);

 private:
  bool topUp();
  // Once the program waits, time moves toward `target` up to its next wake. False when
  // there is nothing more to do (the target reached, or the program ended).
  bool stepToward(std::uint64_t target);
  VirtualClock clock_;
  std::deque<KeyEvent> typist_;
  ProgramThread program_;
};

}  // namespace tock::platform
