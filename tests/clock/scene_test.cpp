// The finished scene, checked on its pixels: the case outline, the rings, the two
// fills, the boxes, the numerals, the byline and the pendulum.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "clock/clock.h"
#include "clock/clock_machine.h"

namespace tock {
namespace {

using testing::ClockMachine;
using Point = std::pair<int, int>;

constexpr int kCyan = 1, kMagenta = 2, kGrey = 3, kBlue = 0;  // palette 1 on light blue

void expectColour(const platform::Picture& p, const std::vector<Point>& points, int colour) {
  for (auto [x, y] : points) EXPECT_EQ(p.pixel(x, y), colour) << "at (" << x << ", " << y << ")";
}

// The scene at 01:10:05.04, in the first tick's wait: the hands set, no second hand or
// digital time yet, the pendulum on the left.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.answerOpening("n");
    ASSERT_TRUE(m.untilScene());
  }
  ClockMachine m{"01:10:00"};
};

TEST_F(SceneTest, ScreenAndPalette) {
  const platform::Picture p = m.picture();
  EXPECT_EQ(p.mode, 5);
  EXPECT_EQ(p.background, 9);
  EXPECT_EQ(p.palette, 1);
}

TEST_F(SceneTest, CaseOutlineAtScale20) {
  const platform::Picture p = m.picture();
  const std::vector<Point> corners = {
      {158, 0},   {193, 0},   {193, 60},  {188, 60},  {188, 160}, {198, 160},
      {198, 190}, {203, 190}, {203, 195}, {113, 195}, {113, 190}, {118, 190},
      {118, 160}, {128, 160}, {128, 60},  {123, 60},  {123, 0},
  };
  expectColour(p, corners, kMagenta);
  const std::vector<Point> edges = {{140, 0},   {193, 30},  {190, 60},  {188, 110}, {198, 175},
                                    {200, 190}, {203, 192}, {150, 195}, {113, 192}, {116, 190},
                                    {118, 175}, {128, 110}, {125, 60},  {123, 30}};
  expectColour(p, edges, kMagenta);
  const std::vector<Point> outside = {{122, 30}, {194, 30}, {127, 100}, {189, 100}, {117, 175},
                                      {199, 175}, {112, 192}, {204, 192}, {158, 196}, {20, 20}};
  expectColour(p, outside, kBlue);
  // Only the last outline is left: nothing of the smaller ones outside the case.
  int litOutside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 113; ++x) litOutside += p.pixel(x, y) != 0;
  EXPECT_EQ(litOutside, 0);
}

TEST_F(SceneTest, FaceRingsBandAndDial) {
  const platform::Picture p = m.picture();
  // Outer ring 29 x 24, inner ring 19 x 16, around (158, 30).
  expectColour(p, {{129, 30}, {187, 30}, {158, 6}, {158, 54}}, kMagenta);
  expectColour(p, {{139, 30}, {177, 30}, {158, 14}, {158, 46}}, kMagenta);
  // The band between them is solid; the seed (178, 30) lies in it.
  expectColour(p, {{178, 30}, {183, 30}, {130, 30}, {138, 30}, {158, 8}, {158, 52}}, kMagenta);
  // The dial stays light blue.
  expectColour(p, {{150, 30}, {150, 38}, {170, 38}}, kBlue);
  EXPECT_EQ(p.pixel(158, 30), kGrey) << "the hub dot";
}

TEST_F(SceneTest, BodyIsLightGreyOutsideFaceWindowAndBase) {
  const platform::Picture p = m.picture();
  const std::vector<Point> body = {
      {160, 5},   {125, 30},  {190, 30},  {130, 60},  {185, 60},  {130, 100}, {186, 100},
      {150, 163}, {120, 170}, {196, 170}, {150, 180}, {150, 192}, {115, 192}, {201, 192}};
  expectColour(p, body, kGrey);
  // Window (133, 60)-(183, 160) and base box (124, 165)-(193, 177): outlined, blue inside.
  expectColour(p, {{133, 60}, {183, 60}, {133, 160}, {183, 160}, {140, 60}, {133, 100}, {183, 100},
                   {158, 160}},
               kMagenta);
  expectColour(p, {{124, 165}, {193, 165}, {124, 177}, {193, 177}, {160, 165}, {124, 171}, {193, 171}},
               kMagenta);
  expectColour(p, {{170, 100}, {134, 61}, {182, 159}, {126, 170}, {190, 176}, {160, 171}}, kBlue);
}

