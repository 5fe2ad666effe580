/*
 * Checks drawCircle through the pixels it lights, their extent and the pen, which ends at the
 * centre. The smallest radii have fixed shapes, larger ones are flattened by the aspect ratio, and
 * limits on the radius decide whether anything is drawn. Table cases restart the program first,
 * because lit() covers the whole screen.
 */
#include <gtest/gtest.h>

#include "display/graphics.h"
#include "graphics_screen.h"
#include "support/expect_error.h"

namespace tock {
namespace {

using testing::Pixel;

class Ellipses : public testing::GraphicsScreen {
 protected:
  // The lit pixels' extent as x1, x2, y1, y2.
  static std::array<int, 4> extent() {
    // The starting bounds lie outside the screen, so the first lit pixel replaces all four.
    std::array<int, 4> e{999, -999, 999, -999};
    for (auto [x, y] : lit()) e = {std::min(e[0], x), std::max(e[1], x), std::min(e[2], y), std::max(e[3], y)};
    return e;
  }
};

TEST_F(Ellipses, SmallRadiiLightTheirFixedCells) {
  const std::vector<Pixel> neighbours{{99, 50}, {101, 50}, {100, 49}, {100, 51}};
  const struct {
    Number radius;
    std::vector<Pixel> pixels;
  } cases[] = {
      {0, neighbours},
      {1, neighbours},
      {-0.4L, neighbours},  // rounds to 0, which counts as 1
      {2, {{99, 48}, {100, 48}, {101, 48}, {98, 49}, {98, 50}, {98, 51},
           {102, 49}, {102, 50}, {102, 51}, {99, 52}, {100, 52}, {101, 52}}},
  };
  for (const auto& c : cases) {
    again();
    drawCircle(100, 50, c.radius);
    EXPECT_EQ(lit(), pixels(c.pixels)) << static_cast<double>(c.radius);
    // Row 48 is two above the centre, which the four-neighbour shape does not reach, so this tells
    // the two shapes apart.
    EXPECT_EQ(pixel(100, 48), c.radius == 2 ? 3 : 0);
  }
}

TEST_F(Ellipses, RadiusTwoAtTheFaceNumeralsPlace) {
  drawCircle(142, 147, 2, 1);
  std::vector<Pixel> expected;
  for (int x = 141; x <= 143; ++x) expected.insert(expected.end(), {{x, 145}, {x, 149}});
  for (int y = 146; y <= 148; ++y) expected.insert(expected.end(), {{140, y}, {144, y}});
  EXPECT_EQ(lit(), pixels(expected));
  EXPECT_EQ(pixel(140, 147), 1);
  EXPECT_EQ(pen(), (PixelPoint{142, 147}));
}

// 9 x 5/6 is exactly 7.5, but the stored single ratio lies just below 5/6, so the product rounds
// to 7 and the ring has 7 + 1 + 7 = 15 rows. The count of 44 shows that nothing is lit outside the
// picture.
TEST_F(Ellipses, RadiusNineIsSevenHighBecauseTheSingleRatioFallsShort) {
  const std::vector<std::string> ring{
      "......3333333......",
      "....33.......33....",
      "...3...........3...",
      "..3.............3..",
      ".3...............3.",
      "3.................3",
      "3.................3",
      "3.................3",
      "3.................3",
      "3.................3",
      ".3...............3.",
      "..3.............3..",
      "...3...........3...",
      "....33.......33....",
      "......3333333......",
  };
  drawCircle(50, 40, 9);
  EXPECT_EQ(rows(41, 33, ring), ring);
  EXPECT_EQ(lit().size(), 44u);
}

// 21 meets the same shortfall at 17.5, whereas 29 x 5/6 = 24.2 is not near a half.
TEST_F(Ellipses, LargerRadiiKeepTheirAspect) {
  const struct {
    Number x, y, radius;
    std::array<int, 4> extent;
    std::size_t count;
  } cases[] = {
      {100, 100, 21, {79, 121, 83, 117}, 108},  // 21 x 17, not 18
      {158, 30, 19, {139, 177, 14, 46}, 100},   // the inner face ring
      {158, 30, 29, {129, 187, 6, 54}, 152},    // the outer face ring, 29 x 24
  };
  for (const auto& c : cases) {
    again();
    drawCircle(c.x, c.y, c.radius);
    EXPECT_EQ(extent(), c.extent) << static_cast<double>(c.radius);
    EXPECT_EQ(lit().size(), c.count) << static_cast<double>(c.radius);
  }
}

// Of the twelve pixels of radius 2, the four with no negative coordinate remain; clamping would
// have lit others along the edges.
TEST_F(Ellipses, PointsOffTheScreenAreDroppedOneByOne) {
  drawCircle(0, 0, 2);
  EXPECT_EQ(lit(), pixels({{0, 2}, {1, 2}, {2, 0}, {2, 1}}));
}

TEST_F(Ellipses, RadiiPastTheLimitsDrawNothing) {
  drawCircle(100, 100, -1);  // a huge unsigned radius
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(pen(), (PixelPoint{100, 100}));
  // 100 x 6553^2 still fits in 32 bits, 100 x 6554^2 does not.
  drawCircle(10 - 6554, 100, 6554);
  EXPECT_TRUE(lit().empty());
  drawCircle(10 - 6553, 100, 6553);
  EXPECT_EQ(pixel(10, 100), 3);
  EXPECT_RUN_ERROR(drawCircle(100, 100, 40000), 6);
}

}  // namespace
}  // namespace tock
