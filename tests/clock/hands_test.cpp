// The hands at chosen times: the end points of the table, the edge cases, the drawing
// order and the erasing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "clock/clock.h"
#include "display/graphics_state.h"
#include "display/text_screen.h"
#include "platform/display_memory.h"
#include "support/display_fixture.h"

namespace tock {
namespace {

constexpr int kFaceX = 158, kFaceY = 30;

class HandsTest : public testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    resetClockState();
    setStartingValues();
    selectScreenMode(1);
    setColours(9, 1);
  }

  void at(int hour, int minute, int second = 0) { clock.setTimeOfDay(hour, minute, second, 0); }

  // How many pixels of the screen are not colour 0.
  static int litCount(const platform::Picture& p) {
    int n = 0;
    for (int y = 0; y < platform::kPixelHeight; ++y)
      for (int x = 0; x < 320; ++x) n += p.pixel(x, y) != 0;
    return n;
  }
};

struct SecondCase {
  const char* secondsText;
  double x, y;     // the stored offsets
  int endX, endY;  // the end pixel's offset from the face centre
};

// Erasing each hand before the next leaves only the last one; its end pixel is in the
// second hand's colour, and a line lights max(|dx|, |dy|) + 1 pixels.
TEST_F(HandsTest, SecondHandEndsWhereTheTableSays) {
  const SecondCase cases[] = {
      {"04", 7.5000119, -12.990375, 8, -13},  {"09", 12.990384, -7.4999943, 13, -7},
      {"19", 12.990384, 7.4999943, 13, 7},    {"24", 7.5000119, 12.990375, 8, 13},
      {"34", -7.4999766, 12.990395, -7, 13},  {"39", -12.990364, 7.5000291, -13, 8},
      {"49", -12.990405, -7.4999590, -13, -7}, {"54", -7.5000467, -12.990354, -8, -13},
      {"14", 15, 0, 15, 0},                   {"59", -0.0000609, -15, 0, -15},
      {"44", -15, 0, -15, 0},                 {"29", 0, 15, 0, 15},
  };
  for (const SecondCase& k : cases) {
    SCOPED_TRACE(k.secondsText);
    clockState().secondsText = Text(k.secondsText);
    updateSecondHand();
    EXPECT_NEAR(clockState().secondHandX, k.x, 1e-4);
    EXPECT_NEAR(clockState().secondHandY, k.y, 1e-4);
    const platform::Picture p = picture();
    EXPECT_EQ(p.pixel(kFaceX + k.endX, kFaceY + k.endY), 1);
    EXPECT_EQ(p.pixel(kFaceX, kFaceY), 2) << "the hour hand, drawn last, holds the centre";
    EXPECT_EQ(litCount(p), std::max(std::abs(k.endX), std::abs(k.endY)) + 1);
  }
}

TEST_F(HandsTest, StoredOffsetsFollowTheTableForSecond4) {
  clockState().secondsText = Text("04");
  updateSecondHand();
  EXPECT_FLOAT_EQ(clockState().secondAngle, -60);
  EXPECT_NEAR(clockState().secondHandX, 7.5000119, 1e-6);
  EXPECT_NEAR(clockState().secondHandY, -12.990375, 1e-6);
}

struct HandCase {
  int hour, minute;
  int minuteEndX, minuteEndY;
  int hourEndX, hourEndY;
};

TEST_F(HandsTest, MinuteAndHourHandsEndWhereTheTableSays) {
  const HandCase cases[] = {
      {3, 5, 7, -11, 8, 0},     // hour 3 points right
      {15, 10, 11, -6, 8, 0},   // so does 15; minute 10 lies close to a half pixel in y
      {12, 35, -6, 11, 0, -8},  // the half hour is ignored: straight up
      {0, 55, -7, -11, 0, -8},
      {12, 30, 0, 13, 0, -8},
      {0, 30, 0, 13, 0, -8},
      {10, 59, -1, -13, -7, -4},  // at 10:59 the hour hand points exactly at ten
  };
  for (const HandCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.hour << ":" << k.minute);
    at(k.hour, k.minute);
    drawHands();
    const platform::Picture p = picture();
    EXPECT_EQ(p.pixel(kFaceX + k.minuteEndX, kFaceY + k.minuteEndY), 3);
    EXPECT_EQ(p.pixel(kFaceX + k.hourEndX, kFaceY + k.hourEndY), 2);
    EXPECT_EQ(p.pixel(kFaceX, kFaceY), 2);
  }
}

TEST_F(HandsTest, HourHandAtFifteenHasItsTipAt166_30) {
  at(15, 0);
  drawHands();
  EXPECT_FLOAT_EQ(clockState().hourAngle, 360);
  EXPECT_FLOAT_EQ(clockState().hourHandX, 8);
  // degToRad x 360 falls short of two pi: the offset is a hair above the row, not 0.
  EXPECT_LT(clockState().hourHandY, 0);
  EXPECT_GT(clockState().hourHandY, -0.0001);
  EXPECT_EQ(picture().pixel(166, 30), 2);
}

TEST_F(HandsTest, NewHandsEraseTheOldOnes) {
  at(3, 0);
  drawHands();
  ASSERT_EQ(picture().pixel(166, 30), 2);
  ASSERT_EQ(picture().pixel(158, 17), 3);
  at(6, 45);
  drawHands();
  const platform::Picture p = picture();
  EXPECT_EQ(p.pixel(166, 30), 0);
  EXPECT_EQ(p.pixel(158, 17), 0);
  EXPECT_EQ(p.pixel(158, 38), 2);  // six o'clock
  EXPECT_EQ(p.pixel(145, 30), 3);  // minute 45 points left
}

// The second hand is redrawn under the minute and hour hands, which win where they meet.
TEST_F(HandsTest, MinuteAndHourHandsAreRedrawnOverTheSecondHand) {
  at(12, 0);
  drawHands();
  clockState().secondsText = Text("59");  // second 00 has begun: straight up as well
  updateSecondHand();
  const platform::Picture p = picture();
  EXPECT_EQ(p.pixel(158, 15), 1);  // only the second hand reaches this far
  EXPECT_EQ(p.pixel(158, 17), 3);  // the minute hand's tip
  EXPECT_EQ(p.pixel(158, 22), 2);  // the hour hand's tip
  EXPECT_EQ(p.pixel(158, 30), 2);
}

}  // namespace
}  // namespace tock
