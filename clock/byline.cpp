// The byline in a stroke font of draw strings: cells 5 pixels high at scale 4, each
// glyph starting at the top left of its cell and leaving the pen on the top row, one
// advance to the right.
#include <string_view>

#include "clock/clock.h"
#include "display/draw_path.h"
#include "display/graphics.h"

namespace tock {
namespace {

constexpr std::string_view kByline = "BY C.S.ROBY";

std::string_view glyphOf(char character) {
  switch (character) {
    case 'B': return "R2F1G1F1G1L2U2R2BL2U2BR5";
    case 'Y': return "F2D2BU2E2BR2";
    case ' ': return "BR6";
    case 'C': return "BR1G1D2F1R1E1BU2H1L1BR4";
    case '.': return "BD4U0BU4BR4";  // a single pixel on the baseline
    case 'S': return "BD4R2E1H1L1H1E1R2BR2";
    case 'R': return "R2F1G1F1D1BL1BU2L2BD2U4BR5";
    case 'O': return "BR1G1D2F1R1E1U2H1L1BR4";
    default: return "";
  }
}

}  // namespace

void drawByline() {
  plotPoint(260, 194, PlotColour{PlotColour::Kind::foreground});
  drawPath("C3 S4");
  for (char character : kByline) drawPath(glyphOf(character));
}

}  // namespace tock
