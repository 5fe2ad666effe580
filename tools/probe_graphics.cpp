// The probe's graphics operations: the primitives and the draw strings.
#include <optional>  // probe_ops.h uses std::optional

#include "tools/probe_ops.h"

#include <array>

#include "display/draw_path.h"
#include "display/graphics.h"

namespace tock::probe {
namespace {

// plotPoint X Y [COLOUR]: background, foreground (also when left out) or a number.
void opPlotPoint(Args& a, Out&) {
  a.expectAtMost(3);
  const Number x = a.number(0), y = a.number(1);
  PlotColour colour{PlotColour::Kind::foreground};
  if (a.isWord(2, "background")) {
    colour.kind = PlotColour::Kind::background;
  } else if (a.has(2) && !a.isWord(2, "foreground")) {
    colour = {PlotColour::Kind::given, a.whole(2)};
  }
  plotPoint(x, y, colour);
}

// drawLine X1 Y1 X2 Y2 [COLOUR] [B]; "-" leaves out X1, Y1 or COLOUR.
void opDrawLine(Args& a, Out&) {
  a.expectAtMost(6);
  const std::optional<Number> x1 = a.optionalNumber(0), y1 = a.optionalNumber(1);
  const Number x2 = a.number(2), y2 = a.number(3);
  bool box = a.isWord(4, "B");
  std::optional<int> colour;
  if (!box) {
    colour = a.optionalWhole(4);
    box = a.isWord(5, "B");
    if (a.has(5) && !box) throw BadLine("argument 6 is not B");
  } else {
    a.expectAtMost(5);
  }
  drawLine(x1, y1, x2, y2, colour, box);
}

// drawCircle X Y RADIUS [COLOUR]
void opDrawCircle(Args& a, Out&) {
  a.expectAtMost(4);
  const Number x = a.number(0), y = a.number(1), radius = a.number(2);
  drawCircle(x, y, radius, a.optionalWhole(3));
}

// fillRegion X Y [FILL] [BORDER]
void opFillRegion(Args& a, Out&) {
  a.expectAtMost(4);
  const Number x = a.number(0), y = a.number(1);
  const std::optional<int> fill = a.optionalWhole(2);
  fillRegion(x, y, fill, a.optionalWhole(3));
}

// drawPath TEXT
void opDrawPath(Args& a, Out&) {
  a.expectAtMost(1);
  drawPath(a.text(0));
}

constexpr std::array kOps{
    OpEntry{"plotPoint", opPlotPoint},   OpEntry{"drawLine", opDrawLine},
    OpEntry{"drawCircle", opDrawCircle}, OpEntry{"fillRegion", opFillRegion},
    OpEntry{"drawPath", opDrawPath},
};

}  // namespace

std::span<const OpEntry> graphicsOps() { return kOps; }

}  // namespace tock::probe
