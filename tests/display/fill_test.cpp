#include <gtest/gtest.h>

#include <optional>

#include "display/draw_path.h"
#include "display/graphics.h"
#include "graphics_screen.h"
#include "support/expect_error.h"

namespace tock {
namespace {

class Fills : public testing::GraphicsScreen {};

struct FillCase {
  const char* name;
  int x, y;  // top left corner of the pictures
  std::vector<std::string> before;
  int seedX, seedY;  // within the pictures
  std::optional<int> fill, border;
  std::vector<std::string> after;
};

TEST_F(Fills, PaintTheAreaUpToTheBorder) {
  const FillCase cases[] = {
      {"colour 1 inside is painted over", 10, 10,
       {"2222222",
        "2.1.1.2",
        "2..1..2",
        "2222222"},
       2, 1, 3, 2,
       {"2222222",
        "2333332",
        "2333332",
        "2222222"}},
      {"a seed on the border paints nothing", 10, 10,
       {"222",
        "2.2",
        "222"},
       0, 0, 3, 2,
       {"222",
        "2.2",
        "222"}},
      {"reached only upwards through a fill-coloured pixel: not painted", 10, 10,
       {"2222222",
        "2.....2",
        "2223222",
        "2.....2",
        "2222222"},
       1, 3, 3, 2,
       {"2222222",
        "2.....2",
        "2223222",
        "2333332",
        "2222222"}},
      {"fill in the border colour paints the enclosed band only", 10, 10,
       {"2222222",
        "2.....2",
        "2.222.2",
        "2.2.2.2",
        "2.222.2",
        "2.....2",
        "2222222"},
       1, 1, 2, 2,
       {"2222222",
        "2222222",
        "2222222",
        "222.222",
        "2222222",
        "2222222",
        "2222222"}},
      {"defaults: colour 3 up to colour 3", 10, 10,
       {"3333",
        "3..3",
        "3333"},
       1, 1, {}, {},
       {"3333",
        "3333",
        "3333"}},
      {"up to the top left corner", 0, 0,
       {"...2",
        "...2",
        "2222"},
       1, 1, 1, 2,
       {"1112",
        "1112",
        "2222"}},
      {"up to the bottom right corner", 316, 197,
       {"2222",
        "2...",
        "2..."},
       2, 1, 3, 2,
       {"2222",
        "2333",
        "2333"}},
  };
  for (const FillCase& c : cases) {
    again();
    draw(c.x, c.y, c.before);
    fillRegion(c.x + c.seedX, c.y + c.seedY, c.fill, c.border);
    EXPECT_EQ(rows(c.x, c.y, c.after), c.after) << c.name;
    EXPECT_EQ(pen(), (PixelPoint{static_cast<std::int16_t>(c.x + c.seedX), static_cast<std::int16_t>(c.y + c.seedY)}))
        << c.name;
  }
}

TEST_F(Fills, ASeedOffTheScreenPaintsNothingButMovesThePen) {
  fillRegion(320, 10, 3, 2);
  fillRegion(-1, 10, 3, 2);
  EXPECT_TRUE(lit().empty());
  EXPECT_EQ(pen(), (PixelPoint{-1, 10}));
}

// Row 10 open across the screen between border rows 8 and 11; row 9 has a border pixel
// at every odd x, so the span of row 10 finds one run in row 9 at every even x, each
// needing a seed, until `runsEnd` where row 9 turns into border.
void drawComb(int runsEnd) {
  platform::DisplayMemory::Access access(platform::display());
  access.setSpan(0, 319, 8, 2);
  access.setSpan(0, 319, 11, 2);
  for (int x = 1; x < 320; x += 2) access.setPixel(x, 9, 2);
  if (runsEnd < 320) access.setSpan(runsEnd, 319, 9, 2);
}

TEST_F(Fills, AHundredSeedsFitTheStore) {
  drawComb(200);  // runs at x = 0, 2, ..., 198
  fillRegion(5, 10, 3, 2);
  for (int x = 0; x < 200; x += 2) EXPECT_EQ(pixel(x, 9), 3) << x;
  EXPECT_EQ(pixel(319, 10), 3);
}

TEST_F(Fills, TheHundredAndFirstSeedOverflowsAfterThePaintingIsDone) {
  drawComb(320);  // 160 runs: the 101st, at x = 200, finds the store full
  EXPECT_RUN_ERROR(fillRegion(5, 10, 3, 2), 7);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(pixel(x, 10), 3) << x;
  for (int x = 0; x < 320; x += 2) EXPECT_EQ(pixel(x, 9), x < 200 ? 3 : 0) << x;
  EXPECT_EQ(pen(), (PixelPoint{5, 10}));
}

TEST_F(Fills, DrawStringFillInColourZeroRepaintsZeroAndSpreadsOnward) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int seedX, seedY;
    std::vector<std::string> fillRegionAfter, drawPathAfter;
  };
  const Case cases[] = {
      {"colour 0 starts runs: the colour-1 row beyond the 0 row is reached",
       {"22222",
        "2...2",
        "2...2",
        "21112",
        "22222"},
       1, 1,
       {"22222",
        "2...2",
        "2...2",
        "21112",
        "22222"},
       {"22222",
        "2...2",
        "2...2",
        "2...2",
        "22222"}},
      {"a span found above spreads only upwards: the right arm is not reached",
       {"2222222",
        "2111112",
        "2122212",
        "2122212",
        "2222222"},
       1, 3,
       {"2222222",
        "2.....2",
        "2.222.2",
        "2.222.2",
        "2222222"},
       {"2222222",
        "2.....2",
        "2.22212",
        "2.22212",
        "2222222"}},
  };
  for (const Case& c : cases) {
    again();
    draw(10, 10, c.before);
    fillRegion(10 + c.seedX, 10 + c.seedY, 0, 2);
    EXPECT_EQ(rows(10, 10, c.fillRegionAfter), c.fillRegionAfter) << "fillRegion: " << c.name;
    again();
    draw(10, 10, c.before);
    drawPath("BM" + std::to_string(10 + c.seedX) + "," + std::to_string(10 + c.seedY) + "P0,2");
    EXPECT_EQ(rows(10, 10, c.drawPathAfter), c.drawPathAfter) << "drawPath: " << c.name;
  }
}

