// How the program thread sleeps. Every wait of the system (a key, the next second,
// a pause, room in the tone queue, a running command) is a loop around sleepProgram
// that re-checks its own condition: whatever could end a wait calls notifyProgram.
#pragma once

#include <chrono>
#include <cstdint>

namespace tock::platform {

struct Wake {
  enum class Time : std::uint8_t { never, nextSecond, after };
  Time time = Time::never;
  // With Time::after: this long on the clock source's elapsed-time scale (monotonic,
  // or virtual time headless), counted from the call.
  std::chrono::nanoseconds after{0};
  // Real file descriptors whose input also ends the sleep (a command's terminal, its
  // process); -1 where unused.
  int fds[3] = {-1, -1, -1};

  static Wake nextSecond() { return Wake{Time::nextSecond, {}, {-1, -1, -1}}; }
  static Wake afterTime(std::chrono::nanoseconds d) { return Wake{Time::after, d, {-1, -1, -1}}; }
  static Wake untilNotified() { return Wake{}; }
};

// Program thread: sleeps until notified, until the time named in `wake`, or until an
// fd has input; returns at once when a notification is pending. Never spins.
// An end request calls the end handler instead of returning, unless ending().
void sleepProgram(const Wake& wake);

// Any thread, also a signal handler: something a program wait may be waiting for changed.
void notifyProgram();
// How many notifications have been sent so far: a driver of virtual time that sees it
// change knows the program may be running again.
std::uint64_t notificationCount();

// Any thread, also a signal handler: end the program in order (SIGTERM, window closed).
void requestEnd();
bool endRequested();

// The frame's reaction to an end request; it does not return to sleepProgram.
using EndHandler = void (*)();
void installEndHandler(EndHandler handler);
// Once set, sleepProgram returns on an end request instead of calling the handler:
// the program is already ending and its last waits must not begin the end again.
void setEnding(bool ending);
bool ending();

// Where time stands still between script lines (headless), the front end's thread
// waits until the program thread sleeps, with nothing pending, or has ended.
// `realLimit` bounds the wait in real time; returns false when it ran out.
bool waitUntilProgramSleeps(std::chrono::milliseconds realLimit);
bool programSleeping();
// The program thread has finished (or not started).
void setProgramRunning(bool running);

// A command runs in the program's screen: time passes for it in real seconds.
void setCommandRunning(bool running);
bool commandRunning();

// Clears every flag: a new run of the program (tests run several in one process).
void resetProgramSleep();

}  // namespace tock::platform
