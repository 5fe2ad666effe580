/*
 * Checks how a Picture becomes terminal cells. layoutFor decides size and position from the mode
 * and the terminal's size; drawPicture then fills the grid cells that a pixel rectangle touches
 * and returns the cells it drew. In graphics modes a cell shows two dots, one above the other, as
 * an upper half block: the upper is the foreground, the lower the background. A grid is reused
 * over several draws, so a layout is drawn whole before a small rectangle is tried on it.
 */
#include "platform/terminal/picture_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/picture_image.h"
#include "support/display_fixture.h"

namespace tock::platform {
namespace {

// Bounds are inclusive, in the order left, top, right, bottom.
constexpr PixelRect kAll{0, 0, kMaxPixelWidth - 1, kPixelHeight - 1};

std::unique_ptr<Picture> pictureIn(int mode) {
  auto p = std::make_unique<Picture>();
  p->mode = mode;
  return p;
}

// One byte a cell: the character where it is ASCII, '#' for the rest.
std::string rowText(const CellGrid& grid, int row) {
  // As a cell gives one byte, a position found in this string is also a grid column.
  std::string out;
  for (int c = 0; c < grid.columns(); ++c) {
    const char32_t ch = grid.at(row, c).ch;
    out += ch < 128 ? static_cast<char>(ch) : '#';
  }
  return out;
}

TEST(PictureCells, LayoutFitsThePictureToTheTerminal) {
  struct Case {
    int mode, rows, columns;
    bool exact;
    int width, height, top, left;  // in cells
  };
  // Exact needs a column for each pixel and a row for two pixel rows: 320x100 in mode 5, 640x100
  // in mode 6. Otherwise the rows set the width: 25 rows are 50 units high, times 4/3 is 66.7,
  // rounded to 67, and half of the 13 spare columns, rounded down, is the left margin of 6. Text
  // is centred the same way, so 5 spare rows give top 2, and a terminal too small gives margin 0.
  const Case cases[] = {
      {5, 100, 320, true, 320, 100, 0, 0},   // every pixel as it is
      {5, 120, 400, true, 320, 100, 10, 40},
      {5, 25, 80, false, 67, 25, 0, 6},      // 4:3, cells twice as high as wide
      {5, 24, 80, false, 64, 24, 0, 8},
      {5, 60, 200, false, 160, 60, 0, 20},
      {6, 100, 320, false, 267, 100, 0, 26},
      {6, 100, 640, true, 640, 100, 0, 0},
      {3, 25, 80, false, 80, 25, 0, 0},
      {3, 30, 100, false, 80, 25, 2, 10},   // centred
      {3, 24, 70, false, 80, 25, 0, 0},     // cropped: its top left part
      {1, 25, 80, false, 80, 25, 0, 0},     // 40 columns, two cells each
      {1, 25, 60, false, 40, 25, 0, 10},
  };
  for (const Case& c : cases) {
    const TerminalLayout l = layoutFor(c.mode, c.rows, c.columns);
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " in " << c.columns << "x" << c.rows);
    EXPECT_EQ(l.exact, c.exact);
    EXPECT_EQ(l.widthInCells(), c.width);
    EXPECT_EQ(l.heightInCells(), c.height);
    EXPECT_EQ(l.top, c.top);
    EXPECT_EQ(l.left, c.left);
  }
}

TEST(PictureCells, TextCellsCarryTheCharacterItsColoursAndBlink) {
  auto p = pictureIn(3);
  // An attribute holds the foreground in its low four bits, the background in the next three and
  // blink in the top one: 0x84 is a blinking 4 on 0. Rows lie kMaxColumns apart in the array, also
  // when the mode has 40 columns.
  p->cells[0] = {'A', 0x1F};
  p->cells[kMaxColumns + 2] = {130, 0x36};
  p->cells[2 * kMaxColumns] = {'x', 0x84};
  p->cells[3 * kMaxColumns] = {0, 0x07};
  p->cells[3 * kMaxColumns + 1] = {255, 0x07};
  p->cursorShown = true;
  p->cursorRow = 11;
  p->cursorColumn = 4;
  const TerminalLayout layout = layoutFor(3, 30, 100);
  CellGrid grid;
  drawPicture(*p, layout, kAll, grid);
  auto at = [&](int r, int c) { return grid.at(layout.top + r, layout.left + c); };
  EXPECT_EQ(at(0, 0), (TerminalCell{U'A', pcColour(15), pcColour(1), false}));
  EXPECT_EQ(at(1, 2), (TerminalCell{U'é', pcColour(6), pcColour(3), false}));
  EXPECT_EQ(at(2, 0), (TerminalCell{U'x', pcColour(4), pcColour(0), true}));
  EXPECT_EQ(at(3, 0).ch, U' ');
  EXPECT_EQ(at(3, 1).ch, U' ');
  EXPECT_EQ(grid.at(0, 0), (TerminalCell{U' ', pcColour(0), pcColour(0), false})) << "the margin in the border colour";
  EXPECT_EQ(cursorCell(*p, layout), (std::pair{layout.top + 11, layout.left + 4}));
  p->cursorShown = false;
  EXPECT_FALSE(cursorCell(*p, layout));

  auto forty = pictureIn(1);
  forty->cells[5] = {'H', 0x17};
  drawPicture(*forty, layoutFor(1, 25, 80), kAll, grid);
  // Character column 5 covers cells 10 and 11, with the character in the first and a blank of its
  // background colour in the second.
  EXPECT_EQ(grid.at(0, 10), (TerminalCell{U'H', pcColour(7), pcColour(1), false}));
  EXPECT_EQ(grid.at(0, 11), (TerminalCell{U' ', pcColour(1), pcColour(1), false}));
}

TEST(PictureCells, ALargeTerminalShowsEveryPixelAsItIs) {
  auto p = pictureIn(5);
  p->background = 1;
  p->palette = 0;
  // Pixel row 20 is the upper half of cell row 10, and row 23 the lower half of row 11. In palette
  // 0, pixel 2 is colour 4 and pixel 3 is colour 6, while pixel 0 takes the background, 1.
  p->pixels[20 * kMaxPixelWidth + 10] = 2;
  p->pixels[23 * kMaxPixelWidth + 11] = 3;
  const TerminalLayout layout = layoutFor(5, 100, 320);
  CellGrid grid;
  drawPicture(*p, layout, kAll, grid);
  EXPECT_EQ(grid.at(10, 10), (TerminalCell{kUpperHalf, pcColour(4), pcColour(1), false}));
  EXPECT_EQ(grid.at(11, 11), (TerminalCell{kUpperHalf, pcColour(1), pcColour(6), false}));
  EXPECT_EQ(grid.at(10, 11), (TerminalCell{U' ', pcColour(1), pcColour(1), false}));

  p->palette = 1;
  drawPicture(*p, layout, kAll, grid);
  EXPECT_EQ(grid.at(10, 10).fg, pcColour(5)) << "a palette change shows on every pixel";

  auto two = pictureIn(6);
  two->pixels[1 * kMaxPixelWidth + 600] = 1;
  drawPicture(*two, layoutFor(6, 100, 640), kAll, grid);
  EXPECT_EQ(grid.at(0, 600), (TerminalCell{kUpperHalf, pcColour(0), pcColour(15), false}));
}

TEST(PictureCells, AScaledPictureKeepsThinLines) {
  auto p = pictureIn(5);
  // Both lines are one pixel thick, while a sub-column covers about 4.8 pixels (320 over 67) and a
  // sub-row 4, so averaging or skipping pixels would fade or lose them.
  for (int y = 0; y < kPixelHeight; ++y) p->pixels[static_cast<std::size_t>(y * kMaxPixelWidth + 300)] = 3;
  for (int x = 0; x < 320; ++x) p->pixels[static_cast<std::size_t>(101 * kMaxPixelWidth + x)] = 1;
  const TerminalLayout layout = layoutFor(5, 25, 80);
  CellGrid grid;
  drawPicture(*p, layout, kAll, grid);
  // Finds the sub-column that contains pixel column 300: the first whose span reaches past it,
  // with last read as one beyond the span's end.
  int sub = 0;
  while (sourceSpan(sub, layout.subWidth, 320).last <= 300) ++sub;
  const int column = layout.left + sub;
  for (int row = 0; row < 25; ++row) {
    if (row == 12) continue;
    EXPECT_EQ(grid.at(row, column), (TerminalCell{U' ', pcColour(6), pcColour(6), false})) << row;
  }
  // Pixel row 101 lies in sub-row 25: the lower half of cell row 12.
  for (int c = layout.left; c < layout.left + layout.subWidth; ++c) {
    if (c == column) continue;
    EXPECT_EQ(grid.at(12, c), (TerminalCell{kUpperHalf, pcColour(0), pcColour(2), false})) << c;
  }
}

TEST(PictureCells, AScaledPictureShowsTheCharacterWritersTextAsText) {
  tock::testing::loadTestFont();
  DisplayMemory memory;
  memory.setMode(5);
  const std::string time = "12:34:56";
  {
    DisplayMemory::Access access(memory);
    access.setBackground(1);
    // Each 8-pixel glyph would cover about 1.7 scaled cells, yet the time must come out unbroken,
    // one character to a cell.
    for (int k = 0; k < 8; ++k) access.writeGlyph(21, 16 + k, static_cast<std::uint8_t>(time[static_cast<std::size_t>(k)]), 3);
    access.writeGlyph(5, 2, 'A', 2);
    // Pixel values 2 and 0 trade places in this cell, so colour 4 on 1 becomes 1 on 4.
    access.invertCell(5, 2, 2);  // the line editor's cursor block
  }
  auto p = std::make_unique<Picture>();
  memory.snapshot(*p);
  const TerminalLayout layout = layoutFor(5, 25, 80);
  CellGrid grid;
  drawPicture(*p, layout, kAll, grid);
  const std::string row = rowText(grid, 21);
  const std::size_t at = row.find(time);
  ASSERT_NE(at, std::string::npos) << row;
  const int column = static_cast<int>(at);
  EXPECT_EQ(grid.at(21, column), (TerminalCell{U'1', pcColour(6), pcColour(1), false}));
  EXPECT_NE(rowText(grid, 5).find('A'), std::string::npos);
  const int a = static_cast<int>(rowText(grid, 5).find('A'));
  EXPECT_EQ(grid.at(5, a), (TerminalCell{U'A', pcColour(1), pcColour(4), false})) << "inverted: colours swap";

  // A glyph drawn over is a picture again.
  {
    DisplayMemory::Access access(memory);
    // This is pixel (135, 175), the bottom right corner of the 1. Changing it takes that one cell
    // out of the text, while 2:34:56 beside it stays readable.
    access.setPixel(16 * 8 + 7, 21 * 8 + 7, 1);
  }
  memory.snapshot(*p);
  drawPicture(*p, layout, {16 * 8 + 7, 21 * 8 + 7, 16 * 8 + 7, 21 * 8 + 7}, grid);
  EXPECT_EQ(rowText(grid, 21).find(time), std::string::npos);
  EXPECT_NE(rowText(grid, 21).find("2:34:56"), std::string::npos);
}

TEST(PictureCells, OnlyTheCellsOfTheDamageAreDrawn) {
  auto text = pictureIn(3);
  CellGrid grid;
  const TerminalLayout textLayout = layoutFor(3, 25, 80);
  drawPicture(*text, textLayout, kAll, grid);
  // Pixels 16 to 23 across and 8 to 15 down are exactly one 8 by 8 character: column 2, row 1.
  CellRect drawn = drawPicture(*text, textLayout, {16, 8, 23, 15}, grid);
  EXPECT_EQ(drawn.top, 1);
  EXPECT_EQ(drawn.bottom, 1);
  EXPECT_EQ(drawn.left, 2);
  EXPECT_EQ(drawn.right, 2);

  auto graphics = pictureIn(5);
  const TerminalLayout exact = layoutFor(5, 100, 320);
  drawPicture(*graphics, exact, kAll, grid);
  // Pixel rows 51 and 52 lie on either side of a cell border: 51 is the lower half of row 25, 52
  // the upper half of row 26.
  drawn = drawPicture(*graphics, exact, {100, 51, 101, 52}, grid);
  EXPECT_EQ(drawn.top, 25);
  EXPECT_EQ(drawn.bottom, 26);
  EXPECT_EQ(drawn.left, 100);
  EXPECT_EQ(drawn.right, 101);

  // Scaled, text runs may move along a row, so damaged rows are drawn whole.
  const TerminalLayout scaled = layoutFor(5, 25, 80);
  drawPicture(*graphics, scaled, kAll, grid);
  // Each of the 25 cell rows covers 8 pixel rows here, so pixel row 52 falls in row 6.
  drawn = drawPicture(*graphics, scaled, {100, 52, 100, 52}, grid);
  EXPECT_EQ(drawn.top, 6);
  EXPECT_EQ(drawn.bottom, 6);
  EXPECT_EQ(drawn.left, scaled.left);
  EXPECT_EQ(drawn.right, scaled.left + scaled.subWidth - 1);
}

}  // namespace
}  // namespace tock::platform
