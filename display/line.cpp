/*
 * Turns number pairs into pixels and lights them on a Canvas. plotPoint and drawLine first require
 * a graphics screen, then leave their end point in the shared lastPoint, from which a later
 * drawLine fills in a missing start coordinate. Lines and box sides go through drawStroke, which
 * fixes the direction, cuts to the area and hands what remains to stepLine.
 */
#include "display/line.h"

#include <cstdlib>
#include <utility>

#include "display/graphics.h"

namespace tock {
namespace {

// The stepping between two points on the area, from the left end.
void stepLine(Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (y1 == y2) {
    canvas.span(std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  // dx must not be negative: drawStroke's swap sees to that, and only y needs a step of either
  // sign.
  const int dx = x2 - x1, dy = std::abs(y2 - y1), step = y1 < y2 ? 1 : -1;
  int x = x1, y = y1;
  canvas.plot(x, y, colour);
  if (dx >= dy) {
    // d holds the error in whole numbers, and a tie steps y at once. From (0, 0) to (4, 2), d runs
    // 0, -4, 0, -4 and lights (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int d = 2 * dy - dx;
    for (int i = 0; i < dx; ++i) {
      if (d >= 0) {
        y += step;
        d += 2 * dy - 2 * dx;
      } else {
        d += 2 * dy;
      }
      ++x;
      canvas.plot(x, y, colour);
    }
  } else {
    int d = 2 * dx - dy;
    for (int i = 0; i < dy; ++i) {
      if (d >= 0) {
        ++x;
        d += 2 * dx - 2 * dy;
      } else {
        d += 2 * dx;
      }
      y += step;
      canvas.plot(x, y, colour);
    }
  }
}

PixelPoint pointOf(Number x, Number y) { return PixelPoint{pixelCoordinate(x), pixelCoordinate(y)}; }

}  // namespace

void drawStroke(Canvas& canvas, PixelPoint from, PixelPoint to, std::uint8_t colour) {
  // Always from the end with the smaller x (the second when both are equal), so that the
  // direction never changes the pixels, also of the cut.
  if (from.x >= to.x) std::swap(from, to);
  int x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  // The cut keeps the order of the ends.
  if (clipLine(canvas.area(), x1, y1, x2, y2)) stepLine(canvas, x1, y1, x2, y2, colour);
}

void plotPoint(Number x, Number y, PlotColour colour) {
  requireGraphicsScreen();
  const PixelPoint at = pointOf(x, y);
  const int number = colour.kind == PlotColour::Kind::background   ? 0
                     : colour.kind == PlotColour::Kind::foreground ? 3
                                                                   : colour.colour;
  graphicsState().lastPoint = at;
  Canvas canvas;
  canvas.plot(at.x, at.y, canvas.colour(number));
}

void drawLine(std::optional<Number> x1, std::optional<Number> y1, Number x2, Number y2,
              std::optional<int> colour, bool box) {
  requireGraphicsScreen();
  GraphicsState& state = graphicsState();
  const PixelPoint from{x1 ? pixelCoordinate(*x1) : state.lastPoint.x,
                        y1 ? pixelCoordinate(*y1) : state.lastPoint.y};
  const PixelPoint to = pointOf(x2, y2);
  // Only after `from` is built, since that may still need the previous point.
  state.lastPoint = to;
  Canvas canvas;
  const std::uint8_t c = canvas.colour(colour.value_or(3));
  if (!box) {
    drawStroke(canvas, from, to, c);
    return;
  }
  // Sorted, so that the box comes out the same from whichever corners it is given.
  const std::int16_t left = std::min(from.x, to.x), right = std::max(from.x, to.x);
  const std::int16_t top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
  drawStroke(canvas, {left, from.y}, {right, from.y}, c);
  drawStroke(canvas, {to.x, top}, {to.x, bottom}, c);
  drawStroke(canvas, {left, to.y}, {right, to.y}, c);
  drawStroke(canvas, {from.x, top}, {from.x, bottom}, c);
}

}  // namespace tock