// Border pixels laid as bricks, colour 1 between: every span of three pixels touches
// two in each neighbouring row, so the colour-0 rule, which cannot tell its own paint,
// finds each span again by every way leading to it. The fill stops at its bound.
TEST_F(Fills, DrawStringFillInColourZeroStopsWhereItWouldRepaintWithoutEnd) {
  {
    platform::DisplayMemory::Access access(platform::display());
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) access.setPixel(x, y, x % 4 == (y % 2) * 2 ? 2 : 1);
  }
  EXPECT_RUN_ERROR(drawPath("BM1,100P0,2"), 7);
  EXPECT_EQ(rows(0, 100, {"....."}), (std::vector<std::string>{"2...2"}));
  EXPECT_EQ(rows(2, 101, {"...."}), (std::vector<std::string>{"2..."}));  // the span below
}

TEST_F(Fills, DrawStringFillUsesThePenAndReportsOverflowLikeFillRegion) {
  draw(10, 10, {"2222", "2.12", "2222"});
  drawPath("BM11,11 P7,6");  // 7 is 3, 6 is 2
  EXPECT_EQ(rows(10, 10, {"2222", "2332", "2222"}), (std::vector<std::string>{"2222", "2332", "2222"}));
  EXPECT_EQ(pen(), (PixelPoint{11, 11}));
  again();
  drawComb(320);
  EXPECT_RUN_ERROR(drawPath("BM5,10P3,2 R5"), 7);
  EXPECT_EQ(pixel(198, 9), 3);
  EXPECT_EQ(pen(), (PixelPoint{5, 10}));  // the string ended at the fill
}

}  // namespace
}  // namespace tock
