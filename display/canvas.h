// What every primitive shares: the check for a graphics screen, the rounding of
// coordinates, and one locked drawing operation clipped to the viewport.
#pragma once

#include <cstdint>

#include "core/numbers.h"
#include "display/graphics_state.h"
#include "platform/display_memory.h"

namespace tock {

// Error 5 unless a graphics screen is shown.
void requireGraphicsScreen();

// A coordinate or radius as a 16-bit pixel number: nearest, ties to even. Beyond 16 bits
// it is error 6, as for any whole-number argument, since lastPoint holds 16 bits.
std::int16_t pixelCoordinate(Number value);

// The viewport as far as it lies on the screen of `mode` (empty on a text screen).
Viewport drawingArea(const Viewport& viewport, int mode);

// One drawing operation: holds the display memory's lock while it lives, so no service
// may be called (and no error reported) meanwhile.
class Canvas {
 public:
  Canvas();

  const Viewport& area() const { return area_; }
  bool inside(int x, int y) const {
    return x >= area_.x1 && x <= area_.x2 && y >= area_.y1 && y <= area_.y2;
  }
  // A colour number as a pixel of this screen: modulo 4, and only the low bit on the
  // two-colour screen.
  std::uint8_t colour(int number) const { return static_cast<std::uint8_t>(number & mask_); }

  // Clipped: points outside the area are not written.
  void plot(int x, int y, std::uint8_t colour) {
    if (inside(x, y)) access_.setPixel(x, y, colour);
  }
  // Inside the area only.
  std::uint8_t pixel(int x, int y) const { return access_.pixel(x, y); }
  void span(int x1, int x2, int y, std::uint8_t colour) { access_.setSpan(x1, x2, y, colour); }

 private:
  platform::DisplayMemory::Access access_;
  Viewport area_;
  int mask_;
};

}  // namespace tock
