// How the window's event loop sleeps and how other threads wake it. With an X server the
// loop waits in poll() on the server's connection and on an eventfd of its own, so other
// threads never talk to the server: SDL's own wake-up sends a message on a second
// connection, and the X library answers the loss of that one by ending the process.
// Elsewhere (Wayland) the loop sleeps in SDL_WaitEvent and is woken by an SDL event.
#pragma once

#include <SDL.h>

namespace tock::platform {

enum LoopNews : unsigned { kNewPicture = 1, kWoken = 2 };

// `serverFd`: the X connection, or -1 to wait in SDL.
void openLoopWake(int serverFd);
void closeLoopWake();

// Any thread, while the loop runs.
void wakeLoop(LoopNews news);
// What came since the last call.
unsigned takeLoopNews();

// Sleeps until an event, a wake or `milliseconds` (-1: no limit). True when it took an
// SDL event into `event`.
bool sleepLoop(int milliseconds, SDL_Event& event);

}  // namespace tock::platform
