#include "platform/sdl/window_front_end.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/clock_source.h"
#include "platform/display_memory.h"
#include "platform/key_buffer.h"
#include "platform/program_sleep.h"
#include "platform/sdl/blink_phase.h"
#include "platform/sdl/display_connection.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/loop_wake.h"
#include "platform/sdl/window_layout.h"
#include "platform/sdl/window_screen.h"

namespace tock::platform {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a clearing waits for the picture it wipes to be shown; a window that cannot
// show it (covered, on another desk) must not stall the clock.
constexpr auto kWipeWait = 100ms;
// A change is shown this long after it comes, so that what the program draws in one go
// (a second of the clock: the time, the hands, the pendulum) makes one frame.
constexpr auto kSettle = 2ms;

std::atomic<bool> loopRunning{false};
std::atomic<bool> windowHidden{false};
// The program waits for a picture to be shown: a frame presented wakes it.
std::atomic<bool> programWaits{false};

bool openVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // main() takes the end signals
  SDL_SetHint(SDL_HINT_APP_NAME, "Tockmere");
  // A desk clock left running must not keep the screen saver away or the compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The display memory's observer: a change wakes the loop; a wipe waits for its picture.
class Presenter final : public DisplayObserver {
 public:
  void displayChanged() override { wakeLoop(kNewPicture); }
  void beforeWipe() override {
    const std::uint64_t wanted = display().version();
    const auto deadline = clockSource().elapsed() + kWipeWait;
    programWaits = true;
    while (display().presentedVersion() < wanted && shown()) {
      const auto now = clockSource().elapsed();
      if (now >= deadline) break;
      sleepProgram(Wake::afterTime(deadline - now));
    }
    programWaits = false;
  }

 private:
  static bool shown() {
    return loopRunning.load() && !windowHidden.load() && !displayConnectionLost() && !endRequested();
  }
};

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, WindowScreen& screen) : window_(window), screen_(screen) {}
  void run(ProgramThread& program);

 private:
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void deliver(const KeyOutput& out);
  void toggleFullscreen();
  Clock::time_point frameDue() const;
  int waitMilliseconds();
  bool presentIfDue();
  void readRefreshRate();

  SDL_Window* window_;
  WindowScreen& screen_;
  KeyTranslator keys_;
  Picture picture_;
  PixelRect damage_;
  BlinkingParts blinking_;
  BlinkPhase shownPhase_;
  bool changed_ = true;      // the display memory has news
  bool needPresent_ = true;  // the window needs a frame
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastPresent_{};
  Clock::time_point changedAt_{};  // when the display memory's news came
  Clock::duration refresh_ = std::chrono::nanoseconds(1'000'000'000 / 60);
};

void WindowLoop::readRefreshRate() {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_);
  int rate = 60;
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) rate = mode.refresh_rate;
  refresh_ = std::chrono::nanoseconds(1'000'000'000 / rate);
}

void WindowLoop::deliver(const KeyOutput& out) {
  for (const KeyEvent& key : out.keys) keyboardEvent(key);
  if (out.toggleFullscreen) toggleFullscreen();
}

void WindowLoop::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  needPresent_ = true;
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      requestEnd();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      windowHidden = true;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      readRefreshRate();
      [[fallthrough]];
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      windowHidden = false;
      needPresent_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      needPresent_ = true;
      break;
    default:
      break;
  }
}

void WindowLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      checkDisplayConnection();
      requestEnd();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      deliver(keys_.keyDown(event.key.keysym));
      break;
    case SDL_TEXTINPUT:
      deliver(keys_.textInput(event.text.text));
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      screen_.drawnLost();
      needPresent_ = true;
      break;
    default:
      break;
  }
}

// At most one frame a refresh; a change once it has settled, unless the program waits
// for it to be shown.
Clock::time_point WindowLoop::frameDue() const {
  Clock::time_point due = lastPresent_ + refresh_;
  if (changed_ && !needPresent_ && !programWaits.load()) due = std::max(due, changedAt_ + kSettle);
  return due;
}

// Until the next frame is due: at once, after the pacing to the display's refresh, at
// the next change of the blink phase, or only when something happens (-1).
int WindowLoop::waitMilliseconds() {
  if (windowHidden.load()) return -1;
  const Clock::time_point now = Clock::now();
  Clock::time_point due = Clock::time_point::max();
  if (needPresent_ || changed_) due = frameDue();
  if (blinking_.any())
    due = std::min(due, start_ + nextBlinkChange(now - start_, !blinking_.cursor.empty()));
  if (due == Clock::time_point::max()) return -1;
  if (due <= now) return 0;
  // Rounded up, so that the wait never ends just before its time.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due - now).count());
}

