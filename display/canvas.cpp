/*
 * Prepares drawing: mode check, coordinate conversion and the clipped area a Canvas works with.
 */
#include "display/canvas.h"

#include <algorithm>

#include "core/frame.h"

namespace tock {

void requireGraphicsScreen() {
  if (platform::isTextMode(platform::display().mode())) reportRunError(5);
}

std::int16_t pixelCoordinate(Number value) {
  const int whole = toInteger(value);
  checkNumberError();
  return static_cast<std::int16_t>(whole);
}

Viewport drawingArea(const Viewport& viewport, int mode) {
  const int width = platform::pixelWidthOf(mode);
  // With x2 below x1, inside is false for every point.
  if (width == 0) return Viewport{0, 0, -1, -1};
  return Viewport{std::max(viewport.x1, 0), std::max(viewport.y1, 0), std::min(viewport.x2, width - 1),
                  std::min(viewport.y2, platform::kPixelHeight - 1)};
}

// access_ is declared first and so initialised first; the area and mask then use the mode read
// under its lock. Mask 1 turns colour 3 into 1 and colour 2 into 0.
Canvas::Canvas()
    : access_(platform::display()),
      area_(drawingArea(graphicsState().viewport, access_.mode())),
      mask_(access_.mode() == 6 ? 1 : 3) {}

}  // namespace tock