TEST_F(SceneTest, NumeralsInCyanOnTheBand) {
  const platform::Picture p = m.picture();
  const std::vector<Point> xii = {{152, 9},  {153, 10}, {154, 11}, {155, 12}, {155, 9},  {154, 10},
                                  {153, 11}, {152, 12}, {158, 9},  {158, 10}, {158, 11}, {158, 12},
                                  {161, 9},  {161, 10}, {161, 11}, {161, 12}};
  const std::vector<Point> iii = {{179, 28}, {179, 31}, {182, 28}, {182, 31}, {185, 28}, {185, 31}};
  const std::vector<Point> vi = {{155, 48}, {156, 49}, {156, 50}, {157, 51}, {158, 50},
                                 {158, 49}, {159, 48}, {162, 48}, {162, 51}};
  const std::vector<Point> ix = {{131, 29}, {131, 32}, {134, 32}, {135, 31}, {136, 30},
                                 {137, 29}, {134, 29}, {135, 30}, {136, 31}, {137, 32}};
  for (const auto* numeral : {&xii, &iii, &vi, &ix}) expectColour(p, *numeral, kCyan);
  // Between the strokes the band shows.
  expectColour(p, {{156, 10}, {160, 10}, {180, 30}, {184, 30}, {157, 49}, {133, 30}}, kMagenta);
}

TEST_F(SceneTest, BylineInLightGreyRightOfThePlinth) {
  const platform::Picture p = m.picture();
  expectColour(p, {{282, 198}, {291, 198}}, kGrey);
  expectColour(p, {{281, 198}, {283, 198}, {282, 197}, {290, 198}, {292, 198}, {291, 197}}, kBlue);
  // B's stem and top bar, and the last Y's foot.
  expectColour(p, {{260, 194}, {260, 196}, {260, 198}, {262, 194}, {312, 198}}, kGrey);
  int inside = 0;
  for (int y = 185; y < 200; ++y)
    for (int x = 205; x < 320; ++x) {
      if (p.pixel(x, y) == 0) continue;
      EXPECT_EQ(p.pixel(x, y), kGrey);
      EXPECT_TRUE(x >= 260 && x <= 314 && y >= 194 && y <= 198) << x << ", " << y;
      ++inside;
    }
  EXPECT_GT(inside, 60);
}

TEST_F(SceneTest, PendulumHangsLeftDuringTheFirstTick) {
  const platform::Picture p = m.picture();
  // The rod from (158, 60) to (143, 145), its top pixels over the window's edge.
  expectColour(p, {{158, 60}, {158, 61}, {158, 62}, {143, 144}}, kCyan);
  // The bob: a radius-2 circle around (142, 147), drawn over the rod's end.
  expectColour(p, {{141, 145}, {142, 145}, {143, 145}, {140, 146}, {140, 148}, {144, 147}, {142, 149}},
               kMagenta);
  expectColour(p, {{142, 147}, {174, 147}, {173, 145}}, kBlue);
}

// After the shell the scene is built again from an empty screen: the same picture
// (the same minute, and before the first tick has moved the second hand).
TEST_F(SceneTest, DrawnAgainAfterTheShellTheSame) {
  const platform::Picture first = m.picture();
  EXPECT_EQ(dispatchMeasures().drawSceneEntries, 1u);
  m.type("S");
  ASSERT_TRUE(m.until("Type EXIT to return to program."));
  m.type("exit\\r");
  ASSERT_TRUE(m.untilCommandEnds());
  ASSERT_TRUE(m.untilScene(0));
  const platform::Picture again = m.picture();
  EXPECT_EQ(dispatchMeasures().drawSceneEntries, 2u);
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) differ += first.pixel(x, y) != again.pixel(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(again.background, 9);
}

}  // namespace
}  // namespace tock
