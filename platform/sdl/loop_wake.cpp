/*
 * Puts the event loop to sleep and lets other threads end that sleep. wakeLoop adds its bit to a
 * shared mask, then signals through the eventfd when a server descriptor is set, or through a
 * registered SDL event otherwise. sleepLoop waits on the matching source, and takeLoopNews empties
 * the mask.
 */
#include "platform/sdl/loop_wake.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>

#include "platform/sdl/display_connection.h"

namespace tock::platform {
namespace {

std::atomic<unsigned> news{0};
std::atomic<bool> open{false};
std::atomic<int> server{-1};
std::atomic<int> wakeFd{-1};
std::atomic<Uint32> wakeEvent{0};

}  // namespace

void openLoopWake(int serverFd) {
  // The eventfd is made once and outlives closeLoopWake, so a later opening uses it again.
  if (serverFd >= 0 && wakeFd.load() < 0) wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  server = wakeFd.load() >= 0 ? serverFd : -1;  // no eventfd: SDL's way
  if (wakeEvent.load() == 0) wakeEvent = SDL_RegisterEvents(1);
  news = 0;
  open = true;
}

void closeLoopWake() {
  open = false;
  server = -1;
}

void wakeLoop(LoopNews what) {
  // The bit goes in before the signal, so a loop that wakes up finds it.
  news.fetch_or(what);
  if (!open.load() || displayConnectionLost()) return;
  if (server.load() >= 0) {
    const std::uint64_t one = 1;
    ssize_t ignored = write(wakeFd, &one, sizeof one);
    (void)ignored;
  } else {
    SDL_Event event{};
    event.type = wakeEvent.load();
    SDL_PushEvent(&event);
  }
}

unsigned takeLoopNews() { return news.exchange(0); }

bool sleepLoop(int milliseconds, SDL_Event& event) {
  if (server.load() < 0) {
    const int got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
    // The wake event only ends the wait; its meaning is in the mask, so it counts as no event.
    return got && event.type != wakeEvent.load();
  }
  if (news.load() != 0) return false;
  pollfd fds[2] = {{server.load(), POLLIN, 0}, {wakeFd.load(), POLLIN, 0}};
  if (poll(fds, 2, milliseconds) > 0) {
    if (fds[0].revents & (POLLHUP | POLLERR)) noteConnectionLost();
    if (fds[1].revents & POLLIN) {
      // Reading sets the counter back to zero; left unread, it would make every later poll return
      // at once.
      std::uint64_t count;
      ssize_t ignored = read(wakeFd, &count, sizeof count);
      (void)ignored;
    }
  }
  return false;
}

}  // namespace tock::platform
