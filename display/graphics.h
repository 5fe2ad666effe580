// The drawing primitives of the graphics screen.
//
// Each needs a graphics screen: on a text screen it is error 5 before anything else,
// nothing drawn and lastPoint kept. Coordinates and radii are rounded to whole pixels,
// ties to even; one that rounds outside -32768..32767 (or is not a number) is error 6,
// as a whole-number argument would be, since lastPoint holds 16 bits: nothing is drawn
// and lastPoint is kept. Colour numbers count modulo 4. Drawing is clipped to the
// viewport.
//
// On the two-colour screen (640 x 200) a pixel holds one bit: a colour number counts
// modulo 4 and then by its low bit alone, so the default 3 draws and 2 clears. The
// aspect ratio stays that of the four-colour screen.
#pragma once

#include <optional>

#include "core/numbers.h"

namespace tock {

struct PlotColour {
  enum class Kind { background, foreground, given } kind = Kind::foreground;
  int colour = 0;  // Kind::given
};

// lastPoint := (x, y); the pixel gets the colour when it lies in the viewport.
void plotPoint(Number x, Number y, PlotColour colour);

// A line from (x1, y1) to (x2, y2), both ends lit, in `colour` (default 3); a missing
// first coordinate is lastPoint's. With `box`, the outline of the rectangle with these
// corners. lastPoint := (x2, y2).
void drawLine(std::optional<Number> x1, std::optional<Number> y1, Number x2, Number y2,
              std::optional<int> colour = {}, bool box = false);

// The ellipse around (x, y) with the horizontal radius `radius` and the vertical radius
// radius x aspectRatio, in `colour` (default 3). lastPoint := (x, y).
void drawCircle(Number x, Number y, Number radius, std::optional<int> colour = {});

// Paints the area around (x, y) bounded by the border colour (default: the fill colour)
// in the fill colour (default: the default fill colour). lastPoint := (x, y). Error 7
// after painting when the seed store overflowed.
void fillRegion(Number x, Number y, std::optional<int> fill = {}, std::optional<int> border = {});

}  // namespace tock
