/*
 * Renders pictures to RGB images and checks chosen pixels, or the whole image against a stored
 * golden one. Text pictures are filled in directly as cells; graphics pictures are drawn through a
 * DisplayMemory and copied out with snapshot. Characters need a font, so loadTestFont runs before
 * a test draws or renders them. The PNG tests stand apart: one writes a small image and reads it
 * back, the other looks at the error text.
 */
#include "platform/picture_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/png_file.h"
#include "support/display_fixture.h"
#include "support/golden_image.h"

namespace tock::platform {
namespace {

using tock::testing::matchesGolden;

// Stores the bytes as PC character codes without converting them. Callers keep the text within its
// row.
void putText(Picture& p, int row, int column, std::string_view text, std::uint8_t attr) {
  for (char c : text) p.cells[row * kMaxColumns + column++] = Cell{static_cast<std::uint8_t>(c), attr};
}

// A text screen with every colour as foreground and background, blinking characters and
// the PC's own symbols.
Picture textPicture(int mode) {
  Picture p;
  p.mode = mode;
  const int columns = columnsOf(mode);
  for (int attr = 0; attr < 256; ++attr) {
    const int row = attr / columns, column = attr % columns;
    // Character and attribute share one number, except that attribute 0 gets character 1. With 80
    // columns, attribute 200 lands in row 2, column 40.
    p.cells[row * kMaxColumns + column] = Cell{static_cast<std::uint8_t>(attr == 0 ? 1 : attr), static_cast<std::uint8_t>(attr)};
  }
  putText(p, 12, 0, "Tockmere 12:34:56", 0x0F);
  putText(p, 13, 2, "blink", 0x8E);
  for (int code = 0; code < columns; ++code) p.cells[15 * kMaxColumns + code] = Cell{static_cast<std::uint8_t>(176 + code % 48), 0x1B};
  return p;
}

Picture graphicsPicture(int mode, int background, int palette) {
  DisplayMemory memory;
  memory.setMode(mode);
  {
    DisplayMemory::Access access(memory);
    const int width = access.pixelWidth();
    // Pixel values run in bands 16 wide that shift by one every 50 rows: at (40, 120) the value is
    // (2 + 2) & 3 = 0.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < width; ++x) access.setPixel(x, y, static_cast<std::uint8_t>(((x / 16) + (y / 50)) & 3));
    // Text row 12 covers pixel rows 96 to 103, so the glyphs straddle the shift of the bands at
    // row 100.
    const std::string_view text = "Tockmere";
    for (std::size_t i = 0; i < text.size(); ++i)
      access.writeGlyph(12, static_cast<int>(i) + 2, static_cast<std::uint8_t>(text[i]), mode == 6 ? 1 : 3);
    // Pixels hold numbers and not colours, so setting these after the drawing still recolours all
    // of it, as long as it happens before the snapshot.
    access.setBackground(background);
    access.setPalette(palette);
  }
  Picture p;
  memory.snapshot(p);
  return p;
}

TEST(PictureImage, SixteenColoursAndTwoPalettesAsTheDisplayShowsThem) {
  const Rgb standard[16] = {{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
                            {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
                            {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                            {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(pcColour(c), standard[c]) << c;
  // Pixel 0 shows the background. The others show twice the pixel value plus the palette, so pixel
  // 3 in palette 1 is colour 7.
  const int shown[2][4] = {{9, 2, 4, 6}, {9, 3, 5, 7}};  // background 9
  for (int palette = 0; palette < 2; ++palette)
    for (int pixel = 0; pixel < 4; ++pixel)
      EXPECT_EQ(fourColour(pixel, 9, palette), standard[shown[palette][pixel]]) << palette << "/" << pixel;
}

TEST(PictureImage, TextAttributesGiveForegroundBackgroundAndBlink) {
  testing::loadTestFont();
  Picture p;
  p.mode = 3;
  putText(p, 0, 0, "\xDB", 0x1E);  // full block: all foreground
  putText(p, 0, 1, " ", 0x1E);     // blank: all background
  putText(p, 0, 2, "\xDB", 0xF4);  // blinking red on light grey (bit 7 is not bright)
  for (bool visible : {true, false}) {
    const RgbImage image = renderPicture(p, {.blinkVisible = visible});
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 200);
    // The samples at x 3, 11 and 19 lie inside cells 0, 1 and 2, each 8 pixels wide. In the hidden
    // blink phase the third cell shows only its background, 7.
    EXPECT_EQ(image.at(3, 3), pcColour(14));
    EXPECT_EQ(image.at(11, 3), pcColour(1));
    EXPECT_EQ(image.at(19, 3), visible ? pcColour(4) : pcColour(7)) << "blink phase " << visible;
  }
}

TEST(PictureImage, TheCursorShowsOnlyWhenAskedFor) {
  testing::loadTestFont();
  Picture p;
  p.mode = 3;
  p.cursorShown = true;
  p.cursorRow = 2;
  p.cursorColumn = 5;
  p.cursorStart = 6;
  p.cursorEnd = 7;
  const RgbImage without = renderPicture(p);
  const RgbImage with = renderPicture(p, {.cursor = true});
  // The cell at row 2, column 5 starts at pixel (40, 16), so x 43 lies inside it. Cursor lines
  // count from the top of the cell and include cursorEnd.
  for (int line = 0; line < 8; ++line) {
    EXPECT_EQ(without.at(43, 16 + line), pcColour(0));
    EXPECT_EQ(with.at(43, 16 + line), line >= 6 ? pcColour(7) : pcColour(0)) << line;
  }
}

TEST(PictureImage, ScreensMatchTheirGoldenImages) {
  // Must come before the table, because graphicsPicture already writes glyphs while the cases are
  // being built.
  testing::loadTestFont();
  struct Case {
    const char* golden;
    Picture picture;
    int width;
  };
  const Case cases[] = {
      {"tests/platform/golden/text80.png", textPicture(3), 640},
      {"tests/platform/golden/text40.png", textPicture(1), 320},
      {"tests/platform/golden/four_colour_palette0.png", graphicsPicture(4, 0, 0), 320},
      {"tests/platform/golden/four_colour_palette1.png", graphicsPicture(5, 1, 1), 320},
      {"tests/platform/golden/two_colour.png", graphicsPicture(6, 3, 0), 640},
  };
  for (const Case& c : cases) {
    const RgbImage image = renderPicture(c.picture);
    EXPECT_EQ(image.width, c.width) << c.golden;
    EXPECT_TRUE(matchesGolden(image, c.golden));
  }
}

TEST(PngFile, WritesAndReadsBackEveryPixel) {
  RgbImage image;
  image.resize(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      image.set(x, y, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 100), static_cast<std::uint8_t>(x + y)});
  const std::string path = (std::filesystem::temp_directory_path() / "tock_png_round_trip.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, image, error)) << error;
  const std::optional<RgbImage> back = readPng(path, error);
  // Removed before the check below, which would leave the file behind if reading failed.
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->bytes, image.bytes);
}

TEST(PngFile, SaysWhyItCannotReadOrWrite) {
  std::string error;
  EXPECT_FALSE(readPng("/nonexistent/x.png", error));
  EXPECT_TRUE(error.starts_with("/nonexistent/x.png: ")) << error;
  RgbImage image;
  image.resize(1, 1);
  // Emptied so that the text tested below can only come from writePng.
  error.clear();
  EXPECT_FALSE(writePng("/nonexistent/x.png", image, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tock::platform
