// How the window shows the picture: the display's image, pre-scaled by a whole number
// with nearest neighbours, then smoothly to the letter-box, the border colour round it;
// only what changed is drawn again. Two ways, chosen at start:
//  - on X11, on the processor into the window's own pixels, sending only the changed
//    rectangle to the server: a second of the clock then costs a fraction of a
//    millisecond and no graphics driver is loaded;
//  - elsewhere (Wayland), or when SDL_RENDER_DRIVER asks for one, SDL's renderer: the
//    image in a texture, the pre-scale in a target texture, both updated where they
//    changed, then the frame presented with vsync, in output pixels (HiDPI).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display_memory.h"
#include "platform/picture_image.h"

namespace tock::platform {

class WindowScreen {
 public:
  virtual ~WindowScreen() = default;
  virtual bool open(SDL_Window* window, std::string& error) = 0;
  // Draws `picture` as `look` shows it where `damage` (image pixels) says it changed, and
  // shows the frame. An empty damage shows the frame again as it stands.
  virtual void present(const Picture& picture, PixelRect damage, const PictureLook& look) = 0;
  // What was drawn is lost (the renderer said so): draw everything next time.
  virtual void drawnLost() = 0;
};

// Before the window is made: whether it draws on the processor (sets SDL's hints for it).
bool drawOnProcessor();
std::unique_ptr<WindowScreen> makeWindowScreen(bool onProcessor);

}  // namespace tock::platform
