// The clock scene's figures drawn with the primitives, against the picture the scene
// is known to give.
#include <gtest/gtest.h>

#include "display/draw_path.h"
#include "display/fill.h"
#include "display/graphics.h"
#include "graphics_screen.h"

namespace tock {
namespace {

class SceneFigures : public testing::GraphicsScreen {
 protected:
  static int fillSeeds(int x, int y, int fill, int border) {
    graphicsState().lastPoint = PixelPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    Canvas canvas;
    const FillOutcome outcome = fillArea(canvas, x, y, canvas.colour(fill), canvas.colour(border), FillRule::passOverFill);
    EXPECT_FALSE(outcome.overflowed);
    return outcome.mostSeeds;
  }
};

TEST_F(SceneFigures, TheFinishedCaseFaceAndNumerals) {
  plotPoint(158, 100, {PlotColour::Kind::background});
  drawPath("C2 S  20BU20 R7 D12 L1 D20 R2 D6 R1 D1 L18 U1 R1 U6 R2 U20 L1 U12 R7");
  EXPECT_EQ(pen(), (PixelPoint{158, 0}));
  drawCircle(158, 30, 29, 2);
  drawCircle(158, 30, 19, 2);
  EXPECT_EQ(pixel(178, 30), 0);
  EXPECT_LE(fillSeeds(178, 30, 2, 2), 8);
  EXPECT_EQ(pixel(178, 30), 2);
  drawLine(133, 60, 183, 160, 2, true);
  drawLine(124, 165, 193, 177, 2, true);
  EXPECT_EQ(pixel(160, 5), 0);
  EXPECT_LE(fillSeeds(160, 5, 3, 2), 8);
  for (const char* numeral : {"C1 S3 BU25 BL5 H4 BR4 G4 BR8 U4 BR4 D4", "C1 S3 BR28 D2 U4 BR4 D4 BR4 U4",
                              "C1 S3 BD25 BL5 F2 D2 F2  E2 U2 E2 BR4 D4 ", "C1 S3 BL36 U2 D4 BR4 E4 BL4 F4"}) {
    plotPoint(158, 30, {PlotColour::Kind::foreground});
    drawPath(numeral);
  }
  // Body light grey around the face, window and base; dial and window insides empty.
  EXPECT_EQ(pixel(160, 5), 3);
  EXPECT_EQ(pixel(130, 60), 3);
  EXPECT_EQ(pixel(185, 60), 3);
  EXPECT_EQ(pixel(200, 192), 3);  // the plinth
  EXPECT_EQ(pixel(150, 30), 0);
  EXPECT_EQ(pixel(158, 30), 3);
  EXPECT_EQ(pixel(158, 100), 0);
  EXPECT_EQ(pixel(150, 170), 0);
  EXPECT_EQ(pixel(158, 55), 3);   // below the outer ring
  EXPECT_EQ(pixel(122, 30), 0);   // outside the head
  // The numerals in colour 1, each within its box and reaching its corners' rows and columns.
  const struct {
    int x1, x2, y1, y2;
  } boxes[] = {{152, 161, 9, 12}, {179, 185, 28, 31}, {155, 162, 48, 51}, {131, 137, 29, 32}};
  std::array<std::array<int, 4>, 4> extents;
  extents.fill({999, -1, 999, -1});
  for (auto [x, y] : lit()) {
    if (pixel(x, y) != 1) continue;
    bool inBox = false;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto& b = boxes[i];
      if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) continue;
      inBox = true;
      auto& e = extents[i];
      e = {std::min(e[0], x), std::max(e[1], x), std::min(e[2], y), std::max(e[3], y)};
    }
    EXPECT_TRUE(inBox) << x << "," << y;
  }
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(extents[i], (std::array{boxes[i].x1, boxes[i].x2, boxes[i].y1, boxes[i].y2})) << i;
  EXPECT_EQ(pixel(157, 51), 1);  // the foot of the V
}

}  // namespace
}  // namespace tock
