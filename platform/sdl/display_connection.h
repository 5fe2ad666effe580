// The window's connection to the display server. When it is lost (the server ends, or
// the connection is killed), `onLost` runs once, on the thread that found it, and the
// program is ended in order instead of the process being ended by the X library.
#pragma once

#include <SDL.h>

namespace tock::platform {

void watchDisplayConnection(SDL_Window* window, void (*onLost)());
void stopWatchingDisplayConnection();
bool displayConnectionLost();
// The connection was seen closed (its descriptor hung up).
void noteConnectionLost();
// The X server's connection, -1 for another display server.
int displayServerFd();
// For an SDL_QUIT: whether the display server went away (Wayland reports it so).
bool checkDisplayConnection();

}  // namespace tock::platform
