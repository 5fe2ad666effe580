/*
 * Puts the program's thread to sleep in poll until a notification, a timer or one of its
 * descriptors wakes it, and lets another thread wait for that sleep. The `pending` flag catches a
 * notification sent before the sleep, and the eventfd breaks a poll already begun. An end request
 * stays set until resetProgramSleep, so later sleeps return at once.
 */
#include "platform/program_sleep.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>

#include "platform/clock_source.h"
#include "platform/display_memory.h"

namespace tock::platform {
namespace {

int wakeFd() {
  // Non-blocking, so that drainWakeFd can read until nothing is left.
  static const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd;
}

std::atomic<bool> pending{false};
std::atomic<std::uint64_t> notifications{0};
std::atomic<bool> endRequest{false};
std::atomic<bool> endingNow{false};
std::atomic<EndHandler> endHandler{nullptr};

std::atomic<bool> commandNow{false};

std::mutex mutex;
std::condition_variable changed;
bool sleeping = false;
bool running = false;

void drainWakeFd() {
  std::uint64_t count;
  while (read(wakeFd(), &count, sizeof count) > 0) {
  }
}

void actOnEndRequest() {
  // While setEnding(true) holds, a sleep during the ending does not call the handler again.
  if (!endRequest.load() || endingNow.load()) return;
  if (EndHandler h = endHandler.load()) h();
}

}  // namespace

void notifyProgram() {
  notifications.fetch_add(1);
  // Set before the write: otherwise the woken sleeper could clear the flag first, and the late
  // store would cut its next sleep short.
  pending.store(true);
  std::uint64_t one = 1;
  ssize_t ignored = write(wakeFd(), &one, sizeof one);
  (void)ignored;
}

std::uint64_t notificationCount() { return notifications.load(); }

void requestEnd() {
  endRequest.store(true);
  notifyProgram();
}

bool endRequested() { return endRequest.load(); }

void installEndHandler(EndHandler handler) { endHandler = handler; }

void setEnding(bool e) { endingNow = e; }

bool ending() { return endingNow.load(); }

void sleepProgram(const Wake& wake) {
  actOnEndRequest();
  if (pending.exchange(false)) {
    drainWakeFd();
    return;
  }
  if (endRequest.load()) return;  // ending: the caller's wait gives up
  display().programWaits();  // a burst of drawing ends here: let the front end show it
  // Room for the wake descriptor, the timer and three of `wake.fds`; a longer list needs a larger
  // array.
  pollfd fds[5];
  int count = 0;
  fds[count++] = {wakeFd(), POLLIN, 0};
  int timerFd = clockSource().armWake(wake);
  if (timerFd >= 0) fds[count++] = {timerFd, POLLIN, 0};
  for (int fd : wake.fds)
    if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
  {
    std::lock_guard lock(mutex);
    // Set after armWake, so whoever sees the program asleep finds its wake already armed.
    sleeping = true;
  }
  changed.notify_all();
  while (poll(fds, count, -1) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard lock(mutex);
    sleeping = false;
  }
  clockSource().disarmWake();
  // Cleared after `sleeping`; the other way round, the program would look idle for a moment though
  // already awake.
  pending.store(false);
  drainWakeFd();
  actOnEndRequest();
}

bool waitUntilProgramSleeps(std::chrono::milliseconds realLimit) {
  std::unique_lock lock(mutex);
  // A program with a notification pending is about to wake and does not count as idle; one that is
  // not running does.
  auto idle = [] { return !running || (sleeping && !pending.load()); };
  // The program may be woken by a notification that was sent from a thread that cannot
  // signal this condition (a signal handler), so look again now and then.
  auto deadline = std::chrono::steady_clock::now() + realLimit;
  while (!idle()) {
    auto step = std::min<std::chrono::steady_clock::time_point>(
        deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    changed.wait_until(lock, step);
    if (std::chrono::steady_clock::now() >= deadline) return idle();
  }
  return true;
}

bool programSleeping() {
  std::lock_guard lock(mutex);
  return running && sleeping && !pending.load();
}

void setProgramRunning(bool r) {
  {
    std::lock_guard lock(mutex);
    running = r;
  }
  changed.notify_all();
}

void setCommandRunning(bool r) { commandNow = r; }

bool commandRunning() { return commandNow.load(); }

void resetProgramSleep() {
  commandNow = false;
  pending = false;
  endRequest = false;
  endingNow = false;
  endHandler = nullptr;
  drainWakeFd();
  std::lock_guard lock(mutex);
  sleeping = false;
  running = false;
}

}  // namespace tock::platform
