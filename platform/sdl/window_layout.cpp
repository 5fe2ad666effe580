#include "platform/sdl/window_layout.h"

#include <algorithm>

#include "platform/picture_image.h"

namespace tock::platform {
namespace {

// The frame (picture and ring) for a picture of width w.
int frameOf(int w) { return w + 2 * (w / kBorderShare); }

}  // namespace

PictureLayout layoutPicture(int outputW, int outputH, int imageW, int imageH) {
  PictureLayout layout;
  if (outputW <= 0 || outputH <= 0 || imageW <= 0 || imageH <= 0) return layout;
  // The frame is 4:3 like the picture: as wide as the output, or as the height allows.
  const long frameW = std::min<long>(outputW, static_cast<long>(outputH) * 4 / 3);
  // Picture width w with w + 2 * (w / 20) <= frameW, w a multiple of 4 for an exact 4:3.
  int w = static_cast<int>(frameW * kBorderShare / (kBorderShare + 2)) / 4 * 4;
  while (w > 0 && frameOf(w + 4) <= frameW) w += 4;
  while (w > 0 && frameOf(w) > frameW) w -= 4;
  if (w <= 0) return layout;
  const int h = w * 3 / 4;
  layout.picture = {(outputW - w) / 2, (outputH - h) / 2, w, h};
  layout.prescaleX = std::max(1, w / imageW);
  layout.prescaleY = std::max(1, h / imageH);
  return layout;
}

WindowSize initialWindowSize(int scale, int usableW, int usableH) {
  auto sizeAt = [](int s) {
    const int w = 320 * s;
    return WindowSize{frameOf(w), frameOf(w) * 3 / 4};
  };
  if (scale > 0) return sizeAt(scale);
  // Leave room for the title bar and the window's frame.
  const int roomW = usableW * 19 / 20, roomH = usableH * 9 / 10;
  int fitting = 1;
  for (int s = 2; s <= 64; ++s) {
    WindowSize size = sizeAt(s);
    if (size.w > roomW || size.h > roomH) break;
    fitting = s;
  }
  return sizeAt(fitting);
}

Rgb borderColourOf(const Picture& picture) {
  if (isTextMode(picture.mode)) return pcColour(picture.border);
  if (picture.mode == 6) return pcColour(0);
  return pcColour(picture.background);
}

}  // namespace tock::platform
