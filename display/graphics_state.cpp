/*
 * Holds the one graphics state that primitives and draw strings share, and passes colour changes
 * and clearing on to the platform. Selecting a mode resets viewport, pen and default colours but
 * keeps the draw scale, angle and aspect ratio; only resetGraphicsState restores everything.
 */
#include "display/graphics_state.h"

#include <bit>

#include "display/canvas.h"
#include "platform/display_memory.h"

namespace tock {

GraphicsState::GraphicsState()
    : aspectRatio(std::bit_cast<float>(0x3F555555u)),
      aspectReciprocal(std::bit_cast<float>(0x3F99999Au)) {}

GraphicsState& graphicsState() {
  static GraphicsState state;
  return state;
}

// Changes the record alone; background and palette are not sent to the platform here.
void resetGraphicsState() { graphicsState() = GraphicsState{}; }

// Reads the mode from the platform, so the new mode must already be set there.
void graphicsModeSelected() {
  GraphicsState& state = graphicsState();
  // The two-colour screen is 640 wide; a text mode keeps the four-colour geometry, which
  // no primitive uses there.
  const int width = platform::pixelWidthOf(platform::display().mode());
  state.viewport = Viewport{0, 0, (width == 0 ? 320 : width) - 1, platform::kPixelHeight - 1};
  // The viewport starts at 0, 0 here, so half its size is the centre: (319 + 1) / 2 = 160, or 320
  // on the 640-wide screen.
  state.lastPoint = PixelPoint{static_cast<std::int16_t>((state.viewport.x2 + 1) / 2),
                               static_cast<std::int16_t>((state.viewport.y2 + 1) / 2)};
  state.drawColour = 3;
  state.defaultFillColour = 3;
}

void setGraphicsColours(std::optional<int> background, std::optional<int> palette) {
  GraphicsState& state = graphicsState();
  // Only the low bits count.
  if (background) state.background = *background & 15;
  // An absent argument leaves both the record and the platform's setting as they were.
  if (palette) {
    state.palette = *palette & 1;
    state.defaultFillColour = 3;
  }
  platform::DisplayMemory::Access access(platform::display());
  if (background) access.setBackground(state.background);
  if (palette) access.setPalette(state.palette);
}

void clearGraphicsScreen() {
  GraphicsState& state = graphicsState();
  platform::display().beforeWipe();
  {
    platform::DisplayMemory::Access access(platform::display());
    const Viewport area = drawingArea(state.viewport, access.mode());
    // Compared with the width of the mode in force, so the last column is 319 or 639.
    const bool wholeScreen = area.x1 == 0 && area.y1 == 0 && area.x2 == access.pixelWidth() - 1 &&
                             area.y2 == platform::kPixelHeight - 1;
    if (wholeScreen) {
      access.fillPixels(0);  // also forgets the characters written there
    } else {
      for (int y = area.y1; y <= area.y2; ++y) access.setSpan(area.x1, area.x2, y, 0);
    }
  }
  state.lastPoint = PixelPoint{static_cast<std::int16_t>((state.viewport.x2 + 1) / 2),
                               static_cast<std::int16_t>((state.viewport.y2 + 1) / 2)};
}

}  // namespace tock
