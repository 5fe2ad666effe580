/*
 * Checks which parts of the graphics state survive a mode selection, a colour change and a screen
 * clear. The state is one shared object that these calls change in place, so the tests set fields
 * directly, make the call and read the same object again.
 */
#include "display/graphics_state.h"

#include <gtest/gtest.h>

#include <bit>

#include "display/graphics.h"
#include "graphics_screen.h"

namespace tock {
namespace {

class GraphicsStates : public testing::GraphicsScreen {};

TEST_F(GraphicsStates, SelectingAModeResetsAllButScaleAndAngle) {
  GraphicsState& s = graphicsState();
  // The exact bits matter: the ellipse heights for radii 9 and 21 depend on this ratio being just
  // under 5/6.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(s.aspectRatio), 0x3F555555u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(s.aspectReciprocal), 0x3F99999Au);
  // The fields are moved away from their reset values first, so that a field left untouched by the
  // selection would show.
  s = GraphicsState{};
  s.lastPoint = {5, 6};
  s.viewport = {10, 10, 20, 20};
  s.drawColour = 1;
  s.defaultFillColour = 2;
  s.drawScale = 9;
  s.drawAngle = -45;
  graphicsModeSelected();
  EXPECT_EQ(s.lastPoint, (PixelPoint{160, 100}));
  EXPECT_EQ((std::array{s.viewport.x1, s.viewport.y1, s.viewport.x2, s.viewport.y2}), (std::array{0, 0, 319, 199}));
  EXPECT_EQ(s.drawColour, 3);
  EXPECT_EQ(s.defaultFillColour, 3);
  EXPECT_EQ(s.drawScale, 9);
  EXPECT_EQ(s.drawAngle, -45);
  // The pen's centre and the viewport follow the width of the mode: 640 / 2 = 320.
  selectGraphics(6);
  EXPECT_EQ(s.lastPoint, (PixelPoint{320, 100}));
  EXPECT_EQ(s.viewport.x2, 639);
}

TEST_F(GraphicsStates, ColoursShowAtOnceAndKeepWhatIsNotGiven) {
  drawLine(0, 0, 10, 0, 1);
  setGraphicsColours(9, 1);
  EXPECT_EQ(picture().background, 9);
  EXPECT_EQ(picture().palette, 1);
  setGraphicsColours(25, {});  // modulo 16
  EXPECT_EQ(picture().background, 9);
  setGraphicsColours({}, 2);  // modulo 2
  EXPECT_EQ(picture().background, 9);
  EXPECT_EQ(picture().palette, 0);
  // Negative values wrap instead of failing: -1 gives 15 modulo 16 and 1 modulo 2.
  setGraphicsColours(-1, -1);
  EXPECT_EQ(picture().background, 15);
  EXPECT_EQ(picture().palette, 1);
  EXPECT_EQ(graphicsState().background, 15);
  EXPECT_EQ(graphicsState().defaultFillColour, 3);
  EXPECT_EQ(pixel(5, 0), 1);  // the pixels keep their colour numbers
}

TEST_F(GraphicsStates, ClearingEmptiesTheScreenAndCentresThePen) {
  drawLine(0, 0, 319, 199, 2);
  drawCircle(300, 10, 5);
  // Clearing keeps this colour, whereas selecting a mode would set it back to 3.
  graphicsState().drawColour = 1;
  clearGraphicsScreen();
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(pen(), (PixelPoint{160, 100}));
  EXPECT_EQ(graphicsState().drawColour, 1);
}

}  // namespace
}  // namespace tock
