#include <algorithm>
#include <cstdint>

#include "display/line.h"
#include "display/rounding.h"

namespace tock {
namespace {

enum class Edge { none, vertical, horizontal };

// A parameter t = num / den (den > 0) along the line, and the kind of edge it lies on.
struct Crossing {
  std::int64_t num, den;
  Edge edge;
  int at;  // the edge's x (vertical) or y (horizontal)
};

bool before(const Crossing& a, const Crossing& b) { return a.num * b.den < b.num * a.den; }

// One side of the area as p * t <= q.
bool narrow(std::int64_t p, std::int64_t q, Edge edge, int at, Crossing& entry, Crossing& exit) {
  if (p == 0) return q >= 0;
  const Crossing t = p < 0 ? Crossing{-q, -p, edge, at} : Crossing{q, p, edge, at};
  if (p < 0) {
    if (before(entry, t)) entry = t;
  } else {
    if (before(t, exit)) exit = t;
  }
  return true;
}

void cutEnd(const Crossing& t, int x1, int y1, std::int64_t dx, std::int64_t dy, int& x, int& y) {
  // From the original ends, so that the cut does not depend on which end is cut first.
  if (t.edge == Edge::vertical) {
    x = t.at;
    y = static_cast<int>(roundHalfEven(y1 + static_cast<double>(dy * (t.at - x1)) / static_cast<double>(dx)));
  } else if (t.edge == Edge::horizontal) {
    y = t.at;
    x = static_cast<int>(roundHalfEven(x1 + static_cast<double>(dx * (t.at - y1)) / static_cast<double>(dy)));
  }
}

}  // namespace

bool clipLine(const Viewport& area, int& x1, int& y1, int& x2, int& y2) {
  if (area.x1 > area.x2 || area.y1 > area.y2) return false;
  const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  Crossing entry{0, 1, Edge::none, 0}, exit{1, 1, Edge::none, 0};
  if (!narrow(-dx, std::int64_t{x1} - area.x1, Edge::vertical, area.x1, entry, exit) ||
      !narrow(dx, std::int64_t{area.x2} - x1, Edge::vertical, area.x2, entry, exit) ||
      !narrow(-dy, std::int64_t{y1} - area.y1, Edge::horizontal, area.y1, entry, exit) ||
      !narrow(dy, std::int64_t{area.y2} - y1, Edge::horizontal, area.y2, entry, exit) ||
      before(exit, entry))
    return false;
  const int ox = x1, oy = y1;
  cutEnd(entry, ox, oy, dx, dy, x1, y1);
  cutEnd(exit, ox, oy, dx, dy, x2, y2);
  // The rounded cuts lie on the area already; the clamps only guard the screen.
  x1 = std::clamp(x1, area.x1, area.x2);
  x2 = std::clamp(x2, area.x1, area.x2);
  y1 = std::clamp(y1, area.y1, area.y2);
  y2 = std::clamp(y2, area.y1, area.y2);
  return true;
}

}  // namespace tock
