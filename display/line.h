// Straight lines on a canvas: the cut to the viewport and the pixel stepping shared by
// drawLine, its box form and the draw strings.
#pragma once

#include <cstdint>

#include "display/canvas.h"

namespace tock {

// Cuts the line (x1, y1)-(x2, y2) to `area`: each end outside is moved to where the line
// crosses into the area, computed in floating point from the original ends and rounded,
// ties to even. False when no part of the line lies in the area.
bool clipLine(const Viewport& area, int& x1, int& y1, int& x2, int& y2);

// The line between two points, both ends lit, clipped. A to B and B to A light the same
// pixels.
void drawStroke(Canvas& canvas, PixelPoint from, PixelPoint to, std::uint8_t colour);

}  // namespace tock
