/*
 * Turns the end signals into end requests on a watcher thread. The signals stay blocked and are
 * read as data from a signalfd, so ordinary code, not a signal handler, records the number, calls
 * requestEnd and then the optional wake function. An eventfd tells the thread to leave.
 */
#include "platform/end_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/program_sleep.h"

namespace tock::platform {
namespace {

std::atomic<int> lastSignal{0};
std::thread watcher;
int stopFd = -1;

sigset_t endSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

// New threads inherit the mask of their creator; one started earlier would leave the signals
// unblocked and could take their default action, which ends the process.
void blockEndSignals() {
  sigset_t set = endSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void watchEndSignals(void (*alsoWake)()) {
  if (watcher.joinable()) return;
  sigset_t set = endSignals();
  int signalFd = signalfd(-1, &set, SFD_CLOEXEC);
  stopFd = eventfd(0, EFD_CLOEXEC);
  watcher = std::thread([signalFd, alsoWake] {
    pollfd fds[2] = {{signalFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (true) {
      if (poll(fds, 2, -1) < 0) continue;
      // Stopping is checked first, so it wins over a signal that arrives together with it.
      if (fds[1].revents) break;
      signalfd_siginfo info;
      if (read(signalFd, &info, sizeof info) == sizeof info) {
        lastSignal = static_cast<int>(info.ssi_signo);
        requestEnd();
        if (alsoWake) alsoWake();
      }
    }
    close(signalFd);
  });
}

void stopWatchingEndSignals() {
  if (!watcher.joinable()) return;
  // An eventfd takes its count as eight bytes, hence the 64-bit value.
  std::uint64_t one = 1;
  ssize_t ignored = write(stopFd, &one, sizeof one);
  (void)ignored;
  watcher.join();
  close(stopFd);
  stopFd = -1;
}

int endSignal() { return lastSignal.load(); }

}  // namespace tock::platform