// True when it presented a frame.
bool WindowLoop::presentIfDue() {
  if (windowHidden.load()) return false;
  const Clock::time_point now = Clock::now();
  const BlinkPhase phase = blinkPhaseAt(now - start_);
  auto add = [this](const PixelRect& r) {
    if (!r.empty()) damage_.add(r.x1, r.y1, r.x2, r.y2);
  };
  if (phase.charactersVisible != shownPhase_.charactersVisible && !blinking_.characters.empty()) {
    add(blinking_.characters);
    needPresent_ = true;
  }
  if (phase.cursorVisible != shownPhase_.cursorVisible && !blinking_.cursor.empty()) {
    add(blinking_.cursor);
    needPresent_ = true;
  }
  if (!needPresent_ && !changed_) return false;
  if (now < frameDue()) return false;
  if (changed_) {
    add(display().takeForPresent(picture_));
    blinking_ = blinkingParts(picture_);
    // A cursor that has just come up is drawn in the phase of the moment.
    add(blinking_.cursor);
    changed_ = false;
  }
  screen_.present(picture_, damage_, PictureLook{phase.charactersVisible, phase.cursorVisible});
  damage_ = PixelRect{};
  shownPhase_ = phase;
  needPresent_ = false;
  lastPresent_ = Clock::now();
  display().presented(picture_.version);
  if (programWaits.load()) notifyProgram();
  return true;
}

void WindowLoop::run(ProgramThread& program) {
  readRefreshRate();
  SDL_Event event;
  while (true) {
    // Everything queued now, read past SDL's poll sentinel (which can end a poll early
    // after an interrupted wait): a key's text comes right behind its key-down.
    SDL_PumpEvents();
    bool came = false;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      handle(event);
      came = true;
    }
    deliver(keys_.endOfBatch());
    if ((takeLoopNews() & kNewPicture) && !changed_) {
      changed_ = true;
      changedAt_ = Clock::now();
    }
    if (program.finished() || displayConnectionLost()) break;
    // After events or a frame (whose round trip to the server may bring events), look
    // again before sleeping.
    if (presentIfDue() || came) continue;
    if (sleepLoop(waitMilliseconds(), event)) handle(event);
  }
}

void ignoreUnusedEvents() {
  for (Uint32 type : {SDL_KEYUP, SDL_TEXTEDITING, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                      SDL_MOUSEWHEEL, SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT,
                      SDL_DROPBEGIN, SDL_DROPCOMPLETE, SDL_CLIPBOARDUPDATE, SDL_KEYMAPCHANGED})
    SDL_EventState(type, SDL_IGNORE);
}

SDL_Window* createWindow(const WindowOptions& options, std::string& error) {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = initialWindowSize(options.scale, usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow("Tockmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 160, 120);
  if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);
  return window;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "tockmere: %s\n", why.c_str());
  return 1;
}

}  // namespace

bool windowPossible() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return false;
  std::string error;
  return openVideo(error);
}

void wakeWindow() { wakeLoop(kWoken); }

int runWindow(const WindowOptions& options, ProgramMain programMain) {
  std::string error;
  if (!openVideo(error)) return fail(error);
  const bool onProcessor = drawOnProcessor();
  SDL_Window* window = createWindow(options, error);
  if (!window) return fail(error);
  std::unique_ptr<WindowScreen> screen = makeWindowScreen(onProcessor);
  if (!screen->open(window, error)) {
    screen.reset();
    SDL_DestroyWindow(window);
    return fail(error);
  }
  ignoreUnusedEvents();
  SDL_StartTextInput();
  watchDisplayConnection(window, [] { requestEnd(); });
  openLoopWake(displayServerFd());

  display().reset();
  resetKeyBuffer();
  Presenter presenter;
  display().setObserver(&presenter);
  windowHidden = false;
  loopRunning = true;

  ProgramThread program;
  program.start(programMain, [] { wakeLoop(kWoken); });
  WindowLoop loop(window, *screen);
  loop.run(program);
  const int status = program.join();

  loopRunning = false;
  closeLoopWake();
  display().setObserver(nullptr);
  if (displayConnectionLost()) return status;  // nothing more can be said to the server
  stopWatchingDisplayConnection();
  screen.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return status;
}

}  // namespace tock::platform
