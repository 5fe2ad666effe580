// The window: the display as the PC's colour display showed it, the keyboard, and the
// program's end when the window is closed. The default front end where there is a display.
#pragma once

#include "platform/program_thread.h"

namespace tock::platform {

struct WindowOptions {
  int scale = 0;  // the picture at N times 320 x 240; 0: as large as fits the desktop
  bool fullscreen = false;
};

// DISPLAY or WAYLAND_DISPLAY is set and SDL's video opens (it stays open for runWindow).
bool windowPossible();

// Runs the program in a window. The program's exit status; 1, with one line on standard
// error, when the window cannot be made.
int runWindow(const WindowOptions& options, ProgramMain programMain);

// Any thread: wakes the window's event loop (after an end request, say).
void wakeWindow();

}  // namespace tock::platform
