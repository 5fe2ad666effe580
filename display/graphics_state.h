// The graphics state shared by the primitives and the draw strings.
#pragma once

#include <cstdint>
#include <optional>

namespace tock {

struct PixelPoint {
  std::int16_t x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct Viewport {
  int x1 = 0, y1 = 0, x2 = 319, y2 = 199;
};

struct GraphicsState {
  PixelPoint lastPoint{160, 100};
  Viewport viewport;
  int drawColour = 3;        // draw-string strokes
  int drawScale = 4;         // 1-255; a unit is drawScale/4 pixels
  int drawAngle = 0;         // degrees, -359..359
  float aspectRatio;         // 5/6 as the single with bits 3F555555
  float aspectReciprocal;    // 1.2 as the single with bits 3F99999A
  int defaultFillColour = 3;
  int background = 0;        // colour 0, 0-15
  int palette = 0;           // 0 or 1
  GraphicsState();
};

GraphicsState& graphicsState();
// Program start: the state as it stands when the program begins.
void resetGraphicsState();

// What every selectScreenMode does to the graphics state (viewport, lastPoint,
// drawColour and default fill colour).
void graphicsModeSelected();
// setColours on the four-colour screen: background modulo 16, palette modulo 2.
void setGraphicsColours(std::optional<int> background, std::optional<int> palette);
// clearScreen on a graphics screen: the viewport to colour 0, lastPoint to its centre.
void clearGraphicsScreen();

}  // namespace tock
