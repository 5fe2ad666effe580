#include "platform/sdl/window_screen.h"

#include "platform/sdl/renderer_screen.h"
#include "platform/sdl/surface_screen.h"

namespace tock::platform {

std::unique_ptr<WindowScreen> makeWindowScreen(bool onProcessor) {
  if (onProcessor) return std::make_unique<SurfaceScreen>();
  return std::make_unique<RendererScreen>();
}

bool drawOnProcessor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool onProcessor = driver && SDL_strcmp(driver, "x11") == 0 && !(renderer && *renderer);
  // The window's pixels straight to the X server, not through a graphics driver.
  if (onProcessor) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return onProcessor;
}

}  // namespace tock::platform
