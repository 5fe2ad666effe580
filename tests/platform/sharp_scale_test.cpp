/*
 * Checks the scaler that draws a 320 x 200 or smaller picture into a window buffer of 32-bit
 * pixels, and the search for the parts that differ between two pictures. Each scaling test sets a
 * layout first, then scales inclusive source rectangles into a buffer whose row length is passed
 * in pixels. The two halves meet in one test, where the parts found are scaled alone over an older
 * picture and must give the same window as scaling everything.
 */
#include "platform/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace tock::platform {
namespace {

// The factors 7 and 5 wrap at 256 (x = 37 gives 259, stored as 3), yet neighbouring columns still
// differ in red and neighbouring rows in green, so a shift by one pixel shows up.
RgbImage patterned(int w, int h) {
  RgbImage image;
  image.resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.set(x, y, Rgb{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                          static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 0xAA : 0x00)});
  return image;
}

// The window's pixel format: opaque alpha on top, then red, green, blue; Rgb{1, 2, 3} becomes
// 0xFF010203.
std::uint32_t packed(Rgb c) { return 0xFF000000u | c.r << 16 | c.g << 8 | c.b; }

TEST(SharpScale, WholeMultiplesAreNearestNeighbour) {
  const RgbImage image = patterned(320, 200);
  SharpScaler scaler;
  scaler.setLayout(PictureLayout{{10, 5, 960, 600}, 3, 3}, 320, 200);
  std::vector<std::uint32_t> window(1000 * 620, 0);
  const WindowRect written = scaler.scale(image, PixelRect{0, 0, 319, 199}, window.data(), 1000);
  // The rectangle returned is in window pixels, including the picture's offset.
  EXPECT_EQ(written, (WindowRect{10, 5, 960, 600}));
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 960; ++x) wrong += window[(5 + y) * 1000 + 10 + x] != packed(image.at(x / 3, y / 3));
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(window[0], 0u);  // outside the picture: untouched
}

TEST(SharpScale, SmoothStepsOnlyAtPixelEdges) {
  RgbImage image;
  image.resize(4, 1);
  image.set(2, 0, Rgb{255, 255, 255});
  image.set(3, 0, Rgb{255, 255, 255});
  SharpScaler scaler;
  // 4 pixels into 10: pre-scaled by 2 to 8, then smoothly to 10.
  scaler.setLayout(PictureLayout{{0, 0, 10, 1}, 2, 1}, 4, 1);
  std::vector<std::uint32_t> window(10);
  scaler.scale(image, PixelRect{0, 0, 3, 0}, window.data(), 10);
  // Black up to the edge, white after it, and between them no more than the width of
  // one pre-scaled pixel (1.25 window pixels) of rising grey.
  std::uint32_t last = 0;
  int between = 0;
  for (int x = 0; x < 10; ++x) {
    const std::uint32_t level = window[x] & 0xFF;
    EXPECT_GE(level, last) << x;
    last = level;
    between += level != 0 && level != 255;
  }
  // The edge before source pixel 2 falls at 2 * 10 / 4 = 5, so only window pixels 4 and 5 may be
  // grey.
  EXPECT_EQ(window[3] & 0xFF, 0u);
  EXPECT_EQ(window[6] & 0xFF, 255u);
  EXPECT_LE(between, 2);
}

TEST(SharpScale, ChangedPartsScaledAloneMatchTheWholeScaledAgain) {
  const RgbImage before = patterned(320, 200);
  RgbImage after = before;
  for (int i = 0; i < 60; ++i) after.set(100 + i, 40 + i, Rgb{255, 255, 85});  // a hand moved on
  after.set(319, 199, Rgb{1, 2, 3});                                          // a corner
  const PictureLayout layout = layoutPicture(1056, 792, 320, 200);  // 3.6 rows a pixel: blends
  SharpScaler scaler;
  scaler.setLayout(layout, 320, 200);
  std::vector<std::uint32_t> whole(1056 * 792), parts(1056 * 792);
  scaler.scale(after, PixelRect{0, 0, 319, 199}, whole.data(), 1056);
  // Starts from the old picture, so a blended pixel that the parts fail to rewrite stays behind
  // and breaks the equality.
  scaler.scale(before, PixelRect{0, 0, 319, 199}, parts.data(), 1056);
  for (const PixelRect& part : changedParts(before, after, PixelRect{90, 30, 319, 199}))
    scaler.scale(after, part, parts.data(), 1056);
  EXPECT_TRUE(whole == parts);
}

TEST(SharpScale, ChangedPartsAreTightPerBandOfEightRows) {
  const RgbImage before = patterned(320, 200);
  RgbImage after = before;
  after.set(50, 3, Rgb{1, 1, 1});
  after.set(60, 5, Rgb{1, 1, 1});
  after.set(200, 21, Rgb{1, 1, 1});
  const std::vector<PixelRect> parts = changedParts(before, after, PixelRect{0, 0, 319, 199});
  // Rows 3 and 5 share band 0 (rows 0 to 7) and row 21 lies in band 2; the unchanged band 1 yields
  // nothing.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].x1, 50);
  EXPECT_EQ(parts[0].y1, 3);
  EXPECT_EQ(parts[0].x2, 60);
  EXPECT_EQ(parts[0].y2, 5);
  EXPECT_EQ(parts[1].x1, 200);
  EXPECT_EQ(parts[1].y2, 21);
  EXPECT_TRUE(changedParts(before, before, PixelRect{0, 0, 319, 199}).empty());
  // Nothing to compare with: the whole area, band by band.
  const std::vector<PixelRect> all = changedParts(RgbImage{}, after, PixelRect{0, 0, 319, 199});
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[24].y2, 199);
}

}  // namespace
}  // namespace tock::platform
