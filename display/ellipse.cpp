#include <algorithm>
#include <cstdint>

#include "display/canvas.h"
#include "display/graphics.h"

namespace tock {
namespace {

struct Radii {
  int a, b;  // horizontal, vertical
};

// The radius along the longer axis is the one given; the other is scaled by the ratio,
// the product taken at full precision from the single.
Radii radiiOf(Number radius, float ratio) {
  if (ratio < 1) return {pixelCoordinate(radius), pixelCoordinate(radius * ratio)};
  return {pixelCoordinate(radius / ratio), pixelCoordinate(radius)};
}

void plotFour(Canvas& canvas, int cx, int cy, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  const int dx = static_cast<int>(x), dy = static_cast<int>(y);
  canvas.plot(cx + dx, cy + dy, colour);
  canvas.plot(cx - dx, cy + dy, colour);
  canvas.plot(cx + dx, cy - dy, colour);
  canvas.plot(cx - dx, cy - dy, colour);
}

// The residual walk along one quadrant, in exact integers; the limits are those of the
// 16-bit radii and 32-bit products it was made for.
void traceEllipse(Canvas& canvas, int cx, int cy, Radii radii, std::uint8_t colour) {
  std::int64_t a = static_cast<std::uint16_t>(radii.a), b = static_cast<std::uint16_t>(radii.b);
  if (a == 0) a = 1;
  if (b == 0) b = 1;
  const std::int64_t m = std::max(a, b);
  const std::int64_t M = 100 * m * m;
  if (M > 0xFFFFFFFF) return;
  const std::int64_t A = M / a / a, B = M / b / b;
  if (B * b * b > 0xFFFFFFFF) return;
  std::int64_t x = 0, y = b, E = B * b * b - M, Tx = 0, Ty = 2 * B * b;
  do {
    plotFour(canvas, cx, cy, x, y, colour);
    const std::int64_t P = Tx + A, Q = Ty - B;
    if (2 * E + 2 * P >= Q) {
      --y;
      E -= Q;
      Ty = Q - B;
    }
    ++x;
    E += P;
    Tx = P + A;
  } while (Tx < Ty);
  while (y >= 0) {
    plotFour(canvas, cx, cy, x, y, colour);
    const std::int64_t P = Tx + A, Q = Ty - B;
    // P is positive, so the division is the floor.
    if (E + P / 2 <= Q) {
      ++x;
      E += P;
      Tx = P + A;
    }
    --y;
    E -= Q;
    Ty = Q - B;
  }
}

}  // namespace

void drawCircle(Number x, Number y, Number radius, std::optional<int> colour) {
  requireGraphicsScreen();
  GraphicsState& state = graphicsState();
  const PixelPoint centre{pixelCoordinate(x), pixelCoordinate(y)};
  const Radii radii = radiiOf(radius, state.aspectRatio);
  state.lastPoint = centre;
  Canvas canvas;
  traceEllipse(canvas, centre.x, centre.y, radii, canvas.colour(colour.value_or(3)));
}

}  // namespace tock
