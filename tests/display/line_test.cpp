/*
 * Draws lines, boxes and points and compares the full set of lit pixels, so a stray pixel fails a
 * test as surely as a missing one. Table cases call `again()` first to keep earlier drawing out of
 * the comparison. The other thing followed throughout is the pen, the last point used, which
 * supplies omitted start coordinates and can lie off the screen. Circles and fills appear just for
 * the argument and mode checks they share with the lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "display/graphics.h"
#include "graphics_screen.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using testing::Pixel;

class Lines : public testing::GraphicsScreen {};

TEST_F(Lines, LightTheSamePixelsEitherWayIncludingTheCutToTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<Pixel> pixels;
  };
  std::vector<Pixel> diagonal;
  for (int i = 0; i < 200; ++i) diagonal.emplace_back(i, i);
  // A cut end is rounded to a pixel and the line is then drawn afresh between the new ends. For
  // (-3, -1) to (5, 3) the start becomes (0, 0), and the slope of 3/5 gives y 0.6, 1.2, 1.8 and
  // 2.4, which light rows 1, 1, 2 and 2.
  const Case cases[] = {
      {10, 10, 10, 10, {{10, 10}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},            // a tie steps the minor axis
      {0, 0, 1, 2, {{0, 0}, {1, 1}, {1, 2}}},            // likewise when y leads
      {0, 2, 2, 1, {{0, 2}, {1, 1}, {2, 1}}},            // rising
      {5, 3, 1, 3, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {4, 5, 4, 3, {{4, 3}, {4, 4}, {4, 5}}},
      // Cut ends: (0, 0.5) rounds to (0, 0), (0, 1.5) to (0, 2); the unclipped lines
      // would light (0, 1) and (0, 1).
      {-1, 0, 3, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {-1, 1, 3, 3, {{0, 2}, {1, 2}, {2, 3}, {3, 3}}},
      // Outside two edges: the later crossing, x = 0 at y 0.5, counts.
      {-3, -1, 5, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}},
      // Leaves through the right edge at y 198.5.
      {318, 198, 322, 200, {{318, 198}, {319, 198}}},
      {-32768, -32768, 32767, 32767, diagonal},
      {-5, -5, -1, 300, {}},
      {-10, 5, 5, -10, {}},  // passes the corner outside
      {400, 50, 500, 60, {}},
  };
  for (const Case& c : cases) {
    // Ties make direction matter: between (0, 2) and (2, 1) the middle is at y 1.5, and stepping
    // on a tie from either end would light (1, 1) one way and (1, 2) the other. Both directions
    // must agree on (1, 1).
    for (bool reversed : {false, true}) {
      again();
      if (reversed) {
        drawLine(c.x2, c.y2, c.x1, c.y1);
      } else {
        drawLine(c.x1, c.y1, c.x2, c.y2);
      }
      EXPECT_EQ(lit(), pixels(c.pixels)) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2
                                         << (reversed ? " reversed" : "");
    }
  }
}

TEST_F(Lines, StartAtLastPointAndLeaveItAtTheSecondPoint) {
  plotPoint(5, 5, {PlotColour::Kind::background});
  // Both start coordinates are omitted, so the line starts at (5, 5), where the point above left
  // the pen without lighting anything.
  drawLine({}, {}, 7, 5, 6);  // colour 6 is 2
  EXPECT_EQ(lit(), pixels({{5, 5}, {6, 5}, {7, 5}}));
  EXPECT_EQ(pixel(6, 5), 2);
  EXPECT_EQ(pen(), (PixelPoint{7, 5}));
  drawLine({}, 3, 7, 4);  // only y given: x from lastPoint
  EXPECT_EQ(pixel(7, 3), 3);
  EXPECT_EQ(pen(), (PixelPoint{7, 4}));
  // The pen goes to the end as given, not to a clipped one, even when nothing is drawn.
  drawLine(-1000, 0, -2000, 0);
  EXPECT_EQ(pen(), (PixelPoint{-2000, 0}));
}

TEST_F(Lines, BoxOutlinesTheRectangleWhicheverCornersAreGiven) {
  std::vector<Pixel> outline;
  for (int x = 133; x <= 183; ++x) outline.insert(outline.end(), {{x, 60}, {x, 160}});
  // Leaves out rows 60 and 160, whose corner pixels the loop above already holds, so each pixel is
  // listed once.
  for (int y = 61; y < 160; ++y) outline.insert(outline.end(), {{133, y}, {183, y}});
  ASSERT_EQ(outline.size(), 2u * 51 + 2 * 99);
  const int corners[][4] = {{133, 60, 183, 160}, {183, 160, 133, 60}, {183, 60, 133, 160}};
  for (const auto& c : corners) {
    again();
    drawLine(c[0], c[1], c[2], c[3], 2, true);
    EXPECT_EQ(lit(), pixels(outline)) << c[0] << "," << c[1];
    EXPECT_EQ(pixel(133, 60), 2);
    // The pen takes the second corner as passed, whatever order the box is drawn in.
    EXPECT_EQ(pen(), (PixelPoint{static_cast<std::int16_t>(c[2]), static_cast<std::int16_t>(c[3])}));
  }
}

TEST_F(Lines, BoxOffTheScreenKeepsItsVisibleEdges) {
  // The edges at x 330 and y 210 are off the screen and must vanish; clamping them would light
  // column 319 and row 199.
  drawLine(330, 210, 300, 190, {}, true);
  std::vector<Pixel> edges;
  for (int x = 300; x <= 319; ++x) edges.emplace_back(x, 190);
  for (int y = 191; y <= 199; ++y) edges.emplace_back(300, y);
  EXPECT_EQ(lit(), pixels(edges));
}

TEST_F(Lines, CoordinatesRoundHalfToEven) {
  // Ties go to the even neighbour, so 158.5 and 159.5 land two columns apart, and -0.5 still
  // reaches column 0.
  const struct {
    Number x;
    int column;
  } cases[] = {{158.5L, 158}, {159.5L, 160}, {-0.5L, 0}, {2.5L, 2}, {3.5L, 4}, {10.49L, 10}};
  for (const auto& c : cases) {
    again();
    plotPoint(c.x, 7, {PlotColour::Kind::foreground});
    EXPECT_EQ(lit(), pixels({{c.column, 7}})) << static_cast<double>(c.x);
  }
}

TEST_F(Lines, PlotPointTakesItsColourKindAndMovesThePenAlsoOffTheScreen) {
  plotPoint(1, 1, {PlotColour::Kind::given, 6});
  // Colours keep their low two bits on this screen: 6 becomes 2 and -1 becomes 3.
  plotPoint(2, 1, {PlotColour::Kind::given, -1});
  plotPoint(3, 1, {PlotColour::Kind::foreground});
  plotPoint(3, 1, {PlotColour::Kind::background});
  EXPECT_EQ(pixel(1, 1), 2);
  EXPECT_EQ(pixel(2, 1), 3);
  EXPECT_EQ(pixel(3, 1), 0);
  plotPoint(400, 50, {PlotColour::Kind::foreground});
  EXPECT_EQ(lit(), pixels({{1, 1}, {2, 1}}));
  EXPECT_EQ(pen(), (PixelPoint{400, 50}));
}

TEST_F(Lines, CoordinatesBeyondSixteenBitsAreAnOverflow) {
  // The limit applies after rounding: 32767.5 becomes 32768 and -32768.6 becomes -32769, each one
  // step out of range.
  const Number cases[] = {32767.5L, -32768.6L, 1e10L, std::numeric_limits<Number>::quiet_NaN()};
  const std::function<void(Number)> primitives[] = {
      [](Number c) { drawLine(0, 0, c, 10); },
      [](Number c) { plotPoint(10, c, {}); },
      [](Number c) { drawCircle(10, 10, c); },
      [](Number c) { fillRegion(c, 10); },
  };
  for (Number c : cases) {
    for (const auto& primitive : primitives) {
      again();
      EXPECT_RUN_ERROR(primitive(c), 6);
      EXPECT_TRUE(lit().empty());
      // The check comes before any effect: nothing is lit and the pen is still at the centre.
      EXPECT_EQ(pen(), (PixelPoint{160, 100}));
    }
  }
  again();
  // The extreme coordinates themselves are accepted, and the line is cut to the 320 columns of row
  // 0.
  drawLine(-32768, 0, 32767, 0);
  EXPECT_EQ(lit().size(), 320u);
}

TEST_F(Lines, EveryPrimitiveNeedsTheGraphicsScreen) {
  const std::function<void()> primitives[] = {
      [] { plotPoint(1, 1, {}); },
      [] { drawLine(1, 1, 5, 5); },
      [] { drawLine(1, 1, 5, 5, 3, true); },
      [] { drawCircle(50, 50, 10); },
      [] { fillRegion(50, 50); },
  };
  for (const auto& primitive : primitives) {
    again();
    // Moves the pen off the centre, so a primitive that moved or reset it before failing would be
    // noticed.
    plotPoint(10, 20, {});
    platform::display().setMode(3);
    EXPECT_RUN_ERROR(primitive(), 5);
    EXPECT_EQ(pen(), (PixelPoint{10, 20}));
  }
}

TEST_F(Lines, TheTwoColourScreenIsSixHundredFortyWideWithColoursZeroAndOne) {
  selectGraphics(6);
  EXPECT_EQ(pen(), (PixelPoint{320, 100}));
  drawLine(600, 5, 700, 5, 2);  // 2 has no low bit: nothing shows
  drawLine(600, 6, 700, 6);     // the default 3 shows as 1
  EXPECT_EQ(pixel(620, 5), 0);
  EXPECT_EQ(pixel(639, 6), 1);
  // Columns 600 to 639 of the second line alone; the part beyond the right edge is cut.
  EXPECT_EQ(lit().size(), 40u);
}

}  // namespace
}  // namespace tock
