/*
 * Checks the window's arithmetic with plain numbers, so no window is opened. The first test states
 * the layout's rules as conditions and applies them to wide, tall, square and tiny outputs; the
 * others pin exact results for single inputs.
 */
#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace tock::platform {
namespace {

TEST(WindowLayout, PictureIsTheLargestCentredFourByThreeWithItsBorderRing) {
  struct Case {
    int outputW, outputH, imageW;
  };
  // The first case fits exactly: 960 + 2 * 48 = 1056 and 720 + 2 * 36 = 792. In 161x121 the
  // picture is narrower than the 320-pixel image, so the quotient is 0 and the pre-scale must stay
  // at 1.
  const Case cases[] = {
      {1056, 792, 320}, {1056, 792, 640}, {1920, 1080, 320}, {1080, 1920, 640}, {800, 800, 320},
      {641, 479, 640},  {3840, 2160, 640}, {161, 121, 320},  {2000, 600, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.outputW << "x" << c.outputH << " image " << c.imageW);
    const PictureLayout layout = layoutPicture(c.outputW, c.outputH, c.imageW, 200);
    const WindowRect& p = layout.picture;
    ASSERT_GT(p.w, 0);
    EXPECT_EQ(p.w * 3, p.h * 4);  // 4:3 exactly, whatever the image's pixels
    // The ring of the border colour fits round it; four pixels more would not.
    auto fits = [&](int w, int h) { return w + 2 * (w / 20) <= c.outputW && h + 2 * (h / 20) <= c.outputH; };
    EXPECT_TRUE(fits(p.w, p.h));
    // For 641x479 the picture is 580x435; 584x438 would need 642x480 with its ring.
    EXPECT_FALSE(fits(p.w + 4, p.h + 3));
    // Centred, to the pixel.
    EXPECT_LE(std::abs((c.outputW - p.w - p.x) - p.x), 1);
    EXPECT_LE(std::abs((c.outputH - p.h - p.y) - p.y), 1);
    // The whole-number pre-scale never exceeds the picture, and the smooth rest is less than 2.
    EXPECT_EQ(layout.prescaleX, std::max(1, p.w / c.imageW));
    EXPECT_EQ(layout.prescaleY, std::max(1, p.h / 200));
  }
}

TEST(WindowLayout, ExactMultiplesNeedNoSmoothScaling) {
  const PictureLayout layout = layoutPicture(1056, 792, 320, 200);
  EXPECT_EQ(layout.picture, (WindowRect{48, 36, 960, 720}));
  EXPECT_EQ(layout.prescaleX, 3);
  EXPECT_EQ(layout.prescaleY, 3);
}

// A width of 0 means that there is nothing to draw; 3x2 cannot hold even a 4x3 picture.
TEST(WindowLayout, NothingInAWindowTooSmall) {
  EXPECT_EQ(layoutPicture(0, 100, 320, 200).picture.w, 0);
  EXPECT_EQ(layoutPicture(3, 2, 320, 200).picture.w, 0);
}

// The sizes are multiples of 352x264, and scale 0 leaves the multiple to the desktop. In 1050 rows
// 4 * 264 = 1056 is too high, so 3 is expected; in 2130 rows 7 is expected although 8 * 264 = 2112
// is lower.
TEST(WindowLayout, InitialSizeFitsTheDesktopOrFollowsTheScale) {
  EXPECT_EQ(initialWindowSize(2, 1920, 1080), (WindowSize{704, 528}));
  EXPECT_EQ(initialWindowSize(0, 1920, 1050), (WindowSize{1056, 792}));
  EXPECT_EQ(initialWindowSize(0, 3840, 2130), (WindowSize{2464, 1848}));
  EXPECT_EQ(initialWindowSize(0, 640, 480), (WindowSize{352, 264}));  // never below scale 1
}

// Mode 3 takes the border field, mode 5 the background even when a border is set, and mode 6 stays
// black whatever the background.
TEST(WindowLayout, BorderColourOfEachMode) {
  Picture text;
  text.mode = 3;
  text.border = 4;
  EXPECT_EQ(borderColourOf(text), (Rgb{0xAA, 0x00, 0x00}));
  Picture fourColour;
  fourColour.mode = 5;
  fourColour.border = 4;
  fourColour.background = 9;
  EXPECT_EQ(borderColourOf(fourColour), (Rgb{0x55, 0x55, 0xFF}));
  Picture twoColour;
  twoColour.mode = 6;
  twoColour.background = 9;
  EXPECT_EQ(borderColourOf(twoColour), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace tock::platform
