#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace tock::platform {
namespace {

// The X library is the one SDL loaded; it is looked up, not linked, so that a build
// without X still works.
struct XDisplay;
using IOErrorHandler = int (*)(XDisplay*);
using IOErrorExitHandler = void (*)(XDisplay*, void*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using SetIOErrorExitHandler = void (*)(XDisplay*, IOErrorExitHandler, void*);

std::atomic<bool> lost{false};
std::atomic<void (*)()> lostCallback{nullptr};
SetIOErrorHandler setIOErrorHandler = nullptr;
IOErrorHandler previousHandler = nullptr;
int serverFd = -1;
void* waylandDisplay = nullptr;
int (*waylandError)(void*) = nullptr;

void connectionLost() {
  if (lost.exchange(true)) return;
  std::fputs("tockmere: lost the connection to the display\n", stderr);
  if (auto callback = lostCallback.load()) callback();
}

int onIOError(XDisplay*) {
  connectionLost();
  return 0;
}

// Returning from here keeps the process: the X library then only refuses further work
// on the connection, and the front end ends the program in order.
void onIOErrorExit(XDisplay*, void*) {}

void* loadedLibrary(const char* name) { return dlopen(name, RTLD_LAZY | RTLD_NOLOAD); }

}  // namespace

void watchDisplayConnection(SDL_Window* window, void (*onLost)()) {
  lost = false;
  serverFd = -1;
  lostCallback = onLost;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
  if (info.subsystem == SDL_SYSWM_X11) {
    void* x11 = loadedLibrary("libX11.so.6");
    if (!x11) return;
    auto setExit = reinterpret_cast<SetIOErrorExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
    setIOErrorHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
    // Without the exit handler (an X library before 1.7) the library ends the process
    // itself after the handler; the line on standard error still says why.
    if (setExit) setExit(reinterpret_cast<XDisplay*>(info.info.x11.display), onIOErrorExit, nullptr);
    if (setIOErrorHandler) previousHandler = setIOErrorHandler(onIOError);
    auto connectionNumber = reinterpret_cast<int (*)(XDisplay*)>(dlsym(x11, "XConnectionNumber"));
    if (connectionNumber) serverFd = connectionNumber(reinterpret_cast<XDisplay*>(info.info.x11.display));
  } else if (info.subsystem == SDL_SYSWM_WAYLAND) {
    void* wayland = loadedLibrary("libwayland-client.so.0");
    if (!wayland) return;
    waylandError = reinterpret_cast<int (*)(void*)>(dlsym(wayland, "wl_display_get_error"));
    waylandDisplay = info.info.wl.display;
  }
}

void stopWatchingDisplayConnection() {
  if (setIOErrorHandler && !lost.load()) setIOErrorHandler(previousHandler);
  setIOErrorHandler = nullptr;
  waylandError = nullptr;
  lostCallback = nullptr;
  serverFd = -1;
}

bool displayConnectionLost() { return lost.load(); }

void noteConnectionLost() { connectionLost(); }

int displayServerFd() { return serverFd; }

bool checkDisplayConnection() {
  if (waylandError && waylandDisplay && waylandError(waylandDisplay) != 0) connectionLost();
  return !lost.load();
}

}  // namespace tock::platform
